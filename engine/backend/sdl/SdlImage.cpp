// Picture decoding and PNG writing through SDL_image.
#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlSurface.h"
#include "engine/core/Log.h"

namespace engine {
namespace sdl {
namespace {

// Finds its vector through the stream's data1 and adds to the end. SDL expects the number of
// objects back, not bytes: 4 objects of 10 bytes append 40 bytes and return 4.
size_t appendToVector(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* out = static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size * count);
    return count;
}

// The stream holds only a pointer to png, so the vector must outlive the save call.
bool encodePng(SDL_Surface* surface, std::vector<uint8_t>& png) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return false;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->write = appendToVector;
    rw->close = [](SDL_RWops* self) {
        SDL_FreeRW(self);
        return 0;
    };
    rw->hidden.unknown.data1 = &png;
    // The 1 makes SDL_image close the stream when it is done, which runs the lambda above and
    // frees rw; freeing it here as well would be a double free.
    return IMG_SavePNG_RW(surface, rw, 1) == 0 && !png.empty();
}

bool writeWhole(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        log("PNG %s: cannot open: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    // Flushing pushes out what stdio still buffers, so a full disk shows up here, before the
    // close.
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
    // Saved now because fclose may overwrite errno.
    int err = written ? 0 : errno;
    // The file is closed either way, but a close error counts only when writing went well, so the
    // first error is the one logged.
    if (std::fclose(file) != 0 && written) {
        written = false;
        err = errno;
    }
    if (written) return true;
    log("PNG %s: writing failed: %s", path.c_str(), std::strerror(err));
    std::error_code ec;
    // Only a regular file is removed, so a path naming a device such as /dev/null keeps its entry.
    if (std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
    return false;
}

class SdlImageCodec : public ImageCodec {
public:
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

    // Encoded in memory, then written with every write and the close checked: a full disk gives an error, and
    // the cut file is removed rather than left looking like a picture.
    bool savePng(const Image& image, const std::string& path) override {
        SurfacePtr surface = imageToSurface(image);
        std::vector<uint8_t> png;
        // Encoding comes first because opening the file empties it: a picture that cannot be
        // encoded leaves an existing file untouched.
        if (!surface || !encodePng(surface.get(), png)) {
            log("PNG %s: cannot encode the picture: %s", path.c_str(), SDL_GetError());
            return false;
        }
        return writeWhole(path, png);
    }
};

}  // namespace

std::unique_ptr<ImageCodec> makeImageCodec() { return std::make_unique<SdlImageCodec>(); }

}  // namespace sdl
}  // namespace engine
