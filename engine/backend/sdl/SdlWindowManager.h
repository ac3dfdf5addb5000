#pragma once
// What the window system around the window can do (backend-internal).

#include <SDL.h>

namespace engine {
namespace sdl {

/// Whether a window manager runs on the window's display; true where that cannot be told (any display but X11).
[[nodiscard]] bool windowManagerRuns(SDL_Window* window);

}  // namespace sdl
}  // namespace engine
