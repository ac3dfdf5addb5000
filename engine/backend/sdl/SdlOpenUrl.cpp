/*
 * Tells whether the running video driver shows windows, and installs a link handler that logs each
 * URL and passes it to the system only when one does.
 */
#include <SDL.h>

#include <cstring>

#include "engine/backend/sdl/SdlPlatformServices.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace engine {
namespace sdl {

bool hasVisibleDisplay() {
    // Asked afresh on each call, as video may start or stop after the handlers are installed.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    return std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

void installNativeOpenUrl() {
    setOpenUrlHandler([](const std::string& url) {
        log("openURL: %s", url.c_str());
        if (!hasVisibleDisplay()) return;
        if (SDL_OpenURL(url.c_str()) != 0) log("openURL: cannot open %s: %s", url.c_str(), SDL_GetError());
    });
}

}  // namespace sdl
}  // namespace engine
