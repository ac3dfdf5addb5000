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
#include "engine/backend/sdl/SdlWindowManager.h"
#include "engine/resources/ImageIO.h"

namespace engine {
namespace sdl {
namespace {

constexpr const char* kWindowTitle = "Radish Isles";
// Share of the usable screen a scaled-down window may take.
constexpr float kScreenShare = 0.92f;

struct PlatformState {
    SDL_Window* window = nullptr;
    bool fullscreen = false;
    bool coveringByHand = false;  // fullscreen without a window manager: borderless over the display
    WindowPlacement windowed;     // the window to go back to from fullscreen, its frame's place as kept
    SDL_Point windowedAt{0, 0};   // and the window's own place, as SDL moves it back
    SurfacePtr target;            // drawing surface when no video driver is available (headless only)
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

// The window size on screen: the window's shape, scaled down to fit the usable display area.
void windowSizeOnScreen(Size shape, int& w, int& h) {
    float scale = 1.0f;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        scale = std::min({1.0f, kScreenShare * static_cast<float>(usable.w) / shape.width,
                          kScreenShare * static_cast<float>(usable.h) / shape.height});
    }
    w = std::max(1, static_cast<int>(shape.width * scale));
    h = std::max(1, static_cast<int>(shape.height * scale));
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

bool openOnScreen(const WindowRequest& request) {
    const Size logical = request.logical;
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

    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, w = 0, h = 0;
    windowSizeOnScreen(request.shape, w, h);
    const bool placed = request.placement && placementFits(*request.placement);
    if (placed) x = request.placement->x, y = request.placement->y, w = request.placement->w, h = request.placement->h;
    const bool software = drawInSoftware();
    // The software renderer draws into the window's own surface, shown with X's shared memory, never through GL.
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | windowFlagForRenderer(software);
    // Opened as a window first, so that leaving fullscreen has a window to go back to.
    s.window = SDL_CreateWindow(kWindowTitle, x, y, w, h, flags);
    if (!s.window) return fail(std::string("cannot open a window: ") + SDL_GetError(), true);
    if (request.fullscreen || (placed && request.placement->fullscreen)) setFullscreen(true);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Renderer* r = createRenderer(s.window, software);
    if (!r) return fail(std::string("cannot create a renderer: ") + SDL_GetError());
    s.renderer = std::make_unique<SdlRenderer>(r, logical);
    return true;
}

// Fullscreen with no window manager to ask: the window covers its display itself, borderless.
void coverDisplay() {
    PlatformState& s = state();
    SDL_Rect display;
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(s.window)), &display) != 0) return;
    SDL_SetWindowBordered(s.window, SDL_FALSE);
    SDL_SetWindowPosition(s.window, display.x, display.y);
    SDL_SetWindowSize(s.window, display.w, display.h);
    SDL_RaiseWindow(s.window);
    s.coveringByHand = true;
}

}  // namespace

SDL_Window* currentWindow() { return state().window; }
SdlRenderer* currentRenderer() { return state().renderer.get(); }

bool openWindow(const WindowRequest& request) {
    installBackend();
    shutdown();
    PlatformState& s = state();
    s.error.clear();
    s.noDisplay = false;
    const Size logical = request.logical, shape = request.shape;
    if (logical.width < 1.0f || logical.height < 1.0f || shape.width < 1.0f || shape.height < 1.0f)
        return fail("window size must be at least 1x1");
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    return request.headless ? openHeadless(logical, shape) : openOnScreen(request);
}

bool initWindow(Size logical, bool headless, bool fullscreen) {
    WindowRequest request;
    request.logical = request.shape = logical;
    request.headless = headless;
    request.fullscreen = fullscreen;
    return openWindow(request);
}

bool initHeadless(Size logical) { return initWindow(logical, true, false); }

bool initHeadless(Size logical, Size pixels) {
    WindowRequest request;
    request.logical = logical;
    request.shape = pixels;
    request.headless = true;
    return openWindow(request);
}

bool windowPlacement(WindowPlacement& out) {
    PlatformState& s = state();
    if (!s.window || isStandInDriver(SDL_GetCurrentVideoDriver())) return false;
    if (s.fullscreen) {
        out = s.windowed;
        out.fullscreen = true;
        return true;
    }
    SDL_GetWindowPosition(s.window, &out.x, &out.y);
    SDL_GetWindowSize(s.window, &out.w, &out.h);
    // A window manager places a new window's frame where it is asked to, and the frame's title and edges push the
    // window itself down and right: the place kept is the frame's.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(s.window, &top, &left, &bottom, &right) == 0) out.x -= left, out.y -= top;
    out.fullscreen = false;
    return true;
}

bool placementFits(const WindowPlacement& p) {
    constexpr int kSmallest = 64;  // a window smaller than this was not left so on purpose
    if (p.w < kSmallest || p.h < kSmallest) return false;
    const SDL_Rect wanted{p.x, p.y, p.w, p.h};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect display, both;
        if (SDL_GetDisplayBounds(i, &display) != 0) continue;
        if (SDL_IntersectRect(&wanted, &display, &both) && SDL_RectEquals(&both, &wanted)) return true;
    }
    return false;
}

void setFullscreen(bool on) {
    PlatformState& s = state();
    if (!s.window || on == s.fullscreen) return;
    if (on) {
        windowPlacement(s.windowed);
        SDL_GetWindowPosition(s.window, &s.windowedAt.x, &s.windowedAt.y);
        s.fullscreen = true;
        if (windowManagerRuns(s.window)) {
            SDL_SetWindowFullscreen(s.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        } else {
            coverDisplay();
        }
    } else {
        s.fullscreen = false;
        if (s.coveringByHand) {
            SDL_SetWindowBordered(s.window, SDL_TRUE);
        } else {
            SDL_SetWindowFullscreen(s.window, 0);
        }
        s.coveringByHand = false;
        SDL_SetWindowSize(s.window, s.windowed.w, s.windowed.h);
        SDL_SetWindowPosition(s.window, s.windowedAt.x, s.windowedAt.y);
    }
    requestRedraw();
}

bool isFullscreen() { return state().fullscreen; }

void shutdown() {
    PlatformState& s = state();
    s.fullscreen = s.coveringByHand = false;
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

bool saveWindowScreenshot(const std::string& png) {
    PlatformState& s = state();
    SDL_Surface* surface = s.window ? SDL_GetWindowSurface(s.window) : s.target.get();
    Image frame;
    return surface && surfaceToImage(surface, frame) && saveImagePng(frame, png);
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
