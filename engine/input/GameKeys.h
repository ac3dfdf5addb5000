#pragma once
// The keys a keyboard or a gamepad gives the game, in the game's own terms: moving a focus, pressing
// what has it, the four tool slots and the pause and cancel buttons. Hosts map their devices to these;
// the key focus (engine/ui/KeyFocus.h) turns them into the touches and menu presses a finger makes.

#include <cstdint>

#include "engine/core/Geometry.h"

namespace engine {

enum class GameKey : uint8_t {
    Up,
    Down,
    Left,
    Right,
    Next,      // Tab
    Previous,  // Shift+Tab
    Press,     // Enter, Space, the gamepad's A
    Cancel,    // what Escape means on a desktop: close what is on top, or step back
    Submit,    // Enter in a text field: send the form
    Pause,
    Tool1,
    Tool2,
    Tool3,
    Tool4,
};

constexpr int kGameKeyCount = static_cast<int>(GameKey::Tool4) + 1;

/// The touch id key presses touch with; other touches are a finger or the mouse.
constexpr int kKeyTouchId = 1000;

/// Hears the game keys and the pointer, at the start of a frame (see TouchDispatcher).
class KeyListener {
public:
    virtual ~KeyListener() = default;
    virtual void keyDown(GameKey key) = 0;
    virtual void keyUp(GameKey key) = 0;
    /// The mouse moved with no button held, to a window point.
    virtual void pointerHovers(Vec2 at) = 0;
    /// A finger or the mouse touched the window.
    virtual void pointerTouched() = 0;
    /// Every frame, before its input: the screen may have changed under the keys.
    virtual void frameBegins() {}
};

}  // namespace engine
