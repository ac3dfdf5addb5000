// The level set as data: every level line, kind and tile layer, built from the island table.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace levelgen {

constexpr int kSide = 8;
constexpr int kCells = kSide * kSide;
constexpr int kIslands = 10;
constexpr int kLevelsPerIsland = 16;
constexpr int kLastLevel = kIslands * kLevelsPerIsland;

/// Tile codes the board's loader understands (the ones this set uses).
enum Tile : int {
    kHole = 0,
    kStone = 1,
    kWall = 2,
    kWood1 = 3,
    kTimeBomb = 6,
    kNocolor = 7,
    kRandomTool = 11,
    kSturdy = 15,
    kHeadLinkedDown = 18,
    kHeadLinkedLeft = 19,
    kHeadLinkedRight = 17,
    kTailLinkedLeft = 21,
    kTailLinkedUp = 22,
    kTailLinkedRight = 23,
    kBodyRightLeft = 28,
    kBodyUpDown = 29,
    kFire = 35,
    kNet = 36,
    kHardWall = 37,
    kLock1 = 38,
    kIce1 = 40,
    kRadish = 42,
    kPlain = 44,
};

/// One 8 x 8 layer, top row first, each row left to right (the file order).
using Layer = std::array<int, kCells>;

struct Level {
    int number = 0;
    int seconds = 0;     // time limit
    int colours = 0;     // piece colours in play
    int radishes = 0;    // radishes to collect
    int bomb_start = 0;  // start value of every time-bomb counter
    int kind = 0;        // class used by the mission picker
    std::vector<Layer> layers;
};

/// Everything a level can hold besides plain pieces, in the order the set introduces them.
enum class Obstacle {
    Ice,
    Tool,
    Wood,
    Stone,
    Lock,
    Wall,
    HardWall,
    Net,
    Fire,
    Sturdy,
    Nocolor,
    TimeBomb,
    Dragon,
};

/// Levels 0..160 in order: 0 and 1 as drawn by hand, the rest from the island table.
[[nodiscard]] std::vector<Level> build_levels();

}  // namespace levelgen
