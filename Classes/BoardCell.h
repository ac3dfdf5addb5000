#pragma once

#include "Piece.h"

/// One board cell: the piece it holds (one reference) and whether a strike is flying to it.
class BoardCell {
public:
    BoardCell() = default;
    virtual ~BoardCell();
    BoardCell(const BoardCell&) = delete;
    BoardCell& operator=(const BoardCell&) = delete;
    /// Stores b (retained) and releases the piece held before.
    void set_ball(Piece* b);
    /// Lets the cell go: deleted, or released when the cell is reference counted.
    virtual void discard() { delete this; }

    Piece* ball = nullptr;       // never null once the board is built
    bool energy_target = false;  // a strike heart is on its way here
};
