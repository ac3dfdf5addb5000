// Fixture pieces and cases shared by the model's tests and the drawn board's.
#pragma once

#include "Piece.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

/// Diagonal stripes of three colours and a wall: no line, and no swap can make one.
inline const std::vector<std::string> kDeadBoard = {
    "2 3 1 2 3 1 2 #", "1 2 3 1 2 3 1 2", "3 1 2 3 1 2 3 1", "2 3 1 2 3 1 2 3",
    "1 2 3 1 2 3 1 2", "3 1 2 3 1 2 3 1", "2 3 1 2 3 1 2 3", "1 2 3 1 2 3 1 2",
};

/// A piece (P is Piece or a drawn piece) made from one fixture token, not yet in its cell; null for
/// an empty cell. Tokens: 1..9 a colour, optionally followed by i / I ice with one / two layers,
/// l lock, s sturdy, n net, t tool (clock), bN time bomb at N; o hole, # wall, S stone, R radish,
/// N nocolor, F fire, W1..W3 wood.
template <class P>
P* piece_from_token(const std::string& token) {
    if (token == ".") return nullptr;
    auto* b = new P();
    static const std::vector<std::pair<std::string, std::function<void(Piece*)>>> kinds = {
        {"o", [](Piece* p) { p->init_BalltoNull(); }},    {"#", [](Piece* p) { p->init_BalltoWall(); }},
        {"S", [](Piece* p) { p->init_BalltoStone(); }},   {"R", [](Piece* p) { p->init_BalltoDiamond(); }},
        {"N", [](Piece* p) { p->init_BalltoNocolor(); }}, {"F", [](Piece* p) { p->init_BalltoFire(); }},
        {"W1", [](Piece* p) { p->init_BalltoWood(1); }},  {"W2", [](Piece* p) { p->init_BalltoWood(2); }},
        {"W3", [](Piece* p) { p->init_BalltoWood(3); }},
    };
    for (const auto& [name, make] : kinds) {
        if (token == name) {
            make(b);
            return b;
        }
    }
    b->colour = token[0] - '0';
    static const std::vector<std::pair<char, std::function<void(Piece*)>>> flags = {
        {'i', [](Piece* p) { p->init_BalltoIce(1); }},  {'I', [](Piece* p) { p->init_BalltoIce(2); }},
        {'l', [](Piece* p) { p->init_BalltoLock(1); }}, {'s', [](Piece* p) { p->init_BalltoNullball(); }},
        {'n', [](Piece* p) { p->init_BalltoNet(); }},   {'t', [](Piece* p) { p->init_BalltoTool(1); }},
    };
    for (size_t i = 1; i < token.size(); ++i) {
        if (token[i] == 'b') {
            b->init_BalltoTimebomb(std::atoi(token.c_str() + i + 1));
            return b;
        }
        const auto flag = std::find_if(flags.begin(), flags.end(), [&](const auto& f) { return f.first == token[i]; });
        if (flag == flags.end()) {
            ADD_FAILURE() << "unknown flag in token " << token;
            continue;
        }
        flag->second(b);
    }
    return b;
}

/// Fixture rows: diagonal stripes of colours 1..5 (no line anywhere) with colour 6 on the given cells.
inline std::vector<std::string> stripes_with_sixes(const std::vector<std::pair<int, int>>& sixes) {
    std::vector<std::string> rows;
    for (int y = 7; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < 8; ++x) {
            const bool six = std::find(sixes.begin(), sixes.end(), std::pair{x, y}) != sixes.end();
            row += std::to_string(six ? 6 : (x + 2 * y) % 5 + 1) + " ";
        }
        rows.push_back(row);
    }
    return rows;
}

/// A mover of colour 6 next to the target cell, its two partners around that cell: every pair shape,
/// along rows and columns, against the edges and the top of the board.
struct SwapShape {
    const char* name;
    std::pair<int, int> mover, target, p1, p2;
    bool valid;
};
inline const std::vector<SwapShape>& swap_shapes() {
    static const std::vector<SwapShape> shapes = {
        {"between two in the top row", {4, 6}, {4, 7}, {3, 7}, {5, 7}, true},
        {"two to the left at the right edge", {7, 2}, {7, 3}, {6, 3}, {5, 3}, true},
        {"two to the right at the left edge", {0, 4}, {0, 3}, {1, 3}, {2, 3}, true},
        {"between two in column 7", {6, 4}, {7, 4}, {7, 3}, {7, 5}, true},
        {"two below in the top row", {2, 7}, {3, 7}, {3, 6}, {3, 5}, true},
        {"two above in the bottom row", {6, 0}, {5, 0}, {5, 1}, {5, 2}, true},
        {"a gap between the partners", {7, 2}, {7, 3}, {5, 3}, {4, 3}, false},
    };
    return shapes;
}

/// Calls put(x, y, token) for every cell of a fixture: eight rows of eight tokens, top row first.
template <class Put>
void for_each_token(const std::vector<std::string>& rows, Put put) {
    ASSERT_EQ(rows.size(), 8u);
    for (int r = 0; r < 8; ++r) {
        std::istringstream in(rows[r]);
        for (int x = 0; x < 8; ++x) {
            std::string token;
            in >> token;
            ASSERT_FALSE(token.empty()) << "row " << r << " is short";
            put(x, 7 - r, token);
        }
    }
}
