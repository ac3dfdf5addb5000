/*
 * Returns SDL's per-user writable folder for the game, or "" when SDL gives none.
 */
#include <SDL.h>

#include "engine/backend/sdl/SdlBackend.h"

namespace engine {
namespace sdl {

std::string prefPath() {
    char* raw = SDL_GetPrefPath("RadishIsles", "radish-isles");
    if (!raw) return "";
    std::string dir(raw);
    SDL_free(raw);
    return dir;
}

}  // namespace sdl
}  // namespace engine
