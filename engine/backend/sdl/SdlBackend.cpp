/*
 * Connects the SDL services to the engine: picture, font and text objects are created at once,
 * while the audio device opens only when the installed opener is called.
 */
#include "engine/backend/sdl/SdlBackend.h"

#include "engine/audio/AudioBackend.h"
#include "engine/backend/sdl/SdlAudio.h"
#include "engine/platform/DataDirectory.h"

namespace engine {
namespace sdl {

void installBackend() {
    setImageCodec(makeImageCodec());
    setFontFinder(makeFontconfigFinder());
    setTextRasterizer(makeTextRasterizer());
    platform::setDataDirectoryProvider(prefPath);
    setAudioDeviceOpener(
        [](std::string* error) -> std::unique_ptr<AudioBackend> { return SdlAudioBackend::open(error); });
}

}  // namespace sdl
}  // namespace engine
