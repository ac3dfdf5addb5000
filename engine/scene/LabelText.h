#pragma once
// Text in a system font found by family name through fontconfig ("Arial" resolves to a sans
// font that also covers Chinese). Rendered white and tinted by the node colour. Anchor (0.5, 0.5).
// With a box, lines wrap to the box width and the text is aligned inside the box.
// A fitted label keeps its text inside a room it is given (a button's face, a panel's box) whatever the language:
// a text too large is drawn smaller, down to a floor, and then on a second line, never cut.

#include <string>

#include "engine/core/RefPtr.h"
#include "engine/resources/TextRasterizer.h"
#include "engine/resources/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

/// How a fitted text gives way: a caption or a title stays on one line as long as it can (smaller, down to the floor)
/// and only then takes a second; a paragraph keeps wrapping at its width and grows smaller until its lines fit.
enum class TextFit { OneLineFirst, Paragraph };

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

    /// Keeps the text inside room (a zero height: any height): the size shrinks from the one asked for in steps of
    /// one pixel down to floorSize, the lines chosen as fit says (see TextFit); when nothing fits, the floor size
    /// wrapped at the room's width. A zero room turns fitting off.
    void fitInto(Size room, float floorSize, TextFit fit = TextFit::OneLineFirst);
    /// The size the text is drawn at (the asked size, or smaller when fitted).
    [[nodiscard]] float getShownFontSize() const { return shownSize_; }
    /// The room it is fitted into; zero when it is not fitted.
    [[nodiscard]] Size getFitRoom() const { return room_; }
    /// The space the drawn text's lines take.
    [[nodiscard]] Size textExtent() const;
    /// The drawn lines pass the room (or the box, for a label with one): wider, or taller when it has a height.
    [[nodiscard]] bool overflows() const;
    /// The rendered text picture (null for empty text or when no font is available).
    [[nodiscard]] Texture* getTexture() const { return texture_.get(); }

    void draw(Renderer& r) override;

protected:
    LabelText();
    friend struct Creation;

private:
    void rebuild();
    void chooseFit();
    [[nodiscard]] TextStyle styleAt(float size, float wrapWidth) const;
    [[nodiscard]] bool fitsAt(float size, float wrapWidth) const;

    std::string text_;
    std::string font_;
    float fontSize_ = 12.0f;
    Size box_;
    TextHAlign hAlign_ = TextHAlign::Center;
    TextVAlign vAlign_ = TextVAlign::Top;
    RefPtr<Texture> texture_;
    Size room_;
    float floorSize_ = 0.0f;
    TextFit fit_ = TextFit::OneLineFirst;
    float shownSize_ = 12.0f;
    float wrapWidth_ = 0.0f;  // where lines wrap: the box's width, or the room's when a fitted text takes two lines
};

}  // namespace engine
