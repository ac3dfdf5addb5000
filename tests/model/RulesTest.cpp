// Lines, scoring, gravity, swaps and obstacles on the model alone.
#include "ModelFixture.h"

#include <sstream>

namespace {

std::vector<std::pair<int, int>> run_cells(int x, int y, int dx, int dy, int n) {
    std::vector<std::pair<int, int>> cells;
    cells.reserve(n);
    for (int k = 0; k < n; ++k) cells.emplace_back(x + k * dx, y + k * dy);
    return cells;
}

}  // namespace

// The starting fill never leaves a line for the player to find made: the first rows and columns included, over
// hundreds of draws.
TEST_F(ModelTest, TheStartingFillLeavesNoLineOnAnySeed) {
    for (long seed = 1; seed <= 400; ++seed) {
        srand48(seed);
        RecordingModel fresh;
        fresh.load_level();
        const auto colour = [&](int x, int y) { return fresh.piece_at(x, y)->colour; };
        for (int x = 0; x < BoardModel::kSize; ++x) {
            for (int y = 0; y < BoardModel::kSize; ++y) {
                const bool across =
                    x + 2 < BoardModel::kSize && colour(x, y) == colour(x + 1, y) && colour(x, y) == colour(x + 2, y);
                const bool up =
                    y + 2 < BoardModel::kSize && colour(x, y) == colour(x, y + 1) && colour(x, y) == colour(x, y + 2);
                ASSERT_FALSE(across || up) << "seed " << seed << ": a line from " << x << "," << y;
            }
        }
    }
}

// Lines anywhere on the board go in the frame they are found, and score by their length.
TEST_F(ModelTest, LinesAnywhereAreRemovedAndScoredByLength) {
    struct Case {
        const char* name;
        int x, y, dx, dy, n;
        int score;
        std::vector<int> energy;
    };
    const Case cases[] = {
        {"bottom left", 0, 0, 1, 0, 3, 150, {}},
        {"right edge", 5, 0, 1, 0, 3, 150, {}},
        {"top row", 2, 7, 1, 0, 3, 150, {}},
        {"column 7", 7, 1, 0, 1, 3, 150, {}},
        {"top of a column", 4, 5, 0, 1, 3, 150, {}},
        {"a four", 3, 6, 1, 0, 4, 4 * 75, {1}},
        {"a vertical five", 6, 3, 0, 1, 5, 5 * 100, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto line = run_cells(c.x, c.y, c.dx, c.dy, c.n);
        load(stripes_with_sixes(line));
        step();
        for (const auto& [x, y] : line) EXPECT_TRUE(empty(x, y)) << x << "," << y;
        EXPECT_EQ(board.combo, 1) << "one run, one cascade step";
        EXPECT_EQ(board.score, c.score);
        EXPECT_EQ(board.energy, c.energy);
        EXPECT_EQ(board.played("sound/break1.mp3"), 1);
    }
}

// A three of 1 at row 2; when column 0 settles, 2 2 2 2 lines up in it (walls keep columns 1-2 still).
TEST_F(ModelTest, ACascadeCountsItsStepAndPaysItInEveryPiece) {
    load({"3 5 6 1 2 3 4 5", "4 3 4 2 3 4 5 6", "3 4 3 5 4 5 6 1", "2 1 4 3 5 6 1 2", "2 # # 4 6 1 2 3",
          "1 1 1 6 1 2 3 4", "2 3 5 1 2 3 4 5", "2 4 6 2 3 4 5 6"});
    step();
    EXPECT_EQ(board.score, 150);
    int frames = 0;
    while (board.combo < 2 && frames++ < 300) step();
    EXPECT_EQ(board.combo, 2);
    EXPECT_EQ(board.score, 150 + 4 * 100) << "25 n - 25 for a four, + 25 on the second step";
    EXPECT_EQ(board.energy, std::vector<int>{1});
    EXPECT_EQ(board.played("sound/break2.mp3"), 1);
}

// Column 0: a hole over an empty bottom cell; column 1: an empty cell under a wall; column 2: two
// empty cells at the bottom.
TEST_F(ModelTest, GravityMovesOnePiecePerColumnPerFrameThroughHolesButNotPastWalls) {
    load({"1 2 3 4 5 1 2 3", "2 3 4 5 1 2 3 4", "3 4 5 1 2 3 4 5", "4 5 1 2 3 4 5 1", "5 1 2 3 4 5 1 2",
          "1 2 3 4 5 1 2 3", "o # . 5 1 2 3 4", ". . . 1 2 3 4 5"});
    Piece* over_hole = at(0, 2);
    Piece* second = at(2, 2);
    Piece* third = at(2, 3);
    Piece* over_wall = at(1, 2);
    step();
    EXPECT_EQ(at(0, 0), over_hole) << "the hole is passed in one move";
    EXPECT_EQ(at(2, 0), second);
    EXPECT_TRUE(empty(2, 1));
    EXPECT_FALSE(second->movable) << "falling";
    step();
    EXPECT_EQ(at(2, 1), third);
    step(300);
    EXPECT_TRUE(second->movable) << "landed";
    EXPECT_EQ(at(0, 1)->colour, BALL_NULL);
    EXPECT_TRUE(empty(1, 0)) << "nothing refills under a wall";
    EXPECT_EQ(at(1, 2), over_wall);
    for (int y = 0; y < 8; ++y) EXPECT_FALSE(empty(2, y)) << y;
}

// A piece falls onto an iced piece, a wall or a net and stays there: nothing passes them and they stay put, so the
// cell under them is never refilled.
TEST_F(ModelTest, APieceFallsOntoAnIcedPieceAndNoFurther) {
    for (const char* blocker : {"7i", "7I", "#", "7n"}) {
        SCOPED_TRACE(blocker);
        load({"1 2 3 4 5 1 2 3", "2 3 4 5 1 2 3 4", "3 4 5 1 2 3 4 5", "4 5 1 2 3 4 5 1", "5 1 2 3 4 5 1 2",
              "1 2 3 4 . 1 2 3", std::string("2 3 4 5 ") + blocker + " 2 3 4", "3 4 5 1 . 3 4 5"});
        Piece* under = at(4, 1);
        Piece* faller = at(4, 3);
        step(300);
        EXPECT_EQ(at(4, 1), under) << "the blocker keeps its cell";
        EXPECT_EQ(at(4, 2), faller) << "the piece above came down onto it";
        EXPECT_TRUE(faller->movable) << "and landed";
        EXPECT_TRUE(empty(4, 0)) << "nothing got past";
        for (int y = 3; y < 8; ++y) EXPECT_FALSE(empty(4, y)) << y;
    }
}

TEST_F(ModelTest, SwapTestInEveryPairShapeAndNeverWithAWall) {
    for (const SwapShape& c : swap_shapes()) {
        SCOPED_TRACE(c.name);
        load(stripes_with_sixes({c.mover, c.p1, c.p2}));
        const auto [mx, my] = c.mover;
        const auto [tx, ty] = c.target;
        EXPECT_EQ(board.swap_is_valid(mx, my, tx, ty), c.valid);
        EXPECT_EQ(board.swap_is_valid(tx, ty, mx, my), c.valid);
    }
    // The 3 at (2, 6) would close 3 3 _ in the top row if it could trade places with the wall.
    load({"3 3 # 2 3 1 2 3", "1 2 3 1 2 3 1 2", "3 1 2 3 1 2 3 1", "2 3 1 2 3 1 2 3", "1 2 3 1 2 3 1 2",
          "3 1 2 3 1 2 3 1", "2 3 1 2 3 1 2 3", "1 2 3 1 2 3 1 2"});
    EXPECT_TRUE(board.check_couldclean(at(2, 6), at(2, 7)));
    EXPECT_FALSE(board.swap_is_valid(2, 6, 2, 7));
    EXPECT_FALSE(board.find_couldremove());
}

// The 1 at (1, 1) drops between the 1s of row 0.
TEST_F(ModelTest, AValidSwapSlidesForAFifthOfASecondThenItsLineGoes) {
    load({"1 2 3 4 5 1 2 3", "2 3 4 5 1 2 3 4", "3 4 5 1 2 3 4 5", "4 5 1 2 3 4 5 1", "5 1 2 3 4 5 1 2",
          "6 2 3 4 5 1 2 3", "6 1 4 5 1 2 3 4", "1 3 1 3 2 3 4 5"});
    Piece* mover = at(1, 1);
    board.choose_swap(1, 0, 1, 1);
    step();
    EXPECT_EQ(at(1, 0), mover);
    EXPECT_EQ(board.moves_left, 50000 - 1);
    EXPECT_EQ(board.played("sound/move.mp3"), 1);
    step(11);
    EXPECT_FALSE(mover->movable);
    EXPECT_EQ(board.combo, 0);
    step();
    EXPECT_TRUE(empty(1, 0)) << "at rest 12 frames after the swap, matched in the same frame";
    EXPECT_EQ(board.score, 150);

    // Two pieces that make no line go and come back in 0.4 s, and nothing is counted.
    load({"1 2 3 4 5 1 2 3", "2 3 4 5 1 2 3 4", "3 4 5 1 2 3 4 5", "4 5 1 2 3 4 5 1", "5 1 2 3 4 5 1 2",
          "6 2 3 4 5 1 2 3", "6 1 4 5 1 2 3 4", "1 3 1 3 2 3 4 5"});
    Piece* left = at(4, 0);
    const int moves = board.moves_left;
    board.choose_swap(4, 0, 5, 0);
    step();
    EXPECT_EQ(at(4, 0), left);
    EXPECT_EQ(board.moves_left, moves);
    EXPECT_EQ(board.played("sound/wrongmove.mp3"), 1);
    step(23);
    EXPECT_FALSE(left->movable);
    step();
    EXPECT_TRUE(left->movable);
}

// A three of 1 at (0..2, 0); the obstacle is its right neighbour (3, 0), a fire diagonal at (3, 1).
TEST_F(ModelTest, ObstaclesTakeTheirHitsAndKeepTheirCells) {
    struct Case {
        const char* bottom;
        int score;
        int code_after;  // at (3, 0) after the pass; -1 emptied
        int layers_after;
    };
    const Case cases[] = {
        {"1 1 1 W2 2 3 4 5", 150 + 1000, BALL_WOOD, 1},
        {"1 1 1 W1 2 3 4 5", 150 + 1000, -1, 0},
        {"1 1 1 F 2 3 4 5", 150, -1, 0},
        {"1 1 1 N 2 3 4 5", 150, 1, 0},
        {"1 1I 1 3 2 3 4 5", 100 + 1000, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bottom);
        load({"1 2 3 4 5 1 2 3", "2 3 4 5 1 2 3 4", "3 4 5 1 2 3 4 5", "4 5 1 2 3 4 5 1", "5 1 2 3 4 5 1 2",
              "6 2 3 4 5 1 2 3", "6 3 4 F 1 2 3 4", c.bottom});
        Piece* diagonal = at(3, 1);
        step();
        EXPECT_EQ(board.score, c.score);
        EXPECT_EQ(empty(3, 0) ? -1 : at(3, 0)->colour, c.code_after);
        if (c.code_after == BALL_WOOD) {
            EXPECT_EQ(at(3, 0)->wood_level, c.layers_after);
            EXPECT_FALSE(at(3, 0)->marked) << "the layer left waits for the next hit";
        }
        EXPECT_EQ(at(3, 1), diagonal) << "only orthogonal neighbours are splashed";
    }
    // The iced 1 in the last case stays, one layer down, still frozen.
    EXPECT_EQ(at(1, 0)->cover_level, 1);
    EXPECT_FALSE(at(1, 0)->can_fall);
}

// The bot's look-ahead: the copy plays the swap out; the board and the game's draws stay as they were.
TEST_F(ModelTest, ALookAheadCopyPlaysTheSwapOutAndLeavesTheBoardAsItWas) {
    load({"1 2 3 4 5 1 2 3", "2 3 4 5 1 2 3 4", "3 4 5 1 2 3 4 5", "4 5 1 2 3 4 5 1", "5 1 2 3 4 5 1 2",
          "6 2 3 4 5 1 2 3", "6 1 4 5 1 2 3 4", "1 3 1 3 2 3 4 5"});
    board.colour_count = 1;  // refills of known colour would line up in the top row at once
    RecordingModel copy;
    board.copy_for_look_ahead(copy);
    copy.choose_swap(1, 0, 1, 1);
    for (int i = 0; i < 120; ++i) copy.step(1.0f / 60.0f);
    EXPECT_EQ(copy.score, 150) << "the copy's new pieces match nothing";
    EXPECT_EQ(copy.moves_left, 50000 - 1);
    for (int x = 0; x < 3; ++x) EXPECT_NE(copy.piece_at(x, 0)->colour, 1) << "the line went in the copy";
    EXPECT_EQ(board.score, 0);
    EXPECT_EQ(at(1, 0)->colour, 3);
    EXPECT_EQ(at(1, 1)->colour, 1);
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) {
            const Piece* p = at(x, y);
            EXPECT_TRUE(p->col == x && p->row == y && p->movable && !p->marked)
                << "the board's own pieces, " << x << "," << y;
        }
    }
}

// A piece under a cover or a net at (3, 4): whether it can be swapped into a line either way round,
// whether it falls into an empty cell below, and what a line through it leaves.
TEST_F(ModelTest, CoveredAndNettedPiecesSwapFallAndMatchByTheirKind) {
    struct Case {
        const char* cover;  // token suffix
        bool swaps, falls;
        int cover_after;  // after a line through it; -1 removed
        bool swaps_after, falls_after;
    };
    const Case cases[] = {
        {"", true, true, -1, false, false}, {"i", false, false, 0, true, true},    {"I", false, false, 1, false, false},
        {"l", false, true, 0, true, true},  {"n", false, false, -1, false, false},
    };
    const auto with_piece = [](const std::vector<std::pair<int, int>>& sixes, const std::string& token) {
        std::vector<std::string> rows = stripes_with_sixes(sixes);
        std::istringstream in(rows[7 - 4]);
        std::string row;
        for (int x = 0; x < 8; ++x) {
            std::string t;
            in >> t;
            row += (x == 3 ? token : t) + " ";
        }
        rows[7 - 4] = row;
        return rows;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("cover '") + c.cover + "'");
        const std::string six = std::string("6") + c.cover;
        // Moved up to (3, 5) it would close the 6 6 at (2, 5) and (4, 5).
        load(with_piece({{2, 5}, {4, 5}}, six));
        EXPECT_EQ(board.swap_is_valid(3, 4, 3, 5), c.swaps);
        EXPECT_EQ(board.swap_is_valid(3, 5, 3, 4), c.swaps);
        // A 7 there, traded for the 6 at (2, 4) that lines up with (3, 5) and (3, 6) in its cell.
        load(with_piece({{2, 4}, {3, 5}, {3, 6}}, std::string("7") + c.cover));
        EXPECT_EQ(board.swap_is_valid(2, 4, 3, 4), c.swaps);
        // As a partner it keeps its colour: the 6 at (1, 4) moved right lines up with it and (4, 4).
        load(with_piece({{1, 4}, {4, 4}}, six));
        EXPECT_TRUE(board.swap_is_valid(1, 4, 2, 4));

        load(with_piece({}, six));
        Piece* p = at(3, 4);
        board.set_piece(3, 3, nullptr);
        step();
        EXPECT_EQ(at(3, 3) == p, c.falls);

        load(with_piece({{2, 4}, {4, 4}}, six));
        p = at(3, 4);
        step();
        EXPECT_TRUE(empty(2, 4) && empty(4, 4)) << "the line's other pieces go";
        if (c.cover_after < 0) {
            EXPECT_TRUE(empty(3, 4));
            continue;
        }
        ASSERT_EQ(at(3, 4), p) << "a covered piece stays";
        EXPECT_EQ(p->colour, 6);
        EXPECT_EQ(p->cover_level, c.cover_after);
        EXPECT_EQ(p->swappable, c.swaps_after);
        EXPECT_EQ(p->can_fall, c.falls_after);
    }
}

// A piece comes to rest (and may match again) when its fall is over: after a 0.15 s start and 0.13 s a
// row; a new piece after 0.6 s, or 0.1 s into the top cell over a resting piece. The fall is ordered
// in the first frame and counted from the next.
TEST_F(ModelTest, FallsAndRefillsComeToRestOnTheirTimings) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> emptied;  // in column 6
        std::pair<int, int> watched;               // cell whose piece is watched after the first frame
        int rest_frame;
    };
    const Case cases[] = {
        {"one row", {{6, 2}}, {6, 2}, 1 + 17},                     // 0.28 s
        {"three rows", {{6, 2}, {6, 3}, {6, 4}}, {6, 2}, 1 + 33},  // 0.54 s
        {"a new piece into the top cell", {{6, 7}}, {6, 7}, 1 + 6},
        {"a new piece lower down", {{6, 6}, {6, 7}}, {6, 6}, 1 + 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load(stripes_with_sixes({}));
        for (const auto& [x, y] : c.emptied) board.set_piece(x, y, nullptr);
        step();
        ASSERT_FALSE(empty(c.watched.first, c.watched.second));
        Piece* p = at(c.watched.first, c.watched.second);
        p->retain();  // it may line up and go once at rest
        EXPECT_FALSE(p->movable);
        int frame = 1;
        while (!p->movable && frame < 200) {
            step();
            ++frame;
        }
        EXPECT_EQ(frame, c.rest_frame);
        p->release();
    }
}
