// The level files: text rules, the level line, the tile layers and the mission picker.
#include "BoardFixture.h"

#include <map>
#include <set>
#include "engine/testing/EngineReset.h"

using namespace engine;

namespace {

// Values go in unchanged, so an empty string leaves two commas side by side: {"2", "", "44"} gives
// 2,,44. The whole layer stays on one line, which the tests that expect a line number rely on.
std::string layer_line(const std::vector<std::string>& values) {
    std::string line = "  <data encoding=\"csv\"><Data>";
    for (size_t i = 0; i < values.size(); ++i) line += (i ? "," : "") + values[i];
    return line + "</Data></data>";
}

// 64 values make one 8 by 8 layer. The value 44 leaves a cell as it is: a later layer of 44s does
// not undo a wall set by an earlier one.
std::vector<std::string> plain_layer(size_t n = 64) { return std::vector<std::string>(n, "44"); }

}  // namespace

TEST(LevelText, SplitKeepsEmptyPiecesTheRemainderAndCarriageReturns) {
    // Only the separator is cut out, so a Windows line end leaves its \r on the piece. N
    // separators give N + 1 pieces, and therefore even an empty text gives one empty piece.
    EXPECT_EQ(Gamebody::split_text("a\r\nb\n\nc", '\n'), (std::vector<std::string>{"a\r", "b", "", "c"}));
    EXPECT_EQ(Gamebody::split_text("x,", ','), (std::vector<std::string>{"x", ""}));
    EXPECT_EQ(Gamebody::split_text("", ','), (std::vector<std::string>{""}));
}

TEST(LevelText, FieldsStartAtTheKeyAndReadLikeAtoi) {
    // The key is searched for inside the line, and the fields are counted from where it is found:
    // the "# " in front is dropped and field 0 is the bare key. The line for level11 does not
    // match, because its text has no comma straight after level1.
    const auto lines = Gamebody::key_lines("level11,30\n# level1, 45abc,,x7\r\n", "level1,");
    ASSERT_EQ(lines.size(), 1u) << "the comma belongs to the key";
    const auto& f = lines[0];
    EXPECT_EQ(f[0], "level1");
    EXPECT_EQ(Gamebody::field_int(f, 1, -1), 45);
    // Field 2 is present but empty and field 3 is "x7\r". Neither starts with a number, so both
    // read as 0, whereas the default is kept for field 4, which does not exist.
    EXPECT_EQ(Gamebody::field_int(f, 2, -1), 0);
    EXPECT_EQ(Gamebody::field_int(f, 3, -1), 0);
    EXPECT_EQ(Gamebody::field_int(f, 4, -1), -1) << "a missing field keeps the default";
    // Without a comma the key is a mere prefix, so gem1 also finds the line gem12.
    EXPECT_EQ(Gamebody::key_lines("gem12\n", "gem1").size(), 1u);

    // Numbers too large for an int keep the default instead of wrapping.
    const struct {
        const char* text;
        int value;
    } numbers[] = {{"  +12", 12},
                   {"\t-7x", -7},
                   {"2147483647", 2147483647},
                   {"-2147483648", -2147483648},
                   {"2147483648", -1},
                   {"-2147483649", -1},
                   {"99999999999999999999", -1},
                   {"+-5", 0},
                   {"", 0},
                   {"-", 0}};
    // The default is -1, a value none of the texts spells out, so a result of -1 can only mean
    // that the default was kept.
    for (const auto& n : numbers) EXPECT_EQ(Gamebody::field_int({"key", n.text}, 1, -1), n.value) << n.text;
}

TEST(LevelText, LayerNeedsSixtyFourValuesAndTreatsEmptyFieldsAsPlain) {
    // Left uninitialised on purpose of the check below: the entries may be read only after
    // read_layer has returned true, hence the ASSERT there.
    int values[64];
    std::vector<std::string> v = plain_layer();
    v[0] = "2";
    v[1] = "";
    v[63] = "40";
    ASSERT_TRUE(Gamebody::read_layer(layer_line(v), values));
    EXPECT_EQ(values[0], 2);
    // An empty field becomes -1 and not 0, because 0 is a real tile value: it makes a hole.
    EXPECT_EQ(values[1], -1);
    EXPECT_EQ(values[63], 40);
    EXPECT_FALSE(Gamebody::read_layer(layer_line(plain_layer(63)), values));
    EXPECT_FALSE(Gamebody::read_layer("<Data", values));
    EXPECT_FALSE(Gamebody::read_layer("no tag here", values));
}

TEST_F(BoardTest, LevelLineSetsTimeColoursRadishesAndBombStart) {
    struct Case {
        const char* config;
        float time_left;
        int time_total;
        int colours;
        int radishes;
        int bomb_start;
    };
    // Counting the key as field 0, time is field 1, colours field 2, radishes field 3 and the bomb
    // start field 6. When a level has two lines the later one counts (50, not 45). A time of 0
    // becomes 90000, a colour count of 0 becomes 1, and a missing bomb start becomes 30.
    const Case cases[] = {
        {"level11,30,3,9,0,0,5\nlevel1,45,4,2,0,0,12\r\n", 45.0f, 45, 4, 2, 12},
        {"level1,45,4,2\nlevel1,50,3,1,0,0,7\n", 50.0f, 50, 3, 1, 7},
        {"level1,0,4,2\n", 90000.0f, 90000, 4, 2, 30},
        {"level1,60,0,1\n", 60.0f, 60, 1, 1, 30},
        {"", 90000.0f, 90000, 5, 0, 30},
        // Hostile values are bounded where they are read.
        {"level1,2147483647,4,2147483647,0,0,-2147483648\n", 86400.0f, 86400, 4, 999, 0},
        {"level1,60,4,-5,0,0,99999999999\n", 60.0f, 60, 4, 0, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        // Reset before the files are written and the board is built, so that no case starts from
        // the engine state of the one before.
        engine::test_seam::resetEngine();
        resources.write("data/level/config.txt", c.config);
        make_board(1);
        // Exact comparison of floats is fine here, since whole numbers of this size are
        // represented exactly.
        EXPECT_EQ(body->time_left, c.time_left);
        EXPECT_EQ(body->time_total, c.time_total);
        EXPECT_GT(body->time_total, 0);
        EXPECT_EQ(body->colour_count, c.colours);
        EXPECT_EQ(body->luobo_target, c.radishes);
        EXPECT_EQ(body->timebomb_start, c.bomb_start);
        EXPECT_TRUE(body->time_mode);
    }
}

TEST_F(BoardTest, GemLineClampsOnlyTheFirstFill) {
    resources.write("data/level/config.txt", "level1,60,9,1\n");
    resources.write("data/configure.txt", "level1,2\ngem12\n");
    make_board(1);
    // The level line's 9 stands, so the limit of 6 seen on the pieces below does not come from
    // colour_count. With nine equally likely colours, 64 pieces would all stay at 6 or less with a
    // chance of (2/3)^64, so one board is proof enough.
    EXPECT_EQ(body->colour_count, 9);
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) EXPECT_LE(at(x, y)->colour, 6) << x << "," << y;
    }
}

TEST_F(BoardTest, LayersApplyInOrderAndShortLayersAreSkipped) {
    // Value i belongs to cell (i % 8, 7 - i / 8), as the file runs from the top row down while y
    // counts up from the bottom. Index 3 is (3, 7) and index 8 is (0, 6).
    std::vector<std::string> first = plain_layer();
    first[0] = "2";  // wall at (0, 7)
    first[1] = "";   // plain
    first[2] = "5";  // wood with three layers
    std::vector<std::string> second = plain_layer();
    second[3] = "40";  // ice over the plain piece at (3, 7)
    second[8] = "0";   // hole at (0, 6)
    // Only the last value is missing, so the wall at index 4 would show up at (4, 7) if the layer
    // were applied as far as it goes.
    std::vector<std::string> short_one = plain_layer(63);
    short_one[4] = "2";
    resources.write("data/level/1.xml", "<map>\n <tileset tileh_t=\"80\"/>\n" + layer_line(first) + "\n" +
                                            layer_line(second) + "\n" + layer_line(short_one) + "\n</map>\n");
    make_board(1);
    EXPECT_EQ(at(0, 7)->colour, BALL_WALL);
    // There is no config.txt in this test, so a plain cell draws from the default five colours.
    EXPECT_TRUE(at(1, 7)->colour >= 1 && at(1, 7)->colour <= 5);
    EXPECT_EQ(at(2, 7)->wood_level, 3);
    EXPECT_EQ(at(3, 7)->kind, "ice");
    EXPECT_EQ(at(3, 7)->cover_level, 1);
    EXPECT_EQ(at(0, 6)->colour, BALL_NULL);
    EXPECT_NE(at(4, 7)->colour, BALL_WALL) << "a layer of 63 values is skipped";
    EXPECT_EQ(sprites_showing("play/item/null.png"), 1);
}

TEST_F(BoardTest, MissingOrMalformedFilesLeaveDefaultsAndAFullRandomBoard) {
    // Each text stands in turn for the level table, the gem table and the map. The last one does
    // contain the key level1, so a line is found for it, but its time field holds no digits.
    const char* const junk[] = {"", "<Data>", "<Data>1,2,3", "\x01\x02level1,\xff\n<Data>>>>,,,,"};
    for (const char* text : junk) {
        engine::test_seam::resetEngine();
        resources.write("data/level/config.txt", text);
        resources.write("data/configure.txt", text);
        resources.write("data/level/1.xml", text);
        make_board(1);
        EXPECT_GT(body->time_total, 0);
        EXPECT_GE(body->colour_count, 1);
        for (int x = 0; x < 8; ++x) {
            for (int y = 0; y < 8; ++y) {
                const int c = at(x, y)->colour;
                EXPECT_TRUE(c >= 1 && c <= 9) << x << "," << y << " holds " << c;
            }
        }
        EXPECT_FALSE(body->check()) << "the starting board has no line";
    }
}

// Damaged level files are named with the line at fault, once; the level scene then refuses the level.
TEST_F(BoardTest, DamagedLevelFilesAreNamedWithTheirLine) {
    const std::string good_map = layer_line(plain_layer()) + "\n";
    struct Case {
        const char* what;
        std::string table, map;
        std::string told;  // "" when the level can be played
    };
    const Case cases[] = {
        {"whole files", "level1,45,4,2\n", good_map, ""},
        {"a table cut before the level", "level0,45,4,2\nlevel2,45,4,2\n", good_map,
         "data/level/config.txt has no line for level 1 (it ends at line 2)"},
        {"a map of random bytes", "level1,45,4,2\n", "\x89\x01\xfe<map\n\x7f\x01junk",
         "data/level/1.xml line 1: not a level map"},
        {"a map whose only layer is cut", "level1,45,4,2\n", "<map>\n<layer>\n" + layer_line(plain_layer(40)) + "\n",
         "data/level/1.xml line 3: not a level map"},
        {"an empty map", "level1,45,4,2\n", "", "data/level/1.xml line 1: not a level map"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::test_seam::resetEngine();
        resources.write("data/level/config.txt", c.table);
        resources.write("data/level/1.xml", c.map);
        ::testing::internal::CaptureStderr();
        make_board(1);
        const std::string log = ::testing::internal::GetCapturedStderr();
        if (c.told.empty()) {
            EXPECT_EQ(body->unreadable, "");
            continue;
        }
        // rfind with position 0 tests for a prefix: the message may go on after the expected text.
        EXPECT_EQ(body->unreadable.rfind(c.told, 0), 0u) << body->unreadable;
        size_t lines = 0;
        // Counts the occurrences in the log; restarting at at + 1 moves past the one just found,
        // without which the loop would not end.
        for (size_t at = log.find(c.told); at != std::string::npos; at = log.find(c.told, at + 1)) ++lines;
        EXPECT_EQ(lines, 1u) << log;
    }
}

// A level file far larger than any level is not read at all (and not split into millions of fields).
TEST_F(BoardTest, OversizedLevelFileIsNotRead) {
    // This beginning is a valid line for level 1 with 45 seconds, so reading the file even in part
    // would show up as a time of 45.
    std::string huge = "level1,45,4,2,0,0,12,";
    // The filler alone is as long as the limit, and the 21 characters before it take the file
    // over.
    huge.append(static_cast<size_t>(Gamebody::kMaxLevelFileBytes), '7');
    resources.write("data/level/config.txt", huge);
    make_board(1);
    EXPECT_EQ(body->time_total, 90000) << "the defaults stand";
}

// The move-limited level's star scores are twice and three times the one-star score: a hostile
// one-star score must not overflow them.
TEST_F(BoardTest, MoveLevelStarScoresCannotOverflow) {
    std::string table;
    // All 72 pairs of kind and number get the same values, so the outcome does not depend on which
    // line the board picks.
    for (int a = 1; a <= 8; ++a)
        for (int b = 1; b <= 9; ++b)
            table += "kind" + std::to_string(a) + ":" + std::to_string(b) + ",-5,0,2147483000,0\n";
    resources.write("data/1000.txt", table);
    TempStore::set("missionkind", 3);  // the mission's fourth turn plays the move-limited level
    make_board(190);
    ASSERT_EQ(body->level, 1000);
    // The table's -5 moves are raised to 1.
    EXPECT_EQ(body->moves_left, 1);
    EXPECT_GT(body->star_score1, 0);
    // Three times the score fits an int only up to 715827882, so the 2147483000 of the table has
    // to be cut down first. The order checks below would catch a product that wrapped round.
    EXPECT_EQ(body->star_score3, 3 * body->star_score1);
    EXPECT_GT(body->star_score2, body->star_score1);
    EXPECT_GT(body->star_score3, body->star_score2);
}

// The fallback is for numbers with no meaning of their own; 190 is also no ordinary level, but
// starts a mission in the tests below.
TEST_F(BoardTest, StoredLevelOutsideTheRangePlaysLevelOne) {
    make_board(500);
    EXPECT_EQ(body->level, 1);
}

TEST_F(BoardTest, MissionPickerRotatesKindsWithABoundOnRedraws) {
    std::string kinds;
    // Multiples of 3 get kind 4 and the others kind 2, so both wanted pairs of kinds can be met,
    // but not by every draw. For {1, 4} with multiples of 8 ruled out, 18 of the 58 levels
    // qualify: 33 does, 48 does not.
    for (int l = 30; l <= 87; ++l)
        kinds += "level" + std::to_string(l) + "," + std::to_string(l % 3 == 0 ? 4 : 2) + "\n";
    struct Case {
        int stored;
        bool with_kinds;
        int next_stored;
        std::set<int> wanted_kinds;  // empty: any level of the draw range
    };
    const Case cases[] = {
        {0, true, 1, {1, 4}},
        {1, true, 2, {2, 5}},
        {2, false, 3, {}},  // no kind table: the bounded draws end on some level
        {7, true, 7, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        engine::test_seam::resetEngine();
        resources.write("data/configure.txt", c.with_kinds ? kinds : "");
        // Stored before make_board, because the board reads the counter and writes its successor
        // while it is being built.
        TempStore::set("missionkind", c.stored);
        make_board(190);
        EXPECT_TRUE(body->mission_mode);
        EXPECT_EQ(TempStore::get("missionkind"), c.next_stored);
        EXPECT_GE(body->level, 30);
        EXPECT_LE(body->level, 87);
        // With no wanted kinds the draw may end on any level from 30 to 87, multiples of 8
        // included, so neither check applies.
        if (!c.wanted_kinds.empty()) {
            EXPECT_EQ(c.wanted_kinds.count(body->readlevelkind(body->level)), 1u);
            EXPECT_NE(body->level % 8, 0);
        }
    }
}

TEST_F(BoardTest, MissionAfterThreeKindsPlaysTheMoveLevel) {
    TempStore::set("missionkind", 3);
    make_board(190);
    EXPECT_EQ(body->level, 1000);
    // The counter wraps: 0, 1 and 2 each play a drawn level and move on by one, then 3 plays level
    // 1000 and goes back to 0.
    EXPECT_EQ(TempStore::get("missionkind"), 0);
    EXPECT_FALSE(body->time_mode);
    // No 1000.txt is written here, so this is the default one-star score.
    EXPECT_EQ(body->star_score1, 10000);
    EXPECT_GT(body->time_total, 0) << "the move level never ends by time";
    EXPECT_GE(body->mission_kind, 1);
    EXPECT_LE(body->mission_kind, 8);
}

TEST_F(BoardTest, ShippedLevelsHaveARadishGoalAndATimeLimit) {
    // Set once for all three levels; the test relies on the root outlasting the engine resets in
    // the loop.
    ResourceFinder::getInstance()->setResourceRoot(RADISH_RESOURCE_ROOT);
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        engine::test_seam::resetEngine();
        make_board(level);
        // Without its line a level would have 0 radishes and 90000 seconds, so these bounds also
        // show that the shipped table was read.
        EXPECT_GT(body->luobo_target, 0);
        EXPECT_GE(body->time_total, 60);
        EXPECT_LE(body->time_total, 180);
        int radishes = 0;
        for (int x = 0; x < 8; ++x) {
            for (int y = 0; y < 8; ++y) radishes += at(x, y)->colour == BALL_DIAMOND ? 1 : 0;
        }
        EXPECT_GE(radishes, 1) << "the map places the first radishes";
    }
}

// The board's own resource tree holds no pictures: every piece stands in as a square of its colour with a
// white ring, and each missing picture is named once however many pieces use it.
TEST_F(BoardTest, PiecesWithoutTheirPictureAreDrawnAsMarkedSquaresOfTheirColour) {
    resources.write("data/level/config.txt", "level1,45,4,2\n");
    ::testing::internal::CaptureStderr();
    make_board(1);
    // These frames run inside the capture, so a message repeated while the board is running would
    // be counted below too.
    step(10);
    const std::string log = ::testing::internal::GetCapturedStderr();
    std::map<int, engine::Color3B> seen;
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) {
            Ball* b = at(x, y);
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            engine::Node* stand_in = b->sprite->getChildByTag(Ball::kStandInTag);
            ASSERT_NE(stand_in, nullptr);
            ASSERT_EQ(stand_in->getChildren().size(), 3u);
            auto* outer = dynamic_cast<engine::ColorLayer*>(stand_in->getChildren()[0]);
            auto* ring = dynamic_cast<engine::ColorLayer*>(stand_in->getChildren()[1]);
            ASSERT_TRUE(outer && ring);
            EXPECT_EQ(ring->getColor().r, 255);
            EXPECT_EQ(outer->getContentSize().width, Ball::kStandInSize);
            // emplace stores only the first square of a colour and otherwise returns the stored
            // one, so each later piece is compared with the first of its colour.
            auto [it, added] = seen.emplace(b->colour, outer->getColor());
            EXPECT_TRUE(it->second.r == outer->getColor().r && it->second.g == outer->getColor().g &&
                        it->second.b == outer->getColor().b)
                << "one colour, one square";
        }
    }
    // The map is keyed by piece colour, so this needs each of the four colours to turn up at least
    // once among the 64 random pieces.
    EXPECT_EQ(seen.size(), 4u) << "four colours, four squares";
    for (int colour = 1; colour <= 4; ++colour) {
        const std::string told = "play/item/ball/" + std::to_string(colour) + "_1.png cannot be had";
        size_t lines = 0;
        for (size_t at = log.find(told); at != std::string::npos; at = log.find(told, at + 1)) ++lines;
        EXPECT_EQ(lines, 1u) << told;
    }
}
