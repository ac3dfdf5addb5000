#pragma once

#include "Piece.h"

#include "engine/Engine.h"

#include <string>

class ActionStar;
class Gamebody;

// One piece on screen: the piece's state and rules (Piece) plus the sprite drawn on the board
// layer. Never added to the scene itself.
class Ball : public Piece {
public:
    Ball();
    ~Ball() override;

    /// Stores the board layer and cell, builds the sprite (and overlays) on the layer.
    /// The square drawn in place of a piece picture that cannot be had (a child of the sprite), and its size.
    static constexpr int kStandInTag = 0x51a7;
    static constexpr float kStandInSize = 80.0f;
    void init(engine::Node* board_layer, int x, int y);

    // ---- conversions and hits: the state changes, then the look ---------------------------------
    void ball_changetonormal(int c) override;
    void wood_break() override;
    void downgrading() override;
    void bombtime_move() override;
    /// Not at rest for t seconds (the board's step brings it to rest and calls movable_true).
    void movable_lock(float t);
    /// At rest: the sprite is snapped to its target.
    void movable_true();
    void clean();
    void to_clean();
    void sleep_clean();
    void hitsound();

    // ---- animations ----------------------------------------------------------------------------
    void Action_fallto(engine::Vec2 p, float d, float b, float t);
    void Action_falltoremove(engine::Vec2 p, float d, float t);
    void Action_moveto(engine::Vec2 p, float d);
    void Action_moveto_back(engine::Vec2 a, engine::Vec2 b, float d);
    void Action_removeby();
    void Action_cooldestoryed(engine::Vec2 p, float d, float t);
    /// The idle blink: frames 1 and 2 of the piece's colour.
    void Action_blink();

    /// The picture the kinds table gives this piece now.
    [[nodiscard]] std::string image_file() const;
    /// The board this piece was initialised on (null before init or on a plain layer).
    [[nodiscard]] Gamebody* board() const;
    /// Where the sprite is drawn: the board's clipped piece box, or the layer itself.
    [[nodiscard]] engine::Node* sprite_parent() const;
    /// Moves the sprite from the piece box onto the layer (for flights off the board).
    void leave_piece_box();

    engine::Sprite* sprite = nullptr;  // retained; child of layer
    engine::Node* layer = nullptr;
    engine::Sprite* cover = nullptr;
    engine::Sprite* bomb_icon = nullptr;
    engine::DigitLabel* bomb_label = nullptr;
    engine::Vec2 target;

private:
    void add_cover_overlay();
    void add_bomb_overlay();
    /// A picture centred on the piece's sprite, above it (net mesh, sturdy brackets).
    void add_child_picture(const char* file, int z);
    void stand_in_when_missing(const std::string& file);
    void place_bomb_label();
    void rotate_by_links();
    /// Ends a landing bounce (and an idle blink) before the sprite is moved to another cell.
    void stop_bounce();
    /// One particle from the piece's position on the layer at z 10, at a random angle.
    void throw_particle(const char* file, float scale, ActionStar* burst);
    /// Two frames of the piece's colour from frame `first`.
    [[nodiscard]] engine::Animation* colour_frames(int first, float delay) const;
    [[nodiscard]] float window_height() const;
};
