#pragma once
// RAII handles for SDL objects and conversions between SDL surfaces and engine pictures.

#include <SDL.h>

#include <memory>

#include "engine/resources/Image.h"

namespace engine {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

namespace sdl {

/// Copies any surface into straight-alpha RGBA rows. False when SDL cannot convert it.
bool surfaceToImage(SDL_Surface* surface, Image& out);
/// A new RGBA32 surface holding a copy of the picture (null for an empty picture).
SurfacePtr imageToSurface(const Image& image);

}  // namespace sdl
}  // namespace engine
