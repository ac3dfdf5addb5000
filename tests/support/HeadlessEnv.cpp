// Every suite runs without a display or a sound card unless the caller chose otherwise:
// SDL reads these when a test first opens video or audio.
#include <cstdlib>

namespace {

struct HeadlessEnv {
    HeadlessEnv() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
};

const HeadlessEnv headlessEnv;

}  // namespace
