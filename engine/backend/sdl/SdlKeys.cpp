// The keyboard's keys as game keys: arrows, Tab and Enter walk and press what is on screen; Escape is the
// desktop's cancel key; P, the digits 1-4, F1 keep their names.
#include <SDL.h>

#include <map>

#include "engine/backend/sdl/SdlGameKeys.h"
#include "engine/input/TextInput.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/runtime/Director.h"

namespace engine {
namespace sdl {
namespace {

struct KeyMeaning {
    GameKey key;
    bool repeats;  // held down, it acts again at the keyboard's repeat rate
};

const std::map<SDL_Keycode, KeyMeaning>& keyTable() {
    static const std::map<SDL_Keycode, KeyMeaning> table = {
        {SDLK_UP, {GameKey::Up, true}},           {SDLK_DOWN, {GameKey::Down, true}},
        {SDLK_LEFT, {GameKey::Left, true}},       {SDLK_RIGHT, {GameKey::Right, true}},
        {SDLK_TAB, {GameKey::Next, true}},        {SDLK_RETURN, {GameKey::Press, false}},
        {SDLK_KP_ENTER, {GameKey::Press, false}}, {SDLK_SPACE, {GameKey::Press, false}},
        {SDLK_ESCAPE, {GameKey::Cancel, false}},  {SDLK_BACKSPACE, {GameKey::Cancel, false}},
        {SDLK_AC_BACK, {GameKey::Cancel, false}}, {SDLK_p, {GameKey::Pause, false}},
        {SDLK_PAUSE, {GameKey::Pause, false}},    {SDLK_1, {GameKey::Tool1, false}},
        {SDLK_2, {GameKey::Tool2, false}},        {SDLK_3, {GameKey::Tool3, false}},
        {SDLK_4, {GameKey::Tool4, false}},        {SDLK_KP_1, {GameKey::Tool1, false}},
        {SDLK_KP_2, {GameKey::Tool2, false}},     {SDLK_KP_3, {GameKey::Tool3, false}},
        {SDLK_KP_4, {GameKey::Tool4, false}},
    };
    return table;
}

// While a text field has the keyboard, letters, digits and Space are typed, not pressed.
bool reachesTheGameWhileTyping(GameKey key) {
    return key == GameKey::Next || key == GameKey::Up || key == GameKey::Down || key == GameKey::Cancel;
}

TouchDispatcher* touches() { return Director::getInstance()->getTouchDispatcher(); }

}  // namespace

bool handleKeyboardEvent(const SDL_Event& e) {
    if (e.type != SDL_KEYDOWN && e.type != SDL_KEYUP) return false;
    const SDL_Keycode sym = e.key.keysym.sym;
    if (sym == SDLK_F1 || sym == SDLK_MENU) {
        if (e.type == SDL_KEYDOWN && !e.key.repeat) touches()->injectKeyMenu();
        return true;
    }
    // With Alt, Ctrl or the system key held a key is the window's shortcut (Alt+Enter), not the game's.
    if (e.key.keysym.mod & (KMOD_ALT | KMOD_CTRL | KMOD_GUI)) return false;
    auto found = keyTable().find(sym);
    if (found == keyTable().end()) return false;
    GameKey key = found->second.key;
    if (key == GameKey::Next && (e.key.keysym.mod & KMOD_SHIFT)) key = GameKey::Previous;
    if (TextInput::getInstance()->isActive() && !reachesTheGameWhileTyping(found->second.key)) return false;
    if (e.type == SDL_KEYUP) {
        touches()->injectKeyUp(key);
    } else if (!e.key.repeat || found->second.repeats) {
        touches()->injectKeyDown(key);
    }
    return true;
}

}  // namespace sdl
}  // namespace engine
