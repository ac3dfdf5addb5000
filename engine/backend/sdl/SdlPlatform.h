#pragma once
// The desktop window and its drawing, without exposing SDL: the host and the tests use this.
//
// initWindow opens a window (or, headless, an offscreen one drawn by the software renderer)
// showing the logical size scaled to fit, and hands its renderer to the director. pumpEvents
// turns SDL input into touches and keys for the director's touch dispatcher.

#include <string>

#include "engine/core/Geometry.h"
#include "engine/resources/Image.h"

namespace engine {

class Renderer;

namespace sdl {

/// Where a window stands on the screens, in screen points, and whether it fills its display.
struct WindowPlacement {
    int x = 0, y = 0, w = 0, h = 0;
    bool fullscreen = false;
};

/// What window to open: the logical picture the game draws and the shape of the window that shows it.
struct WindowRequest {
    Size logical{720.0f, 1280.0f};  ///< points, y-up
    Size shape{720.0f, 1280.0f};    ///< the window's size before it is fitted to the screen
    bool headless = false;          ///< SDL's offscreen video driver with the software renderer
    bool fullscreen = false;
    const WindowPlacement* placement = nullptr;  ///< where the window was left, taken when it still fits a display
};

/// Opens the window; the picture is scaled to fit it and centred, with bars where the shapes differ. False on
/// failure; see lastError() and isNoDisplayError().
bool openWindow(const WindowRequest& request);
/// openWindow for a window the shape of its logical picture.
bool initWindow(Size logical, bool headless, bool fullscreen);
/// initWindow(logical, true, false): for tests and tools that need pixels without a display.
bool initHeadless(Size logical);
/// A headless window of `pixels` showing the logical size scaled to fit, as a window of that size on a screen does.
bool initHeadless(Size logical, Size pixels);
/// Closes the window and its renderer (textures are uploaded again by the next renderer).
void shutdown();
/// Whether a window is open.
[[nodiscard]] bool isOpen();

/// Handles pending window events: input goes to the director's touch dispatcher, minimise and
/// focus changes to the application. False once the user asked to quit.
bool pumpEvents();
/// True once after the window was shown, exposed, resized or given back its focus: its picture must be drawn anew.
bool takeRedrawRequest();
/// Waits until an event comes in or timeoutMs pass; true when one came in (left for pumpEvents).
bool waitForEvent(int timeoutMs);
/// True once after pumpEvents took any event from the window system.
bool takeEventArrived();
/// Shows the frame the director drew.
void present();
/// Writes the drawn frame (the logical area) as a PNG.
bool saveScreenshot(const std::string& png);
/// Writes the whole window as a PNG: the drawn frame and the bars beside it.
bool saveWindowScreenshot(const std::string& png);
/// The drawn frame (the logical area) as pixels, top row first.
bool readFrame(Image& out);

/// The open window's placement: where it stands and its size, or, fullscreen, the window it goes back to. False when
/// no window is open on a screen.
bool windowPlacement(WindowPlacement& out);
/// Whether a placement's window lies within one display's usable area.
[[nodiscard]] bool placementFits(const WindowPlacement& p);
/// Fills the display with the window (desktop fullscreen, the picture keeping its shape with bars) or gives the
/// window back its place. Works with or without a window manager.
void setFullscreen(bool on);
[[nodiscard]] bool isFullscreen();

/// The renderer of the open window, or null.
[[nodiscard]] Renderer* renderer();
/// Why the last initWindow failed.
[[nodiscard]] const std::string& lastError();
/// True when the last initWindow failed because there is no display to open a window on.
[[nodiscard]] bool isNoDisplayError();
/// True when presenting waits for a display refreshing at about 60 Hz (the host then needs no
/// pacing of its own).
[[nodiscard]] bool presentKeepsSixtyHz();
/// The name of the video driver in use ("x11", "wayland", "offscreen", ...), "" when closed.
[[nodiscard]] std::string videoDriver();

}  // namespace sdl
}  // namespace engine
