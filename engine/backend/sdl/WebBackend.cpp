// The browser's backend services: SDL_image pictures, SDL_ttf text in the font shipped in the package,
// the record directory on IndexedDB and the SDL_mixer sound device (the page resumes it on the first touch).
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/backend/sdl/SdlAudio.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/WebPlatform.h"
#include "engine/platform/DataDirectory.h"
#include "engine/resources/ResourceFinder.h"

namespace engine {
namespace sdl {
namespace {

// No system fonts to choose from: every family is drawn in the one font the package carries, which
// covers the game's Chinese texts and the common characters a player may type.
class ShippedFontFinder : public FontFinder {
public:
    FontFace find(const std::string&) override {
        return FontFace{ResourceFinder::getInstance()->fullPathForFilename(web::kShippedFont), 0};
    }
};

}  // namespace

void installBackend() {
    setImageCodec(makeImageCodec());
    setFontFinder(std::make_unique<ShippedFontFinder>());
    setTextRasterizer(makeTextRasterizer());
    platform::setDataDirectoryProvider([] { return std::string(web::kRecordDirectory); });
    setAudioDeviceOpener(
        [](std::string* error) -> std::unique_ptr<AudioBackend> { return SdlAudioBackend::open(error); });
}

}  // namespace sdl
}  // namespace engine
