#pragma once
// Keyboard and IME text for the focused text field. The event pump offers every event here
// first; while a field has the keyboard, typed text, Backspace and Return belong to it (so
// Backspace edits instead of acting as the back key).
union SDL_Event;

namespace engine {
namespace sdl {

// True when the event was taken as text entry.
bool handleTextInputEvent(const SDL_Event& event);
// Turns SDL's text input on or off to match whether a field is focused; once per pump.
void syncTextInputState();

}  // namespace sdl
}  // namespace engine
