#pragma once

#include "BoardModel.h"

#include "engine/Engine.h"

class Ball;

// One board cell on screen: its centre on the board layer and the piece it holds. The cell owns
// one reference to its piece (BoardCell); set_ball hands a piece over (the shared null piece included).
class Matrix : public engine::Node, public BoardCell {
public:
    /// A cell holding a fresh plain piece.
    Matrix();
    /// A drawn cell is reference counted.
    void discard() override { release(); }

    /// A heart flies from `from` (layer space) to this cell after delay seconds (the board marks the
    /// piece when it arrives).
    void ball_delay_break(engine::Node* layer, engine::Vec2 from, float delay);

    engine::Vec2 position;  // centre of the cell in board-layer coordinates
};
