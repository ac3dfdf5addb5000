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
    {'.', kPlain},  {'o', kHole},     {'R', kRadish},  {'#', kWall},    {'H', kHardWall},
    {'S', kStone},  {'w', kWood1},    {'W', kWood1 + 1}, {'M', kWood1 + 2}, {'i', kIce1},
    {'I', kIce1 + 1}, {'l', kLock1},  {'L', kLock1 + 1}, {'n', kNet},     {'f', kFire},
    {'c', kNocolor}, {'b', kTimeBomb}, {'t', kRandomTool}, {'x', kSturdy},
};

int glyph_code(char c)
{
    for (const Glyph& g : kGlyphs) {
        if (g.c == c) return g.code;
    }
    std::abort();  // a typo in a picture below
}

Layer layer_from(const Picture& rows)
{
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
    {110, 5, 4, 2,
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

/// Walls run the board's full height: a radish resting on a wall could only leave sideways, and
/// cells under a wall are never filled again, so walls divide the board instead.
const StampSet kWallStamps = {{
    {"1......3", "1......3", "1......3", "1......3", "1......3", "1......3", "1......3", "1......3"},
    {"...1...3", "...1...3", "...1...3", "...1...3", "...1...3", "...1...3", "...1...3", "...1...3"},
    {"3......1", "3......1", "3......1", "3......1", "3......1", "3......1", "3......1", "3......1"},
    {"3...1...", "3...1...", "3...1...", "3...1...", "3...1...", "3...1...", "3...1...", "3...1..."},
}};

// ---- dragons ---------------------------------------------------------------------------------------

struct Segment {
    int x, y;  // y from the bottom, as on the board
    int code;
};

/// Dragons lying on the floor, each as head, body and tail codes. They never touch one another:
/// a dragon on top of another would hold the cells between them until both heads are gone.
const std::vector<Segment> kDragons[] = {
    {{1, 0, 17}, {2, 0, 28}, {3, 0, 21}},                          // short, head left
    {{6, 2, 18}, {6, 1, 29}, {6, 0, 22}},                          // standing, head up
    {{1, 2, 18}, {1, 1, 29}, {1, 0, 27}, {2, 0, 28}, {3, 0, 21}},  // bent to the right
    {{4, 0, 17}, {5, 0, 28}, {6, 0, 21}},                          // short, further right
    {{6, 2, 18}, {6, 1, 29}, {6, 0, 24}, {5, 0, 28}, {4, 0, 23}},  // bent to the left
};

// ---- the island table ------------------------------------------------------------------------------

const std::array<Island, kIslands> kIslandTable = {{
    {Obstacle::Ice, "ice", {4, 3, 4}, {4, 4, 4}, 150, 130, 2},
    {Obstacle::Wood, "wood", {4, 3, 4}, {4, 4, 5}, 150, 130, 3},
    {Obstacle::Stone, "stone", {4, 3, 5}, {4, 4, 6}, 150, 135, 3},
    {Obstacle::Lock, "locks", {4, 4, 6}, {4, 5, 7}, 150, 135, 3},
    {Obstacle::Wall, "walls", {4, 4, 6}, {5, 3, 4}, 150, 140, 3},
    {Obstacle::Net, "nets", {4, 5, 9}, {5, 3, 4}, 150, 140, 3},
    {Obstacle::Fire, "fire", {5, 3, 4}, {5, 3, 4}, 150, 140, 4},
    {Obstacle::Nocolor, "nocolor", {5, 3, 4}, {5, 4, 4}, 150, 140, 4},
    {Obstacle::TimeBomb, "time bombs", {5, 3, 4}, {5, 3, 4}, 150, 145, 4},
    {Obstacle::Dragon, "dragons", {5, 3, 4}, {6, 3, 3}, 150, 145, 4},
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

bool is_dragon_code(int code) { return code >= 16 && code <= 34; }

bool next_to_dragon(const Draft& d, int x, int y)
{
    static constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& s : kSteps) {
        const int nx = x + s[0], ny = y + s[1];
        if (nx >= 0 && nx < kSide && ny >= 0 && ny < kSide && is_dragon_code(d.base[cell_index(nx, ny)])) return true;
    }
    return false;
}

using Place = void (*)(Draft& d, int k, int age);

struct ObstacleRule {
    Obstacle obstacle;
    const StampSet* stamps;  // null: placed by its own routine (dragons)
    Place place;
};

const ObstacleRule kRules[] = {
    {Obstacle::Ice, &kCoverStamps, [](Draft& d, int k, int age) { d.cover[k] = kIce1 + std::min(age, 1); }},
    {Obstacle::Wood, &kBlockerStamps, [](Draft& d, int k, int age) { d.base[k] = kWood1 + std::min(age, 2); }},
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

const ObstacleRule& rule_for(Obstacle o)
{
    for (const ObstacleRule& r : kRules) {
        if (r.obstacle == o) return r;
    }
    std::abort();
}

/// Stamps an obstacle at the given strength; cells already taken or missing are skipped.
void stamp(Draft& d, Obstacle o, int strength, int variant)
{
    const ObstacleRule& rule = rule_for(o);
    if (rule.stamps == nullptr) {
        // Dragons: one per two strength steps, each only where all its segments fit.
        const int wanted = (strength + 1) / 2;
        int placed = 0;
        for (size_t i = 0; i < std::size(kDragons) && placed < wanted; ++i) {
            const auto& dragon = kDragons[(static_cast<size_t>(variant) + i) % std::size(kDragons)];
            const bool fits = std::all_of(dragon.begin(), dragon.end(), [&](const Segment& s) {
                return free_cell(d, cell_index(s.x, s.y)) && !next_to_dragon(d, s.x, s.y);
            });
            if (!fits) continue;
            for (const Segment& s : dragon) d.base[cell_index(s.x, s.y)] = s.code;
            ++placed;
        }
        return;
    }
    const Picture& pic = (*rule.stamps)[static_cast<size_t>(variant) % rule.stamps->size()];
    for (int r = 0; r < kSide; ++r) {
        for (int x = 0; x < kSide; ++x) {
            const char c = pic[r][x];
            if (c < '1' || c > '4') continue;
            const int from = c - '0';
            const int k = r * kSide + x;
            if (from > strength || !free_cell(d, k)) continue;
            rule.place(d, k, strength - from);
        }
    }
}

/// Columns whose floor has a wall: radishes cannot leave through them.
bool column_walled(const Draft& d, int x)
{
    for (int y = 0; y < kSide; ++y) {
        const int code = d.base[cell_index(x, y)];
        if (code == kWall || code == kHardWall) return true;
    }
    return false;
}

/// The first radishes wait on the top of open columns.
void place_radishes(Draft& d, int count)
{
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

void place_if_free(Draft& d, int x, int y, int code)
{
    const int k = cell_index(x, y);
    if (free_cell(d, k)) d.base[k] = code;
}

int round_to_five(int s) { return (s + 2) / 5 * 5; }

Level generated_level(int number)
{
    const int island = (number - 1) / kLevelsPerIsland;
    const int p = (number - 1) % kLevelsPerIsland;  // place inside the island
    const Island& isle = kIslandTable[static_cast<size_t>(island)];
    const int beat = (number - 1) % 3;              // intro, practice, challenge
    const int strength = 1 + p * (isle.strength_last - 1) / (kLevelsPerIsland - 1);

    Draft d;
    d.base = layer_from(kShapes[(island * 3 + p) % kShapeCount]);
    d.cover.fill(kPlain);

    stamp(d, isle.introduces, strength, p + island);
    if (island > 0 && p >= 4) {
        const int older = (p * 3 + island) % island;
        stamp(d, kIslandTable[static_cast<size_t>(older)].introduces, 1, p + older + 1);
        if (island >= 3 && p >= 12) {
            const int another = (older + 1 + p % 2) % island;
            if (another != older) stamp(d, kIslandTable[static_cast<size_t>(another)].introduces, 1, p + another + 2);
        }
    }
    if (p % 5 == 4) place_if_free(d, 3, 4, kRandomTool);
    if (island >= 6 && p >= 8) {
        place_if_free(d, 1, 5, kSturdy);
        place_if_free(d, 6, 5, kSturdy);
    }

    Level level;
    level.number = number;
    const Half& half = p < kLevelsPerIsland / 2 ? isle.early : isle.late;
    const int q = p % (kLevelsPerIsland / 2);  // place inside the half
    level.colours = half.colours;
    level.radishes = half.radishes_first + (half.radishes_last - half.radishes_first) * q / 7;
    place_radishes(d, std::min(level.radishes - 1, 2));
    const int slope = (isle.seconds_first - isle.seconds_last) * p / (kLevelsPerIsland - 1);
    level.seconds = std::clamp(round_to_five(isle.seconds_first - slope - beat * kSawTooth), kMinSeconds, kMaxSeconds);
    level.bomb_start = d.has_bombs ? 40 - p / 2 : kQuietBombStart;
    level.kind = beat + 1 + (d.has_bombs ? 3 : 0);
    level.layers.push_back(d.base);
    const bool any_cover = std::any_of(d.cover.begin(), d.cover.end(), [](int c) { return c != kPlain; });
    if (any_cover) level.layers.push_back(d.cover);
    return level;
}

Level fixed_level(int number)
{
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

const std::array<Island, kIslands>& islands() { return kIslandTable; }

std::vector<Level> build_levels()
{
    std::vector<Level> levels;
    constexpr int kFixedCount = static_cast<int>(std::size(kFixedLevels));
    for (int n = 0; n <= kLastLevel; ++n) levels.push_back(n < kFixedCount ? fixed_level(n) : generated_level(n));
    return levels;
}

}  // namespace levelgen
