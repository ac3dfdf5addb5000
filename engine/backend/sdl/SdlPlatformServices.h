#pragma once
// The desktop's native message box and browser, installed behind the engine's seams. With no
// visible window (offscreen or dummy video, or video not started) both only log (a page is then
// reported as not shown), so headless runs never block on a dialogue or start a browser.
#include <string>

#include "engine/platform/Platform.h"

namespace engine {
namespace sdl {

void installNativeMessageBox();
void installNativeOpenUrl();
inline void installNativePlatformServices() {
    installNativeMessageBox();
    installNativeOpenUrl();
}

/// Hands the address to the desktop's launcher program (its output thrown away) without waiting for
/// it; notShown runs on the game's thread, with one log line, when the launcher is missing or ends in
/// failure, as it does with no browser to open.
void launchBrowser(const std::string& url, const PageNotShown& notShown, const char* launcher = "xdg-open");

[[nodiscard]] bool hasVisibleDisplay();  // video is up on a driver that shows windows

}  // namespace sdl
}  // namespace engine
