#pragma once
// Text in a system font found by family name through fontconfig ("Arial" resolves to a sans
// font that also covers Chinese). Rendered white and tinted by the node colour. Anchor (0.5, 0.5).
// With a box, lines wrap to the box width and the text is aligned inside the box.

#include <string>

#include "engine/core/RefPtr.h"
#include "engine/resources/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class LabelText : public Node {
public:
    /// Single block sized to the text. Autoreleased.
    static LabelText* create(const std::string& text, const std::string& font, float size);
    /// Text wrapped and aligned inside box (a zero box dimension means "fit the text").
    static LabelText* create(const std::string& text, const std::string& font, float size, Size box, TextHAlign h,
                             TextVAlign v = TextVAlign::Top);
    bool initWithString(const std::string& text, const std::string& font, float size, Size box, TextHAlign h,
                        TextVAlign v);

    void setString(const std::string& text);
    [[nodiscard]] const std::string& getString() const { return text_; }
    void setFontName(const std::string& font);
    [[nodiscard]] const std::string& getFontName() const { return font_; }
    void setFontSize(float size);
    [[nodiscard]] float getFontSize() const { return fontSize_; }
    void setDimensions(Size box);
    [[nodiscard]] Size getDimensions() const { return box_; }
    void setHorizontalAlignment(TextHAlign h);
    void setVerticalAlignment(TextVAlign v);
    /// The rendered text picture (null for empty text or when no font is available).
    [[nodiscard]] Texture* getTexture() const { return texture_.get(); }

    void draw(Renderer& r) override;

protected:
    LabelText();
    friend struct Creation;

private:
    void rebuild();

    std::string text_;
    std::string font_;
    float fontSize_ = 12.0f;
    Size box_;
    TextHAlign hAlign_ = TextHAlign::Center;
    TextVAlign vAlign_ = TextVAlign::Top;
    RefPtr<Texture> texture_;
};

}  // namespace engine
