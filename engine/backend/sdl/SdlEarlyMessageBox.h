#pragma once
// A message box for a program that has no window (yet, or ever): a second copy of the game that must not
// start tells the player why before it exits. Shown when a display is named; the text is logged always.
#include <string>

namespace engine::sdl {

/// True when the box was shown (and closed by the player).
bool showMessageBoxWithoutWindow(const std::string& title, const std::string& text);

}  // namespace engine::sdl
