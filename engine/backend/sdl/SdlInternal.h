#pragma once
// What the window code shares with the event pump (backend-internal).

#include <SDL.h>

#include "engine/backend/sdl/SdlRenderer.h"

namespace engine {
namespace sdl {

/// The open window (null when headless without a video driver, or closed).
SDL_Window* currentWindow();
/// The open renderer, or null.
SdlRenderer* currentRenderer();
/// The next frame is drawn whole, whatever the last one showed.
void requestRedraw();

}  // namespace sdl
}  // namespace engine
