/*
 * Routes text drawing and measuring through one installed rasteriser held in a function-local
 * static, with empty text or no rasteriser giving an empty result.
 */
#include "engine/resources/TextRasterizer.h"

#include <utility>

namespace engine {
namespace {

std::unique_ptr<TextRasterizer>& installedRasterizer() {
    static std::unique_ptr<TextRasterizer> rasterizer;
    return rasterizer;
}

}  // namespace

void setTextRasterizer(std::unique_ptr<TextRasterizer> rasterizer) { installedRasterizer() = std::move(rasterizer); }

Image rasterizeText(const std::string& utf8, const TextStyle& style) {
    if (utf8.empty() || !installedRasterizer()) return Image{};
    return installedRasterizer()->rasterize(utf8, style);
}

Size TextRasterizer::measure(const std::string& utf8, const TextStyle& style) {
    TextStyle unbounded = style;
    // A zero height makes rasterize fit the picture to the lines, while the box width stays and
    // still wraps them; a backend that can measure without drawing can override this.
    unbounded.box.height = 0.0f;
    const Image picture = rasterize(utf8, unbounded);
    return {static_cast<float>(picture.width), static_cast<float>(picture.height)};
}

Size measureText(const std::string& utf8, const TextStyle& style) {
    if (utf8.empty() || !installedRasterizer()) return {};
    return installedRasterizer()->measure(utf8, style);
}

}  // namespace engine
