#pragma once

#include "engine/core/Ref.h"

#include <string>

// Piece codes held in Piece::colour.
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

class Piece;

// What a piece is and how the rules treat it: plain values, copied whole for a look-ahead board.
struct PieceState {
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
    int wood_level = 0;
    int cover_level = 0;
    std::string kind = "normal";
    int col_run = 0;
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
    Piece* dragon_heads[8] = {};
    int dragon_link_count = 0;
    bool net = false;
    bool hard_wall = false;
    /// Seconds until the piece comes to rest (counted down by the board while it is not movable).
    double rest_in = 0.0;
    /// The move under way is a fall: it lands with a knock.
    bool falling = false;
};

// One piece of the board: its state and the operations of the rules on it. The board model owns
// pieces by reference count; a piece drawn on screen (Ball) adds its sprite and overrides the
// conversions to show them.
class Piece : public engine::Ref, public PieceState {
public:
    Piece() = default;
    ~Piece() override = default;

    // ---- kinds: set before the piece takes its cell ----------------------------------------------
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

    /// Takes cell (x, y); a colour piece gets its splash and hit flags.
    void take_cell(int x, int y);

    // ---- conversions and hits (the state; a drawn piece adds its look) ------------------------------
    virtual void ball_changetonormal(int c);
    virtual void wood_break();
    virtual void downgrading();
    virtual void bombtime_move();

    /// Not at rest for the next `seconds`; a fall lands with a knock.
    void busy_for(float seconds, bool fall);
    /// Counts the move down; true on the step the piece comes to rest.
    bool count_rest(double dt);
    /// A colour piece 1..9.
    [[nodiscard]] bool is_colour() const { return colour >= 1 && colour <= 9; }
};
