// Window, renderer and screenshots on SDL.
#include "engine/backend/sdl/SdlPlatform.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlInternal.h"
#include "engine/backend/sdl/SdlSurface.h"
#include "engine/resources/ImageIO.h"

namespace engine {
namespace sdl {
namespace {

constexpr const char* kWindowTitle = "Radish Isles";
// Share of the usable screen a scaled-down window may take.
constexpr float kScreenShare = 0.92f;

struct PlatformState {
    SDL_Window* window = nullptr;
    SurfacePtr target;  // drawing surface when no video driver is available (headless only)
    std::unique_ptr<SdlRenderer> renderer;
    bool videoStarted = false;
    bool noDisplay = false;
    std::string error;
};

PlatformState& state() {
    static PlatformState s;
    return s;
}

bool fail(const std::string& why, bool noDisplay = false) {
    state().error = why;
    state().noDisplay = noDisplay;
    shutdown();
    return false;
}

bool isStandInDriver(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// The window size on screen: the logical size, scaled down to fit the usable display area.
void windowSizeOnScreen(Size logical, int& w, int& h) {
    float scale = 1.0f;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        scale = std::min({1.0f, kScreenShare * static_cast<float>(usable.w) / logical.width,
                          kScreenShare * static_cast<float>(usable.h) / logical.height});
    }
    w = std::max(1, static_cast<int>(logical.width * scale));
    h = std::max(1, static_cast<int>(logical.height * scale));
}

bool openSurfaceRenderer(Size logical) {
    PlatformState& s = state();
    s.target.reset(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(logical.width), static_cast<int>(logical.height),
                                                  32, SDL_PIXELFORMAT_ARGB8888));
    if (!s.target) return fail(std::string("cannot create drawing surface: ") + SDL_GetError());
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s.target.get());
    if (!r) return fail(std::string("cannot create software renderer: ") + SDL_GetError());
    s.renderer = std::make_unique<SdlRenderer>(r, logical, s.target.get());
    return true;
}

bool openHeadless(Size logical, Size pixels) {
    PlatformState& s = state();
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // The window surface stays plain memory; otherwise SDL would show it through a GL context.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
    s.videoStarted = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!s.videoStarted) return openSurfaceRenderer(logical);
    s.window = SDL_CreateWindow(kWindowTitle, 0, 0, std::max(1, static_cast<int>(pixels.width)),
                                std::max(1, static_cast<int>(pixels.height)), SDL_WINDOW_HIDDEN);
    SDL_Renderer* r = s.window ? SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!r) {
        if (s.window) SDL_DestroyWindow(s.window);
        s.window = nullptr;
        return openSurfaceRenderer(logical);
    }
    s.renderer = std::make_unique<SdlRenderer>(r, logical);
    return true;
}

bool isUnset(const char* name) {
    const char* v = std::getenv(name);
    return !v || !*v;
}

// No X11 or Wayland display named and no driver chosen: probing would only print library noise.
bool noDisplayNamed() { return isUnset("SDL_VIDEODRIVER") && isUnset("DISPLAY") && isUnset("WAYLAND_DISPLAY"); }

// Only an X display is named: try X alone (a Wayland probe without one prints library noise).
void preferX11WhenOnlyXIsNamed() {
    if (isUnset("SDL_VIDEODRIVER") && isUnset("WAYLAND_DISPLAY") && !isUnset("DISPLAY"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
}

// Without a GPU, OpenGL is a software rasteriser that costs a compiler's worth of memory and start-up time and draws
// no faster than SDL's own software renderer on the window surface. SDL_RENDER_DRIVER still picks any renderer.
bool drawInSoftware() {
    if (const char* wanted = SDL_GetHint(SDL_HINT_RENDER_DRIVER); wanted && *wanted)
        return SDL_strcasecmp(wanted, "software") == 0;
    std::error_code ec;
    for (const auto& device : std::filesystem::directory_iterator("/dev/dri", ec))
        if (device.path().filename().string().rfind("renderD", 0) == 0) return false;
    return true;
}

// The window flag the renderer SDL will pick needs: an OpenGL renderer made on a window without the flag destroys
// the window and makes it again, which delays the first picture.
Uint32 windowFlagForRenderer(bool software) {
    if (software) return 0;
    const char* wanted = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool named = wanted && *wanted;
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) != 0) continue;
        const bool picked = named ? SDL_strcasecmp(wanted, info.name) == 0 : (info.flags & SDL_RENDERER_ACCELERATED);
        if (picked) return std::strncmp(info.name, "opengl", 6) == 0 ? SDL_WINDOW_OPENGL : 0;
    }
    return 0;
}

SDL_Renderer* createRenderer(SDL_Window* window, bool software) {
    SDL_Renderer* r =
        software ? nullptr : SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    return r ? r : SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

bool openOnScreen(Size logical, bool fullscreen) {
    PlatformState& s = state();
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);  // a headless run before may have forced these
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    if (noDisplayNamed()) return fail("neither DISPLAY nor WAYLAND_DISPLAY is set", true);
    preferX11WhenOnlyXIsNamed();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(SDL_GetError(), true);
    s.videoStarted = true;
    // Without a display SDL may still start a stand-in driver; that is no window for a person.
    if (isStandInDriver(SDL_GetCurrentVideoDriver()) && !std::getenv("SDL_VIDEODRIVER"))
        return fail("only a stand-in video driver is available", true);

    int w = 0, h = 0;
    windowSizeOnScreen(logical, w, h);
    const bool software = drawInSoftware();
    // The software renderer draws into the window's own surface, shown with X's shared memory, never through GL.
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | windowFlagForRenderer(software);
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    s.window = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!s.window) return fail(std::string("cannot open a window: ") + SDL_GetError(), true);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Renderer* r = createRenderer(s.window, software);
    if (!r) return fail(std::string("cannot create a renderer: ") + SDL_GetError());
    s.renderer = std::make_unique<SdlRenderer>(r, logical);
    return true;
}

}  // namespace

SDL_Window* currentWindow() { return state().window; }
SdlRenderer* currentRenderer() { return state().renderer.get(); }

namespace {

bool openWindow(Size logical, bool headless, bool fullscreen, Size headlessPixels) {
    installBackend();
    shutdown();
    PlatformState& s = state();
    s.error.clear();
    s.noDisplay = false;
    if (logical.width < 1.0f || logical.height < 1.0f) return fail("window size must be at least 1x1");
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    return headless ? openHeadless(logical, headlessPixels) : openOnScreen(logical, fullscreen);
}

}  // namespace

bool initWindow(Size logical, bool headless, bool fullscreen) {
    return openWindow(logical, headless, fullscreen, logical);
}

bool initHeadless(Size logical) { return initWindow(logical, true, false); }

bool initHeadless(Size logical, Size pixels) { return openWindow(logical, true, false, pixels); }

void shutdown() {
    PlatformState& s = state();
    s.renderer.reset();
    s.target.reset();
    if (s.window) SDL_DestroyWindow(s.window);
    s.window = nullptr;
    if (s.videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    s.videoStarted = false;
}

bool isOpen() { return state().renderer != nullptr; }

void present() {
    PlatformState& s = state();
    if (!s.renderer) return;
    // Only the redrawn parts of the window's surface go to the screen.
    std::vector<SDL_Rect> parts;
    if (s.window && s.renderer->takeRedrawnParts(parts)) {
        SDL_RenderFlush(s.renderer->handle());
        if (!parts.empty()) SDL_UpdateWindowSurfaceRects(s.window, parts.data(), static_cast<int>(parts.size()));
        return;
    }
    SDL_RenderPresent(s.renderer->handle());
}

bool readFrame(Image& out) { return state().renderer && state().renderer->readPixels(out); }

bool saveScreenshot(const std::string& png) {
    Image frame;
    return readFrame(frame) && saveImagePng(frame, png);
}

Renderer* renderer() { return state().renderer.get(); }

const std::string& lastError() { return state().error; }

bool isNoDisplayError() { return state().noDisplay; }

bool presentKeepsSixtyHz() {
    PlatformState& s = state();
    if (!s.renderer || !s.window) return false;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(s.renderer->handle(), &info) != 0 || !(info.flags & SDL_RENDERER_PRESENTVSYNC))
        return false;
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(s.window, &mode) != 0) return false;
    return mode.refresh_rate >= 59 && mode.refresh_rate <= 61;
}

std::string videoDriver() {
    if (!state().videoStarted) return "";
    const char* name = SDL_GetCurrentVideoDriver();
    return name ? name : "";
}

}  // namespace sdl
}  // namespace engine
