// Armed tools on a board touch, energised strikes and tool pieces.
#include "BoardFixture.h"
#include "PropsPackage.h"

#include <sstream>
#include "engine/testing/EngineReset.h"

using namespace engine;

namespace {

// Diagonal stripes of five colours: no line anywhere, every piece hittable.
const std::vector<std::string> kStripes = {
    "3 4 5 1 2 3 4 5", "2 3 4 5 1 2 3 4", "1 2 3 4 5 1 2 3", "5 1 2 3 4 5 1 2",
    "4 5 1 2 3 4 5 1", "3 4 5 1 2 3 4 5", "2 3 4 5 1 2 3 4", "1 2 3 4 5 1 2 3",
};

// Returns the stripes with one token replaced. Board row y is string 7 - y, so (3, 0) changes the
// fourth token of the last string. Neither coordinate is checked: both must lie in 0..7.
std::vector<std::string> stripes_with(int x, int y, const std::string& token) {
    std::vector<std::string> rows = kStripes;
    std::istringstream in(rows[7 - y]);
    std::vector<std::string> tokens(8);
    for (std::string& t : tokens) in >> t;
    tokens[x] = token;
    std::string row;
    for (const std::string& t : tokens) row += t + " ";
    rows[7 - y] = row;
    return rows;
}

class ToolTest : public BoardTest {
protected:
    // Sets the tool and the charge straight on the board, so no stock is spent on arming. The
    // board has to be made and loaded first, since the fields belong to body.
    void arm(const std::vector<std::string>& rows, int tool, bool energised) {
        make_board();
        load(rows);
        body->setTouchEnabled(true);
        body->tool_armed = tool;
        body->energy_full = energised;
    }
    // Begins and ends one touch at the same point, then runs a single step. Effects that need more
    // frames are not there yet when this returns; the caller steps on for them.
    void touch(int x, int y) {
        TouchDispatcher* touches = Director::getInstance()->getTouchDispatcher();
        touches->injectTouchBegan(1, window_point(x, y));
        touches->injectTouchEnded(1, window_point(x, y));
        step();
    }
    // A cleared cell holds the shared null_ball, so comparing pointers is enough. Walls and wood
    // count as occupied.
    [[nodiscard]] int empty_cells() const {
        int n = 0;
        for (int x = 0; x < 8; ++x) {
            for (int y = 0; y < 8; ++y) n += at(x, y) == body->null_ball ? 1 : 0;
        }
        return n;
    }
};

}  // namespace

TEST_F(ToolTest, HammerTakesOneWoodLayerOnACalmBoardAndIgnoresWalls) {
    arm(stripes_with(3, 0, "W2"), 1, false);
    // Kept from before the touch, so the later check proves that the very same piece stayed, not a
    // new one in its cell.
    Ball* wood = at(3, 0);
    touch(3, 0);
    EXPECT_EQ(body->tool_armed, 0);
    EXPECT_EQ(owner->backs, 1);
    EXPECT_EQ(played("sound/usehummer.mp3"), 1);
    EXPECT_EQ(wood->wood_level, 1);
    EXPECT_EQ(body->score, -500);
    // Extra frames give a delayed removal the chance to show; the layer must still be there after
    // them.
    step(3);
    EXPECT_EQ(at(3, 0), wood) << "the layer left waits for the next hit";
    EXPECT_FALSE(wood->marked);
    EXPECT_EQ(wood->wood_level, 1);

    engine::test_seam::resetEngine();
    arm(stripes_with(3, 0, "#"), 1, false);
    touch(3, 0);
    EXPECT_EQ(body->tool_armed, 1) << "a wall takes no hammer";
    EXPECT_EQ(owner->backs, 0);
}

TEST_F(ToolTest, BombInACornerClearsTheClippedSquare) {
    arm(kStripes, 2, false);
    touch(0, 0);
    // The 3 x 3 square around (0, 0) keeps only x 0..1 and y 0..1 on the board, hence four cells.
    EXPECT_EQ(empty_cells(), 4);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}})
        EXPECT_EQ(at(x, y), body->null_ball) << x << "," << y;
    EXPECT_EQ(body->score, 4 * 25) << "50 - 25 per piece on a calm board";
    EXPECT_EQ(played("sound/bomb1.mp3"), 1);
    EXPECT_EQ(body->tool_armed, 0);
}

TEST_F(ToolTest, EnergisedBombFromTheCornerStrikesRowColumnAndDiagonal) {
    arm(kStripes, 2, true);
    touch(0, 0);
    // The row gives 8 cells, the column and the diagonal 7 more each, because the corner they
    // share counts once: 22.
    EXPECT_EQ(empty_cells(), 8 + 7 + 7);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(at(i, 0), body->null_ball) << i;
        EXPECT_EQ(at(0, i), body->null_ball) << i;
        EXPECT_EQ(at(i, i), body->null_ball) << i;
    }
    EXPECT_EQ(owner->cleans, 1);
}

TEST_F(ToolTest, EnergisedHammerOnALoneColourStrikesOnlyThatPiece) {
    // The stripes use colours 1 to 5, so a 6 has no partner anywhere.
    arm(stripes_with(3, 3, "6"), 1, true);
    touch(3, 3);
    EXPECT_EQ(empty_cells(), 1);
    EXPECT_EQ(at(3, 3), body->null_ball);
    EXPECT_TRUE(body->isTouchEnabled()) << "no hop: input comes back at once";
    EXPECT_EQ(owner->backs, 1);
    EXPECT_EQ(owner->cleans, 1);
}

TEST_F(ToolTest, EnergisedHammerHopsOverEveryPieceOfItsColour) {
    arm(kStripes, 1, true);
    touch(0, 0);  // colour 1: twelve pieces in the stripes
    EXPECT_FALSE(body->isTouchEnabled());
    // Input coming back marks the end of the hops. Without it within 200 steps the counts below
    // would be taken mid-strike, so the test stops here.
    ASSERT_TRUE(step_until([&] { return body->isTouchEnabled(); }, 200));
    step();
    EXPECT_EQ(empty_cells(), 12);
    EXPECT_EQ(played("sound/flash.mp3"), 12) << "eleven hops and the last look that finds none";
}

TEST_F(ToolTest, BreakingAToolPieceGrantsItsTool) {
    make_board();
    load({"3 4 5 1 2 3 4 5", "2 3 4 5 1 2 3 4", "1 2 3 4 5 1 2 3", "5 1 2 3 4 5 1 2", "4 5 1 2 3 4 5 1",
          "3 4 5 1 2 3 4 5", "2 3 4 5 1 2 3 4", "2t 2 2 4 5 1 2 3"});
    // Read before the step that breaks the line of three 2s, so the check measures the gain
    // whatever the stock was.
    const int clocks = PropsPackage::shareInstance()->getPropsTotalNum(PROP_TIME);
    step();
    EXPECT_EQ(owner->helps, std::vector<int>{3});
    EXPECT_EQ(PropsPackage::shareInstance()->getPropsTotalNum(PROP_TIME), clocks + 1);
}

TEST_F(ToolTest, FireStrikeStopsWithFewerHeartsWhenFewPiecesAreHittable) {
    make_board();
    std::vector<std::string> walls(7, "# # # # # # # #");
    // Three pieces with walls between them: they can be hit but cannot form a line by themselves.
    walls.emplace_back("1 # 2 # 3 # # #");
    load(walls);
    body->setTouchEnabled(true);
    body->energy_buttet(Vec2{100.0f, 100.0f});
    int targets = 0;
    // Counted before any step, so the targets must be chosen within the call itself; the hits and
    // removals get the 140 steps below.
    for (int x = 0; x < 8; ++x) targets += body->cell(x, 0)->energy_target ? 1 : 0;
    EXPECT_EQ(targets, 3);
    EXPECT_EQ(played("sound/energyhit.mp3"), 1);
    step(140);
    EXPECT_EQ(played("sound/energyhitsound.mp3"), 3);
    EXPECT_EQ(at(0, 0), body->null_ball);
    EXPECT_EQ(at(2, 0), body->null_ball);
    EXPECT_EQ(at(4, 0), body->null_ball);
}

TEST_F(BoardTest, DemonstrationPlaysByItselfAndLeavesTheLevel) {
    make_board(0);
    step(12);
    body->setTouchEnabled(true);  // the scene hands over the board
    bool input_seen = false;
    // At most 5400 steps, so a script that never leaves the level fails instead of hanging. Input
    // is sampled after each step, so the enabling above does not count: the first step must
    // already have taken it away.
    for (int i = 0; i < 60 * 90 && owner->replaces == 0; ++i) {
        step();
        input_seen = input_seen || body->isTouchEnabled();
    }
    EXPECT_EQ(owner->replaces, 1);
    EXPECT_FALSE(input_seen) << "the player never gets the board";
    EXPECT_GT(body->swap_count + played("sound/wrongmove.mp3"), 0) << "the script swapped pieces";
    EXPECT_EQ(played("sound/hint_beep.mp3"), 4);
}

// The lightning follows a colour: on a piece without one nothing is struck, so no hammer is spent.
TEST_F(ToolTest, EnergisedHammerOnAColourlessPieceKeepsTheHammer) {
    for (const char* token : {"W1", "N"}) {
        SCOPED_TRACE(token);
        arm(stripes_with(4, 4, token), 1, true);
        PropsPackage::shareInstance()->addProp(PROP_HAMMER, PROP_KIND_BOUGHT, 2);
        const int hammers = PropsPackage::shareInstance()->getPropsTotalNum(PROP_HAMMER);
        Ball* piece = at(4, 4);
        touch(4, 4);
        // Thirty steps let a late strike or a late charge for the hammer show up before the stock
        // is compared.
        step(30);
        EXPECT_EQ(PropsPackage::shareInstance()->getPropsTotalNum(PROP_HAMMER), hammers);
        EXPECT_EQ(body->tool_armed, 1) << "still armed for a coloured piece";
        EXPECT_EQ(at(4, 4), piece);
        EXPECT_EQ(empty_cells(), 0);
        EXPECT_TRUE(body->isTouchEnabled());
        EXPECT_EQ(owner->cleans, 0) << "the energy bar stays full";
        // Each token starts from a reset engine, so the second round inherits neither the armed
        // tool nor the first board.
        engine::test_seam::resetEngine();
    }
}
