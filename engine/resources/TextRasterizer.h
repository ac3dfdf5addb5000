#pragma once
// Turns text into a picture with a system font. The backend installs the rasteriser at start-up;
// without one every text comes out as an empty picture.

#include <memory>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Types.h"
#include "engine/resources/FontFinder.h"
#include "engine/resources/Image.h"

namespace engine {

struct TextStyle {
    std::string font = "Arial";  ///< family name, resolved through the font finder, or a font file path
    float size = 12.0f;          ///< pixel size
    Size box;                    ///< 0 on an axis: fit the text on that axis; else wrap/align inside it
    TextHAlign hAlign = TextHAlign::Center;
    TextVAlign vAlign = TextVAlign::Top;
};

/// Draws text for a backend (SDL_ttf, the in-memory block glyphs, ...).
class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;
    /// See rasterizeText.
    virtual Image rasterize(const std::string& utf8, const TextStyle& style) = 0;
    /// See measureText. By default the height of the picture rasterize makes with no box height.
    virtual Size measure(const std::string& utf8, const TextStyle& style);
};

/// Installs the rasteriser every label goes through; null removes it.
void setTextRasterizer(std::unique_ptr<TextRasterizer> rasterizer);

/// White text on a transparent picture (tint it when drawing). Lines break at "\n" and, when the
/// box has a width, wherever a line would overflow it. An empty picture when the text is empty
/// or no font can be found (one log line per font name that cannot be found).
Image rasterizeText(const std::string& utf8, const TextStyle& style);

/// The size the text's lines take, wrapped at the box's width when it has one, whatever the box's height: the
/// widest line (wider than the box when one word alone is) by the lines' height. Zero when nothing is drawn.
Size measureText(const std::string& utf8, const TextStyle& style);

}  // namespace engine
