// Every suite linked with test_support runs on the SDL backend without a display or a sound card
// unless the caller chose otherwise: SDL reads these when a test first opens video or audio.
#include <cstdlib>

#include "engine/backend/sdl/SdlBackend.h"

namespace {

struct HeadlessEnv {
    HeadlessEnv() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // The game's own language whatever the developer's locale: suites that read texts read the Chinese ones,
        // and the language suites set the locale they test.
        setenv("LANGUAGE", "zh_CN", 1);
        engine::sdl::installBackend();
    }
};

const HeadlessEnv headlessEnv;

}  // namespace
