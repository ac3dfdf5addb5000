// Window input reaches the touch dispatcher in logical, y-up coordinates through the letterbox; the
// keyboard's and the gamepads' keys become game keys (Escape the desktop's cancel key) and F1 the menu key.
#include <SDL.h>

#include <chrono>
#include <thread>
#include <vector>

#include "RenderFixture.h"
#include "engine/backend/sdl/SdlGameKeys.h"
#include "engine/backend/sdl/SdlInternal.h"

using namespace engine;

namespace {

// Pushes hand-made SDL events into the queue and checks what the engine makes of them. An event
// takes two steps: sdl::pumpEvents translates it, then a director frame delivers it to the
// delegates, so the input tests push, pump, step and only then look. Recorder plays touch
// delegate, keypad delegate and key listener at once and keeps the calls in order, which lets a
// test compare whole sequences. The other tests cover background and foreground changes, a gamepad
// coming and going, and the wait that ends when an event arrives.
struct Recorder : TouchDelegate, KeypadDelegate, KeyListener {
    std::vector<std::pair<char, Vec2>> touches;
    std::vector<std::pair<char, GameKey>> keys;  // 'd' down, 'u' up
    std::vector<Vec2> hovers;
    int back = 0, menu = 0;
    void keyDown(GameKey k) override { keys.emplace_back('d', k); }
    void keyUp(GameKey k) override { keys.emplace_back('u', k); }
    void pointerHovers(Vec2 at) override { hovers.push_back(at); }
    void pointerTouched() override {}
    // Returning true takes the touch, so the move and the end that follow are recorded here too.
    bool onTouchBegan(Touch* t, Event*) override {
        touches.emplace_back('b', t->getLocation());
        return true;
    }
    void onTouchMoved(Touch* t, Event*) override { touches.emplace_back('m', t->getLocation()); }
    void onTouchEnded(Touch* t, Event*) override { touches.emplace_back('e', t->getLocation()); }
    void keyBackClicked() override { ++back; }
    void keyMenuClicked() override { ++menu; }
};

// Takes window pixels with y growing downwards, as SDL reports them. A motion carries the
// left-button mask, which makes it a drag; pushHover sends the same event without it.
void pushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    // Motion and button data share storage in the SDL_Event union, so only the member that matches
    // the type is filled.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x, e.motion.y = y, e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.x = x, e.button.y = y, e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    }
    SDL_PushEvent(&e);
}

// Queues one edge only: a caller that wants a release pushes SDL_KEYUP itself. A non-zero repeat
// marks the event as coming from a key that is being held.
void pushKey(SDL_Keycode key, Uint32 type = SDL_KEYDOWN, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
}

void pushHover(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x, e.motion.y = y;
    SDL_PushEvent(&e);
}

void pushWindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    // Without a current window the id falls back to 0.
    e.window.windowID = sdl::currentWindow() ? SDL_GetWindowID(sdl::currentWindow()) : 0;
    SDL_PushEvent(&e);
}

// Counts the two lifecycle calls, so a test can tell one transition from two.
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
    // Both events mean the app is leaving the front, and they can arrive together. The pair must
    // count as one move to the background, and the pair further down as one return.
    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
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
    // The positions below depend on the size of a real window, so there is nothing to check
    // without one.
    if (!window) GTEST_SKIP() << "no offscreen window (surface renderer in use)";
    SDL_SetWindowSize(window, 400, 600);
    // Lets SDL work through the resize before positions that assume the new size are pushed.
    SDL_PumpEvents();

    Recorder recorder;
    TouchDispatcher* touches = Director::getInstance()->getTouchDispatcher();
    touches->addTargetedDelegate(&recorder, 0, true);
    touches->addKeypadDelegate(&recorder);
    touches->setKeyListener(&recorder);
    Director::getInstance()->runWithScene(Scene::create());

    pushMouse(SDL_MOUSEBUTTONDOWN, 200, 400);  // centre of the window
    pushMouse(SDL_MOUSEMOTION, 220, 150);      // 50 pixels into the top bar
    pushMouse(SDL_MOUSEBUTTONUP, 0, 500);      // lower-left corner of the logical area
    pushHover(200, 400);                       // no button held: a hover, not a touch
    pushKey(SDLK_F1);
    pushKey(SDLK_a);
    EXPECT_TRUE(sdl::pumpEvents());
    Director::getInstance()->stepFrame(1.0f / 60.0f);

    ASSERT_EQ(recorder.touches.size(), 3u);
    EXPECT_EQ(recorder.touches[0].first, 'b');
    // From (200, 400): x is 200 / 2 = 100; y is (400 - 100) / 2 = 150 from the top, and 200 - 150
    // = 50 once flipped to y-up.
    EXPECT_EQ(recorder.touches[0].second, Vec2(100.0f, 50.0f));
    // From (220, 150): x is 110, and y is 200 - (150 - 100) / 2 = 175.
    EXPECT_EQ(recorder.touches[1].second, Vec2(110.0f, 175.0f));
    EXPECT_EQ(recorder.touches[2].first, 'e');
    EXPECT_EQ(recorder.touches[2].second, Vec2(0.0f, 0.0f));
    // One hover from two motions: the one with the button held went to the touches instead.
    ASSERT_EQ(recorder.hovers.size(), 1u);
    EXPECT_EQ(recorder.hovers[0], Vec2(100.0f, 50.0f));
    EXPECT_EQ(recorder.back, 0) << "the desktop has no phone back key";
    EXPECT_EQ(recorder.menu, 1);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // A quit request shows up as a false result, where the pump before it returned true.
    EXPECT_FALSE(sdl::pumpEvents());
    // The dispatcher belongs to the shared director and was given the address of a local, so every
    // registration is undone before the recorder goes out of scope.
    touches->setKeyListener(nullptr);
    touches->removeDelegate(&recorder);
    touches->removeKeypadDelegate(&recorder);
}

// Runs an empty scene with the recorder as key listener, so a test only has to push device events
// and compare the result of heard().
class GameKeysFromDevices : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        touches()->setKeyListener(&recorder);
        Director::getInstance()->runWithScene(Scene::create());
        heard();  // a wait before may have left SDL's end-of-poll mark at the head of the queue
    }
    void TearDown() override {
        // Listener and field are members of this fixture, so both are unhooked while they still
        // exist. The detach also runs for tests that never attached the field.
        touches()->setKeyListener(nullptr);
        TextInput::getInstance()->detach(&field);
        RenderFixture::TearDown();
    }
    static TouchDispatcher* touches() { return Director::getInstance()->getTouchDispatcher(); }
    /// Pumps the window's events and dispatches them in a frame; the keys heard, as "d:Press u:Press".
    std::vector<std::pair<char, GameKey>> heard() {
        // Clearing first means the result holds only the keys of this call. Everything queued
        // since the last call is delivered in a single frame, so a press and its release can come
        // back together.
        recorder.keys.clear();
        sdl::pumpEvents();
        Director::getInstance()->stepFrame(1.0f / 60.0f);
        return recorder.keys;
    }

    // Stands in for a focused text box and keeps what is typed into it.
    struct Field : TextInputDelegate {
        std::string text;
        void insertText(const std::string& t) override { text += t; }
        void deleteBackward() override {}
    } field;
    Recorder recorder;
};

using Heard = std::vector<std::pair<char, GameKey>>;

TEST_F(GameKeysFromDevices, KeyboardKeysMapToGameKeysWithRepeatsOnlyForMoves) {
    const struct {
        SDL_Keycode sym;
        Uint16 mod;
        GameKey key;
    } table[] = {
        {SDLK_UP, KMOD_NONE, GameKey::Up},         {SDLK_DOWN, KMOD_NONE, GameKey::Down},
        {SDLK_LEFT, KMOD_NONE, GameKey::Left},     {SDLK_RIGHT, KMOD_NONE, GameKey::Right},
        {SDLK_TAB, KMOD_NONE, GameKey::Next},      {SDLK_TAB, KMOD_LSHIFT, GameKey::Previous},
        {SDLK_RETURN, KMOD_NONE, GameKey::Press},  {SDLK_SPACE, KMOD_NONE, GameKey::Press},
        {SDLK_ESCAPE, KMOD_NONE, GameKey::Cancel}, {SDLK_BACKSPACE, KMOD_NONE, GameKey::Cancel},
        {SDLK_p, KMOD_NONE, GameKey::Pause},       {SDLK_1, KMOD_NONE, GameKey::Tool1},
        {SDLK_2, KMOD_NONE, GameKey::Tool2},       {SDLK_3, KMOD_NONE, GameKey::Tool3},
        {SDLK_4, KMOD_NONE, GameKey::Tool4},
    };
    // Each row is pressed and released with the same modifier, and comparing the whole list also
    // catches extra or swapped keys. Tab shows why the modifier matters: plain it is Next, with
    // Shift it is Previous.
    for (const auto& row : table) {
        pushKey(row.sym, SDL_KEYDOWN, row.mod);
        pushKey(row.sym, SDL_KEYUP, row.mod);
        EXPECT_EQ(heard(), (Heard{{'d', row.key}, {'u', row.key}})) << SDL_GetKeyName(row.sym);
    }
    pushKey(SDLK_RETURN, SDL_KEYDOWN, KMOD_LALT);
    pushKey(SDLK_1, SDL_KEYDOWN, KMOD_LCTRL);
    EXPECT_EQ(heard(), Heard{}) << "Alt+Enter and Ctrl+1 are the window's shortcuts";
    // The last argument marks these two as repeats. Down gets through as another 'd', while the
    // repeated Enter leaves no trace.
    pushKey(SDLK_DOWN, SDL_KEYDOWN, KMOD_NONE, 1);
    pushKey(SDLK_RETURN, SDL_KEYDOWN, KMOD_NONE, 1);
    EXPECT_EQ(heard(), (Heard{{'d', GameKey::Down}})) << "a held arrow moves again, a held Enter presses once";
}

TEST_F(GameKeysFromDevices, WhileTypingLettersAndDigitsAreTextAndEnterSendsTheForm) {
    TextInput::getInstance()->attach(&field);
    pushKey(SDLK_p);
    pushKey(SDLK_1);
    pushKey(SDLK_SPACE);
    EXPECT_EQ(heard(), Heard{}) << "typed, not pressed";
    pushKey(SDLK_TAB);
    EXPECT_EQ(heard(), (Heard{{'d', GameKey::Next}}));
    // Only the key-down is pushed, yet both edges are expected: Submit is sent as a complete press
    // without waiting for the release.
    pushKey(SDLK_RETURN);
    EXPECT_EQ(heard(), (Heard{{'d', GameKey::Submit}, {'u', GameKey::Submit}}));
    // The p, 1 and space were pushed as key events without any SDL text input event, so they add
    // no text; the newline comes from Enter.
    EXPECT_EQ(field.text, "\n");
}

// The device id stays 0, so the mapping can be tested with no gamepad attached.
void pushButton(Uint8 button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = button;
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
}

// Sticks run from -32768 to 32767 around a centre of 0; triggers rest at 0 and only go up.
void pushAxis(Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = axis;
    e.caxis.value = value;
    SDL_PushEvent(&e);
}

TEST_F(GameKeysFromDevices, GamepadButtonsSticksAndTriggersMapToTheSameKeys) {
    const struct {
        Uint8 button;
        GameKey key;
    } buttons[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, GameKey::Up},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, GameKey::Left},
        {SDL_CONTROLLER_BUTTON_A, GameKey::Press},
        {SDL_CONTROLLER_BUTTON_B, GameKey::Cancel},
        {SDL_CONTROLLER_BUTTON_START, GameKey::Pause},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, GameKey::Tool1},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, GameKey::Tool2},
    };
    for (const auto& row : buttons) {
        pushButton(row.button, true);
        pushButton(row.button, false);
        EXPECT_EQ(heard(), (Heard{{'d', row.key}, {'u', row.key}})) << int(row.button);
    }
    // A stick presses past its mark and lets go only well under it; crossing over lets one side go first.
    pushAxis(SDL_CONTROLLER_AXIS_LEFTX, 20000);
    // Falling from 20000 to 12000 neither releases the key nor presses it again, so a stick
    // wavering near its mark gives one press.
    pushAxis(SDL_CONTROLLER_AXIS_LEFTX, 12000);
    EXPECT_EQ(heard(), (Heard{{'d', GameKey::Right}}));
    // This single event yields two keys, Right up and then Left down, so opposite directions are
    // never held together.
    pushAxis(SDL_CONTROLLER_AXIS_LEFTX, -30000);
    pushAxis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    EXPECT_EQ(heard(), (Heard{{'u', GameKey::Right}, {'d', GameKey::Left}, {'u', GameKey::Left}}));
    pushAxis(SDL_CONTROLLER_AXIS_LEFTY, 32767);
    pushAxis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    EXPECT_EQ(heard(), (Heard{{'d', GameKey::Down}, {'u', GameKey::Down}})) << "SDL's y grows downwards";
    pushAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    pushAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    pushAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    EXPECT_EQ(heard(), (Heard{{'d', GameKey::Tool4}, {'u', GameKey::Tool4}, {'d', GameKey::Tool3}}));
    // Lets go of the left trigger, which the step above left pressed, so that it is not still held
    // when the test ends.
    pushAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0);
    heard();
}

// A controller plugged in while the game runs is opened and heard; pulled out, it is closed.
TEST_F(GameKeysFromDevices, AGamepadPluggedInWhileRunningIsHeardAndClosedWhenPulledOut) {
    // The window has no focus here, and SDL keeps a gamepad from acting on an unfocused window.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    sdl::pumpEvents();  // the controller subsystem is up from the first pump on
    // Counts are compared with this one, since the machine may have real gamepads connected.
    const int before = sdl::openGamepadCount();
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    // Declaring a game controller with the full set of axes and buttons lets the
    // SDL_CONTROLLER_BUTTON_ constants serve as button indexes below.
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    if (device < 0) GTEST_SKIP() << "no virtual joystick: " << SDL_GetError();
    // The pump sees the device arrive and opens it, which the count then shows.
    heard();
    EXPECT_EQ(sdl::openGamepadCount(), before + 1);

    SDL_Joystick* stick = nullptr;
    // Looks for the virtual device because real ones may be listed too. SDL finds a joystick by
    // instance id only once it is open, so a non-null result also depends on the pump having
    // opened it.
    for (int i = 0; i < SDL_NumJoysticks() && !stick; ++i)
        if (SDL_JoystickIsVirtual(i)) stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
    ASSERT_NE(stick, nullptr);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    // Makes SDL read the new button state and queue the matching controller event, which heard()
    // then pumps.
    SDL_GameControllerUpdate();
    EXPECT_EQ(heard(), (Heard{{'d', GameKey::Press}}));
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_RELEASED);
    SDL_GameControllerUpdate();
    EXPECT_EQ(heard(), (Heard{{'u', GameKey::Press}}));

    SDL_JoystickDetachVirtual(device);
    heard();
    EXPECT_EQ(sdl::openGamepadCount(), before);
    SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
}

}  // namespace

// A napping loop waits on the window's events: one arriving mid-nap ends the wait at once and is still there for the
// pump; with none, the wait lasts its time.
TEST_F(EventPumpTest, AWaitEndsWhenAnEventArrivesAndLeavesItForThePump) {
    using clock = std::chrono::steady_clock;
    // Empties the queue first, as a leftover event would end the quiet wait at once.
    sdl::pumpEvents();
    const auto quiet = clock::now();
    EXPECT_FALSE(sdl::waitForEvent(40));
    // Asks for 30 of the 40 milliseconds to leave room for coarse timers.
    EXPECT_GE(clock::now() - quiet, std::chrono::milliseconds(30));

    // The delay gives the main thread time to be inside the wait when the key arrives.
    // SDL_PushEvent may be called from another thread.
    std::thread late([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        pushKey(SDLK_ESCAPE);
    });
    const auto start = clock::now();
    EXPECT_TRUE(sdl::waitForEvent(5000));
    // Half the timeout is generous for a slow machine, yet still tells a wake-up from a wait that
    // ran its full 5000 ms.
    EXPECT_LT(clock::now() - start, std::chrono::milliseconds(2500)) << "woken by the event, not the timeout";
    late.join();
    // Peeking counts the event without removing it, so the flush below is needed to keep it from
    // reaching a later test.
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYDOWN), 1) << "left for the pump";
    SDL_FlushEvent(SDL_KEYDOWN);
}
