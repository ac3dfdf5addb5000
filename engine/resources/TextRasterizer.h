#pragma once
// Turns text into a picture with a system font (the SDL backend renders it).

#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Types.h"
#include "engine/resources/Image.h"

namespace engine {

struct TextStyle {
    std::string font = "Arial";  ///< family name, resolved through fontconfig, or a font file path
    float size = 12.0f;          ///< pixel size
    Size box;                    ///< 0 on an axis: fit the text on that axis; else wrap/align inside it
    TextHAlign hAlign = TextHAlign::Center;
    TextVAlign vAlign = TextVAlign::Top;
};

/// White text on a transparent picture (tint it when drawing). Lines break at "\n" and, when the
/// box has a width, wherever a line would overflow it. An empty picture when the text is empty
/// or no font can be found (one log line per font name that cannot be found).
Image rasterizeText(const std::string& utf8, const TextStyle& style);

/// The font file fontconfig chooses for a family name, preferring one that also covers Chinese;
/// "" when there is none.
std::string resolveFontFile(const std::string& family);

}  // namespace engine
