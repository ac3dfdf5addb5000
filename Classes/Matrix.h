#pragma once

#include "engine/Engine.h"

class Ball;

// One board cell: its centre on the board layer and the piece it holds. The cell owns one
// reference to its piece; set_ball hands a piece over (the shared null piece included).
class Matrix : public engine::Node {
public:
    /// A cell holding a fresh plain piece.
    Matrix();
    ~Matrix() override;

    /// Stores b (retained) and releases the piece held before.
    void set_ball(Ball* b);

    /// A heart flies from `from` (layer space) to this cell after delay seconds, then ball_break.
    void ball_delay_break(engine::Node* layer, engine::Vec2 from, float delay);
    /// The heart arrived: marks a hittable resting piece and frees the cell as a strike target.
    void ball_break();

    engine::Vec2 position;       // centre of the cell in board-layer coordinates
    Ball* ball = nullptr;        // never null once the board is built
    bool energy_target = false;  // a strike heart is on its way here
};
