#include <SDL.h>

#include "engine/platform/DataDirectory.h"

namespace engine {
namespace platform {

std::string defaultDataDirectory() {
    char* raw = SDL_GetPrefPath("RadishIsles", "radish-isles");
    if (!raw) return "";
    std::string dir(raw);
    SDL_free(raw);
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

}  // namespace platform
}  // namespace engine
