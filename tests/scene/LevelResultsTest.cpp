// What the end of a level decides and writes: stars, records, radish reward, bridge reports.
#include "LevelSceneFixture.h"

#include "PropsPackage.h"

#include <climits>
#include <set>
#include <string>
#include "engine/testing/EngineReset.h"

namespace {

using vela_recording::Call;
using Calls = std::vector<Call>;

// Plays levels to a win or a loss and checks what the end leaves behind: stored records, the
// radish reward, the result panel and the calls recorded at the bridge. A typical test seeds the
// store, starts a level through the fixture, puts the board into the state it needs and lets a
// helper end the level. The scene notices the end on a following frame, so expectations come after
// stepped frames. Store and recorded calls outlive a new start within one test, so later rounds
// can build on earlier ones or must clear them first.
struct StarCase {
    float left;  // seconds left of 100
    int stars;
};

// The cases sit on the edges: 60.1 s of 100 still gives three stars while exactly 60.0 gives two,
// and 30.0 has already dropped to one. Even half a second left earns a star, so a win reports at
// least one here.
TEST_F(LevelScene, StarsCountTheMarkersStillLitAtTheEnd) {
    const StarCase cases[] = {{70.0f, 3}, {60.1f, 3}, {60.0f, 2}, {40.0f, 2}, {30.0f, 1}, {10.0f, 1}, {0.5f, 1}};
    for (const StarCase& c : cases) {
        start(5);
        winWithTimeLeft(c.left);
        EXPECT_EQ(vela_recording::callsOf("VelaClickLevelStar").back(),
                  (Call{"VelaClickLevelStar", {"5", std::to_string(c.stars)}}))
            << c.left << " s left";
        // Calls and star record outlive the next start. Without this reset the three stars of the
        // first case would stand as the record for the cases after it.
        vela_recording::clear();
        TempStore::set("beststar5", 0);
    }
}

// Under the result panel's opaque cover the ended board and the tool bar stop stepping; the panel itself goes on.
TEST_F(LevelScene, TheEndedBoardRestsOnceTheResultPanelCoversIt) {
    start(5);
    layer->board->energy = 4;  // a full bar
    layer->energy_show();      // the fire tool's icon flickers from now on
    // 70 s of 100 gives three stars, which the count of star sounds at the end relies on.
    winWithTimeLeft(70.0f);
    ASSERT_NE(layer->result_panel, nullptr);
    audio->clear();
    // calm_time serves as the probe for a stepping board: it grows while the board is stepped and
    // stands still once the board rests.
    const float whileFading = layer->board->calm_time;
    step(3);
    EXPECT_GT(layer->board->calm_time, whileFading) << "still steps while the cover fades in";
    step(60);
    // Full opacity is the precondition for the rest. If the cover were still fading, the checks
    // below would fail for the wrong reason, so the test stops here.
    ASSERT_EQ(layer->black_cover->getOpacity(), 255);
    const float resting = layer->board->calm_time;
    // Collects the distinct textures the icon shows over 20 samples, three frames apart, which is
    // one second. A flickering icon would put several paths into the set, a resting one leaves
    // exactly one.
    std::set<std::string> flames;
    for (int i = 0; i < 20; ++i) {
        step(3);
        flames.insert(layer->fire_icon->getTexture()->path());
    }
    EXPECT_EQ(layer->board->calm_time, resting);
    EXPECT_EQ(flames.size(), 1u) << "the fire icon under the cover rests too";
    // The sounds were cleared right after the win, and 3 + 60 + 60 frames have passed since. That
    // is about 2 s, beyond the start of the last star at 1.5 s.
    EXPECT_EQ(countEffects(audio, "sound/star.mp3"), 3) << "the panel's stars grow all the same";
}

// With one star on record and three earned, the reward is the difference, 3 - 1 = 2 radishes. The
// store gets both at the level's end, while the counter on screen catches up star by star.
TEST_F(LevelScene, NewStarsPayRadishesAndGrowOneByOneWithTheirSound) {
    TempStore::set("beststar5", 1);
    start(5);
    winWithTimeLeft(70.0f);
    EXPECT_EQ(TempStore::get("beststar5"), 3);
    EXPECT_EQ(TempStore::get("pStoreRadish"), 2) << "paid at once";
    EXPECT_EQ(PropsPackage::shareInstance()->getPropsTotalNum(PROP_RADISH), 2);
    // The label lags behind the store on purpose of the animation: it still reads 0 although 2 are
    // already paid.
    EXPECT_EQ(layer->radish_label->getString(), "0");

    // The star sprites hang inside the panel's slots, so the search goes one slot at a time. That
    // keeps them in the panel's child order, and stars[0] is the one earned before.
    std::vector<engine::Sprite*> stars;
    for (engine::Node* slot : layer->result_panel->getChildren()) {
        if (engine::Sprite* star = findSprite(slot, "play/over/star.png")) stars.push_back(star);
    }
    ASSERT_EQ(stars.size(), 3u);
    EXPECT_EQ(stars[0]->getOpacity(), 100) << "earned before: dimmed";
    EXPECT_EQ(stars[1]->getOpacity(), 255);
    EXPECT_EQ(stars[0]->getScale(), 0.0f);

    audio->clear();
    // The stars start growing at 0.5 s, 1.0 s and 1.5 s; each new one adds a radish on the counter.
    step(33);
    // 33 frames are 0.55 s, just past the first start. This star was on record already, so it
    // makes its sound but adds no radish to the counter.
    EXPECT_EQ(countEffects(audio, "sound/star.mp3"), 1);
    EXPECT_EQ(layer->radish_label->getString(), "0");
    step(30);
    // 63 frames, or 1.05 s in: the second star is the first new one and moves the counter to 1.
    EXPECT_EQ(countEffects(audio, "sound/star.mp3"), 2);
    EXPECT_EQ(layer->radish_label->getString(), "1");
    // One more second takes the total to 2.05 s, enough for the third star to start at 1.5 s and
    // reach its full scale.
    step(60);
    EXPECT_EQ(countEffects(audio, "sound/star.mp3"), 3);
    EXPECT_EQ(layer->radish_label->getString(), "2");
    for (engine::Sprite* star : stars) EXPECT_FLOAT_EQ(star->getScale(), 1.0f);
}

// Stars stored without their radishes would never be paid again: the level's end is one commit.
TEST_F(LevelScene, LevelEndWritesProgressRecordsAndRewardInOneCommit) {
    start(5);
    TempStore::set("levelpassed", 4);
    // Empties the pending writes, both the seed above and whatever the start of the level stored.
    // Otherwise they would blur the commit count taken next.
    engine::UserStore::getInstance()->flush();
    const unsigned long before = engine::UserStore::getInstance()->commitCount();
    winWithTimeLeft(70.0f);
    EXPECT_EQ(engine::UserStore::getInstance()->commitCount(), before + 1);
    // One commit alone would not prove enough: a write left pending would be lost with the
    // process. Nothing may wait after the end.
    EXPECT_EQ(engine::UserStore::getInstance()->pendingCount(), 0u);
    engine::test_seam::closeStoreWithoutFlush();  // killed right after
    // Read back from the reopened store, so these values come from what was committed. Level 5
    // follows 4 and advances the progress, and three stars with no earlier record pay three
    // radishes.
    EXPECT_EQ(TempStore::get("levelpassed"), 5);
    EXPECT_EQ(TempStore::get("beststar5"), 3);
    EXPECT_EQ(TempStore::get("pStoreRadish"), 3);
}

// 40 s left earns two stars against a record of three, and 1200 points stand against 5000. Both
// records stay at the higher value and the reward is 0 rather than negative.
TEST_F(LevelScene, FewerStarsThanTheRecordKeepTheRecordAndPayNothing) {
    TempStore::set("beststar5", 3);
    TempStore::set("bestscore5", 5000);
    start(5);
    layer->board->score = 1200;
    winWithTimeLeft(40.0f);
    EXPECT_EQ(TempStore::get("beststar5"), 3);
    EXPECT_EQ(TempStore::get("bestscore5"), 5000);
    EXPECT_EQ(TempStore::get("pStoreRadish"), 0);
    // The stars on the panel were all earned before, so those found are dimmed to 100.
    for (engine::Node* slot : layer->result_panel->getChildren()) {
        if (engine::Sprite* star = findSprite(slot, "play/over/star.png")) {
            EXPECT_EQ(star->getOpacity(), 100);
        }
    }
    // Two seconds cover the whole star animation, so a counter still at 0 means that no star added
    // a radish.
    step(120);
    EXPECT_EQ(layer->radish_label->getString(), "0");
}

TEST_F(LevelScene, BestScoreOnlyForAWinAboveTheRecord) {
    TempStore::set("bestscore5", 900);
    start(5);
    // 1500 would beat the record of 900, so it is the loss alone that keeps it from being written.
    layer->board->score = 1500;
    loseByTime();
    EXPECT_EQ(TempStore::get("bestscore5"), 900) << "a loss does not touch the score record";

    // The new start brings a new board, so the score has to be set again. The same 1500 now
    // becomes the record because the level is won.
    start(5);
    layer->board->score = 1500;
    winWithTimeLeft(50.0f);
    EXPECT_EQ(TempStore::get("bestscore5"), 1500);
}

// One end of a level with the progress before and after. The progress moves when level is exactly
// passedBefore + 1, whether won or lost: 5 after 4 gives 5, but 7 after 3 leaves 3. Replaying
// level 2 after 5 does not lower it, and 250 after 249 stops at 200.
struct ProgressCase {
    int level, passedBefore;
    bool win;
    int passedAfter;
};

TEST_F(LevelScene, LevelPassedAdvancesOneLevelAtATimeWinOrLossCappedAt200) {
    const ProgressCase cases[] = {
        {5, 4, false, 5},      {5, 4, true, 5},       {2, 5, true, 5},       {6, 5, true, 6},
        {199, 198, true, 199}, {200, 199, true, 200}, {250, 249, true, 200}, {7, 3, true, 3},
    };
    for (const ProgressCase& c : cases) {
        TempStore::set("levelpassed", c.passedBefore);
        start(shippedOr7(c.level));  // past 160 no level ships: one is numbered so
        // Set after the start, because the end goes by the board's number and not by the level
        // that was loaded. Level 199, for example, is played on the board of level 7.
        layer->board->level = c.level;
        if (c.win) {
            winWithTimeLeft(50.0f);
        } else {
            loseByTime();
        }
        EXPECT_EQ(TempStore::get("levelpassed"), c.passedAfter)
            << "level " << c.level << " with " << c.passedBefore << (c.win ? " won" : " lost");
    }
}

// The lost panel is no won panel with parts hidden: the remaining parts move. The score word sits
// at half the height instead of 60 percent, and replay takes the place at 75 percent of the width
// that belongs to the next button after a win.
TEST_F(LevelScene, LostPanelShowsNoStarsNoTimeAndOnlyReplayAndMenu) {
    start(5);
    loseByTime();
    engine::Node* panel = layer->result_panel;
    EXPECT_EQ(findSprite(panel, "play/over/star.png"), nullptr);
    EXPECT_EQ(findSprite(panel, "play/over/time_word.png"), nullptr);
    engine::Sprite* scoreWord = findSprite(panel, "play/over/score_word.png");
    ASSERT_NE(scoreWord, nullptr);
    EXPECT_FLOAT_EQ(scoreWord->getPositionY(), panel->getContentSize().height * 0.5f);
    EXPECT_EQ(findItem(panel, "play/over/next.png"), nullptr);
    engine::PictureButton* replay = findItem(panel, "play/over/replay.png");
    ASSERT_NE(replay, nullptr);
    EXPECT_FLOAT_EQ(replay->getPositionX(), panel->getContentSize().width * 0.75f);
    EXPECT_NE(findItem(panel, "play/over/gomenu.png"), nullptr);
    EXPECT_EQ(countEffects(audio, "sound/lost.mp3"), 1);
    EXPECT_FALSE(layer->score_label->isVisible());
}

TEST_F(LevelScene, WonPanelShowsTheTimeUsedAsMinutesAndSeconds) {
    start(5);
    // 90 s in total less 14.1 s left makes 75.9 s used. The fraction is dropped, not rounded, and
    // 75 s read as 1 minute 15: \"01/15\", with a slash between the two.
    winWithTimeLeft(14.1f, 90);
    engine::Sprite* timeWord = findSprite(layer->result_panel, "play/over/time_word.png");
    ASSERT_NE(timeWord, nullptr);
    ASSERT_EQ(timeWord->getChildren().size(), 1u);
    auto* used = dynamic_cast<engine::DigitLabel*>(timeWord->getChildren()[0]);
    ASSERT_NE(used, nullptr);
    EXPECT_EQ(used->getString(), "01/15");
    EXPECT_NE(findItem(layer->result_panel, "play/over/next.png"), nullptr);
    EXPECT_EQ(countEffects(audio, "sound/win.mp3"), 1);
    EXPECT_FALSE(audio->musicOn) << "the level tune stops at the end";
}

struct PanelPlace {
    const char* picture;
    float x, y;  // percent of the panel's unscaled size
};

// Positions are compared in the panel's own unscaled coordinates, since its children are placed
// there. The panel's scale only matters for the first check, that its width on screen is 80
// percent of the window's.
TEST_F(LevelScene, WonPanelLaysOutItsPartsAndSlidesInFromAbove) {
    start(5);
    winWithTimeLeft(80.0f);
    engine::Node* panel = layer->result_panel;
    const engine::Size size = panel->getContentSize();
    const engine::Size win = layer->win_size;
    EXPECT_NEAR(size.width * panel->getScale(), win.width * 0.8f, 0.01f);
    EXPECT_FLOAT_EQ(panel->getPositionY(), win.height + size.height / 2) << "starts above the screen";

    const PanelPlace places[] = {
        {"play/over/title_win.png", 50, 98},  {"play/over/luobo.png", 30, 28}, {"play/over/time_word.png", 30, 45},
        {"play/over/score_word.png", 30, 60}, {"play/over/gomenu.png", 25, 3}, {"play/over/replay.png", 50, 3},
        {"play/over/next.png", 75, 3},
    };
    for (const PanelPlace& place : places) {
        // Buttons are searched first so that the position compared is the button's own place in
        // the panel. Pictures that belong to no button fall through to the sprite search.
        engine::Node* node = findItem(panel, place.picture);
        if (!node) node = findSprite(panel, place.picture);
        ASSERT_NE(node, nullptr) << place.picture;
        EXPECT_NEAR(node->getPositionX(), size.width * place.x / 100, 0.01f) << place.picture;
        EXPECT_NEAR(node->getPositionY(), size.height * place.y / 100, 0.01f) << place.picture;
    }
    int slots = 0;
    for (engine::Node* child : panel->getChildren()) {
        auto* slot = dynamic_cast<engine::Sprite*>(child);
        if (!slot || slot->textureName() != "play/over/star_back.png") continue;
        // The three slots stand 20 percent apart: at 30, 50 and 70 percent of the width, in child
        // order.
        EXPECT_NEAR(slot->getPositionX(), size.width * (30.0f + 20.0f * float(slots)) / 100, 0.01f);
        EXPECT_NEAR(slot->getPositionY(), size.height * 0.78f, 0.01f);
        ++slots;
    }
    EXPECT_EQ(slots, 3);

    // Follows the slide frame by frame for a third of a second and keeps the lowest point. The
    // tolerance of 5 below is needed because the turning point can fall between two frames.
    float lowest = panel->getPositionY();
    for (int frame = 0; frame < 20; ++frame) {
        step(1);
        lowest = std::min(lowest, panel->getPositionY());
    }
    EXPECT_NEAR(lowest, win.height / 2 - 30, 5.0f) << "drops a little past the centre";
    EXPECT_FLOAT_EQ(panel->getPositionY(), win.height / 2) << "then settles there";
    EXPECT_FLOAT_EQ(panel->getPositionX(), win.width / 2);
}

// Reads with a default of -1 tell an absent key from a stored 0, so the test can see which keys
// the level wrote and which it left alone.
TEST_F(LevelScene, FreshStoreReadsDefaultsAndTheEndWritesItsRecords) {
    start(5);
    EXPECT_EQ(TempStore::get("thislevelbeginplay5", -1), 1);
    playUntilClockRuns();
    setClock(95.0f, 100);
    layer->board->score = 700;
    step(120);  // two more seconds of play
    // The goal is set by hand here, because winWithTimeLeft would freeze the clock and this test
    // wants seconds of real play.
    layer->board->level_won = true;
    step(2);
    EXPECT_EQ(TempStore::get("levelpassed", -1), -1) << "level 5 is not next after 0";
    EXPECT_EQ(TempStore::get("thislevelplay5"), 1);
    // The play time is a float and loses its fraction when stored: 3.9 s would be written as 3.
    EXPECT_EQ(TempStore::get("totalleveltime"), int(layer->play_time));
    EXPECT_GE(layer->play_time, 2.0f);
    EXPECT_EQ(TempStore::get("istotalleveltime", -1), -1);
    EXPECT_EQ(TempStore::get("beststar5"), 3);
    EXPECT_EQ(TempStore::get("bestscore5"), 700);
    EXPECT_EQ(TempStore::get("pStoreRadish"), 3);

    // The total keeps adding whole sums of seconds across levels.
    const int before = TempStore::get("totalleveltime");
    start(6);
    playUntilClockRuns();
    setClock(95.0f, 100);
    step(90);
    const float played = layer->play_time;
    layer->board->level_won = true;
    step(2);
    // The stored total and the new time are added first and cut to whole seconds afterwards. With
    // 3 stored and 2.7 s played the total becomes 5.
    EXPECT_EQ(TempStore::get("totalleveltime"), int(float(before) + played));
}

// Three runs of the same level share one store, so the play count steers the reports: a first end,
// a second end and a third one that is no longer counted.
TEST_F(LevelScene, BridgeReportsEachStartOnceAndEachEndByItsPlayCount) {
    start(5);
    EXPECT_EQ(vela_recording::callsOf("VelaClickEvent"), (Calls{{"VelaClickEvent", {"LevelUser", "level_begin:5"}}}));
    winWithTimeLeft(50.0f);
    const float played = layer->play_time;
    // The whole list is compared, so order matters and an extra call fails the test. 50 s left of
    // 100 give the two stars.
    EXPECT_EQ(vela_recording::calls(), (Calls{{"VelaClickEvent", {"LevelUser", "level_begin:5"}},
                                              {"VelaClickLevelStar", {"5", "2"}},
                                              {"VelaClickEvent", {"LevelUser", "level_end:5"}},
                                              {"VelaClickLevelTime", {"5", std::to_string(int(played))}}}))
        << vela_recording::dump();

    vela_recording::clear();
    start(5);
    loseByTime();
    EXPECT_EQ(vela_recording::calls(),
              (Calls{{"VelaClickLevelStar", {"5", "0"}}, {"VelaClickEvent", {"LevelReplay", "level:5"}}}))
        << "no second start report, a replay report, no level time on a loss\n"
        << vela_recording::dump();
    EXPECT_EQ(TempStore::get("thislevelplay5"), 2);

    vela_recording::clear();
    start(5);
    loseByTime();
    // From the third end on this run shows just the star report, and the stored play count stays
    // at 2.
    EXPECT_EQ(vela_recording::calls(), (Calls{{"VelaClickLevelStar", {"5", "0"}}})) << vela_recording::dump();
    EXPECT_EQ(TempStore::get("thislevelplay5"), 2);
}

// The level is played three times without clearing the recorded calls: a loss, a first win and a
// second win. The stored flag istotalleveltime is what remains of the first report, and the count
// stays at 1 after the second win.
TEST_F(LevelScene, TotalTimeIsReportedOnceOnTheFirstWinOfLevel108) {
    TempStore::set("totalleveltime", 1000);
    start(108);
    layer->board->level = 108;
    loseByTime();
    EXPECT_EQ(vela_recording::count("VelaClickTotalTime"), 0u) << "a loss does not report it";

    start(108);
    layer->board->level = 108;
    winWithTimeLeft(50.0f);
    // Read after the win, since the time of this level is already part of the reported total.
    const int total = TempStore::get("totalleveltime");
    EXPECT_EQ(vela_recording::callsOf("VelaClickTotalTime"), (Calls{{"VelaClickTotalTime", {std::to_string(total)}}}));
    EXPECT_EQ(TempStore::get("istotalleveltime"), 1);

    start(108);
    layer->board->level = 108;
    winWithTimeLeft(50.0f);
    EXPECT_EQ(vela_recording::count("VelaClickTotalTime"), 1u);
}

// One below the limit plus at least 2 s of play would pass INT_MAX. The total must stay at the
// limit instead of wrapping to a negative number.
TEST_F(LevelScene, TotalPlayTimeStopsAtTheEndOfInt) {
    TempStore::set("totalleveltime", INT_MAX - 1);
    start(5);
    playUntilClockRuns();
    setClock(95.0f, 100);
    step(120);
    layer->board->level_won = true;
    step(2);
    ASSERT_GE(layer->play_time, 2.0f);
    EXPECT_EQ(TempStore::get("totalleveltime"), INT_MAX);
}

TEST_F(LevelScene, EndingTwiceIsRefused) {
    start(5);
    winWithTimeLeft(50.0f);
    engine::Node* panel = layer->result_panel;
    // Calls the end directly a second time. The same panel, a single star report and 2 radishes
    // instead of 4 show that the second call changed nothing.
    layer->win_init();
    EXPECT_EQ(layer->result_panel, panel);
    EXPECT_EQ(vela_recording::count("VelaClickLevelStar"), 1u);
    EXPECT_EQ(TempStore::get("pStoreRadish"), 2);
}

}  // namespace
