/*
 * Turns a string into one texture and draws that texture as a single quad. Each setter stores its
 * value and calls rebuild, which rasterises the text again and resets the content size, so draw
 * only has to place the finished picture. Every such call costs a full rasterisation, except that
 * setString returns early when the text is unchanged.
 */
#include "engine/scene/LabelText.h"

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
    text_ = text;
    font_ = font;
    fontSize_ = size;
    box_ = box;
    hAlign_ = h;
    vAlign_ = v;
    // The fields above are written directly, not through the setters, so the text is rasterised
    // once.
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

void LabelText::rebuild() {
    TextStyle style;
    style.font = font_;
    style.size = fontSize_;
    style.box = box_;
    style.hAlign = hAlign_;
    style.vAlign = vAlign_;
    texture_ = Texture::createWithImage(rasterizeText(text_, style));
    Size picture = texture_ ? texture_->getContentSize() : Size();
    // Each axis is decided alone: a 200 x 0 box around a 180 x 40 picture gives 200 x 40.
    setContentSize(
        Size(box_.width > 0.0f ? box_.width : picture.width, box_.height > 0.0f ? box_.height : picture.height));
}

void LabelText::draw(Renderer& r) {
    if (!texture_) return;
    const Color3B c = getColor();
    Size picture = texture_->getContentSize();
    // Uses the picture's own size, not the content size, so a larger box does not stretch the
    // glyphs.
    r.drawTexturedQuad(texture_.get(), Rect(Vec2(), picture), getDrawTransform(), picture, Color4B(c, getOpacity()));
}

}  // namespace engine
