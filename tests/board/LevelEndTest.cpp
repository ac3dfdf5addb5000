// A level that has ended stays ended: nothing booked before the end gives the board its touches back.
#include "BoardFixture.h"

#include <functional>
#include "engine/testing/EngineReset.h"

using namespace engine;

namespace {

// Diagonal stripes: no line, twelve pieces of colour 1 for the lightning to hop over.
const std::vector<std::string> kStripes = {
    "3 4 5 1 2 3 4 5", "2 3 4 5 1 2 3 4", "1 2 3 4 5 1 2 3", "5 1 2 3 4 5 1 2",
    "4 5 1 2 3 4 5 1", "3 4 5 1 2 3 4 5", "2 3 4 5 1 2 3 4", "1 2 3 4 5 1 2 3",
};

class LevelEndTest : public BoardTest {
protected:
    // Press and release at the same point are both sent before the frame runs, so the board sees a
    // complete tap.
    void tap(int x, int y) {
        TouchDispatcher* touches = Director::getInstance()->getTouchDispatcher();
        touches->injectTouchBegan(1, window_point(x, y));
        touches->injectTouchEnded(1, window_point(x, y));
        step();
    }
};

struct Booking {
    const char* what;
    std::vector<std::string> rows;
    std::function<void()> book;  // leaves something pending that would switch touches on
};

}  // namespace

TEST_F(LevelEndTest, NothingBookedBeforeTheEndGivesTheTouchesBack) {
    // An ASSERT inside a lambda leaves just the lambda: the failure is recorded, but the test goes
    // on.
    const auto waitForNoMoreMoves = [this] { ASSERT_TRUE(step_until([&] { return body->reshuffle_pending; }, 200)); };
    const Booking cases[] = {
        {"a reshuffle announced in the last second", kDeadBoard, waitForNoMoreMoves},
        {"a reshuffle dealt, its hand-back 2.5 s away", kDeadBoard,
         [&] {
             waitForNoMoreMoves();
             ASSERT_TRUE(step_until([&] { return !body->reshuffle_pending; }, 80));
         }},
        {"the energised hammer's lightning mid-hop", kStripes,
         [this] {
             // With the tool armed and the energy full, the tap starts the lightning, which takes
             // the touches away while it hops; after 3 frames its hand-back is still to come.
             body->tool_armed = 1;
             body->energy_full = true;
             tap(0, 0);
             ASSERT_FALSE(body->isTouchEnabled());
             step(3);
         }},
    };
    for (const Booking& c : cases) {
        SCOPED_TRACE(c.what);
        make_board();
        load(c.rows);
        body->setTouchEnabled(true);
        c.book();
        body->end_level();
        // Sounds made before the end don't count, so the checks below see just what happens after
        // it.
        audio->clear();
        // 400 frames are about 6.7 s, well beyond the 2.5 s after which a dealt reshuffle would
        // hand touches back.
        step(400);
        EXPECT_FALSE(body->isTouchEnabled());
        EXPECT_FALSE(body->reshuffle_pending);
        tap(2, 2);
        EXPECT_EQ(body->first_ball, nullptr) << "a tap after the end picks nothing";
        EXPECT_EQ(played("sound/select.mp3"), 0);
        EXPECT_EQ(played("sound/hint.mp3"), 0);
        EXPECT_EQ(played("reshuffle.mp3"), 0) << "the booked deal is dropped";
        engine::test_seam::resetEngine();
    }
}

TEST_F(LevelEndTest, AWonLevelRefusesTouchesEvenBeforeTheSceneEndsIt) {
    make_board();
    load(kStripes);
    // Sets the flag without calling end_level, so touch_back has to check level_won itself.
    body->level_won = true;
    body->touch_back();
    EXPECT_FALSE(body->isTouchEnabled());
}
