/*
 * Pairs an SDL surface in memory with a software renderer that draws into it, so a frame drawn
 * through renderer() can be read back from the same surface by readAll().
 */
#include "engine/backend/sdl/OffscreenPicture.h"

#include <SDL.h>

#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/SdlSurface.h"
#include "engine/core/Log.h"

namespace engine {
namespace sdl {

struct OffscreenPicture::Parts {
    SurfacePtr surface;
    std::unique_ptr<SdlRenderer> renderer;  // after the surface it draws into, so that it goes first
};

OffscreenPicture::OffscreenPicture(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}

// Defined here because unique_ptr needs the complete Parts to delete it.
OffscreenPicture::~OffscreenPicture() = default;

std::unique_ptr<OffscreenPicture> OffscreenPicture::open(Size logical, int w, int h) {
    auto parts = std::make_unique<Parts>();
    parts->surface.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    // A failed surface skips this call, so both failures reach the one null check with SDL's error
    // text.
    SDL_Renderer* r = parts->surface ? SDL_CreateSoftwareRenderer(parts->surface.get()) : nullptr;
    if (!r) {
        log("Offscreen picture: %s", SDL_GetError());
        return nullptr;
    }
    parts->renderer = std::make_unique<SdlRenderer>(r, logical, parts->surface.get());
    // The constructor is private, so make_unique cannot call it.
    return std::unique_ptr<OffscreenPicture>(new OffscreenPicture(std::move(parts)));
}

Renderer* OffscreenPicture::renderer() const { return parts_->renderer.get(); }

bool OffscreenPicture::readAll(Image& out) const { return surfaceToImage(parts_->surface.get(), out); }

}  // namespace sdl
}  // namespace engine
