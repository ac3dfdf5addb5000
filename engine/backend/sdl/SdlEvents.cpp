// SDL input to engine touches, game keys and the hovering mouse; window state to the application's lifecycle handlers.
#include <SDL.h>

#include <map>

#include "engine/backend/sdl/SdlGameKeys.h"
#include "engine/backend/sdl/SdlInternal.h"
#include "engine/backend/sdl/SdlPlatform.h"
#include "engine/backend/sdl/SdlQuitSignals.h"
#include "engine/backend/sdl/SdlTextInput.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/runtime/Director.h"

namespace engine {
namespace sdl {
namespace {

constexpr int kMouseTouchId = 0;

// F11 and Alt+Enter, as desktop programs take them: fullscreen on and off, whatever has the keyboard.
bool handleFullscreenToggle(const SDL_Event& e) {
    if (e.type != SDL_KEYDOWN) return false;
    const SDL_Keysym& key = e.key.keysym;
    const bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
    if (key.sym != SDLK_F11 && !(enter && (key.mod & KMOD_ALT) != 0)) return false;
    // Key repeats are swallowed too, so holding F11 toggles once. Enter without Alt has already
    // returned false and goes on to the other handlers.
    if (!e.key.repeat) setFullscreen(!isFullscreen());
    return true;
}

enum class Phase { Began, Moved, Ended, Cancelled };

void inject(Phase phase, int id, Vec2 p) {
    TouchDispatcher* touches = Director::getInstance()->getTouchDispatcher();
    switch (phase) {
        case Phase::Began:
            touches->injectTouchBegan(id, p);
            break;
        case Phase::Moved:
            touches->injectTouchMoved(id, p);
            break;
        case Phase::Ended:
            touches->injectTouchEnded(id, p);
            break;
        case Phase::Cancelled:
            touches->injectTouchCancelled(id, p);
            break;
    }
}

// Window points (mouse) to logical points through the current letterbox placement.
Vec2 logicalFromWindowPoint(float x, float y) {
    SdlRenderer* r = currentRenderer();
    SDL_Window* w = currentWindow();
    if (!r) return {x, y};
    // The placement is refreshed first, so a click right after a resize maps through the new
    // letterbox.
    r->updateViewport();
    int winW = 0, winH = 0, outW = 0, outH = 0;
    if (w) SDL_GetWindowSize(w, &winW, &winH);
    SDL_GetRendererOutputSize(r->handle(), &outW, &outH);
    // Mouse positions come in window points while the viewport is fed output pixels, and the two
    // differ on a high-density display: with a window 800 wide and an output of 1600, x = 100
    // becomes pixel 200. A missing or zero-sized window leaves the factor at 1.
    float toPixelX = winW > 0 ? static_cast<float>(outW) / static_cast<float>(winW) : 1.0f;
    float toPixelY = winH > 0 ? static_cast<float>(outH) / static_cast<float>(winH) : 1.0f;
    return r->viewport().toLogical({x * toPixelX, y * toPixelY});
}

// Normalised finger position (0..1 of the window) to logical points.
Vec2 logicalFromFinger(float nx, float ny) {
    SdlRenderer* r = currentRenderer();
    if (!r) return {nx, ny};
    r->updateViewport();
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(r->handle(), &outW, &outH);
    // Finger positions are fractions of the window, so the output size alone gives pixels: 0.25 of
    // 1600 is 400.
    return r->viewport().toLogical({nx * static_cast<float>(outW), ny * static_cast<float>(outH)});
}

// Finger ids become small touch ids from 1 up (0 is the mouse), reused once lifted.
class FingerIds {
public:
    int begin(SDL_FingerID finger) {
        // Takes one more than the highest id in use, so a new touch cannot share an id with
        // another finger still down. With 1 and 2 down and 1 lifted, the next finger gets 3; once
        // all are lifted, numbering restarts at 1.
        int id = 1;
        for (const auto& entry : ids_)
            if (entry.second >= id) id = entry.second + 1;
        ids_[finger] = id;
        return id;
    }
    int find(SDL_FingerID finger) const {
        auto found = ids_.find(finger);
        return found == ids_.end() ? -1 : found->second;
    }
    void end(SDL_FingerID finger) { ids_.erase(finger); }

private:
    std::map<SDL_FingerID, int> ids_;
};

FingerIds& fingers() {
    static FingerIds ids;
    return ids;
}

bool g_mouseDown = false;
Vec2 g_lastMouse;  // where the pressed mouse last was

void handleMouse(const SDL_Event& e) {
    if (e.type == SDL_MOUSEMOTION) {
        // SDL can also report a touch as mouse events under this id. handleFinger deals with the
        // touch itself, so taking these copies would press twice.
        if (e.motion.which == SDL_TOUCH_MOUSEID) return;
        if (!g_mouseDown) {  // hovering: the buttons' hover look, and the key focus steps aside
            Director::getInstance()->getTouchDispatcher()->injectPointerHover(
                logicalFromWindowPoint(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            return;
        }
        g_lastMouse = logicalFromWindowPoint(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        inject(Phase::Moved, kMouseTouchId, g_lastMouse);
        return;
    }
    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
    Vec2 p = logicalFromWindowPoint(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
    g_lastMouse = p;
    // g_mouseDown pairs the phases: a second press is ignored, and so is a release whose press was
    // already cancelled by a focus loss, so a Began is closed by either one Ended or one
    // Cancelled.
    if (e.type == SDL_MOUSEBUTTONDOWN && !g_mouseDown) {
        g_mouseDown = true;
        inject(Phase::Began, kMouseTouchId, p);
    } else if (e.type == SDL_MOUSEBUTTONUP && g_mouseDown) {
        g_mouseDown = false;
        inject(Phase::Ended, kMouseTouchId, p);
    }
}

void handleFinger(const SDL_Event& e) {
    Vec2 p = logicalFromFinger(e.tfinger.x, e.tfinger.y);
    SDL_FingerID finger = e.tfinger.fingerId;
    if (e.type == SDL_FINGERDOWN) {
        inject(Phase::Began, fingers().begin(finger), p);
        return;
    }
    int id = fingers().find(finger);
    // A finger whose press was not seen here has no id, so its moves and its lift are dropped.
    if (id < 0) return;
    if (e.type == SDL_FINGERMOTION) {
        inject(Phase::Moved, id, p);
    } else {
        inject(Phase::Ended, id, p);
        fingers().end(finger);
    }
}

void toBackground() {
    if (Application* app = Application::getInstance()) app->enterBackground();
}

void toForeground() {
    if (Application* app = Application::getInstance()) app->enterForeground();
}

// The window's picture was lost or changed size: the next frame must be drawn whatever it holds.
bool g_redrawWanted = true;

void handleWindow(const SDL_Event& e) {
    switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // A drag that leaves with the focus would otherwise stay pressed.
            if (g_mouseDown) {
                g_mouseDown = false;
                // A window event carries no pointer position, so the cancel goes out at the last
                // one the pressed mouse had.
                inject(Phase::Cancelled, kMouseTouchId, g_lastMouse);
            }
            toBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            g_redrawWanted = true;
            toForeground();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_SHOWN:
            g_redrawWanted = true;
            break;
        default:
            break;
    }
}

}  // namespace

// Set by pumpEvents for each event it polls, even one that no handler takes, and cleared by
// takeEventArrived.
bool g_eventArrived = false;

void requestRedraw() { g_redrawWanted = true; }

// Reading clears the request, so several requests between two calls lead to a single true answer.
bool takeRedrawRequest() {
    const bool wanted = g_redrawWanted;
    g_redrawWanted = false;
    return wanted;
}

// With a null event SDL leaves what arrived in the queue, so pumpEvents still gets it. False
// covers both a timeout and an SDL error.
bool waitForEvent(int timeoutMs) { return SDL_WaitEventTimeout(nullptr, timeoutMs) == 1; }

bool takeEventArrived() {
    const bool arrived = g_eventArrived;
    g_eventArrived = false;
    return arrived;
}

// Drains the whole queue and passes each event down a chain where the first taker ends it:
// fullscreen toggle, text field, keyboard, gamepad, then mouse, finger and window. The order
// matters: with the toggle below the text field, a focused field could take Alt+Enter first.
bool pumpEvents() {
    bool keepRunning = true;
    syncTextInputState();
    startGamepads();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        g_eventArrived = true;
        if (handleFullscreenToggle(e)) continue;
        if (handleTextInputEvent(e)) continue;  // a focused text field takes its keys first
        if (handleKeyboardEvent(e) || handleGamepadEvent(e)) continue;
        switch (e.type) {
            case SDL_QUIT:
                // The loop goes on after a quit, so events queued behind it are still delivered
                // before the caller hears of it.
                keepRunning = false;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION:
                handleMouse(e);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION:
                handleFinger(e);
                break;
            case SDL_WINDOWEVENT:
                handleWindow(e);
                break;
            default:
                break;
        }
    }
    return keepRunning && !quitSignalArrived();
}

}  // namespace sdl
}  // namespace engine
