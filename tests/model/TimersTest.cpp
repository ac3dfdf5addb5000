// The waits the rules keep: calm before a dead board is dealt again, the radish goal, time bombs.
#include "ModelFixture.h"

namespace {

/// Frames stepped until pred holds, at most limit; -1 when it never did.
template <class Pred>
int frames_until(ModelTest& t, RecordingModel& board, Pred pred, int limit) {
    for (int i = 1; i <= limit; ++i) {
        board.step(1.0f / 60.0f);
        if (pred()) return i;
    }
    (void)t;
    return -1;
}

}  // namespace

TEST_F(ModelTest, ADeadBoardIsAnnouncedAfterTwoCalmSecondsAndDealtASecondLater) {
    load(kDeadBoard);
    Piece* wall = at(7, 7);
    Piece* before = at(0, 0);
    board.set_touch(true);
    EXPECT_NEAR(frames_until(
                    *this, board, [&] { return !board.words.empty(); }, 200),
                121, 1);
    EXPECT_EQ(board.words, std::vector<std::string>{"play/word/nomore.png"});
    EXPECT_EQ(at(0, 0), before);
    EXPECT_NEAR(frames_until(
                    *this, board, [&] { return board.played("reshuffle.mp3") == 1; }, 100),
                60, 1);
    EXPECT_NE(at(0, 0), before);
    EXPECT_EQ(at(7, 7), wall) << "walls keep their cells";
    EXPECT_FALSE(board.touch_on());
    EXPECT_NEAR(frames_until(
                    *this, board, [&] { return board.touch_on(); }, 300),
                150, 1);
}

TEST_F(ModelTest, ARadishThatDropsOffCountsAtOnceAndWinsASecondLater) {
    load({"1 2 3 4 5 1 2 3", "2 3 4 5 1 2 3 4", "3 4 5 1 2 3 4 5", "4 5 1 2 3 4 5 1", "5 1 2 3 4 5 1 2",
          "1 2 3 4 5 1 2 3", "2 3 4 5 R 2 R 4", "S 4 5 R o 3 4 5"});
    board.luobo_target = 2;
    board.set_touch(true);
    step();
    EXPECT_EQ(board.luobo_count, 2) << "one over a hole, one on the bottom row; the stone is no radish";
    EXPECT_EQ(at(6, 1)->colour, BALL_DIAMOND) << "a piece under it holds a radish on the board";
    EXPECT_FALSE(board.level_won);
    step(59);
    EXPECT_FALSE(board.level_won);
    step(2);
    EXPECT_TRUE(board.level_won);
    EXPECT_FALSE(board.touch_on());
}

// The bomb at (3, 0) counts down once a second while the clock runs and the board takes touches.
TEST_F(ModelTest, TimeBombsCountDownOnlyOnARunningClockAndEndTheLevelAtZero) {
    load({"1 2 3 4 5 1 2 3", "2 3 4 5 1 2 3 4", "3 4 5 1 2 3 4 5", "4 5 1 2 3 4 5 1", "5 1 2 3 4 5 1 2",
          "6 2 3 4 5 1 2 3", "6 3 4 5 1 2 3 4", "1 2 1 3b2 2 3 4 5"});
    Piece* bomb = at(3, 0);
    board.set_touch(true);
    step(120);
    EXPECT_EQ(bomb->bomb_count, 2) << "the clock has not started";
    board.clock_running = true;
    board.set_touch(false);
    step(120);
    EXPECT_EQ(bomb->bomb_count, 2) << "no touches, no countdown";
    board.set_touch(true);
    board.calm_time = 0.0f;
    step(61);
    EXPECT_EQ(bomb->bomb_count, 1);
    EXPECT_FALSE(board.bomb_exploded);
    step(61);
    EXPECT_EQ(bomb->bomb_count, 0);
    EXPECT_TRUE(board.bomb_exploded);
    EXPECT_EQ(board.time_left, 0.0f);
    step();
    EXPECT_NE(at(3, 0), bomb) << "the exploded bomb's piece is removed";
}

// The level's clock: it runs only while the board takes touches, spends a freeze first, stops at 0.
TEST_F(ModelTest, TheLevelClockRunsWithTouchesSpendsAFreezeFirstAndStopsAtZero) {
    board.time_left = 2.0f;
    board.time_total = 4;
    EXPECT_FALSE(board.run_clock(1.0f));
    EXPECT_EQ(board.time_left, 2.0f) << "no touches, no time spent";
    EXPECT_TRUE(board.clock_running);
    board.set_touch(true);
    board.freeze_clock(0.5f);
    EXPECT_TRUE(board.run_clock(0.25f));
    EXPECT_TRUE(board.run_clock(0.25f));
    EXPECT_EQ(board.time_left, 2.0f) << "the freeze goes first";
    EXPECT_TRUE(board.run_clock(1.0f));
    EXPECT_FLOAT_EQ(board.time_percent(), 25.0f);
    EXPECT_FALSE(board.level_lost());
    EXPECT_TRUE(board.run_clock(5.0f));
    EXPECT_EQ(board.time_left, 0.0f);
    EXPECT_EQ(board.time_percent(), 0.0f);
    EXPECT_TRUE(board.level_lost());
}

// A fire strike's hearts land a second after each is sent, 0.2 s apart; the energised hammer's lightning
// hops every 0.2 s and gives the touches back with the last hop.
TEST_F(ModelTest, StrikesKeepTheirPace) {
    load(stripes_with_sixes({}));
    board.set_touch(true);
    board.energy_buttet(engine::Vec2{0.0f, 0.0f});
    int targets = 0;
    for (const BoardCell* c : board.cells) targets += c->energy_target ? 1 : 0;
    EXPECT_EQ(targets, 8);
    const std::pair<int, int> landed_by_frame[] = {{71, 0}, {73, 1}, {107, 3}, {157, 8}};  // 1.2 s, 1.4 s, ... 2.6 s
    int frame = 0;
    for (const auto& [until, landed] : landed_by_frame) {
        step(until - frame);
        frame = until;
        EXPECT_EQ(board.played("sound/energyhitsound.mp3"), landed) << "frame " << frame;
    }

    const std::vector<std::pair<int, int>> sixes = {{1, 1}, {4, 2}, {6, 6}};
    load(stripes_with_sixes(sixes));
    std::vector<Piece*> struck;
    for (const auto& [x, y] : sixes) {
        struck.push_back(at(x, y));
        struck.back()->retain();
    }
    board.set_touch(true);
    board.energy_hammer2(1, 1);
    EXPECT_FALSE(board.touch_on());
    step(22);
    EXPECT_FALSE(board.touch_on()) << "two hops of 0.2 s";
    for (size_t i = 0; i < sixes.size(); ++i) EXPECT_EQ(at(sixes[i].first, sixes[i].second), struck[i]);
    step(4);
    EXPECT_TRUE(board.touch_on());
    EXPECT_EQ(board.played("sound/flash.mp3"), 3) << "two hops and the last look that finds none";
    for (size_t i = 0; i < sixes.size(); ++i) {
        EXPECT_NE(at(sixes[i].first, sixes[i].second), struck[i]) << "struck and gone";
        struck[i]->release();
    }
}

// The holes a tool leaves on a calm board are filled at once: no dead board to announce and deal again.
TEST_F(ModelTest, AToolStrikeOnACalmBoardIsNoDeadBoard) {
    struct Case {
        int tool;  // 1 hammer, 2 bomb
        bool energy;
    };
    for (Case c : {Case{1, false}, Case{1, true}, Case{2, false}, Case{2, true}}) {
        SCOPED_TRACE(::testing::Message() << "tool " << c.tool << (c.energy ? " with full energy" : ""));
        // The only swap that makes a line is in the bottom row, where the tool strikes.
        load({"1 2 3 4 5 1 2 3", "2 3 4 5 1 2 3 4", "3 4 5 1 2 3 4 5", "4 5 1 2 3 4 5 1", "5 1 2 3 4 5 1 2",
              "1 2 3 4 5 1 2 3", "2 3 4 5 1 2 3 4", "1 1 2 1 4 5 1 2"});
        board.words.clear();
        board.sounds.clear();
        board.set_touch(true);
        step(180);
        board.energy_full = c.energy;
        board.tool_armed = c.tool;
        board.use_armed_tool(at(3, 0));
        step(120);
        EXPECT_TRUE(board.words.empty());
        EXPECT_EQ(board.played("reshuffle.mp3"), 0);
    }
}
