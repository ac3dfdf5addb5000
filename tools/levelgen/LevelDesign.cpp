#include "LevelDesign.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <random>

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
    {'.', kPlain}, {'o', kHole}, {'R', kRadish}, {'i', kIce1}, {'I', kIce1 + 1},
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

int cell_index(int x, int y) { return (kSide - 1 - y) * kSide + x; }

constexpr int kQuietBombStart = 20;  // bomb counter of levels that hold no bombs

// ---- the levels drawn by hand -----------------------------------------------------------------------

struct FixedLevel {
    int seconds, colours, radishes, kind;
    std::vector<Picture> layers;
};

const FixedLevel kFixedLevels[] = {
    // 0: the played demonstration: an open board of three colours, where its scripted swaps find their lines
    // (the board is drawn from BoardModel::demonstration_seed).
    {120, 3, 0, 0, {{"........", "........", "........", "........", "........", "........", "........", "........"}}},
    // 1: the first level, where the tutorial pages explain the radish.
    {90, 4, 3, 1, {{"..R..R..", "........", "........", "........", "........", "........", "........", "........"}}},
};
constexpr int kFixedCount = static_cast<int>(std::size(kFixedLevels));

// ---- island themes: board shapes -------------------------------------------------------------------
// Holes only in the five upper rows: a radish resting beside a hole low down can only leave when the
// short row under it lines up, and sits for most of a level. A level draws one of its island's first
// four shapes, mirrored on every other use; the ninth level has the fifth. No two islands share a shape.

struct Theme {
    Obstacle introduces;
    Obstacle second;                // introduced alone halfway through the island (or the same as the first: none)
    std::array<Picture, 5> shapes;  // the fifth for the island's ninth level, its obstacle alone again
};

constexpr const char* kOpen = "........";

const std::array<Theme, kIslands> kThemes = {{
    // meadow: open boards, soft corners
    {Obstacle::Ice,
     Obstacle::Ice,
     {{{kOpen, kOpen, kOpen, kOpen, kOpen, kOpen, kOpen, kOpen},
       {"o......o", kOpen, kOpen, kOpen, kOpen, kOpen, kOpen, kOpen},
       {"oo......", "o.......", kOpen, kOpen, kOpen, kOpen, kOpen, kOpen},
       {"oo....oo", "o......o", kOpen, kOpen, kOpen, kOpen, kOpen, kOpen},
       {"o......o", kOpen, kOpen, kOpen, "o......o", kOpen, kOpen, kOpen}}}},
    // forest: tree trunks standing inside the board
    {Obstacle::Wood,
     Obstacle::Wood,
     {{{kOpen, kOpen, kOpen, "..o.....", "..o.....", kOpen, kOpen, kOpen},
       {kOpen, kOpen, ".....o..", ".....o..", ".....o..", kOpen, kOpen, kOpen},
       {kOpen, ".o......", ".o......", kOpen, "......o.", kOpen, kOpen, kOpen},
       {"o......o", kOpen, kOpen, "...o....", "...o....", kOpen, kOpen, kOpen},
       {kOpen, "..o..o..", "..o..o..", kOpen, kOpen, kOpen, kOpen, kOpen}}}},
    // mountain: a peak, the top rows narrow
    {Obstacle::Stone,
     Obstacle::Stone,
     {{{"ooo..ooo", "oo....oo", "o......o", kOpen, kOpen, kOpen, kOpen, kOpen},
       {"oooo.ooo", "ooo...oo", "o.......", kOpen, kOpen, kOpen, kOpen, kOpen},
       {"oo..oooo", "o....ooo", "......oo", kOpen, kOpen, kOpen, kOpen, kOpen},
       {"ooo.oo.o", "oo.....o", kOpen, kOpen, kOpen, kOpen, kOpen, kOpen},
       {"ooo...oo", "oo.....o", "o.......", kOpen, kOpen, kOpen, kOpen, kOpen}}}},
    // castle: battlements on top, towers at the sides
    {Obstacle::Lock,
     Obstacle::Lock,
     {{{".o.o.o.o", kOpen, kOpen, kOpen, kOpen, kOpen, kOpen, kOpen},
       {"..oooo..", "...oo...", kOpen, kOpen, kOpen, kOpen, kOpen, kOpen},
       {"o.o..o.o", kOpen, "oo......", kOpen, kOpen, kOpen, kOpen, kOpen},
       {"..o..o..", "..o..o..", kOpen, kOpen, kOpen, kOpen, kOpen, kOpen},
       {"o..oo..o", kOpen, kOpen, "o......o", kOpen, kOpen, kOpen, kOpen}}}},
    // maze: walls along the edges narrow these boards, holes stand in them like stubs of wall
    {Obstacle::Wall,
     Obstacle::HardWall,
     {{{".o....o.", ".o....o.", kOpen, kOpen, kOpen, kOpen, kOpen, kOpen},
       {kOpen, kOpen, "ooo.....", "o.......", kOpen, kOpen, kOpen, kOpen},
       {kOpen, "...o....", "...o....", "...o....", kOpen, kOpen, kOpen, kOpen},
       {"....oo..", kOpen, kOpen, kOpen, "......oo", kOpen, kOpen, kOpen},
       {kOpen, kOpen, kOpen, "..oo....", "..o.....", kOpen, kOpen, kOpen}}}},
    // harbour: bays cut into the sides
    {Obstacle::Net,
     Obstacle::Net,
     {{{kOpen, kOpen, "oo......", "ooo.....", "oo......", kOpen, kOpen, kOpen},
       {kOpen, "......oo", ".....ooo", "......oo", kOpen, kOpen, kOpen, kOpen},
       {kOpen, "o......o", "oo....oo", "o......o", kOpen, kOpen, kOpen, kOpen},
       {"o.......", "oo......", kOpen, ".......o", "......oo", kOpen, kOpen, kOpen},
       {kOpen, kOpen, kOpen, "oo....oo", "o......o", kOpen, kOpen, kOpen}}}},
    // volcano: a crater at the top
    {Obstacle::Fire,
     Obstacle::Sturdy,
     {{{"...oo...", "...oo...", kOpen, kOpen, kOpen, kOpen, kOpen, kOpen},
       {"..ooo...", "...o....", kOpen, kOpen, kOpen, kOpen, kOpen, kOpen},
       {"o..oo..o", "...oo...", "....o...", kOpen, kOpen, kOpen, kOpen, kOpen},
       {"o.oooo.o", "...oo...", kOpen, kOpen, kOpen, kOpen, kOpen, kOpen},
       {".oo..oo.", "..o..o..", kOpen, kOpen, kOpen, kOpen, kOpen, kOpen}}}},
    // clouds: rounded edges, gaps like fog
    {Obstacle::Nocolor,
     Obstacle::Nocolor,
     {{{"oo....oo", "o......o", kOpen, kOpen, "o......o", kOpen, kOpen, kOpen},
       {"o..oo..o", kOpen, kOpen, "o.......", kOpen, kOpen, kOpen, kOpen},
       {".oo..oo.", kOpen, kOpen, ".......o", ".......o", kOpen, kOpen, kOpen},
       {"ooo...oo", "o.......", kOpen, "o.....oo", kOpen, kOpen, kOpen, kOpen},
       {"o.......", kOpen, "...oo...", kOpen, ".......o", kOpen, kOpen, kOpen}}}},
    // crossroads: a plus-shaped board
    {Obstacle::TimeBomb,
     Obstacle::TimeBomb,
     {{{"oo....oo", "oo....oo", kOpen, kOpen, kOpen, kOpen, kOpen, kOpen},
       {"ooo..ooo", "ooo..ooo", "ooo..ooo", kOpen, kOpen, kOpen, kOpen, kOpen},
       {"oo....oo", "o......o", kOpen, "o......o", "o......o", kOpen, kOpen, kOpen},
       {"o......o", "oo....oo", "oo....oo", kOpen, kOpen, kOpen, kOpen, kOpen},
       {"oo....oo", kOpen, kOpen, kOpen, "oo....oo", kOpen, kOpen, kOpen}}}},
    // dragon's lair: a winding board
    {Obstacle::Dragon,
     Obstacle::Dragon,
     {{{"o.......", "..o.....", "....o...", "......o.", kOpen, kOpen, kOpen, kOpen},
       {"......oo", "....o...", "..o.....", kOpen, kOpen, kOpen, kOpen, kOpen},
       {"oo.....o", kOpen, "...oo...", kOpen, kOpen, kOpen, kOpen, kOpen},
       {".o....o.", "..o..o..", kOpen, kOpen, kOpen, kOpen, kOpen, kOpen},
       {"...o....", ".....o..", ".o......", kOpen, kOpen, kOpen, kOpen, kOpen}}}},
}};

// ---- the island table ------------------------------------------------------------------------------
// Every island follows one plan of sixteen steps: the new obstacle alone and easy first, then more
// of it, then mixed with older ones; a second obstacle (when the island has one) alone on its ninth
// level. Strength 1..4 is how much of the obstacle a level carries.

struct Step {
    int strength;  // of the island's own obstacle
    int older;     // older obstacles mixed in
};

constexpr std::array<Step, kLevelsPerIsland> kPlan = {{
    {1, 0},
    {1, 0},
    {2, 0},
    {2, 0},
    {2, 1},
    {2, 1},
    {3, 1},
    {2, 1},
    {1, 0},
    {2, 1},
    {3, 1},
    {2, 1},
    {3, 1},
    {3, 2},
    {2, 1},
    {4, 1},
}};
constexpr int kSecondIntro = 8;      // the plan's step where an island's second obstacle appears alone
constexpr int kAloneAgainShape = 4;  // on a board of its own: the four others carry the island's first levels

// Time limit, colours and radish target of every level, levels 1-160 by island. Fitted by calibrate.py
// at both paces so that the win rate follows the curve in docs/levels.md.
// BEGIN level lines
constexpr int kSeconds[kIslands][kLevelsPerIsland] = {
    {90, 139, 124, 124, 76, 131, 107, 90, 113, 114, 96, 100, 98, 112, 108, 144},
    {82, 84, 80, 78, 102, 91, 112, 93, 88, 118, 85, 105, 115, 130, 95, 108},
    {89, 82, 85, 127, 108, 106, 112, 91, 109, 90, 78, 94, 84, 101, 129, 113},
    {180, 131, 100, 106, 167, 165, 157, 142, 105, 138, 151, 159, 83, 146, 144, 165},
    {83, 83, 79, 82, 79, 74, 90, 77, 78, 81, 77, 103, 87, 78, 82, 83},
    {73, 81, 75, 75, 87, 89, 97, 79, 77, 75, 87, 89, 89, 108, 82, 94},
    {100, 89, 72, 76, 99, 78, 74, 80, 74, 75, 82, 113, 111, 158, 85, 79},
    {172, 126, 95, 85, 140, 180, 139, 171, 142, 114, 105, 128, 120, 117, 84, 108},
    {94, 87, 122, 94, 141, 88, 92, 118, 102, 87, 111, 86, 80, 113, 89, 180},
    {157, 108, 115, 71, 158, 96, 86, 107, 88, 153, 122, 128, 101, 176, 112, 118},
};
constexpr int kRadishes[kIslands][kLevelsPerIsland] = {
    {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 4, 3}, {4, 3, 5, 4, 4, 5, 5, 4, 6, 4, 5, 3, 5, 5, 3, 5},
    {3, 3, 4, 4, 4, 4, 5, 5, 4, 4, 5, 5, 6, 5, 5, 6}, {3, 3, 4, 4, 3, 3, 4, 4, 4, 4, 4, 4, 3, 3, 5, 3},
    {3, 6, 6, 6, 3, 6, 7, 6, 5, 7, 6, 6, 6, 6, 7, 3}, {4, 6, 5, 5, 5, 3, 3, 3, 5, 4, 5, 3, 3, 3, 7, 4},
    {3, 7, 6, 6, 3, 6, 6, 5, 6, 3, 4, 3, 3, 3, 3, 5}, {3, 3, 4, 3, 3, 3, 4, 4, 3, 3, 3, 4, 4, 3, 3, 5},
    {3, 4, 3, 4, 3, 4, 3, 3, 4, 4, 3, 4, 3, 3, 4, 4}, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3},
};
// END level lines
constexpr int kColours[kIslands] = {4, 4, 4, 4, 4, 4, 4, 5, 5, 5};

constexpr int kBombStartFirst = 70;    // bomb counter on an island's first level, losing 1 s a level
constexpr int kMaxPlacedRadishes = 2;  // radishes on the opening board; the rest come with the refill

// ---- drafting one level ----------------------------------------------------------------------------

/// The level's own draws: the same level number always gives the same board.
class Draw {
public:
    explicit Draw(uint32_t seed) : gen_(seed) {}
    int below(int n) { return static_cast<int>(gen_() % static_cast<uint32_t>(n)); }
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }

private:
    std::mt19937 gen_;  // its output sequence is fixed by the standard, so every build draws alike
};

struct Draft {
    Layer base;
    Layer cover;
    std::vector<int> radish_columns;  // columns a puzzle wants a radish on top of
    bool has_bombs = false;
};

bool inside(int x, int y) { return x >= 0 && x < kSide && y >= 0 && y < kSide; }
bool playable(const Draft& d, int x, int y) { return inside(x, y) && d.base[cell_index(x, y)] != kHole; }
bool free_cell(const Draft& d, int x, int y) {
    return playable(d, x, y) && d.base[cell_index(x, y)] == kPlain && d.cover[cell_index(x, y)] == kPlain;
}
void set_base(Draft& d, int x, int y, int code) {
    if (free_cell(d, x, y)) d.base[cell_index(x, y)] = code;
}
void set_cover(Draft& d, int x, int y, int code) {
    if (free_cell(d, x, y)) d.cover[cell_index(x, y)] = code;
}

// Covers keep the piece's colour and are broken by lines through them: whole rows low down (where
// every radish has to pass them) and clusters. Ice and nets also hold up what lies above.
void place_covers(Draft& d, Draw& r, int strength, int code, int layers) {
    const auto cluster = [&](int w, int h, int thick) {
        const int x0 = r.between(0, kSide - w), y0 = r.between(0, 3);
        for (int x = x0; x < x0 + w; ++x) {
            for (int y = y0; y < y0 + h; ++y) set_cover(d, x, y, code + std::min(thick, layers - 1));
        }
    };
    const auto row = [&](int y, int thick) {
        for (int x = 0; x < kSide; ++x) set_cover(d, x, y, code + std::min(thick, layers - 1));
    };
    const auto half_row = [&](int y) {
        const int x0 = r.between(0, kSide / 2);
        for (int x = x0; x < x0 + kSide / 2; ++x) set_cover(d, x, y, code);
    };
    switch (strength) {
        case 1:
            cluster(2, 2, 0);
            break;
        case 2:
            cluster(2, 2, 0);
            cluster(3, 1, 0);
            break;
        case 3:
            half_row(r.between(1, 2));
            cluster(2, 2, 0);
            break;
        default:
            row(r.between(1, 2), 0);
            cluster(2, 2, 1);
            break;
    }
}

// Blockers break from a line beside them: a fence across a few columns, or a cup under a radish's
// column that must be broken open before the radish can come down.
void place_blockers(Draft& d, Draw& r, int strength, int code, int layers) {
    const auto fence = [&](int length) {
        const int x0 = r.between(0, kSide - length), y = r.between(2, 4);
        for (int x = x0; x < x0 + length; ++x) set_base(d, x, y, code);
    };
    const auto cup = [&](int thick) {
        const int c = r.between(1, kSide - 2), y = r.between(2, 3);
        const int sides = code + std::min(thick, layers - 1);
        set_base(d, c - 1, y, sides);
        set_base(d, c + 1, y, sides);
        set_base(d, c - 1, y + 1, code);
        set_base(d, c + 1, y + 1, code);
        set_base(d, c, y - 1, sides);
        d.radish_columns.push_back(c);
    };
    switch (strength) {
        case 1:
            fence(3);
            break;
        case 2:
            fence(4);
            break;
        case 3:
            fence(4);
            fence(2);
            break;
        default:
            cup(0);
            fence(3);
            break;
    }
}

// Falling obstacles start as a heap in the upper half and travel down with the pieces.
void place_fallers(Draft& d, Draw& r, int strength, int code, int) {
    int x = r.between(1, kSide - 2), y = r.between(4, 6);
    for (int placed = 0, tries = 0; placed < 2 * strength && tries < 40; ++tries) {
        if (free_cell(d, x, y)) {
            set_base(d, x, y, code);
            ++placed;
        }
        static constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        const int* s = kSteps[r.below(4)];
        if (inside(x + s[0], y + s[1]) && y + s[1] >= 3) {
            x += s[0];
            y += s[1];
        }
    }
}

// Walls run the board's full height along an edge (the board narrows), both edges from strength 3: a
// wall with open cells above it holds every radish landing on it, cells under one are never filled
// again, and one further in leaves a strip of three columns or less where radishes wait for long.
void place_walls(Draft& d, Draw& r, int strength, int code, int) {
    const auto column = [&](int x) {
        for (int y = 0; y < kSide; ++y) {
            if (playable(d, x, y) && !free_cell(d, x, y)) return;
        }
        for (int y = 0; y < kSide; ++y) set_base(d, x, y, code);
    };
    const int edge = r.below(2) == 0 ? 0 : kSide - 1;
    column(edge);
    if (strength >= 3) column(kSide - 1 - edge);
}

void place_scattered(Draft& d, Draw& r, int count, int code, int y_lo, int y_hi) {
    for (int placed = 0, tries = 0; placed < count && tries < 60; ++tries) {
        const int x = r.below(kSide), y = r.between(y_lo, y_hi);
        if (!free_cell(d, x, y)) continue;
        set_base(d, x, y, code);
        ++placed;
    }
}

bool row_free(const Draft& d, int x0, int x1, int y) {
    for (int x = x0; x <= x1; ++x) {
        if (!free_cell(d, x, y)) return false;
    }
    return true;
}

// A dragon lies along the floor with its head at one end: match the head (across or from above) to
// free it, or swap the radishes resting on it off to the side. From strength 3 a second one stands up
// from the floor, head on top.
void lay_floor_dragon(Draft& d, Draw& r, int length) {
    for (int tries = 0; tries < 20; ++tries) {
        const int x0 = r.between(0, kSide - length), x1 = x0 + length - 1;
        if (!row_free(d, x0, x1, 0)) continue;
        const bool head_right = x0 + x1 < kSide - 1;  // the head faces the wider side, where lines reach it
        for (int x = x0; x <= x1; ++x) d.base[cell_index(x, 0)] = kBodyRightLeft;
        d.base[cell_index(head_right ? x1 : x0, 0)] = head_right ? kHeadLinkedLeft : kHeadLinkedRight;
        d.base[cell_index(head_right ? x0 : x1, 0)] = head_right ? kTailLinkedRight : kTailLinkedLeft;
        return;
    }
}

void stand_dragon(Draft& d, Draw& r, int height) {
    for (int tries = 0; tries < 20; ++tries) {
        const int x = r.below(kSide);
        bool free = true;
        for (int y = 0; y < height; ++y) free = free && free_cell(d, x, y);
        if (!free) continue;
        d.base[cell_index(x, 0)] = kTailLinkedUp;
        for (int y = 1; y < height - 1; ++y) d.base[cell_index(x, y)] = kBodyUpDown;
        d.base[cell_index(x, height - 1)] = kHeadLinkedDown;
        return;
    }
}

void place_dragons(Draft& d, Draw& r, int strength) {
    lay_floor_dragon(d, r, strength >= 4 ? 4 : 3);
    if (strength >= 3) stand_dragon(d, r, 2);
}

void place_bombs(Draft& d, Draw& r, int strength, int code, int) {
    place_scattered(d, r, strength >= 3 ? 2 : 1, code, 2, 5);
    d.has_bombs = true;
}
void place_sturdy(Draft& d, Draw& r, int strength, int code, int) { place_scattered(d, r, 1 + strength, code, 0, 5); }
void place_tool(Draft& d, Draw& r, int, int code, int) { place_scattered(d, r, 1, code, 2, 5); }
void place_dragon_kind(Draft& d, Draw& r, int strength, int, int) { place_dragons(d, r, strength); }

/// How each kind is placed: its placer, tile code and most layers.
struct Rule {
    Obstacle obstacle;
    void (*placer)(Draft& d, Draw& r, int strength, int code, int layers);
    int code;
    int layers;
};

constexpr Rule kRules[] = {
    {Obstacle::Ice, place_covers, kIce1, 2},         {Obstacle::Lock, place_covers, kLock1, 2},
    {Obstacle::Net, place_covers, kNet, 1},          {Obstacle::Wood, place_blockers, kWood1, 2},
    {Obstacle::Fire, place_blockers, kFire, 1},      {Obstacle::Stone, place_fallers, kStone, 1},
    {Obstacle::Nocolor, place_fallers, kNocolor, 1}, {Obstacle::Wall, place_walls, kWall, 1},
    {Obstacle::HardWall, place_walls, kHardWall, 1}, {Obstacle::TimeBomb, place_bombs, kTimeBomb, 1},
    {Obstacle::Dragon, place_dragon_kind, 0, 1},     {Obstacle::Sturdy, place_sturdy, kSturdy, 1},
    {Obstacle::Tool, place_tool, kRandomTool, 1},
};

void place(Draft& d, Draw& r, Obstacle o, int strength) {
    for (const Rule& rule : kRules) {
        if (rule.obstacle == o) rule.placer(d, r, strength, rule.code, rule.layers);
    }
}

/// The first radishes wait on the top of columns: those a puzzle asks for, then drawn ones.
void place_radishes(Draft& d, Draw& r, int count) {
    std::vector<int> columns = d.radish_columns;
    for (int tries = 0; tries < 16; ++tries) columns.push_back(r.below(kSide));
    for (int x : columns) {
        if (count == 0) return;
        for (int y = kSide - 1; y >= 3; --y) {
            if (!playable(d, x, y)) continue;
            if (free_cell(d, x, y)) {
                d.base[cell_index(x, y)] = kRadish;
                --count;
            }
            break;
        }
    }
}

/// What came before an island: every obstacle introduced on an earlier island.
std::vector<Obstacle> older_than(int island) {
    std::vector<Obstacle> older;
    for (int i = 0; i < island; ++i) {
        older.push_back(kThemes[static_cast<size_t>(i)].introduces);
        if (kThemes[static_cast<size_t>(i)].second != kThemes[static_cast<size_t>(i)].introduces)
            older.push_back(kThemes[static_cast<size_t>(i)].second);
    }
    return older;
}

struct Blueprint {
    int shape;  // index into the island's shapes, or -1 for the full board
    bool mirror;
    std::vector<std::pair<Obstacle, int>> obstacles;  // and their strengths
};

// The first island teaches one thing a level: ice, then a shaped board, then a tool piece.
Blueprint first_island(int p) {
    switch (p) {
        case 1:
            return {-1, false, {{Obstacle::Ice, 1}}};
        case 2:
            return {-1, false, {{Obstacle::Ice, 2}}};
        // Holes, then the tool piece, on boards far enough from the open ones before them.
        case 3:
            return {3, false, {}};
        case 4:
            return {kAloneAgainShape, false, {{Obstacle::Tool, 1}}};
        default:
            break;
    }
    const Step& s = kPlan[static_cast<size_t>(p)];
    Blueprint b{
        p == kSecondIntro ? kAloneAgainShape : p % 4, (p / 4) % 2 == 1, {{Obstacle::Ice, std::max(1, s.strength)}}};
    if (p % 3 == 0) b.obstacles.emplace_back(Obstacle::Tool, 1);
    return b;
}

Blueprint later_island(int island, int p, Draw& r) {
    const Theme& t = kThemes[static_cast<size_t>(island)];
    const Step& s = kPlan[static_cast<size_t>(p)];
    const bool has_second = t.second != t.introduces;
    Blueprint b{p % 4, (p / 4) % 2 == 1, {}};
    if (p == 0) return {0, false, {{t.introduces, 1}}};
    if (p == kSecondIntro) return {kAloneAgainShape, false, {{has_second ? t.second : t.introduces, 1}}};
    b.obstacles.emplace_back(t.introduces, s.strength);
    if (has_second && p > kSecondIntro) {
        if (t.introduces == Obstacle::Wall && p % 2 == 1) b.obstacles.front().first = Obstacle::HardWall;
        if (t.introduces != Obstacle::Wall) b.obstacles.emplace_back(t.second, 1 + (p - kSecondIntro) / 4);
    }
    std::vector<Obstacle> older = older_than(island);
    for (int k = 0; k < s.older && !older.empty(); ++k) {
        const size_t at = static_cast<size_t>(r.below(static_cast<int>(older.size())));
        b.obstacles.emplace_back(older[at], 1);
        older.erase(older.begin() + static_cast<long>(at));
    }
    if (p % 5 == 4) b.obstacles.emplace_back(Obstacle::Tool, 1);
    return b;
}

Layer mirrored(const Layer& l) {
    // A mirrored dragon's links point the other way.
    const auto flip = [](int code) -> int {
        switch (code) {
            case kHeadLinkedLeft:
                return kHeadLinkedRight;
            case kHeadLinkedRight:
                return kHeadLinkedLeft;
            case kTailLinkedLeft:
                return kTailLinkedRight;
            case kTailLinkedRight:
                return kTailLinkedLeft;
            default:
                return code;
        }
    };
    Layer m{};
    for (int r = 0; r < kSide; ++r) {
        for (int x = 0; x < kSide; ++x) m[r * kSide + x] = flip(l[r * kSide + (kSide - 1 - x)]);
    }
    return m;
}

Draft draft(const Blueprint& b, int island, Draw& r, int radishes_placed) {
    Draft d;
    const Theme& t = kThemes[static_cast<size_t>(island)];
    d.base = b.shape < 0 ? layer_from(kThemes[0].shapes[0]) : layer_from(t.shapes[static_cast<size_t>(b.shape)]);
    if (b.mirror) d.base = mirrored(d.base);
    d.cover.fill(kPlain);
    for (const auto& [o, strength] : b.obstacles) place(d, r, o, strength);
    place_radishes(d, r, radishes_placed);
    return d;
}

// Two boards of an island must look different at a glance: at least this many cells apart, either way round.
constexpr int kLeastCellsApart = 8;
constexpr uint32_t kMostRedraws = 400;

int cells_apart(const Layer& base_a, const Layer& cover_a, const Layer& base_b, const Layer& cover_b) {
    int apart = 0;
    for (int i = 0; i < kCells; ++i) apart += base_a[i] != base_b[i] || cover_a[i] != cover_b[i] ? 1 : 0;
    return apart;
}

bool too_close(const Draft& a, const Draft& b) {
    const int straight = cells_apart(a.base, a.cover, b.base, b.cover);
    const int mirror = cells_apart(a.base, a.cover, mirrored(b.base), mirrored(b.cover));
    return std::min(straight, mirror) < kLeastCellsApart;
}

Level level_from(int number, const Draft& d, int island, int p) {
    Level level;
    level.number = number;
    level.colours = kColours[island];
    level.radishes = kRadishes[island][p];
    level.seconds = kSeconds[island][p];
    level.bomb_start = d.has_bombs ? kBombStartFirst - p : kQuietBombStart;
    level.kind = (number - 1) % 3 + 1 + (d.has_bombs ? 3 : 0);
    level.layers.push_back(d.base);
    if (std::any_of(d.cover.begin(), d.cover.end(), [](int c) { return c != kPlain; })) level.layers.push_back(d.cover);
    return level;
}

// Levels whose first board proved too hard to win even at 180 s with three radishes (calibrate.py, the
// slower pace: 64 at 54 % against its aim of 61, 140 at 39 % with a bomb at the edge of the narrow arm):
// they start from a later draw (64's sixth measured 67 %).
struct DrawnAgain {
    int level;
    uint32_t first_draw;
};
constexpr DrawnAgain kDrawnAgain[] = {{64, 5}, {140, 1}};

uint32_t first_draw(int number) {
    for (const DrawnAgain& d : kDrawnAgain) {
        if (d.level == number) return d.first_draw;
    }
    return 0;
}

Draft fixed_draft(int number) {
    const FixedLevel& f = kFixedLevels[number];
    Draft d;
    d.base = layer_from(f.layers[0]);
    d.cover.fill(kPlain);
    if (f.layers.size() > 1) d.cover = layer_from(f.layers[1]);
    return d;
}

// An island's sixteen levels; a board too close to an earlier one of the island (or its mirror) is
// drawn again.
void build_island(int island, std::vector<Level>& levels) {
    std::vector<Draft> drafts;
    for (int p = 0; p < kLevelsPerIsland; ++p) {
        const int number = island * kLevelsPerIsland + p + 1;
        if (number < kFixedCount) {  // drawn by hand, but the drawn ones keep their distance from it too
            drafts.push_back(fixed_draft(number));
            continue;
        }
        const int placed = std::min(kRadishes[island][p] - 1, kMaxPlacedRadishes);
        Draft d;
        for (uint32_t attempt = first_draw(number);; ++attempt) {
            Draw r(static_cast<uint32_t>(number) * 7919u + attempt);
            const Blueprint b = island == 0 ? first_island(p) : later_island(island, p, r);
            d = draft(b, island, r, placed);
            const bool close =
                std::any_of(drafts.begin(), drafts.end(), [&d](const Draft& e) { return too_close(d, e); });
            if (!close) break;
            if (attempt == kMostRedraws) {
                std::fprintf(stderr, "level %d: no board far enough from its island's others\n", number);
                std::abort();  // the island's shapes and plan leave too little to draw
            }
        }
        drafts.push_back(d);
        levels.push_back(level_from(number, d, island, p));
    }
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
    levels.reserve(static_cast<size_t>(kFixedCount) + static_cast<size_t>(kIslands) * 16);
    for (int n = 0; n < kFixedCount; ++n) levels.push_back(fixed_level(n));
    for (int island = 0; island < kIslands; ++island) build_island(island, levels);
    return levels;
}

}  // namespace levelgen
