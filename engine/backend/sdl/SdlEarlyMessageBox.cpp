#include "engine/backend/sdl/SdlEarlyMessageBox.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/core/Log.h"

namespace engine::sdl {

namespace {

bool isNamed(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

}  // namespace

bool showMessageBoxWithoutWindow(const std::string& title, const std::string& text) {
    log("%s: %s", title.c_str(), text.c_str());
    if (!isNamed("DISPLAY") && !isNamed("WAYLAND_DISPLAY")) return false;
    // SDL opens a display connection of its own for the box; no window or video start is needed.
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, title.c_str(), text.c_str(), nullptr) == 0) return true;
    log("message box: %s", SDL_GetError());
    return false;
}

}  // namespace engine::sdl
