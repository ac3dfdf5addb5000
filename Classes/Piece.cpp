/*
 * Turns a plain piece into one of the board's kinds, then applies hits, conversions and timed
 * moves to its state. An init_Ballto call sets the kind first, and take_cell then places the piece
 * and completes the flags of a colour piece. Hits lower a wood or cover level until the piece
 * gives way. busy_for starts a move and count_rest, called once a step, ends it.
 */
#include "Piece.h"

#include <algorithm>

namespace {
// Frame times are floats: n frames of 1/60 s must end an n/60 s move on frame n, as the actions do.
constexpr double kRestEpsilon = 1e-6;
}  // namespace

// ---- kinds --------------------------------------------------------------------------------------

void Piece::init_BalltoStone() {
    colour = BALL_STONE;
    kind = "stone";
    drops_out = true;
}

void Piece::init_BalltoWall() {
    colour = BALL_WALL;
    kind = "wall";
    swappable = false;
    can_fall = false;
}

void Piece::init_BalltoHardwall() {
    init_BalltoWall();
    hard_wall = true;
}

void Piece::init_BalltoWood(int level) {
    colour = BALL_WOOD;
    kind = "wood";
    wood_level = level;
    hittable = true;
    swappable = false;
    can_fall = false;
}

void Piece::init_BalltoNocolor() {
    colour = BALL_NOCOLOR;
    kind = "nocolor";
    hittable = true;
    swappable = false;
}

void Piece::init_BalltoDragon(int part, bool up, bool right, bool down, bool left) {
    // A head keeps its colour, so only the dragon flags tell it from a plain piece of that colour.
    if (part == 0) {
        dragon_head = true;
    } else {
        colour = BALL_DRAGON;
        dragon_tail = (part == 2);
    }
    dragon = true;
    swappable = false;
    can_fall = false;
    kind = "dragon";
    dragon_up = up;
    dragon_right = right;
    dragon_down = down;
    dragon_left = left;
    dragon_link_count = int(up) + int(right) + int(down) + int(left);
}

void Piece::init_BalltoFire() {
    colour = BALL_FIRE;
    kind = "fire";
    swappable = false;
    can_fall = false;
}

void Piece::init_BalltoDiamond() {
    colour = BALL_DIAMOND;
    kind = "diamond";
    drops_out = true;
}

void Piece::init_BalltoNull() {
    colour = BALL_NULL;
    kind = "null";
    swappable = false;
    can_fall = false;
}

void Piece::init_BalltoIce(int n) {
    // Sets no colour: the cover lies over the piece's own colour, at most two layers thick.
    cover_level = std::min(n, 2);
    kind = "ice";
    swappable = false;
    can_fall = false;
}

void Piece::init_BalltoLock(int n) {
    cover_level = std::min(n, 2);
    kind = "lock";
    swappable = false;
}

void Piece::init_BalltoTimebomb(int n) {
    is_timebomb = true;
    bomb_count = n;
}

void Piece::init_BalltoNet() {
    net = true;
    swappable = false;
    can_fall = false;
}

void Piece::init_BalltoTool(int t) { tool = t; }

void Piece::init_BalltoNullball() { sturdy = true; }

void Piece::take_cell(int x, int y) {
    col = x;
    row = y;
    // Needs the final colour and cover level. An ice or lock piece keeps its kind, since
    // downgrading reads it later.
    if (colour < 10) {
        splashes = true;
        hittable = true;
        if (cover_level == 0) kind = "normal";
    }
}

// ---- conversions and hits -----------------------------------------------------------------------

void Piece::ball_changetonormal(int c) {
    marked = false;
    col_run = 0;
    swappable = true;
    splashes = true;
    colour = c;
    kind = "normal";
}

void Piece::wood_break() {
    wood_level -= 1;
    // Wood that survives the hit drops its marks so that a later hit can count again; at 0 they
    // stay set.
    if (wood_level > 0) {
        marked = false;
        to_energy = false;
    }
}

void Piece::downgrading() {
    marked = false;
    to_energy = false;
    col_run = 0;
    cover_level -= 1;
    // Ice at level 2 only thins to 1 on the first hit and stays fixed; the second hit brings it to
    // 0 and frees it.
    if (cover_level >= 1) return;
    cover_level = 0;
    swappable = true;
    // Only ice had taken away falling; a lock stops swaps alone.
    if (kind == "ice") can_fall = true;
}

void Piece::bombtime_move() { bomb_count = std::max(0, bomb_count - 1); }

void Piece::busy_for(float seconds, bool fall) {
    movable = false;
    rest_in = seconds;
    falling = fall;
}

bool Piece::count_rest(double dt) {
    if (movable) return false;
    rest_in -= dt;
    // A 0.05 s move stepped by 1/60 s may leave a tiny remainder after three steps; the epsilon
    // ends it there instead of on a fourth.
    if (rest_in > kRestEpsilon) return false;
    movable = true;
    return true;
}
