/*
 * Registers a message-box handler that logs the text first, then, when a visible display is up,
 * shows a native dialogue and waits until it is dismissed.
 */
#include <SDL.h>

#include "engine/backend/sdl/SdlInternal.h"
#include "engine/backend/sdl/SdlPlatformServices.h"
#include "engine/core/Log.h"

namespace engine {
namespace sdl {

void installNativeMessageBox() {
    setMessageBoxHandler([](const std::string& text, const std::string& title) {
        log("%s: %s", title.c_str(), text.c_str());
        if (!hasVisibleDisplay()) return;
        // A null window gives the dialogue no parent.
        if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), currentWindow()) != 0)
            log("message box: %s", SDL_GetError());
    });
}

}  // namespace sdl
}  // namespace engine
