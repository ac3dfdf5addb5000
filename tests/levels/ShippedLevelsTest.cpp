// The shipped level set, read by the real board: every level loads into a board that can be played
// and won, and the tables around the levels serve the mission picker, the move level and the hutch.
#include "Ball.h"
#include "Gamebody.h"
#include "TempStore.h"

#include "engine/Engine.h"
#include "engine/audio/RecordingAudioBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>
#include "engine/testing/EngineReset.h"

using namespace engine;

namespace {

constexpr int kSide = 8;
constexpr int kLastLevel = 160;

class ShippedLevels : public ::testing::Test {
protected:
    void SetUp() override {
        engine::test_seam::resetEngine();
        RecordingAudioBackend::install();
        ResourceFinder::getInstance()->setResourceRoot(RADISH_RESOURCE_ROOT);
        ResourceFinder::getInstance()->setResourceDirectory("hd");
        srand48(20261223);
    }
    void TearDown() override {
        engine::test_seam::resetEngine();
        FramePool::drain();
    }

    /// The board of a level, built the way the level scene builds it; kept alive by its scene.
    Gamebody* board_for(int level) {
        engine::test_seam::resetEngine();
        TempStore::set("level", level);
        Scene* scene = Scene::create();
        auto* board = new Gamebody();
        EXPECT_TRUE(board->init());
        scene->addChild(board);
        board->release();
        Director::getInstance()->runWithScene(scene);
        return board;
    }

    TempStore store;
};

bool is_hole(const Ball* b) { return b->colour == BALL_NULL; }
/// A segment that hangs on no head is never freed: it stands like a wall.
bool is_loose_dragon(const Ball* b) { return b->dragon && !b->dragon_head && b->dragon_heads[0] == nullptr; }
bool is_wall(const Ball* b) { return b->colour == BALL_WALL || is_loose_dragon(b); }

/// Cells from which a radish can leave through the floor: it falls past holes and may be swapped
/// sideways; only walls and hard walls stop it for good (every other obstacle can be broken).
std::vector<bool> cells_that_reach_the_floor(const Gamebody& board) {
    std::vector<bool> reach(static_cast<size_t>(kSide) * kSide, false);
    const auto open = [&](int x, int y) {
        const Ball* b = board.ball_at(x, y);
        return b != nullptr && !is_hole(b) && !is_wall(b);
    };
    // A cell leaves when only holes lie below it; otherwise it leads to the next cell below.
    const auto falls_out = [&](int x, int y) {
        for (int below = y - 1; below >= 0; --below) {
            if (!is_hole(board.ball_at(x, below))) return false;
        }
        return true;
    };
    std::deque<std::pair<int, int>> todo;
    for (int x = 0; x < kSide; ++x) {
        for (int y = 0; y < kSide; ++y) {
            if (open(x, y) && falls_out(x, y)) {
                reach[x * kSide + y] = true;
                todo.emplace_back(x, y);
            }
        }
    }
    // Walk backwards: a cell reaches the floor when the cell it falls to, or a neighbour in its row
    // it can be swapped with, does.
    while (!todo.empty()) {
        const auto [x, y] = todo.front();
        todo.pop_front();
        std::vector<std::pair<int, int>> from = {{x - 1, y}, {x + 1, y}};
        for (int above = y + 1; above < kSide; ++above) {
            if (!is_hole(board.ball_at(x, above))) {
                from.emplace_back(x, above);
                break;
            }
        }
        for (const auto& [fx, fy] : from) {
            if (fx < 0 || fx >= kSide || !open(fx, fy) || reach[fx * kSide + fy]) continue;
            reach[fx * kSide + fy] = true;
            todo.emplace_back(fx, fy);
        }
    }
    return reach;
}

/// Where radishes start: the cells they are placed on, and the cells new pieces enter a column at,
/// which lie above its highest wall.
std::vector<std::pair<int, int>> radish_starts(const Gamebody& board) {
    std::vector<std::pair<int, int>> starts;
    for (int x = 0; x < kSide; ++x) {
        for (int y = kSide - 1; y >= 0; --y) {
            const Ball* b = board.ball_at(x, y);
            if (is_wall(b)) break;
            if (!is_hole(b)) starts.emplace_back(x, y);
        }
        for (int y = 0; y < kSide; ++y) {
            if (board.ball_at(x, y)->colour == BALL_DIAMOND) starts.emplace_back(x, y);
        }
    }
    return starts;
}

/// The tile layers of a level's map, as the loader reads them.
std::vector<std::vector<int>> tile_layers(int level) {
    std::vector<std::vector<int>> layers;
    const std::string text = Gamebody::read_text("data/level/" + std::to_string(level) + ".xml");
    for (const std::string& line : Gamebody::split_text(text, '\n')) {
        int values[kSide * kSide];
        if (line.find("<Data>") != std::string::npos && Gamebody::read_layer(line, values))
            layers.emplace_back(std::begin(values), std::end(values));
    }
    return layers;
}

/// What a tile code puts on the board, for the kinds that have a help page or a look of their own;
/// null for plain pieces, radishes and holes.
const char* tile_kind(int code) {
    struct Range {
        int lo, hi;
        const char* kind;
    };
    static constexpr Range kKinds[] = {
        {1, 1, "stone"},       {2, 2, "wall"},     {3, 5, "wood"},     {6, 6, "timebomb"}, {7, 7, "nocolor"},
        {8, 14, "tool"},       {15, 15, "sturdy"}, {16, 34, "dragon"}, {35, 35, "fire"},   {36, 36, "net"},
        {37, 37, "hard wall"}, {38, 39, "lock"},   {40, 41, "ice"},
    };
    for (const Range& r : kKinds) {
        if (code >= r.lo && code <= r.hi) return r.kind;
    }
    return nullptr;
}

/// A layer seen in a mirror: rows reversed left to right, dragon links turned the other way.
std::vector<int> mirrored(const std::vector<int>& layer) {
    static const std::map<int, int> kFlip = {{17, 19}, {19, 17}, {21, 23}, {23, 21}, {24, 27},
                                             {27, 24}, {25, 26}, {26, 25}, {31, 33}, {33, 31}};
    std::vector<int> m(layer.size());
    for (int r = 0; r < kSide; ++r) {
        for (int x = 0; x < kSide; ++x) {
            const int code = layer[static_cast<size_t>(r) * kSide + kSide - 1 - x];
            const auto flip = kFlip.find(code);
            m[static_cast<size_t>(r) * kSide + x] = flip == kFlip.end() ? code : flip->second;
        }
    }
    return m;
}

/// A level's layers with the cover layer made explicit: a level without covers has a plain one.
std::vector<std::vector<int>> with_cover(std::vector<std::vector<int>> layers) {
    constexpr int kPlainTile = 44;
    if (layers.size() == 1) layers.emplace_back(static_cast<size_t>(kSide) * kSide, kPlainTile);
    return layers;
}

/// Cells where two boards differ in any layer.
int cells_apart(const std::vector<std::vector<int>>& a, const std::vector<std::vector<int>>& b) {
    int apart = 0;
    for (size_t cell = 0; cell < a[0].size(); ++cell) {
        bool differs = false;
        for (size_t l = 0; l < a.size(); ++l) differs = differs || a[l][cell] != b[l][cell];
        apart += differs ? 1 : 0;
    }
    return apart;
}

std::vector<int> holes_of(const std::vector<int>& layer) {
    constexpr int kHoleTile = 0;
    std::vector<int> holes(layer.size());
    for (size_t cell = 0; cell < layer.size(); ++cell) holes[cell] = layer[cell] == kHoleTile ? 1 : 0;
    return holes;
}

}  // namespace

TEST_F(ShippedLevels, EveryLevelLoadsIntoABoardWhoseRadishGoalCanBeMet) {
    for (int level = 1; level <= kLastLevel; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        Gamebody* board = board_for(level);
        ASSERT_EQ(board->level, level);
        EXPECT_GE(board->time_total, 60);
        EXPECT_LE(board->time_total, 180);
        EXPECT_EQ(board->time_left, static_cast<float>(board->time_total));
        EXPECT_GE(board->colour_count, 4);
        EXPECT_LE(board->colour_count, 6);
        EXPECT_GE(board->luobo_target, 3);
        EXPECT_LE(board->luobo_target, 12);

        int playable = 0, swappable = 0, placed_radishes = 0, bombs = 0;
        for (int x = 0; x < kSide; ++x) {
            for (int y = 0; y < kSide; ++y) {
                const Ball* b = board->ball_at(x, y);
                playable += is_hole(b) ? 0 : 1;
                swappable += (b->swappable && b->colour >= 1 && b->colour <= 6) ? 1 : 0;
                placed_radishes += b->colour == BALL_DIAMOND ? 1 : 0;
                bombs += b->is_timebomb ? 1 : 0;
            }
        }
        EXPECT_GE(playable, 40) << "holes leave a board to play on";
        EXPECT_GE(2 * swappable, playable) << "obstacles leave half the board to swap";
        EXPECT_LT(placed_radishes, board->luobo_target) << "the level is won by play, not by its opening drop";
        if (bombs > 0) {
            EXPECT_GE(board->timebomb_start, 20) << "a bomb leaves time to reach it";
        }

        const std::vector<bool> reach = cells_that_reach_the_floor(*board);
        for (const auto& [x, y] : radish_starts(*board)) {
            EXPECT_TRUE(reach[x * kSide + y]) << "a radish at " << x << "," << y << " can never leave";
        }
    }
}

// Each kind first appears alone on a level of its own, so the help page it brings explains the one
// new thing on the board.
TEST_F(ShippedLevels, EveryObstacleKindFirstAppearsAlone) {
    std::set<std::string> met;
    for (int level = 1; level <= kLastLevel; ++level) {
        std::set<std::string> here;
        for (const auto& layer : tile_layers(level)) {
            for (int code : layer) {
                if (const char* kind = tile_kind(code)) here.insert(kind);
            }
        }
        std::set<std::string> fresh;
        for (const std::string& k : here) {
            if (met.count(k) == 0) fresh.insert(k);
        }
        if (!fresh.empty()) {
            EXPECT_EQ(here.size(), 1u) << "level " << level << " brings " << *fresh.begin() << " among " << here.size()
                                       << " kinds";
        }
        met.insert(here.begin(), here.end());
    }
    EXPECT_EQ(met.size(), 13u) << "every kind is used";
}

// Two boards of one island look different at a glance, either way round, and every island's holes
// are its own: no shape of holes is seen on two islands.
TEST_F(ShippedLevels, BoardsOfAnIslandDifferInEightCellsAndNoHoleShapeRepeatsAcrossIslands) {
    constexpr int kLeastCellsApart = 8;
    std::map<std::vector<int>, int> island_of_holes;
    for (int island = 0; island < 10; ++island) {
        std::vector<std::pair<int, std::vector<std::vector<int>>>> seen;
        for (int level = island * 16 + 1; level <= island * 16 + 16; ++level) {
            const auto layers = with_cover(tile_layers(level));
            std::vector<std::vector<int>> mirror;
            mirror.reserve(layers.size());
            for (const auto& l : layers) mirror.push_back(mirrored(l));
            for (const auto& [other, other_layers] : seen) {
                const int apart = std::min(cells_apart(layers, other_layers), cells_apart(mirror, other_layers));
                EXPECT_GE(apart, kLeastCellsApart) << "level " << level << " and level " << other;
            }
            seen.emplace_back(level, layers);
            for (const auto& shape : {holes_of(layers[0]), holes_of(mirror[0])}) {
                const auto [at, fresh] = island_of_holes.emplace(shape, island);
                EXPECT_TRUE(fresh || at->second == island)
                    << "level " << level << " (island " << island << ") has the holes of island " << at->second;
            }
        }
    }
}

TEST_F(ShippedLevels, DemonstrationLevelIsAnOpenBoardWithoutAGoal) {
    Gamebody* board = board_for(0);
    EXPECT_EQ(board->luobo_target, 0);
    EXPECT_GT(board->time_total, 0);
    for (int x = 0; x < kSide; ++x) {
        for (int y = 0; y < kSide; ++y) EXPECT_TRUE(board->ball_at(x, y)->swappable) << x << "," << y;
    }
}

TEST_F(ShippedLevels, MissionPickerFindsEveryKindItAsksForAndTheMoveLevelHasEveryDraw) {
    Gamebody* board = board_for(1);
    int candidates[3] = {0, 0, 0};  // kinds 1 or 4, 2 or 5, 3 or 6, on levels that are no multiple of 8
    for (int level = 30; level <= 87; ++level) {
        const int kind = board->readlevelkind(level);
        EXPECT_GE(kind, 1) << level;
        EXPECT_LE(kind, 6) << level;
        if (kind >= 1 && kind <= 6 && level % 8 != 0) ++candidates[(kind - 1) % 3];
    }
    for (int c : candidates) EXPECT_GE(c, 5);

    const std::string moves = Gamebody::read_text("data/1000.txt");
    for (int a = 1; a <= 8; ++a) {
        for (int b = 1; b <= 9; ++b) {
            const auto lines = Gamebody::key_lines(moves, "kind" + std::to_string(a) + ":" + std::to_string(b));
            ASSERT_EQ(lines.size(), 1u) << a << ":" << b;
            EXPECT_GE(Gamebody::field_int(lines[0], 1, 0), 20) << "moves";
            EXPECT_GT(Gamebody::field_int(lines[0], 3, 0), 0) << "one-star score";
        }
    }
    // The move level is reached through the mission entry (a stored 1000 is clamped to level 1); its
    // clock keeps the board's defaults, so time never ends it.
    TempStore::set("missionkind", 3);
    Gamebody* move_level = board_for(Gamebody::kMissionLevel);
    ASSERT_EQ(move_level->level, Gamebody::kMoveLevel);
    EXPECT_FALSE(move_level->time_mode);
    EXPECT_GE(move_level->colour_count, 4);
    EXPECT_LE(move_level->colour_count, 6);
    EXPECT_GE(move_level->moves_left, 20);
    EXPECT_LE(move_level->moves_left, 45);
    EXPECT_GE(move_level->time_left, 24.0f * 3600.0f);
    EXPECT_GE(move_level->time_total, 24 * 3600);
}

TEST_F(ShippedLevels, RabbitsCostWhatTheIslandsBeforeThemCanPay) {
    // One radish per new star: sixteen levels at two stars each pay 32 radishes an island.
    const std::string text = Gamebody::read_text("data/rdata.txt");
    const std::vector<std::string> lines = Gamebody::split_text(text, '\r');
    ASSERT_GE(lines.size(), 10u);
    int total = 0, previous = 0;
    for (int k = 0; k < 10; ++k) {
        const std::vector<std::string> fields = Gamebody::split_text(lines[static_cast<size_t>(k)], ',');
        ASSERT_EQ(fields.size(), 2u) << lines[static_cast<size_t>(k)];
        EXPECT_EQ(std::atoi(fields[0].c_str()), k);
        const int cost = std::atoi(fields[1].c_str());
        EXPECT_GE(cost, previous) << "rabbit " << k;
        total += cost;
        EXPECT_LE(total, 32 * (k + 1)) << "rabbit " << k << " opens island " << k + 1;
        previous = cost;
    }
}
