// Obstacles hit by splashes, time bombs and dragons.
#include "BoardFixture.h"
#include "engine/testing/EngineReset.h"

using namespace engine;

namespace {

const std::vector<std::string> kAbove6 = {
    "1 2 3 4 5 1 2 3", "2 3 4 5 1 2 3 4", "3 4 5 1 2 3 4 5", "4 5 1 2 3 4 5 1", "5 1 2 3 4 5 1 2", "6 2 3 4 5 1 2 3",
};

std::vector<std::string> bottom_two(const std::string& row1, const std::string& row0) {
    std::vector<std::string> rows = kAbove6;
    rows.push_back(row1);
    rows.push_back(row0);
    return rows;
}

}  // namespace

// A three of 1 at (0..2, 0); its right neighbour (3, 0) and diagonal (3, 1) hold the obstacle.
TEST_F(BoardTest, SplashesHitOrthogonalWoodFireAndNocolorOnly) {
    struct Case {
        const char* neighbour;
        int score;
        int code_after;  // code at (3, 0) right after the pass (0 = emptied)
        const char* sound;
    };
    const Case cases[] = {
        {"W2", 150 + 1000, BALL_WOOD, "sound/wooden_block_smashed.mp3"},
        {"W1", 150 + 1000, 0, "sound/wooden_block_smashed.mp3"},
        {"F", 150, 0, "sound/breaking_rock.mp3"},
        {"N", 150, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.neighbour);
        engine::test_seam::resetEngine();
        audio = RecordingAudioBackend::install();
        make_board();
        load(bottom_two("6 3 4 F 1 2 3 4", std::string("1 1 1 ") + c.neighbour + " 2 3 4 5"));
        Ball* diagonal = at(3, 1);
        step();
        EXPECT_EQ(body->score, c.score);
        EXPECT_EQ(at(3, 0) == body->null_ball ? 0 : at(3, 0)->colour, c.code_after);
        EXPECT_EQ(at(3, 1), diagonal) << "a diagonal fire is not splashed";
        if (c.sound != nullptr) {
            EXPECT_GE(played(c.sound), 1);
        }
    }
    // The nocolor piece turned into a plain piece of the splash colour.
    EXPECT_EQ(at(3, 0)->kind, "normal");
    EXPECT_TRUE(at(3, 0)->swappable);
}

// Cells are taken column by column: the run of 1 left of the nocolor piece splashes it first.
TEST_F(BoardTest, NocolorBetweenTwoRunsTakesTheColourProcessedFirst) {
    make_board();
    load(bottom_two("6 3 4 5 1 3 4 1", "1 1 1 N 2 2 2 5"));
    Ball* nocolor = at(3, 0);
    step();
    EXPECT_EQ(at(3, 0), nocolor);
    EXPECT_EQ(nocolor->colour, 1);
    EXPECT_EQ(nocolor->kind, "normal");
    EXPECT_EQ(body->score, 6 * 75) << "two runs: both score on cascade step 2";
}

TEST_F(BoardTest, TimeBombCountsDownOnTheClockAndEndsTheLevel) {
    make_board();
    load(bottom_two("6 3 4 5 1 2 3 4", "1 2 1 3b2 2 3 4 5"));
    Ball* bomb = at(3, 0);
    body->clock_running = true;
    step(120);
    EXPECT_EQ(bomb->bomb_count, 2) << "no countdown while the board takes no touches";
    body->calm_time = 0.0f;  // the two calm seconds would announce a dead board
    body->setTouchEnabled(true);
    step(61);
    EXPECT_EQ(bomb->bomb_count, 1);
    EXPECT_FALSE(body->bomb_exploded);
    ASSERT_TRUE(step_until([&] { return body->bomb_exploded; }, 70));
    EXPECT_EQ(bomb->bomb_count, 0);
    EXPECT_EQ(body->time_left, 0.0f);
    EXPECT_EQ(played("sound/bomb1.mp3"), 1);
    step();
    EXPECT_NE(at(3, 0), bomb) << "the exploded bomb's piece is removed";
}

TEST_F(BoardTest, MoveLimitedBombReachingZeroOnASwapEndsTheLevelASecondLater) {
    make_board();
    load(bottom_two("6 1 4 5 1 2 3 4", "1 3 1 3b1 2 3 4 5"));
    body->time_mode = false;
    body->setTouchEnabled(true);
    body->first_ball = at(1, 0);
    body->second_ball = at(1, 1);  // the 1 drops between the two 1s of row 0
    step();
    ASSERT_EQ(body->swap_count, 1);
    EXPECT_EQ(at(3, 0)->bomb_count, 0);
    EXPECT_FALSE(body->bomb_exploded) << "the bomb goes off only at the check a second later";
    step(58);
    EXPECT_EQ(owner->wins, 0);
    step(4);
    EXPECT_EQ(owner->wins, 1);
    EXPECT_TRUE(body->bomb_exploded);
    EXPECT_FALSE(body->isTouchEnabled());
}

// Every swap that leaves a bomb at 0 books its own check: a second swap does not postpone the first.
TEST_F(BoardTest, EachBombSwapBooksItsOwnCheck) {
    make_board();
    load(bottom_two("6 1 4 5 1 3 2 4", "1 3 1 3 4 2 5 2"));
    at(7, 7)->init_BalltoTimebomb(1);
    body->time_mode = false;
    body->setTouchEnabled(true);
    body->first_ball = at(1, 0);
    body->second_ball = at(1, 1);
    step();
    ASSERT_EQ(body->swap_count, 1);
    step(30);
    body->first_ball = at(6, 0);
    body->second_ball = at(6, 1);
    step();
    ASSERT_EQ(body->swap_count, 2);
    step(28);
    EXPECT_EQ(owner->wins, 0);
    step(2);
    EXPECT_EQ(owner->wins, 1) << "the first swap's check, one second after it";
    step(40);
    EXPECT_EQ(owner->wins, 1) << "the loss is reported once";
}

// Puts a new piece in a cell in place of the one there (the board takes over the reference).
void putPiece(Gamebody* body, int x, int y, Ball* b) {
    Matrix* cell = body->cell(x, y);
    body->ball_at(x, y)->clean();
    b->init(body, x, y);
    b->sprite->setPosition(cell->position);
    cell->set_ball(b);
    b->release();
}

TEST_F(BoardTest, RemovingADragonHeadFreesItsBodyAndTail) {
    make_board();
    load(bottom_two("6 3 4 5 1 2 3 4", "3 4 5 6 2 3 4 5"));
    // Head of colour 1 at (3, 2) in a vertical three, body (4, 2) and tail (5, 2) to its right.
    const auto put = [&](int x, int y, Ball* b) { putPiece(body, x, y, b); };
    at(3, 0)->colour = 1;
    at(3, 1)->colour = 1;
    auto* head = new Ball();
    head->colour = 1;
    head->init_BalltoDragon(0, false, true, false, false);
    put(3, 2, head);
    auto* middle = new Ball();
    middle->init_BalltoDragon(1, false, true, false, true);
    put(4, 2, middle);
    auto* tail = new Ball();
    tail->init_BalltoDragon(2, false, false, false, true);
    put(5, 2, tail);
    body->dragon_map_init();
    ASSERT_EQ(middle->dragon_heads[0], head);
    ASSERT_EQ(tail->dragon_heads[0], head);
    step();
    EXPECT_EQ(at(3, 2), body->null_ball);
    EXPECT_EQ(at(4, 2), body->null_ball) << "a freed segment later in the scan goes in the same pass";
    EXPECT_EQ(at(5, 2), body->null_ball);
    EXPECT_EQ(sprites_showing("play/effect/dargon/head.png"), 1);
    EXPECT_EQ(sprites_showing("play/effect/dargon/tail.png"), 2) << "the body next to the head turned into a tail";
}

// A body hung between two heads (the loader takes such a dragon, though no shipped level has one) stays while
// one head is left, and goes with the second.
TEST_F(BoardTest, ABodyOnTwoHeadsIsFreedOnlyByTheSecond) {
    make_board();
    load(bottom_two("6 3 4 5 1 2 3 4", "3 4 5 6 2 3 4 5"));
    const auto put = [&](int x, int y, Ball* b) { putPiece(body, x, y, b); };
    // Head of colour 1 at (3, 2) on top of two 1s, the body at (4, 2), a head of colour 2 at (5, 2) on one 2.
    at(3, 0)->colour = 1;
    at(3, 1)->colour = 1;
    auto* first = new Ball();
    first->colour = 1;
    first->init_BalltoDragon(0, false, true, false, false);
    put(3, 2, first);
    auto* middle = new Ball();
    middle->init_BalltoDragon(1, false, true, false, true);
    put(4, 2, middle);
    auto* second = new Ball();
    second->colour = 2;
    second->init_BalltoDragon(0, false, false, false, true);
    put(5, 2, second);
    body->dragon_map_init();
    ASSERT_EQ(middle->dragon_heads[0], first);
    ASSERT_EQ(middle->dragon_heads[1], second);

    step();
    EXPECT_EQ(at(3, 2), body->null_ball) << "the first head went with its line";
    ASSERT_EQ(at(4, 2), middle) << "the body still hangs on the second head";
    EXPECT_FALSE(middle->dragon_freed);
    EXPECT_FALSE(middle->marked);
    step(120);
    ASSERT_EQ(at(4, 2), middle);
    ASSERT_EQ(at(5, 2), second);

    at(5, 0)->colour = 2;  // the second head's line
    step();
    EXPECT_TRUE(middle->dragon_freed) << "no head left";
    step();
    EXPECT_NE(at(4, 2), middle);
}

// A shipped dragon level: every body and tail segment knows the head it hangs on once the board is built.
TEST_F(BoardTest, ShippedDragonLevelLinksEverySegmentToItsHead) {
    ResourceFinder::getInstance()->setResourceRoot(RADISH_RESOURCE_ROOT);
    make_board(150);
    int segments = 0;
    for (int x = 0; x < Gamebody::kSize; ++x) {
        for (int y = 0; y < Gamebody::kSize; ++y) {
            const Ball* b = body->ball_at(x, y);
            if (b->colour != BALL_DRAGON) continue;
            ++segments;
            EXPECT_NE(b->dragon_heads[0], nullptr) << "segment at " << x << "," << y;
        }
    }
    EXPECT_GT(segments, 0);
}
