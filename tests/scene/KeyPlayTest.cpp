// The game played by keys alone, through the key focus: the board's cursor picks, swaps and bounces back
// through the board's own touch rules and aims an armed tool; P, 1-4 and Escape on the level, its pause
// panel and leave prompt, a dialogue, the main menu and the screens with a back button.
#include "Ball.h"
#include "BeginLayer.h"
#include "DialogueBuyProps.h"
#include "DialogueHelp.h"
#include "HutchLayer.h"
#include "LevelSceneFixture.h"
#include "SelectIsland.h"
#include "SelectStage.h"
#include "SettingsLayer.h"
#include "Taps.h"

namespace {

using engine::GameKey;

engine::Director* director() { return engine::Director::getInstance(); }
engine::KeyFocus* focus() { return engine::KeyFocus::getInstance(); }

// Keys are injected beside the touches and reach the game through the key focus, so a test sees
// the same results as a player's tap or drag would give. The lookups by type return null when
// nothing matches, which the tests use to show that a prompt is gone.
class KeyPlay : public LevelScene {
public:
    void SetUp() override {
        // The base fixture is set up first and the key focus installed on top of it. KeyScreens
        // repeats the install each time it makes a fresh director.
        LevelScene::SetUp();
        focus()->install();
    }

    /// A key pressed and let go, and the frame that dispatches it with the touches it makes.
    void key(GameKey k) {
        // Both halves of the press are queued before the frame runs, so one call is one complete
        // press and never a held key.
        taps::touches()->injectKeyDown(k);
        taps::touches()->injectKeyUp(k);
        step(1);
    }

    /// Level 5 with its clock running and its board at rest.
    void playLevel() {
        // The order matters: the clock has to run before the board is waited for, and findPair
        // needs pieces that are at rest.
        start(5);
        playUntilClockRuns();
        settle();
    }

    void settle() {
        // Runs no frame if the board is already at rest. The limit of 600 frames keeps a board
        // that never settles from hanging the test; the wait then ends without a failure of its
        // own and the checks after it decide.
        for (int frames = 0; frames < 600 && !layer->board->check_allstop(); ++frames) step(1);
    }

    [[nodiscard]] engine::KeyGrid* grid() const {
        for (engine::Node* child : layer->board->getChildren())
            if (auto* g = dynamic_cast<engine::KeyGrid*>(child)) return g;
        return nullptr;
    }

    /// Walks the cursor to a cell with the arrows.
    void cursorTo(int col, int row) {
        engine::KeyGrid* g = grid();
        // Without the focus on the board the arrows would move something else and the loops below
        // might never end. Only Right and Up are pressed, so a cell to the left or below is
        // reached by the cursor wrapping round at the edge.
        ASSERT_EQ(focus()->focused(), g);
        while (g->cursorColumn() != col) key(GameKey::Right);
        while (g->cursorRow() != row) key(GameKey::Up);
    }

    // A cell and the step to its neighbour, which is either (1, 0) or (0, 1).
    struct Pair {
        int x, y, dx, dy;
    };
    /// The first neighbouring pair (rightwards or upwards) whose swap is valid, or is not.
    [[nodiscard]] Pair findPair(bool valid) const {
        // The first cell stays off the border, from 1 to kSize - 2, while its neighbour may lie on
        // the last column or row, kSize - 1.
        Gamebody* b = layer->board;
        for (int x = 1; x < Gamebody::kSize - 1; ++x)
            for (int y = 1; y < Gamebody::kSize - 1; ++y)
                for (auto [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
                    // Both pieces must be movable even when an invalid swap is wanted. Otherwise a
                    // piece that can't be picked at all would pass for a refused swap, and the
                    // test would never see it bounce back.
                    const bool pickable = b->can_swap(b->ball_at(x, y)) && b->can_swap(b->ball_at(x + dx, y + dy));
                    if (pickable && b->swap_is_valid(x, y, x + dx, y + dy) == valid) return {x, y, dx, dy};
                }
        // Records the failure but does not stop the test, which goes on with a pair of zeros.
        ADD_FAILURE() << "no such pair on the board";
        return {};
    }

    // Two arrows are enough because findPair only looks rightwards and upwards.
    static GameKey arrowFor(const Pair& p) { return p.dx == 1 ? GameKey::Right : GameKey::Up; }

    template <class T>
    [[nodiscard]] T* shown() const {
        // Looks only at the layer's direct children and returns the first of the type, or null.
        for (engine::Node* child : layer->getChildren())
            if (auto* t = dynamic_cast<T*>(child)) return t;
        return nullptr;
    }
};

TEST_F(KeyPlay, TheCursorPicksAPieceAndAnArrowSwapsItAsADragWouldOrBouncesBack) {
    playLevel();
    // The arrow's direction does not matter here: the first key shows the cursor and cursorTo does
    // the walking.
    key(GameKey::Down);
    ASSERT_EQ(focus()->focused(), grid()) << "in a level the first key shows the board's cursor";

    const Pair good = findPair(true);
    cursorTo(good.x, good.y);
    Ball* picked = layer->board->ball_at(good.x, good.y);
    // The hint is made visible by hand, so that a scale of 0 after the press can only come from
    // the pick.
    layer->board->hint_sprite->setScale(1.0f);
    key(GameKey::Press);
    EXPECT_EQ(layer->board->first_ball, picked);
    EXPECT_EQ(layer->board->hint_sprite->getScale(), 0.0f) << "a pick hides the hint, as a touch does";
    engine::Rect ring;
    bool holding = false;
    ASSERT_TRUE(focus()->ringBox(ring, holding));
    EXPECT_TRUE(holding) << "the cursor shows it holds the piece";

    key(arrowFor(good));
    EXPECT_EQ(layer->board->swap_count, 1);
    EXPECT_EQ(countEffects(audio, "sound/move.mp3"), 1);
    EXPECT_EQ(grid()->cursorColumn(), good.x + good.dx) << "the cursor goes with the piece";
    settle();
    EXPECT_GT(layer->board->score, 0);

    // Searched afresh, because the valid swap and the matches after it have changed the board.
    const Pair bad = findPair(false);
    cursorTo(bad.x, bad.y);
    // The pieces themselves are remembered, not their colours, so the last two checks prove that
    // the same two came back to their cells.
    Ball* a = layer->board->ball_at(bad.x, bad.y);
    Ball* b = layer->board->ball_at(bad.x + bad.dx, bad.y + bad.dy);
    key(GameKey::Press);
    key(arrowFor(bad));
    settle();
    EXPECT_EQ(countEffects(audio, "sound/wrongmove.mp3"), 1);
    EXPECT_EQ(layer->board->swap_count, 1) << "a refused swap is no swap";
    EXPECT_EQ(layer->board->ball_at(bad.x, bad.y), a);
    EXPECT_EQ(layer->board->ball_at(bad.x + bad.dx, bad.y + bad.dy), b) << "both are back where they were";
}

TEST_F(KeyPlay, AToolKeyArmsTheHammerAndTheCursorAimsIt) {
    tmp.restart();
    // Stored before the level starts, so that the bar begins with 3 hammers and one use leaves 2
    // on its label.
    TempStore::set("pStoreHammer", 3);
    playLevel();
    key(GameKey::Tool2);
    // The second tool key arms tool 1, the hammer, whose label has index 0. A tool_armed of 0
    // means that no tool is armed.
    EXPECT_EQ(layer->board->tool_armed, 1);
    key(GameKey::Tool2);
    EXPECT_EQ(layer->board->tool_armed, 0) << "a second press disarms, as on the bar";
    key(GameKey::Tool2);
    key(GameKey::Left);  // shows the cursor
    cursorTo(3, 3);
    key(GameKey::Press);
    EXPECT_EQ(layer->board->tool_armed, 0);
    EXPECT_EQ(layer->board->tool_labels[0]->getString(), "2") << "one hammer spent on the cursor's piece";
    EXPECT_EQ(layer->board->first_ball, nullptr) << "an armed tool picks no piece";
}

TEST_F(KeyPlay, PAndEscapeOpenAndCloseThePausePanelAndTheRingLeavesThroughItsPrompt) {
    playLevel();
    key(GameKey::Pause);
    ASSERT_NE(layer->pause_menu, nullptr);
    key(GameKey::Pause);
    EXPECT_EQ(layer->pause_menu, nullptr) << "P on the panel resumes";
    key(GameKey::Cancel);
    ASSERT_NE(layer->pause_menu, nullptr) << "Escape in play opens the panel";
    key(GameKey::Cancel);
    EXPECT_EQ(layer->pause_menu, nullptr) << "Escape on the panel resumes";
    EXPECT_EQ(director()->getRunningScene()->getChildren().size(), 1u) << "and does not leave the level";

    key(GameKey::Pause);
    key(GameKey::Down);  // shows the ring on the panel's first item
    // Kept as a pointer to compare with the focus, which shows that the ring starts on resume and
    // needs one more Down to reach leave.
    auto* resume = findItem(layer->pause_menu, "play/pause/resume.png");
    EXPECT_EQ(focus()->focused(), resume);
    key(GameKey::Down);
    EXPECT_EQ(focus()->focused(), findItem(layer->pause_menu, "play/pause/back.png"));
    key(GameKey::Press);
    ASSERT_NE(layer->exit_prompt, nullptr);
    key(GameKey::Cancel);
    EXPECT_EQ(layer->exit_prompt, nullptr) << "Escape on the prompt is its No";
    EXPECT_NE(layer->pause_menu, nullptr);
    EXPECT_EQ(focus()->focused(), findItem(layer->pause_menu, "play/pause/back.png")) << "back on leave";

    // Closing the prompt put the ring back on leave by itself, and a ring that has just landed
    // ignores Enter for a few frames. The earlier press needed no wait because the arrow had moved
    // the ring there.
    step(engine::KeyFocus::kLandingFrames);
    key(GameKey::Press);
    ASSERT_NE(layer->exit_prompt, nullptr);
    EXPECT_EQ(focus()->focused(), findItem(layer->exit_prompt, "play/pause/yes.png"));
    step(engine::KeyFocus::kLandingFrames);  // the ring went to the prompt by itself: Enter waits a moment
    key(GameKey::Press);
    finishSceneChange();
    EXPECT_NE(running<SelectStage>(), nullptr);
}

TEST_F(KeyPlay, EscapeClosesTheDialogueOnTopAndNothingUnderIt) {
    tmp.restart();
    // With no hammer in stock the tool key opens the buy prompt instead of arming, which puts a
    // dialogue over the level.
    TempStore::set("pStoreHammer", 0);
    playLevel();
    key(GameKey::Tool2);
    ASSERT_NE(shown<DialogueBuyProps>(), nullptr) << "no hammer left: the buy prompt";
    key(GameKey::Pause);
    EXPECT_EQ(layer->pause_menu, nullptr) << "the pause button is under the prompt's cover";
    // One Escape may close one thing only. If it also reached the level, the pause panel would be
    // open now.
    key(GameKey::Cancel);
    EXPECT_EQ(shown<DialogueBuyProps>(), nullptr);
    EXPECT_EQ(layer->pause_menu, nullptr) << "the level under it did not hear Escape";
}

// Adds a way to start on any screen that has a static scene(), keeping the key helpers of KeyPlay.
class KeyScreens : public KeyPlay {
public:
    template <class T>
    T* open() {
        // The focus is installed again after the director is replaced and before the scene runs,
        // so the first key already finds it working.
        freshDirector();
        focus()->install();
        director()->runWithScene(T::scene());
        step(1);
        return running<T>();
    }
};

TEST_F(KeyScreens, EscapeOnTheMainMenuAsksBeforeQuittingWhileThePhoneBackKeyQuitsAtOnce) {
    BeginLayer* menu = open<BeginLayer>();
    key(GameKey::Cancel);
    step(10);  // the prompt pops in
    ASSERT_NE(menu->quit_prompt, nullptr);
    EXPECT_FALSE(director()->isEnding());
    key(GameKey::Cancel);
    EXPECT_EQ(menu->quit_prompt, nullptr) << "Escape on the prompt stays";
    EXPECT_FALSE(director()->isEnding());

    // The prompt is opened a second time to take the other answer: the round before left through
    // Escape, this one confirms.
    key(GameKey::Cancel);
    step(10);
    key(GameKey::Press);
    EXPECT_FALSE(director()->isEnding()) << "the first key only shows the ring, on 确定";
    key(GameKey::Press);
    EXPECT_TRUE(director()->isEnding());

    // Opened anew because the director is already ending after the confirmed quit, and the phone's
    // key has to be seen ending a fresh one.
    menu = open<BeginLayer>();
    taps::touches()->injectKeyBack();
    step(1);
    EXPECT_TRUE(director()->isEnding());
}

TEST_F(KeyScreens, ArrowsAndEnterTakeTheMainMenuToTheHutch) {
    open<BeginLayer>();
    // The first Down only shows the ring on the first item; the second moves it to the hutch
    // button.
    key(GameKey::Down);
    key(GameKey::Down);
    key(GameKey::Press);
    finishSceneChange();
    EXPECT_NE(running<HutchLayer>(), nullptr);
}

TEST_F(KeyScreens, TheHelpPagesTurnWithTheArrowsAsASwipeWouldAndEscapeClosesThem) {
    SettingsLayer* settings = open<SettingsLayer>();
    key(GameKey::Down);  // shows the ring
    while (focus()->focused() != findItem(settings, "button/help.png")) key(GameKey::Next);
    key(GameKey::Press);
    ASSERT_NE(settings->help_dialog, nullptr);
    // Gives the help time to open before an arrow is sent to it.
    step(30);
    key(GameKey::Right);
    step(30);  // the page slides
    EXPECT_EQ(settings->help_dialog->getPageIndex(), 1) << "Right shows the next page";
    key(GameKey::Left);
    step(30);
    EXPECT_EQ(settings->help_dialog->getPageIndex(), 0);
    // Already on page 0, so this tries to go below the first page: the index has to stay 0 instead
    // of wrapping or turning negative.
    key(GameKey::Left);
    step(30);
    EXPECT_EQ(settings->help_dialog->getPageIndex(), 0) << "no page before the first";
    key(GameKey::Cancel);
    EXPECT_EQ(settings->help_dialog, nullptr);
    EXPECT_EQ(focus()->focused(), findItem(settings, "button/help.png")) << "the ring is back on help";
}

TEST_F(KeyScreens, TheRingReachesTheRabbitsOnTheMeadowAndEnterMakesOneTalk) {
    // The value is the number of the last rabbit adopted, counted from 0, so 2 gives the three
    // rabbits checked below.
    TempStore::set("rabbitGetFlag", 2);
    // Switched off because the first-visit tip takes every touch while it is open, and the rabbits
    // could not be reached.
    TempStore::store()->setBoolForKey("firstHutchTip", false);
    tmp.restart();
    HutchLayer* hutch = open<HutchLayer>();
    ASSERT_EQ(hutch->rabbits().size(), 3u);
    key(GameKey::Down);  // shows the ring
    engine::Sprite* rabbit = nullptr;
    // Stops at the first rabbit the ring lands on, or after 8 presses, so that a ring which never
    // gets there fails the check below instead of looping for ever.
    for (int i = 0; i < 8 && !rabbit; ++i) {
        key(GameKey::Next);
        // The focus is not on the sprite itself but on a key spot attached to it, so the rabbit is
        // that spot's parent.
        if (engine::Node* at = focus()->focused())
            rabbit = dynamic_cast<engine::KeySpot*>(at) ? dynamic_cast<engine::Sprite*>(at->getParent()) : nullptr;
    }
    ASSERT_NE(rabbit, nullptr) << "Tab reaches a rabbit";
    key(GameKey::Press);
    ASSERT_NE(hutch->speechBubble(), nullptr);
    EXPECT_EQ(hutch->speechBubble()->getParent(), rabbit) << "the rabbit with the ring talks";
}

TEST_F(KeyScreens, EscapeOnAScreenWithABackButtonPressesIt) {
    // Each row holds the factory of a screen and a test for the screen its back button leads to:
    // the island map for the stage select, the main menu for the others.
    const struct {
        const char* screen;
        engine::Scene* (*make)();
        bool (*landed)(KeyScreens*);
        int escapes;  // the first visit of the hutch opens its tip, which the first Escape closes
    } cases[] = {
        {"island map", &SelectIsland::scene, [](KeyScreens* t) { return t->running<BeginLayer>() != nullptr; }, 1},
        {"stage select", &SelectStage::scene, [](KeyScreens* t) { return t->running<SelectIsland>() != nullptr; }, 1},
        {"hutch", &HutchLayer::scene, [](KeyScreens* t) { return t->running<BeginLayer>() != nullptr; }, 2},
        {"settings", &SettingsLayer::scene, [](KeyScreens* t) { return t->running<BeginLayer>() != nullptr; }, 1},
    };
    for (const auto& c : cases) {
        freshDirector();
        focus()->install();
        director()->runWithScene(c.make());
        step(2);
        for (int i = 0; i < c.escapes; ++i) {
            // Asked before each Escape, so for the hutch it also shows that the first one closed
            // only the tip and did not leave the screen as well.
            EXPECT_FALSE(c.landed(this)) << c.screen << " left before Escape " << i + 1;
            key(GameKey::Cancel);
        }
        // The last Escape only starts the change of scene, so the new screen is looked for once
        // the change is over.
        finishSceneChange();
        EXPECT_TRUE(c.landed(this)) << c.screen;
    }
}

}  // namespace
