// Gamepads through SDL's game-controller API, plugged in and out while the game runs: the d-pad or the
// left stick are the arrows, A presses, B is the cancel key, Start pauses, the shoulder buttons and the
// triggers are the four tool slots.
#include <SDL.h>

#include <map>

#include "engine/backend/sdl/SdlGameKeys.h"
#include "engine/core/Log.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/runtime/Director.h"

namespace engine {
namespace sdl {
namespace {

// A stick or trigger counts as pressed past the first mark and as let go under the second, so a
// thumb resting near the mark does not flutter.
constexpr Sint16 kAxisPressed = 16000;
constexpr Sint16 kAxisReleased = 8000;

const std::map<Uint8, GameKey>& buttonTable() {
    static const std::map<Uint8, GameKey> table = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, GameKey::Up},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, GameKey::Down},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, GameKey::Left},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, GameKey::Right},
        {SDL_CONTROLLER_BUTTON_A, GameKey::Press},
        {SDL_CONTROLLER_BUTTON_B, GameKey::Cancel},
        {SDL_CONTROLLER_BUTTON_BACK, GameKey::Cancel},
        {SDL_CONTROLLER_BUTTON_START, GameKey::Pause},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, GameKey::Tool1},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, GameKey::Tool2},
    };
    return table;
}

// Each axis is two keys: the one its negative side presses and the one its positive side does.
struct AxisKeys {
    bool twoSided;
    GameKey negative;
    GameKey positive;
};

const std::map<Uint8, AxisKeys>& axisTable() {
    static const std::map<Uint8, AxisKeys> table = {
        {SDL_CONTROLLER_AXIS_LEFTX, {true, GameKey::Left, GameKey::Right}},
        {SDL_CONTROLLER_AXIS_LEFTY, {true, GameKey::Up, GameKey::Down}},  // SDL's y grows downwards
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, {false, GameKey::Tool3, GameKey::Tool3}},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, {false, GameKey::Tool4, GameKey::Tool4}},
    };
    return table;
}

struct Pads {
    std::map<SDL_JoystickID, SDL_GameController*> open;
    std::map<std::pair<SDL_JoystickID, Uint8>, int> axisSide;  // -1, 0 or 1 per axis
    bool started = false;
};

Pads& pads() {
    static Pads p;
    return p;
}

TouchDispatcher* touches() { return Director::getInstance()->getTouchDispatcher(); }

void press(GameKey key, bool down) {
    if (down)
        touches()->injectKeyDown(key);
    else
        touches()->injectKeyUp(key);
}

void plugIn(int deviceIndex) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (pads().open.count(id)) {
        SDL_GameControllerClose(pad);  // opened twice: SDL counts the opens
        return;
    }
    pads().open[id] = pad;
    const char* name = SDL_GameControllerName(pad);
    log("gamepad connected: %s", name ? name : "(unnamed)");
}

int sideOf(Sint16 value, int before) {
    if (value >= kAxisPressed) return 1;
    if (value <= -kAxisPressed) return -1;
    if (value > -kAxisReleased && value < kAxisReleased) return 0;
    return before;
}

void moveAxis(SDL_JoystickID id, Uint8 axis, Sint16 value) {
    auto found = axisTable().find(axis);
    if (found == axisTable().end()) return;
    const AxisKeys& keys = found->second;
    int& side = pads().axisSide[{id, axis}];
    int now = sideOf(value, side);
    if (!keys.twoSided && now < 0) now = 0;
    if (now == side) return;
    if (side != 0) press(side < 0 ? keys.negative : keys.positive, false);
    if (now != 0) press(now < 0 ? keys.negative : keys.positive, true);
    side = now;
}

void unplug(SDL_JoystickID id) {
    auto found = pads().open.find(id);
    if (found == pads().open.end()) return;
    SDL_GameControllerClose(found->second);
    pads().open.erase(found);
    for (const auto& entry : axisTable()) moveAxis(id, entry.first, 0);  // a stick held as it went lets go
    log("gamepad removed");
}

}  // namespace

void startGamepads() {
    if (pads().started) return;
    pads().started = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) log("no gamepads: %s", SDL_GetError());
}

bool handleGamepadEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            plugIn(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            unplug(e.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            auto found = buttonTable().find(e.cbutton.button);
            if (found != buttonTable().end()) press(found->second, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION:
            moveAxis(e.caxis.which, e.caxis.axis, e.caxis.value);
            return true;
        default:
            return false;
    }
}

int openGamepadCount() { return static_cast<int>(pads().open.size()); }

}  // namespace sdl
}  // namespace engine
