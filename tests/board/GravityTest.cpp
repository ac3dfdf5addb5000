// Gravity and refill: one step per column per frame, holes, blockers, drop-outs.
#include "BoardFixture.h"

using namespace engine;

namespace {

// Column 0: a hole over an empty bottom cell; column 1: an empty cell under a wall;
// column 2: two empty cells at the bottom.
const std::vector<std::string> kColumns = {
    "1 2 3 4 5 1 2 3", "2 3 4 5 1 2 3 4", "3 4 5 1 2 3 4 5", "4 5 1 2 3 4 5 1",
    "5 1 2 3 4 5 1 2", "1 2 3 4 5 1 2 3", "o # . 5 1 2 3 4", ". . . 1 2 3 4 5",
};

}  // namespace

// In column 2 the pieces at rows 2 and 3 hang over two empty cells. In the first frame the lower
// one drops straight to row 0, leaving rows 1 and 2 empty because the upper one has to wait; in
// the second frame that one lands in row 1.
TEST_F(BoardTest, OnePieceMovesPerColumnPerFrame) {
    make_board();
    load(kColumns);
    Ball* second = at(2, 2);
    Ball* third = at(2, 3);
    step();
    EXPECT_EQ(at(2, 0), second);
    EXPECT_EQ(second->row, 0);
    EXPECT_EQ(at(2, 1), body->null_ball);
    EXPECT_EQ(at(2, 2), body->null_ball);
    step();
    EXPECT_EQ(at(2, 1), third);
}

TEST_F(BoardTest, PiecesFallThroughHolesButNeverPastWalls) {
    make_board();
    load(kColumns);
    Ball* over_hole = at(0, 2);
    Ball* over_wall = at(1, 2);
    step();
    EXPECT_EQ(at(0, 0), over_hole) << "the hole is passed in one move";
    EXPECT_EQ(at(0, 1)->colour, BALL_NULL);
    step(300);
    EXPECT_EQ(at(0, 1)->colour, BALL_NULL);
    for (int y = 0; y < 8; ++y) {
        if (y != 1) {
            EXPECT_NE(at(0, y), body->null_ball) << "column 0 refilled through the hole, row " << y;
        }
    }
    EXPECT_EQ(at(1, 0), body->null_ball) << "nothing refills under a wall";
    EXPECT_EQ(at(1, 1)->colour, BALL_WALL);
    EXPECT_EQ(at(1, 2), over_wall);
    for (int y = 0; y < 8; ++y) EXPECT_NE(at(2, y), body->null_ball) << y;
}

// The radish at (3, 0) stands on the bottom row and the one at (4, 1) has just a hole beneath it,
// so both leave in the first frame and meet the target of 2. The win follows a second later: still
// pending after 60 frames, set by frame 62.
TEST_F(BoardTest, RadishesDropOffOverHolesAndWinTheLevelASecondLater) {
    make_board();
    load({"1 2 3 4 5 1 2 3", "2 3 4 5 1 2 3 4", "3 4 5 1 2 3 4 5", "4 5 1 2 3 4 5 1", "5 1 2 3 4 5 1 2",
          "1 2 3 4 5 1 2 3", "2 3 4 5 R 2 3 4", "S 4 5 R o 3 4 5"});
    body->luobo_target = 2;
    // Switched on so that the last check shows the win itself turning touches off.
    body->setTouchEnabled(true);
    step();
    EXPECT_EQ(body->luobo_count, 2) << "a stone leaves the same way but is no radish";
    EXPECT_NE(at(3, 0)->colour, BALL_DIAMOND);
    EXPECT_NE(at(0, 0)->colour, BALL_STONE);
    EXPECT_FALSE(body->level_won);
    step(59);
    EXPECT_FALSE(body->level_won);
    step(2);
    EXPECT_TRUE(body->level_won);
    EXPECT_FALSE(body->isTouchEnabled());
}

// The empty cell under column 1's wall can't be refilled, so a stopped board need not be a full
// one.
TEST_F(BoardTest, CalmAndRestingBoardCountsAsStopped) {
    make_board();
    load(kColumns);
    EXPECT_FALSE(body->check_allstop());
    step_until([&] { return body->check_allstop(); }, 600);
    EXPECT_TRUE(body->check_allstop());
    EXPECT_GE(body->calm_time, 1.0f);
}
