// Picture decoding and PNG writing through SDL_image.
#include <SDL.h>
#include <SDL_image.h>

#include "engine/backend/sdl/SdlSurface.h"
#include "engine/resources/ImageIO.h"

namespace engine {

bool loadImageFile(const std::string& path, Image& out, std::string& error) {
    SurfacePtr loaded(IMG_Load(path.c_str()));
    if (!loaded) {
        error = IMG_GetError();
        return false;
    }
    if (!sdl::surfaceToImage(loaded.get(), out)) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

bool saveImagePng(const Image& image, const std::string& path) {
    SurfacePtr surface = sdl::imageToSurface(image);
    return surface && IMG_SavePNG(surface.get(), path.c_str()) == 0;
}

}  // namespace engine
