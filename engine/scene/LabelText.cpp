/*
 * Turns a string into a texture once and draws it as a single tinted quad each frame. Text, font,
 * size, box, alignment and fitting changes all end in rebuild(), which lets chooseFit() settle the
 * size and wrap width, rasterizes with them, then sets the content size. Measuring and rasterizing
 * both take their style from styleAt(), so they agree on font and alignment. Colour and opacity
 * are read at draw time and need no rebuild.
 */
#include "engine/scene/LabelText.h"

#include <algorithm>
#include <vector>

#include "engine/resources/TextRasterizer.h"
#include "engine/scene/Renderer.h"

namespace engine {

LabelText::LabelText() { setAnchorPoint({0.5f, 0.5f}); }

LabelText* LabelText::create(const std::string& text, const std::string& font, float size) {
    return create(text, font, size, Size(), TextHAlign::Center, TextVAlign::Top);
}

LabelText* LabelText::create(const std::string& text, const std::string& font, float size, Size box, TextHAlign h,
                             TextVAlign v) {
    return createAutoreleased<LabelText>(&LabelText::initWithString, text, font, size, box, h, v);
}

bool LabelText::initWithString(const std::string& text, const std::string& font, float size, Size box, TextHAlign h,
                               TextVAlign v) {
    if (!Node::init()) return false;
    // Fields are set directly, not through the setters, so the text is rasterized once instead of
    // once per setting.
    text_ = text;
    font_ = font;
    fontSize_ = size;
    box_ = box;
    hAlign_ = h;
    vAlign_ = v;
    rebuild();
    return true;
}

void LabelText::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    rebuild();
}

void LabelText::setFontName(const std::string& font) {
    font_ = font;
    rebuild();
}

void LabelText::setFontSize(float size) {
    fontSize_ = size;
    rebuild();
}

void LabelText::setDimensions(Size box) {
    box_ = box;
    rebuild();
}

void LabelText::setHorizontalAlignment(TextHAlign h) {
    hAlign_ = h;
    rebuild();
}

void LabelText::setVerticalAlignment(TextVAlign v) {
    vAlign_ = v;
    rebuild();
}

void LabelText::fitInto(Size room, float floorSize, TextFit fit) {
    room_ = room;
    floorSize_ = floorSize;
    fit_ = fit;
    rebuild();
}

TextStyle LabelText::styleAt(float size, float wrapWidth) const {
    TextStyle style;
    style.font = font_;
    style.size = size;
    // A box with a width overrides wrapWidth; otherwise the height stays 0, leaving the lines
    // unbounded downwards.
    style.box = box_.width > 0.0f ? box_ : Size(wrapWidth, 0.0f);
    style.hAlign = hAlign_;
    style.vAlign = vAlign_;
    return style;
}

namespace {

bool within(Size extent, Size room) {
    return extent.width <= room.width && (room.height <= 0.0f || extent.height <= room.height);
}

}  // namespace

bool LabelText::fitsAt(float size, float wrapWidth) const {
    TextStyle style = styleAt(size, wrapWidth);
    // Replaces the box from styleAt() so the width being tried is measured, even on a label with
    // its own box.
    style.box = Size(wrapWidth, 0.0f);
    return within(measureText(text_, style), room_);
}

// The largest size that fits on the lines the fit allows (one line per paragraph first, for a caption), else the
// floor wrapped: that one may still pass the room, which overflows() tells.
void LabelText::chooseFit() {
    // Reset first, so the early return for no room or empty text undoes an earlier fit.
    shownSize_ = fontSize_;
    wrapWidth_ = box_.width;
    if (room_.width <= 0.0f || text_.empty()) return;
    const float wrapped = box_.width > 0.0f ? std::min(box_.width, room_.width) : room_.width;
    // No floor means no shrinking, and a floor above the asked size is lowered to it, so the loop
    // tries at least one size.
    const float floorSize = std::min(floorSize_ > 0.0f ? floorSize_ : fontSize_, fontSize_);
    const std::vector<float> wraps =
        fit_ == TextFit::OneLineFirst ? std::vector<float>{0.0f, wrapped} : std::vector<float>{wrapped};
    // Asked 20 with floor 18, OneLineFirst tries 20, 19, 18 unwrapped, then starts again at 20
    // wrapped. With floor 18.5 it tries 20 and 19, and 18.5 is used below unmeasured.
    for (const float wrap : wraps) {
        for (float size = fontSize_; size >= floorSize; size -= 1.0f) {
            if (!fitsAt(size, wrap)) continue;
            shownSize_ = size;
            wrapWidth_ = wrap;
            return;
        }
    }
    shownSize_ = floorSize;
    wrapWidth_ = wrapped;
}

Size LabelText::textExtent() const { return measureText(text_, styleAt(shownSize_, wrapWidth_)); }

bool LabelText::overflows() const {
    const Size room = room_.width > 0.0f ? room_ : box_;
    if (room.width <= 0.0f && room.height <= 0.0f) return false;
    const Size extent = textExtent();
    return (room.width > 0.0f && extent.width > room.width) || (room.height > 0.0f && extent.height > room.height);
}

void LabelText::rebuild() {
    chooseFit();
    texture_ = Texture::createWithImage(rasterizeText(text_, styleAt(shownSize_, wrapWidth_)));
    Size picture = texture_ ? texture_->getContentSize() : Size();
    // Without a texture the picture counts as zero-sized, but box dimensions above zero still
    // hold.
    setContentSize(
        Size(box_.width > 0.0f ? box_.width : picture.width, box_.height > 0.0f ? box_.height : picture.height));
}

void LabelText::draw(Renderer& r) {
    if (!texture_) return;
    const Color3B c = getColor();
    Size picture = texture_->getContentSize();
    r.drawTexturedQuad(texture_.get(), Rect(Vec2(), picture), getDrawTransform(), picture, Color4B(c, getOpacity()));
}

}  // namespace engine
