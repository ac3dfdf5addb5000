#pragma once

#include "engine/Engine.h"

#include <string>

class ActionStar;
class Gamebody;

// Piece codes held in Ball::colour.
enum BallCode {
    BALL_BNULL = 0,  // the board's shared empty-cell marker
    BALL_STONE = 10,
    BALL_WALL = 11,
    BALL_WOOD = 12,
    BALL_NOCOLOR = 13,
    BALL_DRAGON = 14,  // dragon body or tail segment
    BALL_FIRE = 15,
    BALL_DIAMOND = 20,  // the radish collectible
    BALL_NULL = 100,    // no cell (hole in the board's shape)
};

// One piece: plain state plus the sprite drawn on the board layer. Never added to the scene itself.
class Ball : public engine::Node {
public:
    Ball();
    ~Ball() override;

    // ---- kinds: set before init() builds the sprite --------------------------------------------
    void init_BalltoStone();
    void init_BalltoWall();
    void init_BalltoHardwall();
    void init_BalltoWood(int level);
    void init_BalltoNocolor();
    /// part 0 head (keeps its colour), 1 body, 2 tail; the four link flags.
    void init_BalltoDragon(int part, bool up, bool right, bool down, bool left);
    void init_BalltoFire();
    void init_BalltoDiamond();
    void init_BalltoNull();
    void init_BalltoIce(int n);
    void init_BalltoLock(int n);
    void init_BalltoTimebomb(int n);
    void init_BalltoNet();
    void init_BalltoTool(int t);
    void init_BalltoNullball();

    /// Stores the board layer and cell, builds the sprite (and overlays) on the layer.
    void init(engine::Node* board_layer, int x, int y);

    // ---- conversions and hits ------------------------------------------------------------------
    void ball_changetonormal(int c);
    void wood_break();
    void downgrading();
    void bombtime_move();
    void tool_box();
    void movable_lock(float t);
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
    /// A colour piece 1..9.
    [[nodiscard]] bool is_colour() const { return colour >= 1 && colour <= 9; }

    engine::Sprite* sprite = nullptr;  // retained; child of layer
    engine::Node* layer = nullptr;
    engine::Sprite* cover = nullptr;
    int colour = 0;
    int col = 0;
    int row = 0;
    bool marked = false;
    bool to_energy = false;
    bool chained = false;
    float energy_order = 0.0f;
    bool hittable = false;
    bool movable = true;
    bool swappable = true;
    bool drops_out = false;
    bool can_fall = true;
    bool splashes = false;
    bool is_timebomb = false;
    int bomb_count = 10000;
    engine::Sprite* bomb_icon = nullptr;
    engine::DigitLabel* bomb_label = nullptr;
    int wood_level = 0;
    int cover_level = 0;
    std::string kind = "normal";
    int col_run = 0;
    engine::Vec2 target;
    int run_length = 0;
    int tool = 0;
    bool sturdy = false;
    bool dragon = false;
    bool dragon_left = false;
    bool dragon_right = false;
    bool dragon_up = false;
    bool dragon_down = false;
    bool dragon_head = false;
    bool dragon_tail = false;
    bool dragon_freed = false;
    Ball* dragon_heads[8] = {};
    int dragon_link_count = 0;
    bool net = false;
    bool hard_wall = false;

private:
    void add_cover_overlay();
    void add_bomb_overlay();
    /// A picture centred on the piece's sprite, above it (net mesh, sturdy brackets).
    void add_child_picture(const char* file, int z);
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
