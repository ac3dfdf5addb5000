// The removal pass: runs, scoring, energy, sturdy pieces and covers.
#include "BoardFixture.h"
#include "engine/testing/EngineReset.h"

using namespace engine;

namespace {

// Seven rows with no line that stay put above a bottom-row case.
const std::vector<std::string> kAbove = {
    "1 2 3 4 5 1 2 3", "2 3 4 5 1 2 3 4", "3 4 5 1 2 3 4 5", "4 5 1 2 3 4 5 1",
    "5 1 2 3 4 5 1 2", "6 2 3 4 5 1 2 3", "6 3 4 5 1 2 3 4",
};

// Adds the given row under the seven of kAbove. Rows are listed top first, so it becomes row 0.
// The list is copied, which leaves the shared constant at seven rows for the next case of a loop.
std::vector<std::string> with_bottom(const std::string& bottom) {
    std::vector<std::string> rows = kAbove;
    rows.push_back(bottom);
    return rows;
}

}  // namespace

// A three of 1 at row 2; when column 0 settles, 2 2 2 2 lines up in it (walls keep columns 1-2 still).
TEST_F(BoardTest, WorkedExampleScoresThreeThenCascadedVerticalFour) {
    make_board();
    // Column 0 reads 2 2 1 2 2 from the bottom. Once the 1 at row 2 goes, the pieces above it drop
    // by one and rows 0 to 3 hold the four.
    load({"3 5 6 1 2 3 4 5", "4 3 4 2 3 4 5 6", "3 4 3 5 4 5 6 1", "2 1 4 3 5 6 1 2", "2 # # 4 6 1 2 3",
          "1 1 1 6 1 2 3 4", "2 3 5 1 2 3 4 5", "2 4 6 2 3 4 5 6"});
    step();
    EXPECT_EQ(body->combo, 1);
    EXPECT_EQ(body->score, 150);
    EXPECT_EQ(played("sound/break1.mp3"), 1);
    for (int x = 0; x < 3; ++x) EXPECT_EQ(at(x, 2), body->null_ball) << x;
    EXPECT_TRUE(owner->energy.empty());

    ASSERT_TRUE(step_until([&] { return body->combo == 2; }, 300));
    // A four pays 75 a piece and the second cascade step adds 25 to each: 4 * (75 + 25) = 400 on
    // top of the 150 for the three.
    EXPECT_EQ(body->score, 150 + 4 * 100);
    EXPECT_EQ(played("sound/break2.mp3"), 1);
    EXPECT_EQ(owner->energy, std::vector<int>{1});
}

TEST_F(BoardTest, VerticalFiveFliesToTheEnergyBarForTwoPoints) {
    make_board();
    load({"2 2 3 4 5 1 2 3", "3 3 4 5 1 2 3 4", "2 4 5 1 2 3 4 5", "1 5 1 2 3 4 5 1", "1 1 2 3 4 5 1 2",
          "1 2 3 4 5 1 2 3", "1 3 4 5 1 2 3 4", "1 4 5 1 2 3 4 5"});
    // Pointers are taken before the pass because it sets the cells to null_ball. The checks on
    // run_length and energy_order read the removed pieces themselves, so these must still be alive
    // one frame later.
    std::vector<Ball*> run(5);
    for (int y = 0; y < 5; ++y) run[y] = at(0, y);
    step();
    EXPECT_EQ(body->combo, 1) << "one run, one cascade step";
    EXPECT_EQ(body->score, 5 * 100);
    EXPECT_EQ(owner->energy, std::vector<int>{2});
    for (int y = 0; y < 5; ++y) EXPECT_EQ(at(0, y), body->null_ball) << y;
    for (Ball* b : run) {
        EXPECT_EQ(b->run_length, 5);
        EXPECT_TRUE(b->to_energy);
    }
    EXPECT_EQ(run[0]->energy_order, 0.0f) << "the bottom piece leaves first";
    EXPECT_EQ(run[4]->energy_order, 4.0f);
}

// The 6 at (0, 0) belongs to the three in column 0 and to the three in row 0. It is paid once:
// five pieces at 50 + 25 give 375, where six would give 450. Both runs raise combo in the same
// pass, so two break sounds play, yet the energy bar gets a single report of 2.
TEST_F(BoardTest, CornerOfAnLFliesWithBothRunsAndCountsTwoSteps) {
    make_board();
    load({"1 2 3 4 5 1 2 3", "2 3 4 5 1 2 3 4", "3 4 5 1 2 3 4 5", "4 5 1 2 3 4 5 1", "5 1 2 3 4 5 1 2",
          "6 2 3 4 5 1 2 3", "6 3 4 5 1 2 3 4", "6 6 6 1 2 3 4 5"});
    step();
    EXPECT_EQ(body->combo, 2);
    EXPECT_EQ(body->score, 5 * 75) << "50 per piece of a three, +25 on the second step";
    EXPECT_EQ(owner->energy, std::vector<int>{2});
    EXPECT_EQ(played("sound/break1.mp3"), 1);
    EXPECT_EQ(played("sound/break2.mp3"), 1);
}

TEST_F(BoardTest, SturdyPiecesNeedAPlainPartnerAndSurviveAPlainThree) {
    struct Case {
        const char* bottom;
        int score;
        std::vector<int> survivors;  // columns of row 0 still holding a sturdy 1
        std::vector<int> energy;
        int runs;
    };
    // Three sturdy pieces alone make no run. A plain 1 beside them lets the whole four go at 75
    // each. With two sturdy and one plain the run counts, but just the plain piece leaves and pays
    // 50.
    const Case cases[] = {
        {"1s 1s 1s 2 2 3 4 5", 0, {0, 1, 2}, {}, 0},
        {"1s 1s 1s 1 2 3 4 5", 4 * 75, {}, {1}, 1},
        {"1s 1s 1 3 2 3 4 5", 50, {0, 1}, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bottom);
        // The fixture is set up once per test, so each case needs a reset engine and a fresh
        // recorder; otherwise the sounds of earlier cases would add to the counts of played().
        engine::test_seam::resetEngine();
        audio = RecordingAudioBackend::install();
        make_board();
        load(with_bottom(c.bottom));
        step();
        EXPECT_EQ(body->combo, c.runs);
        EXPECT_EQ(body->score, c.score);
        EXPECT_EQ(owner->energy, c.energy);
        for (int x : c.survivors) {
            EXPECT_TRUE(at(x, 0)->sturdy) << x;
            EXPECT_FALSE(at(x, 0)->marked) << x;
        }
        // Cells emptied, derived from the case: 0 without a score, 1 if the energy bar got nothing
        // (the lone plain piece), else the whole four.
        const int gone = c.score == 0 ? 0 : static_cast<int>(c.energy.empty() ? 1 : 4);
        int empty = 0;
        for (int x = 0; x < 8; ++x) empty += at(x, 0) == body->null_ball ? 1 : 0;
        EXPECT_EQ(empty, gone);
        step(2);
        EXPECT_EQ(played("sound/break1.mp3"), c.runs) << "survivors do not match again on the next frames";
        for (int x : c.survivors) EXPECT_FALSE(at(x, 0)->marked) << x;
    }
}

TEST_F(BoardTest, CoveredPieceInALineLosesALayerAndStays) {
    struct Case {
        const char* bottom;
        int layers_left;
        bool swappable;
        bool falls;
        const char* sound;
    };
    const Case cases[] = {
        {"1 1I 1 3 2 3 4 5", 1, false, false, "sound/icebreak.mp3"},
        {"1 1i 1 3 2 3 4 5", 0, true, true, "sound/icebreak.mp3"},
        {"1 1l 1 3 2 3 4 5", 0, true, true, "sound/unlock.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bottom);
        engine::test_seam::resetEngine();
        audio = RecordingAudioBackend::install();
        make_board();
        load(with_bottom(c.bottom));
        Ball* covered = at(1, 0);
        step();
        EXPECT_EQ(at(1, 0), covered);
        EXPECT_EQ(covered->cover_level, c.layers_left);
        EXPECT_EQ(covered->swappable, c.swappable);
        EXPECT_EQ(covered->can_fall, c.falls);
        EXPECT_FALSE(covered->marked);
        // The two open pieces pay 50 each, the covered one 1000 for its lost layer.
        EXPECT_EQ(body->score, 2 * 50 + 1000);
        EXPECT_EQ(played(c.sound), 1);
        EXPECT_EQ(at(0, 0), body->null_ball);
        EXPECT_EQ(at(2, 0), body->null_ball);
    }
}

TEST_F(BoardTest, CascadeStepsPickTheBreakSoundAndHorizontalRunsAddAChain) {
    struct Case {
        const char* bottom;
        int combo_before;
        const char* breaks;
        const char* chain;  // null: no chain sound at all
    };
    // The sound follows the step after the increment: 2 becomes 3 and plays break3, while steps 7
    // and 11 both play break5. A chain sound joins on steps 3, 7 and 11 but not on 4. The last row
    // repeats step 3 with a vertical run, so that direction alone accounts for the missing chain.
    const Case cases[] = {
        {"1 1 1 3 2 3 4 5", 2, "sound/break3.mp3", "sound/chain1.mp3"},
        {"1 1 1 3 2 3 4 5", 6, "sound/break5.mp3", "sound/chain3.mp3"},
        {"1 1 1 3 2 3 4 5", 10, "sound/break5.mp3", "sound/chain2.mp3"},
        {"1 1 1 3 2 3 4 5", 3, "sound/break4.mp3", nullptr},
        {"1 1 1 1 2 3 4 5", 0, "sound/break1.mp3", nullptr},  // a four is two triples but one run
        {"6 1 2 3 4 5 1 2", 2, "sound/break3.mp3", nullptr},  // a vertical three in column 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bottom) + " after step " + std::to_string(c.combo_before));
        engine::test_seam::resetEngine();
        audio = RecordingAudioBackend::install();
        make_board();
        load(with_bottom(c.bottom));
        body->combo = c.combo_before;
        step();
        EXPECT_EQ(body->combo, c.combo_before + 1);
        EXPECT_EQ(played(c.breaks), 1);
        const int chains = played("sound/chain1.mp3") + played("sound/chain2.mp3") + played("sound/chain3.mp3");
        EXPECT_EQ(chains, c.chain != nullptr ? 1 : 0);
        if (c.chain != nullptr) {
            EXPECT_EQ(played(c.chain), 1);
        }
    }
}

TEST_F(BoardTest, CalmBoardEndsTheCascadeAfterSevenTenths) {
    make_board();
    load(with_bottom("1 2 1 3 2 3 4 5"));
    body->combo = 3;
    // At 60 frames a second 0.7 s is 42 frames: after 40 the combo must still stand, after 45 it
    // must be gone. The loaded board has no line that could raise it again.
    step(40);
    EXPECT_EQ(body->combo, 3);
    step(5);
    EXPECT_EQ(body->combo, 0);
}

// The scan reaches the last columns and rows: lines along the right edge and the top go too.
TEST_F(BoardTest, LinesAtTheRightEdgeAndTheTopAreRemoved) {
    struct Case {
        const char* name;
        int x, y, dx, dy, n;
    };
    const Case cases[] = {
        {"row 0, columns 5-7", 5, 0, 1, 0, 3},
        {"top row", 0, 7, 1, 0, 3},
        {"top right corner", 5, 7, 1, 0, 3},
        {"column 7, rows 0-2", 7, 0, 0, 1, 3},
        {"top of column 3", 3, 5, 0, 1, 3},
        {"four at the top of column 7", 7, 4, 0, 1, 4},
        {"four at the right of row 6", 4, 6, 1, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::test_seam::resetEngine();
        make_board();
        std::vector<std::pair<int, int>> line;
        line.reserve(c.n);
        // Walks from the start cell along (dx, dy): {7, 4, 0, 1, 4} yields (7, 4), (7, 5), (7, 6)
        // and (7, 7).
        for (int k = 0; k < c.n; ++k) line.emplace_back(c.x + k * c.dx, c.y + k * c.dy);
        load(stripes_with_sixes(line));
        step();
        for (const auto& [x, y] : line) EXPECT_EQ(at(x, y), body->null_ball) << x << "," << y;
        EXPECT_EQ(body->combo, 1);
        EXPECT_EQ(body->score, c.n == 3 ? 150 : 4 * 75);
        EXPECT_EQ(owner->energy, c.n == 3 ? std::vector<int>{} : std::vector<int>{1});
    }
}
