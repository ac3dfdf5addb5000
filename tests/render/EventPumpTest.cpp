// Window input reaches the touch dispatcher in logical, y-up coordinates through the letterbox,
// and the back and menu keys map from their keyboard keys.
#include <SDL.h>

#include <chrono>
#include <thread>
#include <vector>

#include "RenderFixture.h"
#include "engine/backend/sdl/SdlInternal.h"

using namespace engine;

namespace {

// Pushes hand-built events into SDL's queue, pumps them and checks what reaches the engine:
// touches in logical coordinates, keypad calls, background and foreground calls, and the answer to
// a quit. The recorder keeps touch positions and key counts, while the small application counts
// its trips to the background and back. For touches and keys a frame is stepped between the pump
// and the checks. The last test looks at waiting instead, and leaves its event in the queue.
struct Recorder : TouchDelegate, KeypadDelegate {
    std::vector<std::pair<char, Vec2>> touches;
    int back = 0, menu = 0;
    bool onTouchBegan(Touch* t, Event*) override {
        touches.emplace_back('b', t->getLocation());
        return true;
    }
    void onTouchMoved(Touch* t, Event*) override { touches.emplace_back('m', t->getLocation()); }
    void onTouchEnded(Touch* t, Event*) override { touches.emplace_back('e', t->getLocation()); }
    void keyBackClicked() override { ++back; }
    void keyMenuClicked() override { ++menu; }
};

void pushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    // Motion and button events keep their position in different members of the SDL union, so the
    // type decides which one is filled. The held left button in the motion state makes the move a
    // drag.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x, e.motion.y = y, e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.x = x, e.button.y = y, e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    }
    SDL_PushEvent(&e);
}

// Only the press is pushed, with no release, so the keypad counts below come from key-down alone.
void pushKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.state = SDL_PRESSED;
    SDL_PushEvent(&e);
}

void pushWindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.windowID = sdl::currentWindow() ? SDL_GetWindowID(sdl::currentWindow()) : 0;
    SDL_PushEvent(&e);
}

struct LifecycleApp : Application {
    int background = 0, foreground = 0;
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { ++background; }
    void applicationWillEnterForeground() override { ++foreground; }
};

class EventPumpTest : public RenderFixture {};

TEST_F(EventPumpTest, MinimiseAndFocusLossSendTheAppToTheBackgroundOnce) {
    LifecycleApp app;
    app.run();
    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    // Minimising a window usually takes its focus as well, so both events arrive in one pump. The
    // count must still be 1, and the same holds for the pair that brings the app back.
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(sdl::pumpEvents());
    EXPECT_EQ(app.background, 1);
    EXPECT_EQ(app.foreground, 0);
    pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(sdl::pumpEvents());
    EXPECT_EQ(app.background, 1);
    EXPECT_EQ(app.foreground, 1);
}

TEST_F(EventPumpTest, MouseAndKeysBecomeTouchesAndKeypadCalls) {
    // A 400x600 output shows the 200x200 logical window at scale 2 with bars of 100 pixels
    // above and below.
    SDL_Window* window = sdl::currentWindow();
    if (!window) GTEST_SKIP() << "no offscreen window (surface renderer in use)";
    SDL_SetWindowSize(window, 400, 600);
    // Lets SDL take in the new size before mouse positions are measured against it.
    SDL_PumpEvents();

    Recorder recorder;
    TouchDispatcher* touches = Director::getInstance()->getTouchDispatcher();
    touches->addTargetedDelegate(&recorder, 0, true);
    touches->addKeypadDelegate(&recorder);
    Director::getInstance()->runWithScene(Scene::create());

    pushMouse(SDL_MOUSEBUTTONDOWN, 200, 400);  // centre of the window
    pushMouse(SDL_MOUSEMOTION, 220, 150);      // 50 pixels into the top bar
    pushMouse(SDL_MOUSEBUTTONUP, 0, 500);      // lower-left corner of the logical area
    pushKey(SDLK_ESCAPE);
    pushKey(SDLK_BACKSPACE);
    pushKey(SDLK_F1);
    pushKey(SDLK_a);
    EXPECT_TRUE(sdl::pumpEvents());
    Director::getInstance()->stepFrame(1.0f / 60.0f);

    ASSERT_EQ(recorder.touches.size(), 3u);
    EXPECT_EQ(recorder.touches[0].first, 'b');
    // Take off the 100-pixel bar, halve, then flip: (200, 400) gives x = 100 and y = 200 - (400 -
    // 100) / 2 = 50.
    EXPECT_EQ(recorder.touches[0].second, Vec2(100.0f, 50.0f));
    // By the same steps (220, 150) gives x = 110 and y = 200 - 25 = 175.
    EXPECT_EQ(recorder.touches[1].second, Vec2(110.0f, 175.0f));
    EXPECT_EQ(recorder.touches[2].first, 'e');
    EXPECT_EQ(recorder.touches[2].second, Vec2(0.0f, 0.0f));
    // Escape and Backspace both count as back and F1 as menu; the letter adds to neither.
    EXPECT_EQ(recorder.back, 2);
    EXPECT_EQ(recorder.menu, 1);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(sdl::pumpEvents());
    // The recorder lives on this test's stack, so the dispatcher must drop both registrations
    // before it goes out of scope.
    touches->removeDelegate(&recorder);
    touches->removeKeypadDelegate(&recorder);
}

}  // namespace

// A napping loop waits on the window's events: one arriving mid-nap ends the wait at once and is still there for the
// pump; with none, the wait lasts its time.
TEST_F(EventPumpTest, AWaitEndsWhenAnEventArrivesAndLeavesItForThePump) {
    using clock = std::chrono::steady_clock;
    // Empties the queue first, as a leftover event would end the quiet wait early.
    sdl::pumpEvents();
    const auto quiet = clock::now();
    EXPECT_FALSE(sdl::waitForEvent(40));
    // Ten milliseconds under the requested 40 allow for coarse timers.
    EXPECT_GE(clock::now() - quiet, std::chrono::milliseconds(30));

    std::thread late([] {
        // The delay gives the main thread time to be inside its wait when the key arrives.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        pushKey(SDLK_ESCAPE);
    });
    const auto start = clock::now();
    EXPECT_TRUE(sdl::waitForEvent(5000));
    EXPECT_LT(clock::now() - start, std::chrono::milliseconds(2500)) << "woken by the event, not the timeout";
    // Joined before the thread object is destroyed, since destroying a joinable std::thread ends
    // the program.
    late.join();
    // Peeking counts the event without removing it, so the flush below is needed to keep it from
    // later tests.
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYDOWN), 1) << "left for the pump";
    SDL_FlushEvent(SDL_KEYDOWN);
}
