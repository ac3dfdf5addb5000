#pragma once
// The desktop's native message box and browser, installed behind the engine's seams. With no
// visible window (offscreen or dummy video, or video not started) both only log, so headless
// runs never block on a dialogue or start a browser.

namespace engine {
namespace sdl {

void installNativeMessageBox();
void installNativeOpenUrl();
inline void installNativePlatformServices() {
    installNativeMessageBox();
    installNativeOpenUrl();
}

[[nodiscard]] bool hasVisibleDisplay();  // video is up on a driver that shows windows

}  // namespace sdl
}  // namespace engine
