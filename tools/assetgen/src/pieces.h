// Piece drawing shared by the piece pictures, the hint, the help pages and the previews.
#pragma once

#include "art.h"

#include <cairo.h>

namespace assetgen {

enum class PieceShape { Heart, Circle, Star, Triangle, Diamond, Square };
enum class Eyes { Open, Blink, Squint, Wide };
enum class Mouth { Smile, Open, O };

struct PieceStyle {
    Rgb base;
    PieceShape shape;
};

/// Colour 1..6 (anything else draws as 6).
const PieceStyle& pieceStyle(int colour);
void piecePath(cairo_t* cr, PieceShape shape, double cx, double cy, double r);
void drawFace(cairo_t* cr, double cx, double cy, double r, Eyes eyes, Mouth mouth);
/// Shaded body of a piece centred on (cx, cy) with radius r.
void drawPieceBody(cairo_t* cr, int colour, double cx, double cy, double r, double alpha);
/// A whole piece picture: frame 1 idle, 2 blink, 3 and 4 breaking.
void drawPiece(cairo_t* cr, int colour, int frame, double w, double h);

void drawToolPiece(cairo_t* cr, int colour, double w, double h);
void drawDragonHead(cairo_t* cr, int colour, double w, double h);

// Drawings shared between groups (obstacles, help pages, icons, previews).
/// Radish of height about s centred on (cx, cy), optionally with a face, or greyed out (locked).
void drawRadish(cairo_t* cr, double cx, double cy, double s, bool face, bool grey = false);
/// Round black bomb of radius r with its fuse to the upper right.
void drawBombBall(cairo_t* cr, double cx, double cy, double r, bool lit);
/// Equal-width glyphs side by side: "0123456789" (10) or "/0123456789" (11). `separator` is how the
/// '/' glyph looks where the game uses it between minutes and seconds (":") or before a price ("×").
void drawDigitAtlas(cairo_t* cr, double w, double h, int glyphs, Rgb top, Rgb bottom, Rgb outline, double outlineFrac,
                    const char* separator = "/");
void drawDragonBody(cairo_t* cr, double w, double h, bool glow);
void drawDragonTail(cairo_t* cr, double w, double h, bool glow);
void drawDragonHeadFlash(cairo_t* cr, double w, double h);

}  // namespace assetgen
