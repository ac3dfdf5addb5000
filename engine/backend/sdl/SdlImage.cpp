// Picture decoding and PNG writing through SDL_image.
#include <SDL.h>
#include <SDL_image.h>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlSurface.h"

namespace engine {
namespace sdl {
namespace {

class SdlImageCodec : public ImageCodec {
public:
    // On failure error holds the reason, from SDL_image when the file cannot be read or decoded
    // and from SDL when the conversion fails. On success error is left untouched.
    bool load(const std::string& path, Image& out, std::string& error) override {
        SurfacePtr loaded(IMG_Load(path.c_str()));
        if (!loaded) {
            error = IMG_GetError();
            return false;
        }
        if (!surfaceToImage(loaded.get(), out)) {
            error = SDL_GetError();
            return false;
        }
        return true;
    }

    // A picture that cannot become a surface returns false before any file is written.
    bool savePng(const Image& image, const std::string& path) override {
        SurfacePtr surface = imageToSurface(image);
        return surface && IMG_SavePNG(surface.get(), path.c_str()) == 0;
    }
};

}  // namespace

std::unique_ptr<ImageCodec> makeImageCodec() { return std::make_unique<SdlImageCodec>(); }

}  // namespace sdl
}  // namespace engine
