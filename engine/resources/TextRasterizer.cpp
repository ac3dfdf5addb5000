/*
 * Passes text and style to the one installed rasteriser and returns its picture.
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
    // Empty text is answered here, so an installed rasteriser is not called with an empty string.
    if (utf8.empty() || !installedRasterizer()) return Image{};
    return installedRasterizer()->rasterize(utf8, style);
}

}  // namespace engine
