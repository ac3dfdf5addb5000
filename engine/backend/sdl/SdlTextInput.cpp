#include "engine/backend/sdl/SdlTextInput.h"

#include <SDL.h>

#include "engine/input/TextInput.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/runtime/Director.h"

namespace engine {
namespace sdl {

namespace {

bool takeKey(SDL_Keycode key, TextInput* input) {
    switch (key) {
        case SDLK_BACKSPACE:
            input->injectDeleteBackward();
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: {
            input->injectText("\n");
            // Enter ends the typing and sends the form, as its submit button would.
            TouchDispatcher* touches = Director::getInstance()->getTouchDispatcher();
            touches->injectKeyDown(GameKey::Submit);
            touches->injectKeyUp(GameKey::Submit);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

bool handleTextInputEvent(const SDL_Event& event) {
    TextInput* input = TextInput::getInstance();
    if (!input->isActive()) return false;
    switch (event.type) {
        case SDL_TEXTINPUT:
            input->injectText(event.text.text);
            return true;
        case SDL_TEXTEDITING:
            input->injectComposition(event.edit.text);
            return true;
        case SDL_KEYDOWN:
            return takeKey(event.key.keysym.sym, input);
        default:  // a key let go, too: it still ends the press it began, whoever has the keyboard now
            return false;
    }
}

void syncTextInputState() {
    const bool wanted = TextInput::getInstance()->isActive();
    // Acts only on a change, so repeated calls do not restart SDL's text input.
    if (wanted == (SDL_IsTextInputActive() == SDL_TRUE)) return;
    if (wanted)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

}  // namespace sdl
}  // namespace engine
