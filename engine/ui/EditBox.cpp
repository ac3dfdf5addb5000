/*
 * Runs a one-line text field on top of a small strict UTF-8 decoder. A tap that starts and ends
 * inside the box attaches it to TextInput, after which typed text enters at insertText and
 * unfinished IME text at setComposition. Both are filtered by accepted(); committed text goes on
 * to changeText, which updates the labels and then tells the delegate. The editing_ flag gates
 * this path, so input arriving while the box has no focus changes no text.
 */
#include "engine/ui/EditBox.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/runtime/Director.h"
#include "engine/scene/LabelText.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Renderer.h"
#include "engine/ui/ShownOnScreen.h"

namespace engine {

namespace utf8 {

// Reads one code point at s[i]; false (and one byte consumed) for an invalid sequence.
bool next(const std::string& s, size_t& i, uint32_t& cp) {
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    const uint8_t lead = byte(i);
    struct Form {
        uint8_t mask, value;
        int extra;
        uint32_t min;
    };
    // One row per sequence length: the lead byte under mask must equal value, extra continuation
    // bytes follow, and min is the smallest code point that needs that length. Lead 0xE4 gives
    // 0xE0 under 0xF0, so two more bytes are read.
    static constexpr Form forms[] = {
        {0x80, 0x00, 0, 0x0}, {0xE0, 0xC0, 1, 0x80}, {0xF0, 0xE0, 2, 0x800}, {0xF8, 0xF0, 3, 0x10000}};
    for (const Form& f : forms) {
        if ((lead & f.mask) != f.value) continue;
        if (i + f.extra >= s.size()) {  // cut off at the end
            ++i;
            return false;
        }
        // Keeps the payload bits of the lead; each continuation byte then adds six. E4 B8 AD goes
        // 0x4, 0x138, 0x4E2D.
        uint32_t value = lead & static_cast<uint8_t>(~f.mask);
        for (int k = 1; k <= f.extra; ++k) {
            const uint8_t c = byte(i + k);
            if ((c & 0xC0) != 0x80) {
                // Skips the lead alone, so the byte that broke the sequence is read again as a
                // possible lead: in E4 41 42 both letters survive.
                ++i;
                return false;
            }
            value = (value << 6) | (c & 0x3F);
        }
        // The minimum rejects overlong forms such as C0 80, which decodes to 0. The upper bound is
        // needed because four-byte leads up to 0xF7 pass the table.
        const bool valid = value >= f.min && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
        if (!valid) {
            ++i;
            return false;
        }
        i += static_cast<size_t>(f.extra) + 1;
        cp = value;
        return true;
    }
    ++i;  // a stray continuation byte or an impossible lead
    return false;
}

namespace {

// The inverse of next(). It checks no range, so pass it only code points that next() accepted or
// keptAs() returned.
void append(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Ends on any input, because next() moves i forward even when it fails; invalid bytes are passed
// over without a call to fn.
template <class Fn>
void forEachCodePoint(const std::string& s, Fn fn) {
    size_t i = 0;
    uint32_t cp = 0;
    while (i < s.size())
        if (next(s, i, cp)) fn(cp);
}

}  // namespace

size_t length(const std::string& s) {
    size_t n = 0;
    forEachCodePoint(s, [&](uint32_t) { ++n; });
    return n;
}

std::string sanitized(const std::string& s) {
    std::string out;
    forEachCodePoint(s, [&](uint32_t cp) { append(out, cp); });
    return out;
}

// Walks back over continuation bytes (10xxxxxx) to the lead, then cuts from there: "a" followed by
// E4 B8 AD steps from index 3 to 1 and leaves "a".
void popBack(std::string& s) {
    if (s.empty()) return;
    size_t i = s.size() - 1;
    while (i > 0 && (static_cast<uint8_t>(s[i]) & 0xC0) == 0x80) --i;
    s.erase(i);
}

}  // namespace utf8

namespace {

bool isControl(uint32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp < 0xA0); }

bool isDigit(uint32_t cp) { return cp >= '0' && cp <= '9'; }

// What a typed code point becomes in a mode; 0 drops it.
uint32_t keptAs(EditBoxInputMode mode, uint32_t cp) {
    // Controls go first in every mode, and NUL is one of them, so a result of 0 can only mean
    // "dropped".
    if (isControl(cp)) return 0;
    switch (mode) {
        case EditBoxInputMode::Numeric:
            return isDigit(cp) ? cp : 0;
        case EditBoxInputMode::NumericWithX:
            if (cp == 'x') return 'X';
            return isDigit(cp) || cp == 'X' ? cp : 0;
        default:
            return cp;
    }
}

}  // namespace

EditBox::EditBox() { setAnchorPoint({0.5f, 0.5f}); }

EditBox::~EditBox() {
    // With the delegate and the flag cleared first, a didDetachTextInput arriving during detach
    // returns at once and calls nobody.
    delegate_ = nullptr;  // whoever listened may be gone already
    editing_ = false;
    TextInput::getInstance()->detach(this);
}

EditBox* EditBox::create(Size size, NineSliceSprite* background) {
    return createAutoreleased<EditBox>(&EditBox::initWithSizeAndBackground, size, background);
}

bool EditBox::initWithSizeAndBackground(Size size, NineSliceSprite* background) {
    if (!Node::init()) return false;
    background_ = background;
    if (background_) addChild(background_, -1);
    textLabel_ = LabelText::create("", fontName_, fontSize_);
    placeholderLabel_ = LabelText::create("", placeholderFontName_, placeholderFontSize_);
    if (!textLabel_ || !placeholderLabel_) return false;
    for (LabelText* label : {textLabel_, placeholderLabel_}) {
        label->setAnchorPoint({0.0f, 0.5f});
        addChild(label);
    }
    // Comes after the labels exist, since layout() places them only then.
    setContentSize(size);
    refreshLabels();
    return true;
}

void EditBox::setContentSize(Size size) {
    Node::setContentSize(size);
    layout();
}

void EditBox::layout() {
    const Size size = getContentSize();
    if (background_) {
        background_->setPreferredSize(size);
        background_->setPosition(size.width / 2.0f, size.height / 2.0f);
    }
    if (!textLabel_) return;
    placeholderLabel_->setPosition(kTextPadding, size.height / 2.0f);
    // Keeps the end of a long text (where typing happens) in view while editing.
    const float textWidth = textLabel_->getContentSize().width;
    // In a box 200 wide the room is 184; text 250 wide shifts by 66, so the label starts at -58
    // and ends at 192, the right padding edge. visit() clips what sticks out on the left.
    const float room = size.width - 2.0f * kTextPadding;
    const float shift = editing_ && textWidth > room ? textWidth - room : 0.0f;
    textLabel_->setPosition(kTextPadding - shift, size.height / 2.0f);
}

// Composed text counts as content, so the placeholder hides as soon as composing starts. The
// layout comes last because the new string changes the text width it depends on.
void EditBox::refreshLabels() {
    if (!textLabel_) return;
    textLabel_->setString(text_ + composition_);
    textLabel_->setColor(fontColor_);
    placeholderLabel_->setString(placeholder_);
    placeholderLabel_->setColor(placeholderColor_);
    const bool empty = text_.empty() && composition_.empty();
    textLabel_->setVisible(!empty);
    placeholderLabel_->setVisible(empty);
    layout();
}

// Only kept code points use up room: in Numeric mode "1a2b3" with room 2 gives "12".
std::string EditBox::accepted(const std::string& typed, size_t room) const {
    std::string out;
    size_t taken = 0;
    size_t i = 0;
    uint32_t cp = 0;
    while (i < typed.size() && taken < room) {
        if (!utf8::next(typed, i, cp)) continue;
        const uint32_t kept = keptAs(mode_, cp);
        if (kept == 0) continue;
        utf8::append(out, kept);
        ++taken;
    }
    return out;
}

// The text and labels are already new when the delegate is called, so it can read them back. An
// unchanged text is not reported.
void EditBox::changeText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    refreshLabels();
    if (delegate_) delegate_->editBoxTextChanged(this, text_);
}

void EditBox::setText(const std::string& text) {
    const size_t room = maxLength_ > 0 ? static_cast<size_t>(maxLength_) : std::numeric_limits<size_t>::max();
    text_ = accepted(text, room);
    refreshLabels();
}

void EditBox::setPlaceHolder(const std::string& text) {
    placeholder_ = text;
    refreshLabels();
}

void EditBox::setMaxLength(int length) {
    maxLength_ = length;
    if (length > 0 && utf8::length(text_) > static_cast<size_t>(length)) setText(text_);
}

// Text already in the box is filtered again: "a1x" becomes "1X" under NumericWithX.
void EditBox::setInputMode(EditBoxInputMode mode) {
    mode_ = mode;
    setText(text_);
}

void EditBox::setFont(const std::string& name, float size) {
    fontName_ = name;
    fontSize_ = size;
    textLabel_->setFontName(name);
    textLabel_->setFontSize(size);
    layout();
}

void EditBox::setFontColor(Color3B color) {
    fontColor_ = color;
    refreshLabels();
}

// Needs no layout(), as the placeholder's position does not depend on its width.
void EditBox::setPlaceholderFont(const std::string& name, float size) {
    placeholderFontName_ = name;
    placeholderFontSize_ = size;
    placeholderLabel_->setFontName(name);
    placeholderLabel_->setFontSize(size);
}

void EditBox::setPlaceholderFontColor(Color3B color) {
    placeholderColor_ = color;
    refreshLabels();
}

void EditBox::setEnabled(bool on) {
    enabled_ = on;
    if (!on) endEditing();
}

// The clock restarts so the caret shows at once; layout() runs because a long text is shifted only
// while editing.
void EditBox::beginEditing() {
    if (editing_ || !enabled_) return;
    editing_ = true;
    caretClock_ = 0.0f;
    TextInput::getInstance()->attach(this);
    layout();
    if (delegate_) delegate_->editBoxEditingDidBegin(this);
}

// Clearing the flag before detach makes a didDetachTextInput from that call a no-op, so the
// delegate hears of the end once. Unfinished composition is dropped, not committed.
void EditBox::endEditing() {
    if (!editing_) return;
    editing_ = false;
    composition_.clear();
    TextInput::getInstance()->detach(this);
    refreshLabels();
    if (delegate_) delegate_->editBoxEditingDidEnd(this);
}

void EditBox::didDetachTextInput() {
    // Another field took the keyboard.
    if (!editing_) return;
    editing_ = false;
    composition_.clear();
    refreshLabels();
    if (delegate_) delegate_->editBoxEditingDidEnd(this);
}

// The mode filter applies but not the maximum length, which is enforced when the text is committed
// through insertText.
void EditBox::setComposition(const std::string& text) {
    composition_ = editing_ ? accepted(text, std::numeric_limits<size_t>::max()) : std::string();
    refreshLabels();
}

// Takes text up to the first line break and drops what follows it. With a limit of 5 and "abc" in
// the box, "defg\nhi" has room for 2, leaves "abcde", reports Return and ends editing.
void EditBox::insertText(const std::string& typed) {
    if (!editing_) return;
    const size_t lineEnd = typed.find_first_of("\r\n");
    const size_t used = utf8::length(text_);
    const size_t room = maxLength_ <= 0                          ? std::numeric_limits<size_t>::max()
                        : used < static_cast<size_t>(maxLength_) ? maxLength_ - used
                                                                 : 0;
    composition_.clear();
    const std::string add = accepted(typed.substr(0, lineEnd), room);
    // changeText returns early when nothing was added, so the cleared composition has to be taken
    // off the label here.
    if (add.empty()) refreshLabels();
    changeText(text_ + add);
    if (lineEnd == std::string::npos) return;
    // Return is reported while the box is still editing, ahead of the end-of-editing call.
    if (delegate_) delegate_->editBoxReturn(this);
    endEditing();
}

void EditBox::deleteBackward() {
    if (!editing_ || text_.empty()) return;
    std::string shorter = text_;
    utf8::popBack(shorter);
    changeText(std::move(shorter));
}

bool EditBox::contains(Vec2 world) const {
    const Vec2 p = convertToNodeSpace(world);
    const Size s = getContentSize();
    return Rect(0.0f, 0.0f, s.width, s.height).containsPoint(p);
}

bool EditBox::onTouchBegan(Touch* touch, Event*) {
    const bool inside = isShownOnScreen(this) && enabled_ && contains(touch->getLocation());
    if (!inside) endEditing();
    return inside;
}

// The finger must also lift inside, so dragging off the box does not focus it. beginEditing
// ignores a box disabled in the meantime or already focused.
void EditBox::onTouchEnded(Touch* touch, Event*) {
    if (isShownOnScreen(this) && contains(touch->getLocation())) beginEditing();
}

void EditBox::onEnter() {
    Node::onEnter();
    scheduleUpdate();  // here, not in init: a move to another parent with cleanup stops it
    if (!touchRegistered_) {
        Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
        touchRegistered_ = true;
    }
}

// Editing ends before the node leaves, so a box off the scene does not keep the keyboard.
void EditBox::onExit() {
    endEditing();
    if (touchRegistered_) {
        Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
        touchRegistered_ = false;
    }
    Node::onExit();
}

void EditBox::update(float dt) {
    caretClock_ += dt;
    // A panel hidden under a focused field takes the keyboard away with it.
    if (editing_ && !isShownOnScreen(this)) endEditing();
}

// The caret changes state each half second of caretClock_: at 0.3 the product truncates to 0 and
// it is drawn, at 0.7 to 1 and it is not.
void EditBox::draw(Renderer& r) {
    // A caret after the text, blinking twice a second while editing.
    if (!editing_ || static_cast<int>(caretClock_ * 2.0f) % 2 != 0) return;
    // The label's anchor is at its left edge, so position plus width is the end of the text,
    // scrolling included. An empty box hides the label, and the caret falls back to the padding.
    const float x =
        textLabel_->isVisible() ? textLabel_->getPositionX() + textLabel_->getContentSize().width : kTextPadding;
    const float h = fontSize_;
    const AffineTransform at =
        AffineTransform::translation(x + 1.0f, (getContentSize().height - h) / 2.0f).concat(getDrawTransform());
    r.drawSolidQuad(at, Size(2.0f, h), Color4B(fontColor_, getOpacity()));
}

// The clip needs this node's own world rectangle, while Node::visit still receives the parent's
// transform. The pop must follow every push, so keep the early return above it.
void EditBox::visit(Renderer& r, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    const AffineTransform toWorld = nodeToParentTransform().concat(parentToWorld);
    const Size s = getContentSize();
    r.pushClip(toWorld.applyRect(Rect(0.0f, 0.0f, s.width, s.height)));
    Node::visit(r, parentToWorld);
    r.popClip();
}

}  // namespace engine
