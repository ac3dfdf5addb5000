// The level clock, the end of a level and the ways out of the level scene.
#include "LevelSceneFixture.h"
#include "PopupLayer.h"
#include "SelectStage.h"
#include "Taps.h"

namespace {

// Five frames come to about 0.083 s, well inside the opening 0.2 s, so the first check can ask for
// exactly 90. After that the test follows one clock through running, held and running again.
TEST_F(LevelScene, ClockStandsDuringReadyAndRunsOneSixtiethPerFrameOnlyWithTouches) {
    start(5);
    setClock(90.0f, 90);
    step(5);
    EXPECT_EQ(layer->board->time_left, 90.0f) << "the clock stands for the first 0.2 s";
    playUntilClockRuns();
    // Time taken off the clock must equal the scene time past 0.2 s. The margin of one and a half
    // frames is there because the start falls somewhere inside a frame.
    EXPECT_NEAR(90.0f - layer->board->time_left, layer->board->scene_time - 0.2f, 1.5f * kFrame)
        << "the clock starts at 0.2 s";

    const float before = layer->board->time_left;
    step(60);
    EXPECT_NEAR(before - layer->board->time_left, 1.0f, 1e-3f);
    // play_time counts up as time_left counts down from 90, so the two must agree after any
    // stretch of play.
    EXPECT_NEAR(layer->play_time, 90.0f - layer->board->time_left, 1e-3f);

    layer->board->setTouchEnabled(false);  // a board animation or the pause panel holds the touches
    // Both values are read after the touches are taken away, so the thirty frames that follow must
    // leave them exactly equal, without any tolerance.
    const float held = layer->board->time_left;
    const float playHeld = layer->play_time;
    step(30);
    EXPECT_EQ(layer->board->time_left, held);
    EXPECT_EQ(layer->play_time, playHeld);

    layer->board->setTouchEnabled(true);
    // One frame after the touches return costs one frame of clock: the half second spent held is
    // not made up for.
    step(1);
    EXPECT_NEAR(held - layer->board->time_left, kFrame, 1e-5f);
}

// The scene is run directly, because the first checks need the moment before any frame has passed.
// The frames then add up from the scene's start: 1 + 58 = 59 (0.98 s), + 13 = 72 (1.2 s), + 77 =
// 149 (2.48 s), + 31 = 180 (3.0 s). Changing one step shifts every later moment.
TEST_F(LevelScene, MusicStartsOnTheNextFrameReadyComesInAtOneSecondAndGoAtTwoAndAHalf) {
    TempStore::set("level", 5);
    engine::Director::getInstance()->runWithScene(HelloWorld::scene());
    EXPECT_TRUE(audio->music.empty()) << "not during init";
    EXPECT_GE(audio->stopAllEffectsCalls, 1);
    step(1);
    ASSERT_EQ(audio->musicPlays.size(), 1u);
    const std::string tunes[] = {"sound/game.mp3",  "sound/game2.mp3", "sound/game3.mp3", "sound/game4.mp3",
                                 "sound/game5.mp3", "sound/game6.mp3", "sound/game7.mp3"};
    // Which of the seven tunes plays is left open; the test asks for one from the list, started
    // once and looping.
    EXPECT_NE(std::find(std::begin(tunes), std::end(tunes), audio->musicPlays[0].file), std::end(tunes));
    EXPECT_TRUE(audio->musicPlays[0].loop);

    // The fixture's layer is set by hand here, since the sprite lookups and the window size below
    // are read through it.
    layer = running<HelloWorld>();
    engine::Sprite* ready = findSprite(layer, "play/ui/ready.png");
    engine::Sprite* go = findSprite(layer, "play/ui/go.png");
    ASSERT_NE(ready, nullptr);
    ASSERT_NE(go, nullptr);
    const float centreX = layer->win_size.width / 2;
    const float readyWidth = ready->getContentSize().width;
    step(58);  // 0.98 s: both still wait off screen
    EXPECT_FLOAT_EQ(ready->getPositionX(), -readyWidth / 2);
    step(13);  // 1.2 s: READY has slid in
    // READY comes to rest a fifth of its own width left of the centre, not on the centre itself.
    EXPECT_NEAR(ready->getPositionX(), centreX - readyWidth / 5, 1.0f);
    EXPECT_GT(go->getPositionY(), layer->win_size.height);
    step(77);  // just before 2.5 s: GO still waits
    EXPECT_GT(go->getPositionY(), layer->win_size.height);
    step(31);  // 3.0 s: GO has fallen to the centre
    EXPECT_NEAR(go->getPositionY(), layer->win_size.height / 2, 1.0f);
}

// 90 s at sixty frames a second is 5400 frames. The allowance of two covers rounding that builds
// up over so many small subtractions.
TEST_F(LevelScene, NinetySecondLevelLastsFiveThousandFourHundredFramesOfPlay) {
    start(5);
    playUntilClockRuns();
    setClock(90.0f, 90);
    int frames = 0;
    // The cap of 6000 ends the loop if the panel never comes, so a broken clock fails the count
    // below instead of hanging the run.
    while (!layer->result_panel && frames < 6000) {
        step(1);
        ++frames;
    }
    EXPECT_NEAR(frames, 5400, 2);
    EXPECT_FALSE(layer->board->isTouchEnabled()) << "the level is over";
    EXPECT_NE(findSprite(layer->result_panel, "play/over/title_lost.png"), nullptr);
}

TEST_F(LevelScene, FreezeTimeHoldsTheClockThenItRunsOn) {
    start(5);
    playUntilClockRuns();
    setClock(50.0f, 100);
    layer->board->freeze_time = 1.0f;
    // 59 frames use up 59/60 s of the one-second freeze, so a sliver is left and the clock has not
    // moved.
    step(59);
    EXPECT_EQ(layer->board->time_left, 50.0f);
    EXPECT_GT(layer->board->freeze_time, 0.0f);
    step(3);  // the freeze is spent (clamped at 0), then the clock moves again
    EXPECT_EQ(layer->board->freeze_time, 0.0f);
    EXPECT_LT(layer->board->time_left, 50.0f);
    // At least one of the three frames goes to the end of the freeze, so the clock loses less than
    // three frames.
    EXPECT_GT(layer->board->time_left, 50.0f - 3 * kFrame);
}

TEST_F(LevelScene, LastTenSecondsTickEachWholeSecondFasterFromFiveOn) {
    start(5);
    playUntilClockRuns();
    // Starting at 10.5 puts the clock half a second before the first tick, which comes as it drops
    // below 10. The 660 frames below are 11 s, enough to run through zero and open the result
    // panel.
    setClock(10.5f, 100);
    audio->clear();
    step(11 * 60);
    ASSERT_NE(layer->result_panel, nullptr);
    EXPECT_EQ(countEffects(audio, "sound/time1.mp3"), 4) << "on entering 9, 8, 7 and 6";
    EXPECT_EQ(countEffects(audio, "sound/time2.mp3"), 6) << "on entering 5 down to 0";
}

TEST_F(LevelScene, GoalReachedInTheFrameTimeRunsOutIsALoss) {
    start(5);
    playUntilClockRuns();
    // Half a frame is left, so the next step is sure to run the clock out while level_won is
    // already set.
    setClock(kFrame / 2, 100);
    layer->board->level_won = true;
    step(1);
    ASSERT_NE(layer->result_panel, nullptr);
    EXPECT_NE(findSprite(layer->result_panel, "play/over/title_lost.png"), nullptr);
    step(1);  // the delayed win call finds the panel and does nothing more
    // The list is compared whole: a second result would add another call, and a win would report
    // something other than "0".
    EXPECT_EQ(vela_recording::callsOf("VelaClickLevelStar"),
              (std::vector<vela_recording::Call>{{"VelaClickLevelStar", {"5", "0"}}}));
    EXPECT_EQ(TempStore::get("beststar5"), 0);
}

TEST_F(LevelScene, WonLevelOpensThePanelOnTheNextFrame) {
    start(5);
    playUntilClockRuns();
    setClock(80.0f, 100);
    // The flag is raised on the board alone; the first step notices it and the second one opens
    // the panel.
    layer->board->level_won = true;
    step(1);
    EXPECT_EQ(layer->result_panel, nullptr) << "the win call waits for the start of the next frame";
    step(1);
    ASSERT_NE(layer->result_panel, nullptr);
    EXPECT_NE(findSprite(layer->result_panel, "play/over/title_win.png"), nullptr);
    EXPECT_FALSE(layer->board->isTouchEnabled());
}

TEST_F(LevelScene, TimeBombEndsTheLevelAsLostWithoutStars) {
    start(5);
    playUntilClockRuns();
    setClock(80.0f, 100);
    layer->board->bomb_exploded = true;  // what the board does when a time bomb goes off
    layer->board->time_left = 0.0f;
    step(1);
    ASSERT_NE(layer->result_panel, nullptr);
    EXPECT_FALSE(layer->board->isTouchEnabled());
    EXPECT_NE(findSprite(layer->result_panel, "play/over/title_lost.png"), nullptr);

    // A move-limited level: the board calls the scene itself, the clock still has time.
    start(6);
    playUntilClockRuns();
    setClock(80.0f, 100);
    // Both flags are set with 80 s left, so win_init would have every reason to pay out a win; the
    // bomb must outrank the goal, leaving no stars and no radishes.
    layer->board->level_won = true;
    layer->board->bomb_exploded = true;
    layer->win_init();
    EXPECT_NE(findSprite(layer->result_panel, "play/over/title_lost.png"), nullptr);
    EXPECT_EQ(TempStore::get("beststar6"), 0);
    EXPECT_EQ(TempStore::get("pStoreRadish"), 0);
}

TEST_F(LevelScene, LevelEndedWhileTheBoardIsStillBeingHandedItsTouchesStaysOver) {
    start(5);
    while (!layer->board->isTouchEnabled()) step(1);
    // A precondition of the case: if the touches came later than this, the end of the level would
    // no longer fall inside the opening window and the test would prove nothing.
    ASSERT_LT(layer->board->scene_time, 1.0f);
    setClock(80.0f, 100);
    layer->board->level_won = true;
    step(2);
    ASSERT_NE(layer->result_panel, nullptr);
    const float left = layer->board->time_left;
    step(30);  // still inside the opening window in which the board is given its touches
    EXPECT_FALSE(layer->board->isTouchEnabled()) << "no play behind the result panel";
    EXPECT_EQ(layer->board->time_left, left);
}

// One finished level, the "level" key expected after nextScene, and whether the island map follows
// instead of a level.
struct NextCase {
    int level;
    int storedLevelAfter;
    bool toIslandMap;
};

TEST_F(LevelScene, NextGoesToTheFollowingLevelOrToTheIslandMapAfterAnIsland) {
    // From 15 the stored level moves on to 16, while 16, 32 and 180 keep their own number and go
    // to the island map.
    const NextCase cases[] = {{15, 16, false}, {16, 16, true}, {32, 32, true}, {5, 6, false}, {180, 180, true}};
    for (const NextCase& c : cases) {
        start(shippedOr7(c.level));  // past 160 no level ships: one is numbered so
        // The board and the store get the same number, because the level actually loaded may be a
        // different one.
        layer->board->level = c.level;
        TempStore::set("level", c.level);
        winWithTimeLeft(80.0f);
        layer->nextScene();
        // Checked before the scene change finishes: nextScene has to store the number by the time
        // it returns, as the following level is started from it.
        EXPECT_EQ(TempStore::get("level"), c.storedLevelAfter) << "from level " << c.level;
        finishSceneChange();
        if (c.toIslandMap) {
            EXPECT_NE(running<SelectIsland>(), nullptr) << "from level " << c.level;
        } else {
            HelloWorld* next = running<HelloWorld>();
            ASSERT_NE(next, nullptr) << "from level " << c.level;
            EXPECT_EQ(next->board->level, c.storedLevelAfter);
            EXPECT_EQ(next->result_panel, nullptr);
        }
    }
    // One sound for each of the five cases, whether the way led to a level or to the map.
    EXPECT_EQ(countEffects(audio, "sound/select_item.mp3"), 5);
}

// The result panel's buttons answer a finger: next starts the following level, the menu button leads to the stage
// select, after a win or a loss.
TEST_F(LevelScene, TheResultPanelsNextAndMenuButtonsAnswerATouch) {
    struct Case {
        bool won;
        const char* button;
        bool toNextLevel;
    };
    // The loss is tried with the menu button alone; the next button is pressed after a win.
    for (const Case& c : {Case{true, "play/over/next.png", true}, Case{true, "play/over/gomenu.png", false},
                          Case{false, "play/over/gomenu.png", false}}) {
        SCOPED_TRACE(std::string(c.won ? "won, " : "lost, ") + c.button);
        start(5);
        if (c.won)
            winWithTimeLeft(80.0f);
        else
            loseByTime();
        step(30);  // the panel has slid in
        engine::PictureButton* button = findItem(layer->result_panel, c.button);
        ASSERT_NE(button, nullptr);
        taps::tap(button);
        step(1);
        finishSceneChange();
        if (c.toNextLevel) {
            HelloWorld* next = running<HelloWorld>();
            ASSERT_NE(next, nullptr);
            EXPECT_EQ(next->board->level, 6);
        } else {
            EXPECT_NE(running<SelectStage>(), nullptr);
        }
    }
}

TEST_F(LevelScene, ReplayButtonReportsAndStartsTheSameLevelAfresh) {
    start(7);
    winWithTimeLeft(80.0f);
    step(30);  // the panel has slid in
    engine::PictureButton* replay = findItem(layer->result_panel, "play/over/replay.png");
    ASSERT_NE(replay, nullptr);
    // Touches are injected in world coordinates, so the middle of the button is converted from the
    // button's own space.
    const engine::Vec2 at = replay->convertToWorldSpace(
        engine::Vec2{replay->getContentSize().width / 2, replay->getContentSize().height / 2});
    auto* touches = engine::Director::getInstance()->getTouchDispatcher();
    // Began and ended carry the same touch id and the same point, which makes them one tap.
    touches->injectTouchBegan(1, at);
    touches->injectTouchEnded(1, at);
    step(1);
    EXPECT_EQ(vela_recording::callsOf("VelaClickReplay"),
              (std::vector<vela_recording::Call>{{"VelaClickReplay", {"7"}}}));
    finishSceneChange();
    HelloWorld* again = running<HelloWorld>();
    ASSERT_NE(again, nullptr);
    // A different layer object shows that the level was built anew and not reset in place.
    EXPECT_NE(again, layer);
    EXPECT_EQ(again->board->level, 7);
    EXPECT_EQ(again->result_panel, nullptr);
}

TEST_F(LevelScene, BackKeyLeavesForStageSelectWithoutAResult) {
    start(5);
    playUntilClockRuns();
    engine::Director::getInstance()->getTouchDispatcher()->injectKeyBack();
    step(1);
    EXPECT_EQ(layer->result_panel, nullptr);
    // While the fade runs, the transition itself is the running scene, so it has to be examined
    // before finishSceneChange lets the stage select take over.
    auto* fade = dynamic_cast<engine::FadeTransition*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(fade, nullptr) << "scenes change through a fade";
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.5f);
    finishSceneChange();
    SelectStage* stages = running<SelectStage>();
    ASSERT_NE(stages, nullptr);
    EXPECT_EQ(vela_recording::count("VelaClickLevelStar"), 0u);
    // The default of -1 tells a key that was never written from one written as 0.
    EXPECT_EQ(TempStore::get("levelpassed", -1), -1);
}

TEST_F(LevelScene, FirstLevelShowsTheClosingPageBeforeTheResult) {
    start(1);
    winWithTimeLeft(80.0f);  // the placeholder panel is set at once
    EXPECT_EQ(layer->result_panel->getParent(), nullptr) << "the placeholder is never shown";
    engine::Node* page = layer->getChildByTag(157);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(vela_recording::count("VelaClickLevelStar"), 0u);
    step(5);
    // The board still counts as won during these frames; the same node under the tag shows that no
    // second page was made.
    EXPECT_EQ(layer->getChildByTag(157), page) << "asked for once only";

    // Closing the page removes it, puts the real panel in the placeholder's place and sends the
    // report that was held back until now.
    layer->help_close();
    EXPECT_EQ(layer->getChildByTag(157), nullptr);
    ASSERT_NE(layer->result_panel, nullptr);
    EXPECT_NE(findSprite(layer->result_panel, "play/over/title_win.png"), nullptr);
    EXPECT_EQ(vela_recording::count("VelaClickLevelStar"), 1u);
}

}  // namespace

// A level whose files are damaged (here: none ship for level 170) is not played on defaults that pay for
// nothing: a notice says so over a board that never starts, and its button leads back to the stage select.
TEST_F(LevelScene, ALevelThatCannotBeReadIsRefusedWithANotice) {
    ::testing::internal::CaptureStderr();
    start(170);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("data/level/config.txt has no line for level 170"), std::string::npos) << log;
    auto* notice = dynamic_cast<PopupLayer*>(layer->getChildByTag(HelloWorld::kRefusedLevelTag));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getLabelContentText()->getString(), HelloWorld::kRefusedLevelText);

    const float clock = layer->board->time_left;
    // 600 frames are ten seconds, far past the 0.2 s at which a playable level's clock starts.
    step(600);
    EXPECT_FALSE(layer->board->isTouchEnabled());
    EXPECT_EQ(layer->board->time_left, clock) << "the clock never runs";
    EXPECT_EQ(layer->result_panel, nullptr);
    // A refused level leaves no trace in the record: it does not count as begun and pays no
    // radishes.
    EXPECT_EQ(TempStore::get("thislevelbeginplay170"), 0);
    EXPECT_EQ(TempStore::get("pStoreRadish"), 0);

    // The handler is called directly, with null for the sender, so this covers the way back and
    // not the touch on the button.
    layer->leaveRefusedLevel(nullptr);
    finishSceneChange();
    EXPECT_NE(running<SelectStage>(), nullptr);
}
