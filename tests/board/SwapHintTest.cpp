// Swap input, the swap test, hints, dead boards and the reshuffle.
#include "BoardFixture.h"

#include <climits>
#include <functional>
#include "engine/testing/EngineReset.h"

using namespace engine;

namespace {

// No line; swapping (1,0) with (1,1) puts a 1 between the 1s of row 0.
const std::vector<std::string> kOneMove = {
    "1 2 3 4 5 1 2 3", "2 3 4 5 1 2 3 4", "3 4 5 1 2 3 4 5", "4 5 1 2 3 4 5 1",
    "5 1 2 3 4 5 1 2", "6 2 3 4 5 1 2 3", "6 1 4 5 1 2 3 4", "1 3 1 3 2 3 4 5",
};

}  // namespace

// Plays the board the way a finger would: each helper injects touches with id 1 at a cell's window
// point, then steps the engine, because the assertions read what the board did with them during
// that frame. The helpers leave one frame between touches, so a slower animation still needs its
// own step() or step_until().
class SwapTest : public BoardTest {
protected:
    void tap(int x, int y) {
        TouchDispatcher* touches = Director::getInstance()->getTouchDispatcher();
        touches->injectTouchBegan(1, window_point(x, y));
        touches->injectTouchEnded(1, window_point(x, y));
        step();
    }
    // Leaves the finger down, so a test can read drag_done in the middle of the gesture. Pair it
    // with release_drag() before starting another touch, since the same id 1 is used again.
    void drag(int x, int y, Vec2 by) {
        TouchDispatcher* touches = Director::getInstance()->getTouchDispatcher();
        const Vec2 from = window_point(x, y);
        touches->injectTouchBegan(1, from);
        touches->injectTouchMoved(1, from + by);
        step();
    }
    // The finger lifts at the centre of the given cell, not where the drag had moved to, so pass
    // the cell where the drag began.
    void release_drag(int x, int y) {
        Director::getInstance()->getTouchDispatcher()->injectTouchEnded(1, window_point(x, y));
        step();
    }
    // Touches must be switched on by hand after loading. The stored numbers are what the stake
    // tests count from: 100 coins with a stake of 30, and 5 lives.
    void board_with_one_move() {
        make_board();
        load(kOneMove);
        body->setTouchEnabled(true);
        TempStore::set("goldcoins", 100);
        TempStore::set("goldcoinstest", 30);
        TempStore::set("life", 5);
    }
};

TEST_F(SwapTest, TwoTapsMakeAValidSwapThatCostsTheEntryStakeOnce) {
    board_with_one_move();
    // Both pointers are taken before the swap, because at() looks up whatever piece is in the cell
    // at the moment of the call.
    Ball* low = at(1, 0);
    Ball* high = at(1, 1);
    tap(1, 0);
    EXPECT_EQ(body->first_ball, low);
    EXPECT_EQ(played("sound/select.mp3"), 1);
    tap(1, 1);
    EXPECT_EQ(body->swap_count, 1);
    EXPECT_EQ(at(1, 0), high);
    EXPECT_EQ(at(1, 1), low);
    EXPECT_EQ(body->moves_left, 50000 - 1);
    EXPECT_EQ(played("sound/move.mp3"), 1);
    // The stake is already paid one frame after the second tap, before the line clears: 100 - 30 =
    // 70 coins and 5 - 1 = 4 lives.
    EXPECT_EQ(TempStore::get("goldcoins"), 70);
    EXPECT_EQ(TempStore::get("life"), 4);
    EXPECT_EQ(body->first_ball, nullptr);

    ASSERT_TRUE(step_until([&] { return body->combo == 1; }, 60)) << "the line goes once the pieces land";
    EXPECT_EQ(body->score, 150);
}

TEST_F(SwapTest, SwapMakingNoLineBouncesBackAndCostsNothing) {
    board_with_one_move();
    // Row 0 reads 1 3 1 3 2 3 4 5. Exchanging the 2 and the 3 gives 1 3 1 3 3 2 4 5, a pair of 3s;
    // the 2 also meets only one other 2 above it, at (5, 1). Neither makes three.
    Ball* a = at(4, 0);
    Ball* b = at(5, 0);
    tap(4, 0);
    tap(5, 0);
    EXPECT_EQ(body->swap_count, 0);
    EXPECT_EQ(played("sound/wrongmove.mp3"), 1);
    EXPECT_EQ(at(4, 0), a);
    EXPECT_EQ(at(5, 0), b);
    EXPECT_FALSE(a->movable) << "the bounce takes 0.4 s";
    // At 60 frames a second, 25 frames are about 0.42 s, just past the bounce.
    step(25);
    EXPECT_TRUE(a->movable);
    EXPECT_EQ(a->sprite->getPosition(), body->cell_position(4, 0));
    EXPECT_EQ(TempStore::get("life"), 5);
}

TEST_F(SwapTest, TappingAFarPieceMakesItTheNewFirstChoice) {
    board_with_one_move();
    tap(1, 0);
    tap(1, 0);
    EXPECT_EQ(body->first_ball, at(1, 0)) << "tapping the chosen piece again keeps it";
    // (5, 5) does not touch (1, 0), so the pair cannot be swapped and the tap starts a new choice
    // instead of filling second_ball.
    tap(5, 5);
    EXPECT_EQ(body->first_ball, at(5, 5));
    EXPECT_EQ(body->second_ball, nullptr);
}

TEST_F(SwapTest, DragOfTenUnitsChoosesTheNeighbourAndTheEdgeUsesTheDragUp) {
    board_with_one_move();
    // Just short of the threshold of 10 units, so the drag must not be used up yet.
    drag(1, 0, Vec2{0.0f, 9.9f});
    EXPECT_FALSE(body->drag_done);
    release_drag(1, 0);
    // Clears any choice the short drag left behind, so the next drag starts from nothing.
    body->first_ball = nullptr;
    drag(1, 0, Vec2{0.0f, 10.0f});
    EXPECT_EQ(body->swap_count, 1) << "chosen during the frame's input, swapped by its tick";

    // The swap above has changed the board, so the edge case starts on a fresh one.
    engine::test_seam::resetEngine();
    board_with_one_move();
    // Column 7 is the last one, so a drag to the right has no neighbour to choose, yet it still
    // counts as this gesture's one direction.
    drag(7, 3, Vec2{15.0f, 0.0f});
    EXPECT_TRUE(body->drag_done);
    EXPECT_EQ(body->second_ball, nullptr);
    // Upwards there is a neighbour, (7, 4), and 30 units is well past the threshold; only
    // drag_done keeps it from being chosen. Releasing the finger is what clears that flag.
    Director::getInstance()->getTouchDispatcher()->injectTouchMoved(1, window_point(7, 3) + Vec2{0.0f, 30.0f});
    step();
    EXPECT_EQ(body->second_ball, nullptr) << "one direction per drag";
    release_drag(7, 3);
    EXPECT_FALSE(body->drag_done);
}

// A piece sliding over its neighbour (here a bounce-back) must not hide the resting piece under the finger.
TEST_F(SwapTest, TapPicksTheRestingPieceUnderAMovingOne) {
    board_with_one_move();
    Ball* sliding = at(1, 0);
    Ball* resting = at(2, 0);
    // Builds the overlap by hand: the piece still belongs to cell (1, 0), but its sprite lies
    // exactly on (2, 0) and it is marked as not movable. A pick by sprite position alone would
    // find two candidates here.
    sliding->movable = false;
    sliding->sprite->setPosition(body->cell_position(2, 0));
    tap(2, 0);
    EXPECT_EQ(body->first_ball, resting);
}

// A landed piece is pickable while it still bounces; the swap must win over the bounce's move.
TEST_F(BoardTest, PieceSwappedDuringItsLandingBounceEndsInItsNewCell) {
    make_board();
    load(kOneMove);
    Ball* a = at(3, 3);
    Ball* b = at(4, 3);
    const Vec2 home = body->cell_position(3, 3);
    a->sprite->setPosition(home.x, home.y + 200.0f);
    a->Action_fallto(home, 0.6f, 0.15f, 0.0f);
    // The piece becomes movable before its fall action is over. Two more frames keep the swap
    // inside the bounce, when the old action is still aiming at the home cell.
    ASSERT_TRUE(step_until([&] { return a->movable; }, 60));
    step(2);
    body->ChangePosition(a, b);
    // One second lets both the bounce and the swap finish. If the bounce outlived the swap, it
    // would pull the sprite back to (3, 3) while the grid already has the piece at (4, 3).
    step(60);
    EXPECT_EQ(at(4, 3), a);
    EXPECT_EQ(a->sprite->getPosition(), body->cell_position(4, 3));
    EXPECT_EQ(b->sprite->getPosition(), home);
}

// The 1 at (1, 1) drops between the 1s at (0, 0) and (2, 0); flags on the three decide the swap test.
TEST_F(BoardTest, SwapTestNeedsAPlainMoverAndNotThreeSturdyPieces) {
    struct Case {
        const char* name;
        std::function<void(Ball* mover, Ball* left, Ball* right)> setup;
        bool valid;
    };
    // The same flag can matter on one piece and not on another: ice on the mover forbids the swap,
    // while a lock on a partner does not. Sturdy pieces spoil the line only when all three are
    // sturdy.
    const Case cases[] = {
        {"plain", [](Ball*, Ball*, Ball*) {}, true},
        {"three sturdy",
         [](Ball* m, Ball* l, Ball* r) {
             for (Ball* b : {m, l, r}) b->init_BalltoNullball();
         },
         false},
        {"two sturdy and a plain partner",
         [](Ball* m, Ball* l, Ball*) {
             for (Ball* b : {m, l}) b->init_BalltoNullball();
         },
         true},
        {"iced mover", [](Ball* m, Ball*, Ball*) { m->init_BalltoIce(1); }, false},
        {"locked partner", [](Ball*, Ball* l, Ball*) { l->init_BalltoLock(2); }, true},
        {"dragon head mover", [](Ball* m, Ball*, Ball*) { m->init_BalltoDragon(0, true, false, false, false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case changes pieces in place, so the board is built anew to keep one case's flags
        // out of the next.
        engine::test_seam::resetEngine();
        make_board();
        load(kOneMove);
        c.setup(at(1, 1), at(0, 0), at(2, 0));
        EXPECT_EQ(body->check_changecouldclean(at(1, 1), at(1, 0)), c.valid);
    }
}

TEST_F(SwapTest, IcedPieceCannotBePickedButPartnersALine) {
    make_board();
    load(kOneMove);
    body->setTouchEnabled(true);
    Ball* iced = at(2, 0);
    iced->init_BalltoIce(1);
    tap(2, 0);
    EXPECT_EQ(body->first_ball, nullptr);
    // Without a frozen 1 at (2, 0) counting as a partner, the 1 from (1, 1) would have only the
    // one at (0, 0) beside it and there would be no line.
    EXPECT_TRUE(body->check_couldclean(at(1, 1), at(1, 0)));
}

TEST_F(BoardTest, HintPointsAtTheOnlyMoveAfterFiveIdleSeconds) {
    for (const int setshow : {0, 1}) {
        SCOPED_TRACE(setshow);
        engine::test_seam::resetEngine();
        // Installed again after the engine reset, so that played() counts only this pass of the
        // loop.
        audio = RecordingAudioBackend::install();
        TempStore::set("setshow", setshow);
        make_board();
        load(kOneMove);
        body->setTouchEnabled(true);
        // Five seconds are 300 frames: 299 stop just short of the hint and two more step past it.
        step(299);
        EXPECT_FALSE(body->hint_found);
        step(2);
        EXPECT_EQ(body->hint_found, setshow == 0);
        EXPECT_EQ(body->hint_sprite->isVisible(), setshow == 0);
        EXPECT_EQ(played("sound/hint.mp3"), setshow == 0 ? 1 : 0);
        if (setshow == 0) {
            EXPECT_EQ(body->hint_colour, 1);
            // The hint marks the piece that completes the line, the 1 at (1, 1), not the 3 it
            // changes places with.
            EXPECT_EQ(body->hint_point, body->cell_position(1, 1));
        }
    }
}

TEST_F(BoardTest, DeadBoardIsAnnouncedAfterTwoCalmSecondsAndReshuffledASecondLater) {
    make_board();
    load(kDeadBoard);
    // Both must hold for the board to be dead: no line waiting to clear and no swap that would
    // make one.
    ASSERT_FALSE(body->check());
    ASSERT_FALSE(body->find_couldremove());
    Ball* wall = at(7, 7);
    Ball* before = at(0, 0);
    body->setTouchEnabled(true);
    // Two seconds are 120 frames, so nothing may show at 118; the notice must then come within the
    // next ten.
    step(118);
    EXPECT_EQ(sprites_showing("play/word/nomore.png"), 0);
    int frames = 0;
    // The comma expression counts a frame on every poll and hands only the comparison to
    // step_until().
    ASSERT_TRUE(step_until([&] { return ++frames, sprites_showing("play/word/nomore.png") == 1; }, 10));
    EXPECT_TRUE(body->reshuffle_pending);
    EXPECT_EQ(at(0, 0), before);

    frames = 0;
    ASSERT_TRUE(step_until([&] { return ++frames, played("reshuffle.mp3") == 1; }, 70));
    EXPECT_NEAR(frames, 60, 2);
    // A reshuffle puts new Ball objects into the cells it deals, so a changed pointer proves the
    // deal even if the colour happens to be the same.
    EXPECT_NE(at(0, 0), before);
    EXPECT_EQ(at(7, 7), wall) << "walls keep their cells";
    EXPECT_FALSE(body->isTouchEnabled());

    frames = 0;
    ASSERT_TRUE(step_until([&] { return ++frames, body->isTouchEnabled(); }, 200));
    // Touches stay off for about 150 frames, 2.5 s, after the deal.
    EXPECT_NEAR(frames, 150, 2);
}

// Fixed cells that allow no swap however the board is dealt come only from damaged content; dealing stops after a
// few tries and the touches come back so the clock can end the level.
TEST_F(BoardTest, BoardThatNoDealCanOpenStopsDealingAndGivesTouchesBack) {
    make_board();
    load(std::vector<std::string>(8, "# # # # # # # #"));
    body->setTouchEnabled(true);
    step(60 * 30);
    // The count after the first half minute is kept and compared after a second one, which shows
    // that dealing has stopped and is not merely slow.
    const int deals = played("reshuffle.mp3");
    EXPECT_GE(deals, 1);
    EXPECT_LE(deals, 5);
    EXPECT_TRUE(body->isTouchEnabled());
    EXPECT_FALSE(body->reshuffle_pending);
    step(60 * 30);
    EXPECT_EQ(played("reshuffle.mp3"), deals) << "no more deals once the board is left";
    EXPECT_TRUE(body->isTouchEnabled());
}

TEST_F(BoardTest, ReshuffleKeepsToolsAndRefillsEmptyCells) {
    make_board();
    load(kDeadBoard);
    at(0, 0)->init_BalltoTool(2);
    // An empty cell holds null_ball, not a null pointer, so emptiness is tested by comparing with
    // it.
    body->cell(1, 0)->set_ball(body->null_ball);
    Ball* iced = at(2, 0);
    iced->init_BalltoIce(1);
    Ball* bomb = at(3, 0);
    bomb->init_BalltoTimebomb(5);
    Ball* radish = at(4, 0);
    radish->init_BalltoDiamond();
    body->reset_gamebody();
    EXPECT_EQ(at(0, 0)->tool, 2);
    EXPECT_EQ(at(2, 0), iced) << "ice with a layer left keeps its cell";
    EXPECT_EQ(at(3, 0), bomb);
    // The pointer differs while the colour stays, which tells a radish dealt again from one left
    // in place, as the ice and the bomb are.
    EXPECT_NE(at(4, 0), radish);
    EXPECT_EQ(at(4, 0)->colour, BALL_DIAMOND) << "a radish is dealt again as a radish";
    EXPECT_NE(at(1, 0), body->null_ball);
    EXPECT_TRUE(at(1, 0)->colour >= 1 && at(1, 0)->colour <= body->colour_count);
    EXPECT_EQ(at(7, 7)->colour, BALL_WALL);
}

// A lock with a layer left keeps its piece and its cell; stones are dealt again at most as many as there were (a
// failed 1/3 draw loses one), so a board without stones never gets one. Dealt many times: the draws vary.
TEST_F(BoardTest, ReshuffleKeepsLockedPiecesAndDealsNoStoneThatWasNotThere) {
    const auto stonesOnBoard = [this] {
        int n = 0;
        for (int x = 0; x < Gamebody::kSize; ++x)
            for (int y = 0; y < Gamebody::kSize; ++y) n += at(x, y)->colour == BALL_STONE ? 1 : 0;
        return n;
    };
    for (int stones : {0, 3}) {
        make_board();
        load(kDeadBoard);
        Ball* locked = at(2, 0);
        locked->init_BalltoLock(1);
        for (int x = 0; x < stones; ++x) at(x, 4)->init_BalltoStone();
        int dealtAgain = 0;
        for (int deal = 0; deal < 40; ++deal) {
            SCOPED_TRACE(std::to_string(stones) + " stones, deal " + std::to_string(deal));
            // Taken before each deal, so the limit tightens as stones are lost: once a deal leaves
            // 2 of 3, no later deal may show 3.
            const int before = stonesOnBoard();
            body->reset_gamebody();
            ASSERT_EQ(at(2, 0), locked) << "a lock with a layer left is not dealt again";
            EXPECT_EQ(locked->cover_level, 1);
            EXPECT_LE(stonesOnBoard(), before);
            dealtAgain += stonesOnBoard() > 0 ? 1 : 0;
        }
        if (stones > 0) {
            // Guards the upper bound above, which a reshuffle that simply dropped every stone
            // would also meet.
            EXPECT_GT(dealtAgain, 0) << "the stones come back somewhere";
        }
    }
}

TEST_F(SwapTest, ReshuffleDropsAChoiceWhosePieceItReplaces) {
    make_board();
    load(kDeadBoard);
    body->setTouchEnabled(true);
    tap(0, 0);
    ASSERT_NE(body->first_ball, nullptr);
    body->reset_gamebody();
    // A choice left in place would point at a piece that is no longer on the board, and the next
    // tap would try to pair with it.
    EXPECT_EQ(body->first_ball, nullptr) << "the chosen piece fades out and is released";
}

TEST_F(SwapTest, EntryStakeOnAHostileRecordStopsAtTheEndsOfInt) {
    board_with_one_move();
    // INT_MIN + 10 less a stake of 30 would land 20 below the range of int. A stake of -5 taken
    // from INT_MAX would pass the top, and one life less than INT_MIN the bottom. Signed overflow
    // is undefined in C++, so each result has to stop at the end it reaches.
    TempStore::set("goldcoins", INT_MIN + 10);
    TempStore::set("goldcoinstest", 30);
    TempStore::set("silvercoins", INT_MAX);
    TempStore::set("silvercoinstest", -5);
    TempStore::set("life", INT_MIN);
    tap(1, 0);
    tap(1, 1);
    ASSERT_EQ(body->swap_count, 1);
    EXPECT_EQ(TempStore::get("goldcoins"), INT_MIN);
    EXPECT_EQ(TempStore::get("silvercoins"), INT_MAX);
    EXPECT_EQ(TempStore::get("life"), INT_MIN);
}

TEST_F(SwapTest, MissionLevelsTakeNoEntryStake) {
    board_with_one_move();
    // The stakes stay in the store, so only this flag can be what keeps them from being charged.
    body->mission_mode = true;
    tap(1, 0);
    tap(1, 1);
    EXPECT_EQ(body->swap_count, 1);
    EXPECT_EQ(TempStore::get("life"), 5);
    EXPECT_EQ(TempStore::get("goldcoins"), 100);
}

TEST_F(BoardTest, ShortLevelWarnsOfItsLastMinuteOnceTouchIsOn) {
    // Written before make_board(1) so that the level is built from it. At 45 s the level starts
    // inside its last minute, and the warning is due as soon as touches are on.
    resources.write("data/level/config.txt", "level1,45,5,0\n");
    make_board(1);
    load(kOneMove);
    body->time_mode = false;  // the low-on-moves sound must not follow the minute word
    body->moves_left = 3;
    step(5);
    EXPECT_EQ(sprites_showing("play/word/1min.png"), 0) << "no warning while the board takes no touches";
    body->setTouchEnabled(true);
    step();
    EXPECT_EQ(sprites_showing("play/word/1min.png"), 1);
    step(30);
    EXPECT_EQ(played("sound/low_on_moves.mp3"), 0);
    EXPECT_TRUE(body->warned);
}

TEST_F(SwapTest, ChoiceMarkSitsOnTheFirstChoiceUntilTheSwapTheBounceOrANewChoice) {
    board_with_one_move();
    Sprite* mark = body->choice_mark;
    ASSERT_NE(mark, nullptr);
    EXPECT_FALSE(mark->isVisible());
    // Compares with the piece now in the cell, so it follows the grid and not a remembered sprite.
    const auto marks = [&](int x, int y) {
        return mark->isVisible() && mark->getPosition() == at(x, y)->sprite->getPosition();
    };

    tap(4, 0);
    step();
    EXPECT_TRUE(marks(4, 0));
    tap(6, 6);
    step();
    EXPECT_TRUE(marks(6, 6)) << "a new choice takes the mark along";
    tap(6, 5);  // no line: the pair bounces back
    step();
    EXPECT_FALSE(mark->isVisible());

    // The pair at (6, 6) and (6, 5) may still be bouncing, but neither of them takes part in this
    // swap, so the test need not wait.
    tap(1, 0);
    step();
    EXPECT_TRUE(marks(1, 0));
    tap(1, 1);  // the valid swap
    step();
    EXPECT_FALSE(mark->isVisible());
}

TEST_F(BoardTest, PiecesAreDrawnInsideABoxClippedToTheBoard) {
    make_board();
    // The cast gives null when the parent is some other node, so the assertion checks the parent's
    // type as well as its presence.
    const auto* box = dynamic_cast<const ClipBox*>(at(0, 7)->sprite->getParent());
    ASSERT_NE(box, nullptr) << "piece sprites hang under the board's clip box";
    EXPECT_TRUE(box->isClipping());
    EXPECT_EQ(box->getParent(), body);
    EXPECT_EQ(box->getPosition(), Vec2{});
    EXPECT_EQ(box->getContentSize().width, body->board_size.width);
    EXPECT_EQ(box->getContentSize().height, body->board_size.height);
    // No frame has run yet, so the top row is still at the start of its drop and the box is what
    // hides it.
    EXPECT_GT(at(0, 7)->sprite->getPosition().y, body->board_size.height) << "the drop-in starts above the box";

    Ball* flier = at(2, 2);
    // The target lies 400 units below the board's origin, where the box would cut the sprite off.
    // The parent must change at once, as no step follows.
    flier->Action_cooldestoryed(Vec2{0.0f, -400.0f}, 0.5f, 0.0f);
    EXPECT_EQ(flier->sprite->getParent(), body) << "a piece flying to the energy bar leaves the box";
}

// A mover of colour 6 next to the target cell, its two partners around that cell: every pair shape,
// along rows and columns, against the edges and the top of the board.
TEST_F(BoardTest, SwapTestLooksAlongRowsAndColumnsToTheEdges) {
    for (const SwapShape& c : swap_shapes()) {
        SCOPED_TRACE(c.name);
        engine::test_seam::resetEngine();
        make_board();
        // The three 6s are the ones the shape places, so whether a line of 6s appears depends only
        // on where they stand.
        load(stripes_with_sixes({c.mover, c.p1, c.p2}));
        Ball* mover = at(c.mover.first, c.mover.second);
        Ball* target = at(c.target.first, c.target.second);
        // The mover is passed second here and first in the flag test above, so the check has to
        // accept the piece that makes the line in either place.
        EXPECT_EQ(body->check_changecouldclean(target, mover), c.valid);
        if (c.valid) {
            // A successful check also sets hint_point, to the cell the mover starts from.
            EXPECT_EQ(body->hint_point, body->cell_position(c.mover.first, c.mover.second));
        }
    }
}

// The 3 at (2, 6) would close 3 3 _ in the top row if it could trade places with the wall.
TEST_F(BoardTest, AWallIsNoSwapPartner) {
    make_board();
    load({"3 3 # 2 3 1 2 3", "1 2 3 1 2 3 1 2", "3 1 2 3 1 2 3 1", "2 3 1 2 3 1 2 3", "1 2 3 1 2 3 1 2",
          "3 1 2 3 1 2 3 1", "2 3 1 2 3 1 2 3", "1 2 3 1 2 3 1 2"});
    // check_couldclean() does not look at whether the partner can move, so both searches must rule
    // out walls themselves; each is checked on its own.
    EXPECT_TRUE(body->check_couldclean(at(2, 6), at(2, 7))) << "the line test alone sees the line";
    EXPECT_FALSE(body->find_couldremove());
    EXPECT_FALSE(body->find_nextremove());
}

// Two movable pieces among walls can never make a line: every deal is dead and books the next.
TEST_F(BoardTest, AReshuffleThatDealsADeadBoardDealsAgainASecondLater) {
    make_board();
    std::vector<std::string> rows(7, "# # # # # # # #");
    // The last string is row 0, so the two loose pieces are at (0, 0) and (1, 0), one short of the
    // three a line needs.
    rows.emplace_back("1 2 # # # # # #");
    load(rows);
    body->setTouchEnabled(true);
    body->reset_gamebody();
    // The new board is found dead within the same call, with no frame stepped in between.
    EXPECT_TRUE(body->reshuffle_pending);
    EXPECT_EQ(played("reshuffle.mp3"), 1);
    // One second is 60 frames, with two to spare, so exactly one more deal fits in.
    step(62);
    EXPECT_EQ(played("reshuffle.mp3"), 2);
    EXPECT_TRUE(body->reshuffle_pending);
    EXPECT_FALSE(body->isTouchEnabled());
}
