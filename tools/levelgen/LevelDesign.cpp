#include "LevelDesign.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace levelgen {

namespace {

// ---- pictures -----------------------------------------------------------------------------------
// A picture is eight rows of eight characters, top row first, in the tile map's own order.

using Picture = std::array<const char*, kSide>;

struct Glyph {
    char c;
    int code;
};

/// The characters of hand-drawn layers.
constexpr Glyph kGlyphs[] = {
    {'.', kPlain},    {'o', kHole},     {'R', kRadish},     {'#', kWall},      {'H', kHardWall},
    {'S', kStone},    {'w', kWood1},    {'W', kWood1 + 1},  {'M', kWood1 + 2}, {'i', kIce1},
    {'I', kIce1 + 1}, {'l', kLock1},    {'L', kLock1 + 1},  {'n', kNet},       {'f', kFire},
    {'c', kNocolor},  {'b', kTimeBomb}, {'t', kRandomTool}, {'x', kSturdy},
};

int glyph_code(char c) {
    for (const Glyph& g : kGlyphs) {
        if (g.c == c) return g.code;
    }
    std::abort();  // a typo in a picture below
}

Layer layer_from(const Picture& rows) {
    Layer layer{};
    for (int r = 0; r < kSide; ++r) {
        for (int x = 0; x < kSide; ++x) layer[r * kSide + x] = glyph_code(rows[r][x]);
    }
    return layer;
}

// ---- the first levels, drawn by hand ------------------------------------------------------------

struct FixedLevel {
    int seconds, colours, radishes, kind;
    std::vector<Picture> layers;
};

constexpr int kQuietBombStart = 20;  // bomb counter of levels that hold no bombs

const FixedLevel kFixedLevels[] = {
    // 0: the played demonstration; its scripted swaps rely on an open board.
    {120, 5, 0, 0, {{"........", "........", "........", "........", "........", "........", "........", "........"}}},
    {90, 4, 3, 1, {{"..R..R..", "........", "........", "........", "........", "........", "........", "........"}}},
    {130,
     5,
     3,
     2,
     {{"...RR...", "........", "........", "........", "........", "........", "........", "........"},
      {"........", "........", "........", "........", "........", "........", ".iI..Ii.", "........"}}},
    {120, 5, 5, 3, {{"R..RR..R", "........", "........", "...ww...", "........", "..W..W..", "........", "o......o"}}},
};

// ---- board shapes: holes --------------------------------------------------------------------------
// No holes in the three bottom rows: a radish that rests beside a hole there can only leave when a
// short row under it lines up, and sits for most of a level.
const Picture kShapes[] = {
    {"........", "........", "........", "........", "........", "........", "........", "........"},
    {"o......o", "........", "........", "........", "........", "........", "........", "........"},
    {"oo....oo", "o......o", "........", "........", "........", "........", "........", "........"},
    {"........", "........", "........", "...oo...", "...oo...", "........", "........", "........"},
    {"........", "........", "o......o", "oo....oo", "oo....oo", "o......o", "........", "........"},
    {"...oo...", "...oo...", "........", "........", "........", "........", "........", "........"},
    {"oo....oo", "oo....oo", "........", "........", "........", "........", "........", "........"},
    {"...oo...", "........", "........", "o......o", "o......o", "........", "........", "........"},
    {"........", "o......o", "........", "........", "o......o", "........", "........", "........"},
    {"o.o..o.o", "........", "........", "........", "........", "........", "........", "........"},
};
constexpr int kShapeCount = static_cast<int>(std::size(kShapes));

// ---- stamps: where an obstacle goes -----------------------------------------------------------------
// A digit d marks a cell that the obstacle takes from strength d on (strength 1..4 grows through an
// island); the older a cell in the stamp, the more layers it carries.

using StampSet = std::array<Picture, 4>;

/// Covers that keep the piece's colour: the lower half, where lines reach them from above.
const StampSet kCoverStamps = {{
    {"........", "........", "..4..4..", "........", ".3....3.", "........", "..1..1..", "2......2"},
    {"........", "........", "........", "4..33..4", "........", ".1....1.", "........", "..2..2.."},
    {"........", "........", ".4....4.", "........", "..1..1..", "........", "2......2", "..3..3.."},
    {"........", "........", "........", "..4..4..", "1......1", "........", ".3.22.3.", "........"},
}};

/// Pieces that stand still and break from a neighbour's removal: spread, never a whole row.
const StampSet kBlockerStamps = {{
    {"........", "........", "........", "..1..1..", "........", "3......3", "........", "..2442.."},
    {"........", "........", "4......4", "........", "...11...", "........", ".2....2.", "...33..."},
    {"........", "........", "..4..4..", "........", "1......1", "........", "..3..3..", ".2....2."},
    {"........", "........", "........", "3..11..3", "........", ".2....2.", "........", "...44..."},
}};

/// Pieces that fall: the upper half, so they have a way to travel.
const StampSet kLooseStamps = {{
    {"..1..1..", ".2....2.", "3..44..3", "........", "........", "........", "........", "........"},
    {".1....1.", "...22...", "3......3", "..4..4..", "........", "........", "........", "........"},
    {"...11...", "2......2", "..3..3..", "4......4", "........", "........", "........", "........"},
    {"1......1", "..2..2..", "...33...", ".4....4.", "........", "........", "........", "........"},
}};

/// Time bombs: a few, in reach of many lines.
const StampSet kBombStamps = {{
    {"........", "........", "..1..3..", "........", "...4....", ".....2..", "........", "........"},
    {"........", "...1....", "........", ".2....3.", "........", "....4...", "........", "........"},
    {"........", "........", ".....1..", "..2.....", "......4.", ".3......", "........", "........"},
    {"........", "........", "....1...", "........", ".2....4.", "........", "...3....", "........"},
}};

/// Walls run the board's full height along its edges: a wall with open cells above it would hold
/// every radish landing on it, cells under a wall are never filled again, and a wall further in
/// leaves a strip of three columns where radishes wait for long.
const StampSet kWallStamps = {{
    {"1......3", "1......3", "1......3", "1......3", "1......3", "1......3", "1......3", "1......3"},
    {"3......1", "3......1", "3......1", "3......1", "3......1", "3......1", "3......1", "3......1"},
    {"1......3", "1......3", "1......3", "1......3", "1......3", "1......3", "1......3", "1......3"},
    {"3......1", "3......1", "3......1", "3......1", "3......1", "3......1", "3......1", "3......1"},
}};

// ---- dragons ---------------------------------------------------------------------------------------

/// Dragons stand in a column from the floor up, head on top: no radish can come to rest on one, and
/// once the head is matched the whole column opens. Only edge columns: one further in leaves a strip
/// too narrow to line up three in a row.
constexpr int kDragonColumns[] = {0, 7};
constexpr int kHeadLinkedDown = 18;
constexpr int kBodyUpDown = 29;
constexpr int kTailLinkedUp = 22;

// ---- the island table ------------------------------------------------------------------------------
// Tuned with radish-autoplay (docs/levels.md): a fifth colour costs about as much as a doubled radish
// target, so targets climb while four colours are in play and drop back when a colour is added.
// Columns: the new obstacle; first half {colours, radishes first, last}; second half; seconds of the
// first and last level; strength of the last level.

const std::array<Island, kIslands> kIslandTable = {{
    {Obstacle::Ice, {4, 3, 5}, {4, 5, 6}, 150, 120, 2},
    {Obstacle::Wood, {4, 4, 5}, {4, 6, 7}, 150, 120, 3},
    {Obstacle::Stone, {4, 4, 6}, {4, 6, 8}, 145, 125, 3},
    {Obstacle::Lock, {4, 5, 7}, {4, 4, 6}, 145, 130, 3},
    {Obstacle::Wall, {4, 7, 10}, {5, 5, 6}, 150, 135, 3},
    {Obstacle::Net, {4, 8, 11}, {5, 5, 5}, 150, 140, 3},
    {Obstacle::Fire, {5, 4, 5}, {5, 4, 5}, 150, 140, 4},
    {Obstacle::Nocolor, {5, 4, 5}, {5, 4, 5}, 150, 140, 4},
    {Obstacle::TimeBomb, {5, 3, 4}, {5, 4, 4}, 150, 145, 3},
    {Obstacle::Dragon, {5, 5, 6}, {6, 3, 3}, 150, 145, 4},
}};

constexpr int kSawTooth = 5;  // seconds the practice and challenge levels of a three lose
constexpr int kMinSeconds = 60;
constexpr int kMaxSeconds = 150;

// ---- building one level ----------------------------------------------------------------------------

struct Draft {
    Layer base;
    Layer cover;
    bool has_bombs = false;
};

bool playable(const Draft& d, int k) { return d.base[k] != kHole; }
bool free_cell(const Draft& d, int k) { return playable(d, k) && d.base[k] == kPlain && d.cover[k] == kPlain; }
int cell_index(int x, int y) { return (kSide - 1 - y) * kSide + x; }

/// A dragon from the floor up to the cell under the column's first hole; none (false) on a column
/// that is taken anywhere, holds cells above a hole, or is shorter than three.
bool place_dragon(Draft& d, int x) {
    int top = -1;
    for (int y = 0; y < kSide && playable(d, cell_index(x, y)); ++y) {
        if (!free_cell(d, cell_index(x, y))) return false;
        top = y;
    }
    if (top < 2) return false;
    for (int y = top + 1; y < kSide; ++y) {
        if (playable(d, cell_index(x, y))) return false;  // cells above a hole would rest on the dragon
    }
    d.base[cell_index(x, 0)] = kTailLinkedUp;
    for (int y = 1; y < top; ++y) d.base[cell_index(x, y)] = kBodyUpDown;
    d.base[cell_index(x, top)] = kHeadLinkedDown;
    return true;
}

using Place = void (*)(Draft& d, int k, int age);

struct ObstacleRule {
    Obstacle obstacle;
    const StampSet* stamps;  // null: placed by its own routine (dragons)
    Place place;
};

const ObstacleRule kRules[] = {
    {Obstacle::Ice, &kCoverStamps, [](Draft& d, int k, int age) { d.cover[k] = kIce1 + std::min(age, 1); }},
    {Obstacle::Wood, &kBlockerStamps, [](Draft& d, int k, int age) { d.base[k] = kWood1 + std::min(age, 1); }},
    {Obstacle::Stone, &kLooseStamps, [](Draft& d, int k, int) { d.base[k] = kStone; }},
    {Obstacle::Lock, &kCoverStamps, [](Draft& d, int k, int age) { d.cover[k] = kLock1 + std::min(age, 1); }},
    {Obstacle::Wall, &kWallStamps, [](Draft& d, int k, int age) { d.base[k] = age % 2 ? kHardWall : kWall; }},
    {Obstacle::Net, &kCoverStamps, [](Draft& d, int k, int) { d.cover[k] = kNet; }},
    {Obstacle::Fire, &kBlockerStamps, [](Draft& d, int k, int) { d.base[k] = kFire; }},
    {Obstacle::Nocolor, &kLooseStamps, [](Draft& d, int k, int) { d.base[k] = kNocolor; }},
    {Obstacle::TimeBomb, &kBombStamps,
     [](Draft& d, int k, int) {
         d.base[k] = kTimeBomb;
         d.has_bombs = true;
     }},
    {Obstacle::Dragon, nullptr, nullptr},
};

const ObstacleRule& rule_for(Obstacle o) {
    for (const ObstacleRule& r : kRules) {
        if (r.obstacle == o) return r;
    }
    std::abort();
}

/// Stamps an obstacle at the given strength; cells already taken or missing are skipped. Returns the
/// number of pieces placed.
int stamp(Draft& d, Obstacle o, int strength, int variant) {
    const ObstacleRule& rule = rule_for(o);
    if (rule.stamps == nullptr) {
        // Dragons: one, and a second from strength 3 on.
        const int wanted = strength >= 3 ? 2 : 1;
        int placed = 0;
        for (size_t i = 0; i < std::size(kDragonColumns) && placed < wanted; ++i) {
            const size_t at = (static_cast<size_t>(variant) + i) % 2;  // the two edges take turns
            placed += place_dragon(d, kDragonColumns[at]) ? 1 : 0;
        }
        return placed;
    }
    const Picture& pic = (*rule.stamps)[static_cast<size_t>(variant) % rule.stamps->size()];
    int placed = 0;
    for (int r = 0; r < kSide; ++r) {
        for (int x = 0; x < kSide; ++x) {
            const char c = pic[r][x];
            if (c < '1' || c > '4') continue;
            const int from = c - '0';
            const int k = r * kSide + x;
            if (from > strength || !free_cell(d, k)) continue;
            rule.place(d, k, strength - from);
            ++placed;
        }
    }
    return placed;
}

/// Columns whose floor has a wall: radishes cannot leave through them.
bool column_walled(const Draft& d, int x) {
    for (int y = 0; y < kSide; ++y) {
        const int code = d.base[cell_index(x, y)];
        if (code == kWall || code == kHardWall) return true;
    }
    return false;
}

/// The first radishes wait on the top of open columns.
void place_radishes(Draft& d, int count) {
    static constexpr int kColumns[] = {2, 5, 1, 6, 3, 4, 0, 7};
    for (int x : kColumns) {
        if (count == 0) return;
        if (column_walled(d, x)) continue;
        for (int y = kSide - 1; y >= 0; --y) {
            const int k = cell_index(x, y);
            if (!playable(d, k)) continue;
            if (free_cell(d, k)) {
                d.base[k] = kRadish;
                --count;
            }
            break;
        }
    }
}

void place_if_free(Draft& d, int x, int y, int code) {
    const int k = cell_index(x, y);
    if (free_cell(d, k)) d.base[k] = code;
}

int round_to_five(int s) { return (s + 2) / 5 * 5; }

constexpr int kToolEvery = 5;          // a random tool piece on every fifth level of an island
constexpr int kSturdyFromIsland = 6;   // two sturdy pieces in the second half of the later islands
constexpr int kMixFrom = 4;            // from the fifth level an older obstacle joins the new one
constexpr int kSecondMixFrom = 12;     // and from the thirteenth (island 3 on) a second one
constexpr int kMaxPlacedRadishes = 2;  // radishes on the opening board; the rest come with the refill
constexpr int kBombStartFirst = 40;    // bomb counter on an island's first level, losing 1 s per two levels

/// Shape, the island's obstacle at the level's strength, older obstacles mixed in, tools, sturdy pieces.
Draft lay_out(int island, int p) {
    const Island& isle = kIslandTable[static_cast<size_t>(island)];
    const int strength = 1 + p * (isle.strength_last - 1) / (kLevelsPerIsland - 1);
    Draft d;
    d.base = layer_from(kShapes[(island * 3 + p) % kShapeCount]);
    d.cover.fill(kPlain);
    if (stamp(d, isle.introduces, strength, p + island) == 0) {  // the shape leaves no room: the full board
        d.base = layer_from(kShapes[0]);
        stamp(d, isle.introduces, strength, p + island);
    }
    if (island > 0 && p >= kMixFrom) {
        const int older = (p * 3 + island) % island;
        stamp(d, kIslandTable[static_cast<size_t>(older)].introduces, 1, p + older + 1);
        if (island >= 3 && p >= kSecondMixFrom) {
            const int another = (older + 1 + p % 2) % island;
            if (another != older) stamp(d, kIslandTable[static_cast<size_t>(another)].introduces, 1, p + another + 2);
        }
    }
    if (p % kToolEvery == kToolEvery - 1) place_if_free(d, 3, 4, kRandomTool);
    if (island >= kSturdyFromIsland && p >= kLevelsPerIsland / 2) {
        place_if_free(d, 1, 5, kSturdy);
        place_if_free(d, 6, 5, kSturdy);
    }
    return d;
}

Level generated_level(int number) {
    const int island = (number - 1) / kLevelsPerIsland;
    const int p = (number - 1) % kLevelsPerIsland;  // place inside the island
    const int beat = (number - 1) % 3;              // intro, practice, challenge
    const Island& isle = kIslandTable[static_cast<size_t>(island)];
    const Half& half = p < kLevelsPerIsland / 2 ? isle.early : isle.late;
    const int q = p % (kLevelsPerIsland / 2);  // place inside the half

    Draft d = lay_out(island, p);
    Level level;
    level.number = number;
    level.colours = half.colours;
    level.radishes = half.radishes_first + (half.radishes_last - half.radishes_first) * q / (kLevelsPerIsland / 2 - 1);
    place_radishes(d, std::min(level.radishes - 1, kMaxPlacedRadishes));
    const int slope = (isle.seconds_first - isle.seconds_last) * p / (kLevelsPerIsland - 1);
    level.seconds = std::clamp(round_to_five(isle.seconds_first - slope - beat * kSawTooth), kMinSeconds, kMaxSeconds);
    level.bomb_start = d.has_bombs ? kBombStartFirst - p / 2 : kQuietBombStart;
    level.kind = beat + 1 + (d.has_bombs ? 3 : 0);
    level.layers.push_back(d.base);
    const bool any_cover = std::any_of(d.cover.begin(), d.cover.end(), [](int c) { return c != kPlain; });
    if (any_cover) level.layers.push_back(d.cover);
    return level;
}

Level fixed_level(int number) {
    const FixedLevel& f = kFixedLevels[number];
    Level level;
    level.number = number;
    level.seconds = f.seconds;
    level.colours = f.colours;
    level.radishes = f.radishes;
    level.bomb_start = kQuietBombStart;
    level.kind = f.kind;
    for (const Picture& pic : f.layers) level.layers.push_back(layer_from(pic));
    return level;
}

}  // namespace

std::vector<Level> build_levels() {
    std::vector<Level> levels;
    constexpr int kFixedCount = static_cast<int>(std::size(kFixedLevels));
    for (int n = 0; n <= kLastLevel; ++n) levels.push_back(n < kFixedCount ? fixed_level(n) : generated_level(n));
    return levels;
}

}  // namespace levelgen
