/*
 * Copies pixels between SDL surfaces and engine pictures one row at a time, because a surface's
 * rows lie pitch bytes apart, which can exceed width * 4, while a picture's rows are packed.
 */
#include "engine/backend/sdl/SdlSurface.h"

#include <cstring>

namespace engine {
namespace sdl {

bool surfaceToImage(SDL_Surface* surface, Image& out) {
    if (!surface) return false;
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return false;
    // out is first written here, after the conversion has succeeded, so a false return leaves the
    // caller's picture as it was.
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    if (SDL_MUSTLOCK(rgba.get())) SDL_LockSurface(rgba.get());
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    const size_t rowBytes = static_cast<size_t>(out.width) * 4;
    for (int y = 0; y < out.height; ++y)
        std::memcpy(out.pixel(0, y), src + static_cast<size_t>(y) * rgba->pitch, rowBytes);
    if (SDL_MUSTLOCK(rgba.get())) SDL_UnlockSurface(rgba.get());
    return true;
}

SurfacePtr imageToSurface(const Image& image) {
    if (image.empty()) return nullptr;
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) return nullptr;
    // A surface just created is not RLE-encoded, so its pixels can be written without locking.
    auto* dst = static_cast<uint8_t*>(surface->pixels);
    const size_t rowBytes = static_cast<size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y)
        std::memcpy(dst + static_cast<size_t>(y) * surface->pitch, image.pixel(0, y), rowBytes);
    return surface;
}

}  // namespace sdl
}  // namespace engine
