#pragma once
// Text drawn from a picture of equal-width glyphs in character order from firstChar. Anchor (0, 0);
// content size = glyph count x glyph width by glyph height. Characters outside the atlas leave a gap.

#include <string>

#include "engine/core/RefPtr.h"
#include "engine/resources/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class DigitLabel : public Node {
public:
    /// Autoreleased; a missing atlas picture gives a label that draws nothing.
    static DigitLabel* create(const std::string& text, const std::string& atlasFile, int glyphW, int glyphH,
                              char firstChar);
    /// Glyphs sized from the picture: width = picture width / glyphCount (truncated), height =
    /// picture height (ten glyphs from '0', or eleven from '/').
    static DigitLabel* createWithGlyphCount(const std::string& text, const std::string& atlasFile, int glyphCount,
                                            char firstChar);
    /// From an atlas already loaded (or generated); null draws nothing.
    static DigitLabel* createWithTexture(const std::string& text, Texture* atlas, int glyphW, int glyphH,
                                         char firstChar);
    bool initWithString(const std::string& text, const std::string& atlasFile, int glyphW, int glyphH, char firstChar);
    /// Same, with the atlas already loaded (null draws nothing).
    bool initWithTexture(const std::string& text, Texture* atlas, int glyphW, int glyphH, char firstChar);

    void setString(const std::string& text);
    [[nodiscard]] const std::string& getString() const { return text_; }
    [[nodiscard]] Texture* getTexture() const { return texture_.get(); }
    /// Where a character's glyph sits in the atlas (pixels, origin top-left); false when the
    /// atlas has no glyph for it. Glyphs run left to right, then down the rows.
    [[nodiscard]] bool glyphRect(char c, Rect& out) const;

    void draw(Renderer& r) override;

protected:
    DigitLabel();
    friend struct Creation;

private:
    RefPtr<Texture> texture_;
    std::string text_;
    int glyphW_ = 0;
    int glyphH_ = 0;
    char firstChar_ = '0';
    int columns_ = 0;
    int rows_ = 0;
};

}  // namespace engine
