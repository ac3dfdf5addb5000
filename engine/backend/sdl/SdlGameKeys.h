#pragma once
// The keyboard and the gamepads as game keys (engine/input/GameKeys.h): this is where a desktop's
// Escape becomes the cancel key, while the phone's host sends its back key as the back key.
union SDL_Event;

namespace engine {
namespace sdl {

/// A key press or release as a game key (or the menu key); true when the event was taken.
bool handleKeyboardEvent(const SDL_Event& event);

/// Opens the game-controller subsystem once; controllers plugged in then, or later, are opened as
/// their device-added events arrive.
void startGamepads();
/// Controller plug-in, removal, buttons and sticks as game keys; true when the event was taken.
bool handleGamepadEvent(const SDL_Event& event);
/// The controllers open now.
int openGamepadCount();

}  // namespace sdl
}  // namespace engine
