// Landscape pieces, characters and islands shared by the backgrounds, help pages and previews.
#pragma once

#include "art.h"

#include <cairo.h>

#include <string>

namespace assetgen {

/// A repeatable scatter in [0, 1): the i-th value of pattern `seed`.
double hash01(int i, int seed);
void sky(cairo_t* cr, double w, double h, Rgb top, Rgb bottom);
void sun(cairo_t* cr, double cx, double cy, double r);
void cloud(cairo_t* cr, double x, double y, double w);
void sea(cairo_t* cr, double w, double y, double h);
/// Rounded hill of width w centred on cx, its crest at `top`, its shoulders h lower, filled on downwards.
void hill(cairo_t* cr, double cx, double top, double w, double h, Rgb c);
void meadow(cairo_t* cr, double x, double y, double w, double h);
/// `count` little flowers scattered in the box, `seed` picks the pattern.
void flowers(cairo_t* cr, double x, double y, double w, double h, int count, int seed);
void radishHouse(cairo_t* cr, double cx, double baseY, double w);
/// Props standing with their foot at (x, y), about s high (brickWall: w x h, its foot at y).
void boulder(cairo_t* cr, double x, double y, double s);
void brickWall(cairo_t* cr, double x, double y, double w, double h);
void tree(cairo_t* cr, double x, double y, double s, Rgb leaf);
void mushroom(cairo_t* cr, double x, double y, double s);
/// A snow-capped peak from (cx, top) down to a base `half` wide either side at `foot`.
void peak(cairo_t* cr, double cx, double top, double half, double foot, Rgb rock);
/// A sailboat whose deck is at y, about s high and wide.
void sailboat(cairo_t* cr, double x, double y, double s, Rgb sail);
void lighthouse(cairo_t* cr, double cx, double foot, double s);
/// A castle tower `half` wide either side of cx from `top` to `foot`, with a cone roof, a flag and a window.
void tower(cairo_t* cr, double cx, double top, double half, double foot, Rgb roof);
/// A signpost with three arms, s high.
void signpost(cairo_t* cr, double x, double foot, double s);
/// Three glowing crystals, s high.
void crystal(cairo_t* cr, double x, double foot, double s, Rgb c);
void dragonEgg(cairo_t* cr, double cx, double foot, double s, Rgb c);
/// The soft light over the middle of a level's backdrop that keeps the board's surroundings calm.
void calmBoardLight(cairo_t* cr, double w, double h);
/// Level backdrop of island i (1..9; island 0 is the meadow of play/background.png).
void drawBackdrop(cairo_t* cr, double w, double h, int island);
void burrow(cairo_t* cr, double cx, double cy, double w);
/// The game logo "萝卜岛" with a radish and rabbit ears, about w wide.
void logo(cairo_t* cr, double cx, double cy, double w);
void padlockIcon(cairo_t* cr, double cx, double cy, double s);

/// Rabbit k (0..9) standing with its feet at the bottom of a box of the given height whose
/// left-top corner is (x, y); `wiggle` is the second idle frame.
void drawRabbitFigure(cairo_t* cr, double x, double y, double height, int k, bool wiggle);
void drawCoverRabbits(cairo_t* cr, double w, double h);
void rabbitFace(cairo_t* cr, double w, double h);
void pandaFace(cairo_t* cr, double w, double h);
/// Island picture i (0..9) into a w x h box at the origin.
void drawIsland(cairo_t* cr, double w, double h, int i);
/// Obstacle drawings by short name ("ice1", "wood3", "stone", "dragonhead2", ...) at cell size, origin top-left.
void drawObstacleByName(cairo_t* cr, const std::string& name, double cell);

}  // namespace assetgen
