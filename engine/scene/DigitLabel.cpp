/*
 * Draws a string as a row of equally sized cells cut from one atlas picture. The factories differ
 * in where the atlas and the cell size come from, and meet in initWithTexture, which derives the
 * column and row counts that glyphRect checks against. setString stores the text and resizes the
 * node; draw looks up the source rectangle of each character on every call. A null atlas or a cell
 * size of 0 leaves no columns or rows, so nothing is drawn.
 */
#include "engine/scene/DigitLabel.h"

#include "engine/resources/TextureCache.h"
#include "engine/scene/Renderer.h"

namespace engine {

DigitLabel::DigitLabel() = default;

DigitLabel* DigitLabel::createWithTexture(const std::string& text, Texture* atlas, int glyphW, int glyphH,
                                          char firstChar) {
    return createAutoreleased<DigitLabel>(&DigitLabel::initWithTexture, text, atlas, glyphW, glyphH, firstChar);
}

DigitLabel* DigitLabel::create(const std::string& text, const std::string& atlasFile, int glyphW, int glyphH,
                               char firstChar) {
    return createWithTexture(text, TextureCache::getInstance()->addImage(atlasFile), glyphW, glyphH, firstChar);
}

DigitLabel* DigitLabel::createWithGlyphCount(const std::string& text, const std::string& atlasFile, int glyphCount,
                                             char firstChar) {
    Texture* tex = TextureCache::getInstance()->addImage(atlasFile);
    // A missing picture or a count of 0 gives width 0 instead of a division by zero.
    int glyphW = (tex && glyphCount > 0) ? tex->getPixelsWide() / glyphCount : 0;
    int glyphH = tex ? tex->getPixelsHigh() : 0;
    return createWithTexture(text, tex, glyphW, glyphH, firstChar);
}

bool DigitLabel::initWithString(const std::string& text, const std::string& atlasFile, int glyphW, int glyphH,
                                char firstChar) {
    return initWithTexture(text, TextureCache::getInstance()->addImage(atlasFile), glyphW, glyphH, firstChar);
}

bool DigitLabel::initWithTexture(const std::string& text, Texture* atlas, int glyphW, int glyphH, char firstChar) {
    if (!Node::init()) return false;
    texture_ = atlas;
    glyphW_ = glyphW > 0 ? glyphW : 0;
    glyphH_ = glyphH > 0 ? glyphH : 0;
    firstChar_ = firstChar;
    columns_ = (texture_ && glyphW_ > 0) ? texture_->getPixelsWide() / glyphW_ : 0;
    rows_ = (texture_ && glyphH_ > 0) ? texture_->getPixelsHigh() / glyphH_ : 0;
    // Must follow the cell size, because setString computes the content size from it.
    setString(text);
    return true;
}

void DigitLabel::setString(const std::string& text) {
    text_ = text;
    setContentSize(Size(static_cast<float>(text_.size()) * static_cast<float>(glyphW_), static_cast<float>(glyphH_)));
}

bool DigitLabel::glyphRect(char c, Rect& out) const {
    // Going through unsigned char keeps bytes above 127 positive where char is signed. With
    // firstChar '0', '7' gives 7 and '/' gives -1, which is refused below.
    int index = static_cast<unsigned char>(c) - static_cast<unsigned char>(firstChar_);
    if (columns_ <= 0 || index < 0 || index >= columns_ * rows_) return false;
    // With 10 columns, index 13 is column 3 of row 1.
    const int column = index % columns_;
    const int row = index / columns_;
    out = Rect(static_cast<float>(column * glyphW_), static_cast<float>(row * glyphH_), static_cast<float>(glyphW_),
               static_cast<float>(glyphH_));
    return true;
}

void DigitLabel::draw(Renderer& r) {
    if (!texture_) return;
    const Color3B c = getColor();
    const Color4B tint(c, getOpacity());
    const Size glyph(static_cast<float>(glyphW_), static_cast<float>(glyphH_));
    // The index counts bytes and sets the x position, so a skipped byte still takes up one cell
    // width.
    for (size_t i = 0; i < text_.size(); ++i) {
        Rect src;
        if (!glyphRect(text_[i], src)) continue;  // outside the atlas: a gap
        AffineTransform at =
            AffineTransform::translation(static_cast<float>(i) * glyph.width, 0.0f).concat(getDrawTransform());
        r.drawTexturedQuad(texture_.get(), src, at, glyph, tint);
    }
}

}  // namespace engine
