#pragma once
// A one-line text field. A tap focuses it and typed text arrives through TextInput (the SDL
// backend feeds keyboard and IME text there); Return or a tap elsewhere ends editing. Input is
// filtered by the input mode and cut at the maximum length, counted in characters (UTF-8 code
// points), so Chinese names get as many characters as Latin ones. Anchor (0.5, 0.5).
#include <cstdint>
#include <string>

#include "engine/core/Types.h"
#include "engine/input/TextInput.h"
#include "engine/input/TouchDelegate.h"
#include "engine/scene/Node.h"

namespace engine {

class EditBox;
class LabelText;
class NineSliceSprite;

class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox*) {}
    virtual void editBoxEditingDidEnd(EditBox*) {}
    virtual void editBoxTextChanged(EditBox*, const std::string& /*text*/) {}
    virtual void editBoxReturn(EditBox*) {}
};

enum class EditBoxInputMode {
    Any,           // any text
    EmailAddress,  // a keyboard hint only; accepts what Any accepts
    Numeric,       // the digits 0-9, nothing else
    NumericWithX,  // the identity-number keypad: digits and an upper-case X (a typed x becomes X)
    SingleLine,
};

enum class KeyboardReturnType { Default, Done, Send, Search, Go };

class EditBox : public Node, public TextInputDelegate, public TouchDelegate {
public:
    static constexpr int kTouchPriority = -128;  // with the menus
    static constexpr float kTextPadding = 8.0f;

    // The background is stretched to the box; null for none.
    static EditBox* create(Size size, NineSliceSprite* background);
    bool initWithSizeAndBackground(Size size, NineSliceSprite* background);

    // Filtered and cut like typed text; tells no delegate.
    void setText(const std::string& text);
    [[nodiscard]] std::string getText() const { return text_; }
    void setPlaceHolder(const std::string& text);
    [[nodiscard]] const std::string& getPlaceHolder() const { return placeholder_; }
    // In characters; 0 or less means no limit. Text already longer is cut.
    void setMaxLength(int length);
    [[nodiscard]] int getMaxLength() const { return maxLength_; }
    void setInputMode(EditBoxInputMode mode);
    [[nodiscard]] EditBoxInputMode getInputMode() const { return mode_; }
    void setReturnType(KeyboardReturnType t) { returnType_ = t; }
    [[nodiscard]] KeyboardReturnType getReturnType() const { return returnType_; }
    void setFont(const std::string& name, float size);
    void setFontColor(Color3B color);
    void setPlaceholderFont(const std::string& name, float size);
    void setPlaceholderFontColor(Color3B color);
    void setDelegate(EditBoxDelegate* d) { delegate_ = d; }
    [[nodiscard]] EditBoxDelegate* getDelegate() const { return delegate_; }
    void setEnabled(bool on);
    [[nodiscard]] bool isEnabled() const { return enabled_; }

    // Focus: takes (or gives up) the keyboard text, telling the delegate.
    void beginEditing();
    void endEditing();
    [[nodiscard]] bool isEditing() const { return editing_; }
    // Text being composed in the IME, shown after the text but not part of it yet.
    [[nodiscard]] const std::string& getComposition() const { return composition_; }
    void setComposition(const std::string& text) override;

    [[nodiscard]] LabelText* getTextLabel() const { return textLabel_; }
    [[nodiscard]] LabelText* getPlaceholderLabel() const { return placeholderLabel_; }
    [[nodiscard]] NineSliceSprite* getBackground() const { return background_; }

    // TextInputDelegate
    void insertText(const std::string& utf8) override;
    void deleteBackward() override;
    void didDetachTextInput() override;

    // TouchDelegate: a tap inside focuses; a touch elsewhere ends editing and is not taken.
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;

    void setContentSize(Size size) override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(Renderer& r) override;
    void visit(Renderer& r, const AffineTransform& parentToWorld) override;

protected:
    EditBox();
    friend struct Creation;
    ~EditBox() override;

private:
    [[nodiscard]] bool contains(Vec2 world) const;
    [[nodiscard]] std::string accepted(const std::string& utf8, size_t room) const;
    void changeText(std::string text);
    void refreshLabels();
    void layout();

    std::string text_;
    std::string placeholder_;
    std::string composition_;
    std::string fontName_ = "Arial";
    float fontSize_ = 24.0f;
    std::string placeholderFontName_ = "Arial";
    float placeholderFontSize_ = 24.0f;
    Color3B fontColor_ = Color3B::white();
    Color3B placeholderColor_ = {160, 160, 160};
    int maxLength_ = 0;
    EditBoxInputMode mode_ = EditBoxInputMode::Any;
    KeyboardReturnType returnType_ = KeyboardReturnType::Default;
    EditBoxDelegate* delegate_ = nullptr;
    bool enabled_ = true;
    bool editing_ = false;
    bool touchRegistered_ = false;
    float caretClock_ = 0.0f;

    NineSliceSprite* background_ = nullptr;  // children, owned by the node tree
    LabelText* textLabel_ = nullptr;
    LabelText* placeholderLabel_ = nullptr;
};

namespace utf8 {
// Reads the code point at s[i] and moves i past it; false, with one byte skipped, when the
// bytes there are not valid UTF-8.
bool next(const std::string& s, size_t& i, uint32_t& cp);
// Code points in valid UTF-8 (what the box counts as characters).
[[nodiscard]] size_t length(const std::string& s);
// Drops invalid sequences (stray continuation bytes, overlong forms, surrogates, cut-off
// sequences) and keeps the rest.
[[nodiscard]] std::string sanitized(const std::string& s);
// Removes the last code point of valid UTF-8; no effect on "".
void popBack(std::string& s);
}  // namespace utf8

}  // namespace engine
