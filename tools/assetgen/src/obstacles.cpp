// Obstacles, overlays, collectibles and their particles. All cell pictures are drawn on the cell
// size so that they sit exactly over a piece.
#include "art.h"
#include "catalog.h"
#include "pieces.h"
#include "scenery.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace assetgen {

namespace {

// Draws the blockers, overlays, dragon parts and debris of the board as cairo vector art, with
// sizes mostly given as fractions of the width and height passed in. addObstacles registers the
// drawings in the catalogue under their picture paths, while drawObstacleByName paints many of the
// same ones straight onto an existing context, so both routes give the same look. The state they
// share is the cairo context: the fill and stroke helpers leave the current path in place so that
// one outline can be filled and stroked several times, and a cairo_new_path then has to end the
// shape before the next begins. Paint order matters throughout, because later shapes hide the feet
// and seams of earlier ones.
const Rgb kInk = hex(0x3a2030);

// Deterministic jitter so every run draws the same picture.
double jitter(int i, int salt) {
    // The arithmetic is unsigned, so the products wrap around instead of overflowing. The same i
    // and salt give the same value, from 0 up to 0.9999 in steps of 0.0001; callers pass a
    // different salt where they need a second, unrelated value for the same i.
    unsigned v = static_cast<unsigned>(i * 2654435761u + salt * 40503u);
    v ^= v >> 13;
    v *= 0x5bd1e995u;
    v ^= v >> 15;
    return (v % 10000) / 10000.0;
}

// Six-armed snowflake of radius r: the layer marks in an ice cover's corner.
void snowflake(cairo_t* cr, double cx, double cy, double r, Rgb c) {
    // All arms and twigs are gathered into one path before any stroke, so the dark outline of one
    // arm cannot lie over the white of another.
    for (int k = 0; k < 6; ++k) {
        const double a = k * M_PI / 3;
        // Angles count clockwise from straight up, because y grows downwards: k = 0 gives (0, -1),
        // the arm that points to the top.
        const double dx = std::sin(a), dy = -std::cos(a);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + dx * r, cy + dy * r);
        // The two twigs leave the arm at 55 % of its length and lean 0.7 radians, about 40
        // degrees, to either side of it.
        const double bx = cx + dx * r * 0.55, by = cy + dy * r * 0.55;
        for (int side = -1; side <= 1; side += 2) {
            const double b = a + side * 0.7;
            cairo_move_to(cr, bx, by);
            cairo_line_to(cr, bx + std::sin(b) * r * 0.35, by - std::cos(b) * r * 0.35);
        }
    }
    // The wide dark stroke goes first and the narrow one covers its middle. With widths of 0.42 r
    // and 0.2 r, a dark edge of 0.11 r stays visible on each side, which keeps a white flake
    // readable on pale ice.
    strokeKeep(cr, darker(c, 0.35), r * 0.42, 0.8);
    strokeKeep(cr, c, r * 0.2);
    cairo_new_path(cr);
}

// One layer is a thin clear glaze with a single rim; two layers are a thick frosted block with a
// double rim, a snow cap and cracks. One or two snowflakes in the corner say which at a glance.
void drawIce(cairo_t* cr, double w, double h, int layers) {
    // Only exactly 2 selects the thick look; any other count gets the thin glaze, though the loop
    // at the end still draws one flake per layer.
    const bool thick = layers == 2;
    const double m = w * (thick ? 0.02 : 0.06);
    roundRectPath(cr, m, m, w - 2 * m, h - 2 * m, w * 0.18);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, h);
    // The base opacity is shifted per stop, so the glaze is clearest in the middle: thick ice runs
    // 0.8, 0.6, 0.75 from corner to corner and thin ice 0.4, 0.2, 0.35, which leaves the piece
    // below visible.
    const double a = thick ? 0.7 : 0.3;
    cairo_pattern_add_color_stop_rgba(p, 0, 0.9, 0.98, 1.0, a + 0.1);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 0.62, 0.86, 1.0, a - 0.1);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.78, 0.93, 1.0, a + 0.05);
    cairo_set_source(cr, p);
    // The path has to survive the fill, since both rim strokes below follow the same outline.
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern while it is the source, so this gives up
    // only the reference taken at creation.
    cairo_pattern_destroy(p);
    strokeKeep(cr, hex(0x5aaee0), w * (thick ? 0.1 : 0.05), 0.9);
    strokeKeep(cr, Rgb{1, 1, 1}, w * (thick ? 0.06 : 0.03), 0.95);
    cairo_new_path(cr);
    if (thick) {
        roundRectPath(cr, w * 0.14, h * 0.14, w * 0.72, h * 0.72, w * 0.12);  // the inner rim of the second layer
        strokeKeep(cr, Rgb{1, 1, 1}, w * 0.035, 0.8);
        cairo_new_path(cr);
    }
    // shine streaks
    cairo_move_to(cr, w * 0.2, h * 0.45);
    cairo_line_to(cr, w * 0.45, h * 0.2);
    cairo_move_to(cr, w * 0.25, h * 0.62);
    cairo_line_to(cr, w * 0.62, h * 0.25);
    strokeKeep(cr, Rgb{1, 1, 1}, w * 0.05, thick ? 0.7 : 0.5);
    cairo_new_path(cr);
    if (thick) {
        cairo_move_to(cr, w * 0.7, h * 0.55);
        cairo_line_to(cr, w * 0.78, h * 0.68);
        cairo_line_to(cr, w * 0.72, h * 0.84);
        cairo_move_to(cr, w * 0.78, h * 0.68);
        cairo_line_to(cr, w * 0.92, h * 0.72);
        strokeKeep(cr, hex(0x4a9ed8), w * 0.03, 0.9);
        cairo_new_path(cr);
        // The snow cap is painted after the rims and cracks so that it lies on top of them. It
        // starts slightly above the cell, which hides the upper edge of the cap.
        cloudPath(cr, w * 0.05, -h * 0.02, w * 0.9, h * 0.2);
        setColor(cr, Rgb{1, 1, 1}, 0.95);
        cairo_fill(cr);
    }
    // The flakes come last so nothing covers them. The first sits at 0.79 of the width and the
    // second at 0.59; with a radius of 0.1 they stand side by side just without overlapping.
    for (int k = 0; k < layers; ++k) snowflake(cr, w * (0.79 - 0.2 * k), h * 0.82, w * 0.1, Rgb{1, 1, 1});
}

// Lays links at even steps from one end to the other, both ends included. The ends must be at
// least 0.8 link apart, because the position of each link is a fraction of n.
void chain(cairo_t* cr, double x0, double y0, double x1, double y1, double link, Rgb metal) {
    double len = std::hypot(x1 - x0, y1 - y0);
    // Rounding down makes the real step at least 0.8 link. In a cell of 100 by 100, drawLock asks
    // for a length of about 100.3 with links of 16, so n is 7, eight links are drawn and the step
    // is about 14.3; each link is 17.6 long, so neighbours overlap.
    int n = static_cast<int>(len / (link * 0.8));
    double ang = std::atan2(y1 - y0, x1 - x0);
    for (int i = 0; i <= n; ++i) {
        double t = i / double(n);
        // Each link gets its own saved transform, otherwise the shifts and turns would add up
        // along the chain.
        cairo_save(cr);
        cairo_translate(cr, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t);
        cairo_rotate(cr, ang);
        // Every second link is flatter, as if seen from its edge, which makes the row read as
        // interlocked rings.
        ellipsePath(cr, 0, 0, link * 0.55, link * (i % 2 ? 0.18 : 0.32));
        strokeKeep(cr, darker(metal, 0.45), link * 0.3);
        strokeKeep(cr, metal, link * 0.16);
        // The path is not part of what cairo_save and cairo_restore handle, so it must be cleared
        // here or the next link would stroke this one again.
        cairo_new_path(cr);
        cairo_restore(cr);
    }
}

// Draws the shackle, then the body, then the keyhole. The size s is a scale and not the height:
// the body is 0.9 s wide and reaches from 0.2 s above cy to 0.5 s below it.
void padlock(cairo_t* cr, double cx, double cy, double s, Rgb body) {
    // cairo_arc joins itself to an existing current point with a straight line, so the path must
    // be empty before the shackle.
    cairo_new_path(cr);
    // From pi to 2 pi is the upper half circle, since y grows downwards. Both ends rest on the top
    // edge of the body, which is drawn afterwards and covers them.
    cairo_arc(cr, cx, cy - s * 0.2, s * 0.3, M_PI, 2 * M_PI);
    strokeKeep(cr, hex(0x5a5a66), s * 0.14);
    strokeKeep(cr, hex(0xd8dae6), s * 0.07);
    cairo_new_path(cr);
    roundRectPath(cr, cx - s * 0.45, cy - s * 0.2, s * 0.9, s * 0.7, s * 0.14);
    fillVertical(cr, lighter(body, 0.4), body, cy - s * 0.2, cy + s * 0.5);
    strokeKeep(cr, darker(body, 0.5), s * 0.07);
    cairo_new_path(cr);
    ellipsePath(cr, cx, cy + s * 0.08, s * 0.09, s * 0.09);
    setColor(cr, darker(body, 0.6));
    cairo_fill(cr);
    // The slot of the keyhole reuses the colour set for its round part; the source colour stays in
    // force after a fill.
    cairo_rectangle(cr, cx - s * 0.035, cy + s * 0.1, s * 0.07, s * 0.2);
    cairo_fill(cr);
}

// The second layer adds the opposite diagonal, so the chains form a cross, and changes the padlock
// from small and grey to large and golden. The padlock is painted last because it has to cover the
// place where the chains meet.
void drawLock(cairo_t* cr, double w, double h, int layers) {
    const Rgb silver = hex(0xc9ccd8);
    chain(cr, w * 0.04, h * 0.3, w * 0.96, h * 0.7, w * 0.16, silver);
    if (layers == 2) chain(cr, w * 0.04, h * 0.7, w * 0.96, h * 0.3, w * 0.16, silver);
    padlock(cr, w * 0.5, h * 0.52, w * (layers == 2 ? 0.42 : 0.32), layers == 2 ? hex(0xffc23a) : hex(0xb8bcc8));
}

// Builds a crate from the back to the front: board, plank gaps, grain, brace, then iron bands. The
// layer count must be 1 to 3, as it picks the colour from the table below; higher counts give
// darker wood.
void drawWood(cairo_t* cr, double w, double h, int layers) {
    const Rgb woods[3] = {hex(0xe2a86a), hex(0xc98848), hex(0xa0622e)};
    Rgb wood = woods[layers - 1];
    double m = w * 0.04;
    roundRectPath(cr, m, m, w - 2 * m, h - 2 * m, w * 0.1);
    fillVertical(cr, lighter(wood, 0.15), darker(wood, 0.1), m, h - m);
    strokeKeep(cr, darker(wood, 0.55), w * 0.05);
    cairo_new_path(cr);
    // planks
    for (int i = 1; i < 3; ++i) {
        cairo_move_to(cr, w * 0.08, h * i / 3.0);
        cairo_line_to(cr, w * 0.92, h * i / 3.0);
    }
    strokeKeep(cr, darker(wood, 0.4), w * 0.025);
    cairo_new_path(cr);
    // wood grain
    for (int i = 0; i < 6; ++i) {
        // The grain lines spread from 0.12 to 0.87 of the height. The layer count serves as salt
        // here, so each crate gets its own shifts, while the ends of the lines use fixed salts and
        // stay the same for all crates. The jitter of 4 and the bend of 2 are in drawing units and
        // do not grow with the cell.
        double y = h * (0.12 + 0.15 * i) + jitter(i, layers) * 4;
        cairo_move_to(cr, w * (0.15 + 0.2 * jitter(i, 7)), y);
        cairo_curve_to(cr, w * 0.4, y - 2, w * 0.6, y + 2, w * (0.6 + 0.25 * jitter(i, 9)), y);
    }
    strokeKeep(cr, darker(wood, 0.25), w * 0.012, 0.7);
    cairo_new_path(cr);
    // cross brace on every crate, iron bands for the thicker ones
    cairo_move_to(cr, w * 0.14, h * 0.14);
    cairo_line_to(cr, w * 0.86, h * 0.86);
    strokeKeep(cr, darker(wood, 0.5), w * 0.1);
    strokeKeep(cr, lighter(wood, 0.1), w * 0.06);
    cairo_new_path(cr);
    const Rgb iron = hex(0x6b6f7e);
    // One layer gives no band, two give one band at the middle, and three give bands at 0.3 and
    // 0.7 of the width. They run from m to h - m so that they end level with the board.
    for (int b = 0; b < layers - 1; ++b) {
        double x = b == 0 ? w * 0.5 : w * 0.25;
        if (layers == 3) x = b == 0 ? w * 0.3 : w * 0.7;
        cairo_rectangle(cr, x - w * 0.05, m, w * 0.1, h - 2 * m);
        fillVertical(cr, lighter(iron, 0.3), iron, 0, h);
        strokeKeep(cr, darker(iron, 0.5), w * 0.015);
        cairo_new_path(cr);
        for (double y : {0.18, 0.5, 0.82}) {
            ellipsePath(cr, x, h * y, w * 0.025, w * 0.025);
            setColor(cr, lighter(iron, 0.6));
            cairo_fill(cr);
        }
    }
}

// The body is filled and outlined first, then moss and speckles, and the face last so that no
// speckle can cover it.
void drawStone(cairo_t* cr, double w, double h) {
    const Rgb grey = hex(0x9aa0ac);
    double cx = w / 2, cy = h * 0.52;
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.12, h * 0.62);
    cairo_curve_to(cr, w * 0.06, h * 0.3, w * 0.3, h * 0.1, w * 0.52, h * 0.12);
    cairo_curve_to(cr, w * 0.8, h * 0.12, w * 0.96, h * 0.36, w * 0.9, h * 0.64);
    cairo_curve_to(cr, w * 0.86, h * 0.9, w * 0.2, h * 0.94, w * 0.12, h * 0.62);
    cairo_close_path(cr);
    // The light point lies up and left of the centre of the shading, which makes the flat outline
    // look round.
    fillRadial(cr, lighter(grey, 0.45), grey, darker(grey, 0.35), w * 0.35, h * 0.3, cx, cy, w * 0.5);
    strokeKeep(cr, darker(grey, 0.55), w * 0.045);
    cairo_new_path(cr);
    // moss and speckles
    cloudPath(cr, w * 0.2, h * 0.06, w * 0.45, h * 0.18);
    setColor(cr, hex(0x7cc85a), 0.9);
    cairo_fill(cr);
    for (int i = 0; i < 6; ++i) {
        // Separate salts for x and y keep the speckles from lining up on a diagonal. They stay
        // within 0.25 to 0.75 of the width and 0.55 to 0.8 of the height, inside the outline.
        ellipsePath(cr, w * (0.25 + 0.5 * jitter(i, 3)), h * (0.55 + 0.25 * jitter(i, 4)), w * 0.025, w * 0.02);
        setColor(cr, darker(grey, 0.3), 0.7);
        cairo_fill(cr);
    }
    // sleepy face
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, cx + side * w * 0.12 - w * 0.05, cy);
        // Both control points lie below the ends, so each lid sags downwards and reads as a closed
        // eye.
        cairo_curve_to(cr, cx + side * w * 0.12 - w * 0.02, cy + h * 0.03, cx + side * w * 0.12 + w * 0.02,
                       cy + h * 0.03, cx + side * w * 0.12 + w * 0.05, cy);
        strokeKeep(cr, kInk, w * 0.03);
        cairo_new_path(cr);
    }
    cairo_move_to(cr, cx - w * 0.04, cy + h * 0.12);
    cairo_line_to(cr, cx + w * 0.04, cy + h * 0.12);
    strokeKeep(cr, kInk, w * 0.025);
    cairo_new_path(cr);
}

void drawWall(cairo_t* cr, double w, double h) {
    const Rgb brick = hex(0xc9785a), mortar = hex(0xead7b8);
    cairo_rectangle(cr, 0, 0, w, h);
    setColor(cr, mortar);
    cairo_fill(cr);
    const int rows = 4;
    double bh = h / rows;
    for (int r = 0; r < rows; ++r) {
        // Odd rows move left by half a brick to give the usual bond, which is also why a row needs
        // three bricks. With a width of 100, they start at -25, 25 and 75 in a shifted row and the
        // third fills the right end; in a straight row they start at 0, 50 and 100, so the third
        // falls outside the cell.
        double off = (r % 2) ? -w / 4 : 0;
        for (int c = 0; c < 3; ++c) {
            double x = off + c * w / 2;
            // Each brick is 2 units smaller on every side than its slot, so 4 units of the mortar
            // painted first show between neighbours.
            roundRectPath(cr, x + 2, r * bh + 2, w / 2 - 4, bh - 4, 3);
            // The index r * 3 + c is different for each of the twelve bricks, so each has its own
            // shade, up to 60 % of the way to the darker red.
            Rgb b = mix(brick, hex(0xb05d44), jitter(r * 3 + c, 11) * 0.6);
            fillVertical(cr, lighter(b, 0.15), darker(b, 0.1), r * bh, (r + 1) * bh);
            cairo_new_path(cr);
        }
    }
    // moss along the top and a soft edge
    cloudPath(cr, -w * 0.05, -h * 0.06, w * 0.5, h * 0.16);
    cloudPath(cr, w * 0.5, -h * 0.05, w * 0.55, h * 0.14);
    setColor(cr, hex(0x6cc24a));
    cairo_fill(cr);
    // The outline is 2 wide and set in by 1, half its width, so it lies wholly inside the cell.
    cairo_rectangle(cr, 1, 1, w - 2, h - 2);
    strokeKeep(cr, hex(0x7a4030), 2, 0.8);
    cairo_new_path(cr);
}

// Paints shadow, ball, coloured ring, face and question mark in that order, with the gloss last so
// that it shines over the rest.
void drawNocolor(cairo_t* cr, double w, double h) {
    double cx = w / 2, cy = h / 2, r = w * 0.41;
    ellipsePath(cr, cx + 2, cy + 4, r, r);
    setColor(cr, Rgb{0, 0, 0}, 0.2);
    cairo_fill(cr);
    ellipsePath(cr, cx, cy, r, r);
    fillRadial(cr, Rgb{1, 1, 1}, hex(0xe4e8f0), hex(0xb8bfcc), cx - r * 0.3, cy - r * 0.4, cx, cy, r * 1.1);
    strokeKeep(cr, hex(0x8890a0), w * 0.04);
    cairo_new_path(cr);
    // faint rainbow swirl: it is waiting for a colour
    const uint32_t rainbow[6] = {0xff4f6a, 0xff9a2a, 0xffd52e, 0x5fcf4a, 0x3fa8ff, 0xa877ff};
    for (int i = 0; i < 6; ++i) {
        // Each colour owns a sixth of the circle, 60 degrees, but covers only 45 of them, which
        // leaves gaps of 15 degrees. The path is cleared after every arc, since the next one would
        // otherwise be tied to it by a straight line.
        cairo_arc(cr, cx, cy, r * 0.78, i * M_PI / 3, i * M_PI / 3 + M_PI / 4);
        strokeKeep(cr, hex(rainbow[i]), w * 0.05, 0.6);
        cairo_new_path(cr);
    }
    drawFace(cr, cx, cy, r, Eyes::Open, Mouth::O);
    TextStyle st;
    st.size = w * 0.22;
    // Both fill colours are set to the same grey to give the mark a flat fill.
    st.fill = st.fill2 = hex(0x8890a0);
    drawText(cr, "?", cx + r * 0.62, cy - r * 0.62, st);
    gloss(cr, cx - r * 0.25, cy - r * 0.55, r * 0.35, r * 0.18, 0.8);
}

// A hole is the quietest thing on the board: a shallow sunken tile a shade darker than the tray.
// A gap in the board, not a cell: opaque and dark (it is drawn over the pieces that fall through it),
// square to the edges so neighbouring holes read as one gap, sunk by the shadow its upper and left
// edges cast.
void drawNull(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, hex(0x2e3a48), hex(0x4a5a6c), 0, h);
    cairo_new_path(cr);
    cairo_pattern_t* top = cairo_pattern_create_linear(0, 0, 0, h * 0.3);
    cairo_pattern_add_color_stop_rgba(top, 0, 0.05, 0.06, 0.1, 0.55);
    // Both stops share one colour and only the opacity falls to 0, exactly where the rectangle
    // ends, so the shadow has no visible lower edge. The left shadow works the same way but is
    // narrower and weaker.
    cairo_pattern_add_color_stop_rgba(top, 1, 0.05, 0.06, 0.1, 0.0);
    cairo_rectangle(cr, 0, 0, w, h * 0.3);
    cairo_set_source(cr, top);
    cairo_fill(cr);
    cairo_pattern_destroy(top);
    cairo_pattern_t* left = cairo_pattern_create_linear(0, 0, w * 0.15, 0);
    cairo_pattern_add_color_stop_rgba(left, 0, 0.05, 0.06, 0.1, 0.3);
    cairo_pattern_add_color_stop_rgba(left, 1, 0.05, 0.06, 0.1, 0.0);
    cairo_rectangle(cr, 0, 0, w * 0.15, h);
    cairo_set_source(cr, left);
    cairo_fill(cr);
    cairo_pattern_destroy(left);
    // a few faint motes of depth, as in water far below
    const double motes[3][2] = {{0.3, 0.62}, {0.68, 0.44}, {0.58, 0.8}};
    for (const auto& m : motes) {
        ellipsePath(cr, w * m[0], h * m[1], w * 0.03, w * 0.03);
        setColor(cr, hex(0x8aa0b8), 0.35);
        cairo_fill(cr);
    }
}

// Layers glowing embers, an outer flame, a paler inner flame and a face, from back to front.
void drawFirePiece(cairo_t* cr, double w, double h) {
    ellipsePath(cr, w / 2, h * 0.8, w * 0.38, h * 0.12);
    fillRadial(cr, hex(0xff8a3a), hex(0x8a2a10), hex(0x3a1008), w / 2, h * 0.8, w / 2, h * 0.8, w * 0.4);
    cairo_new_path(cr);
    flamePath(cr, w * 0.5, h * 0.48, w * 0.72, h * 0.72, 0.15);
    // The gradient spans the flame itself: centred at 0.48 with a height of 0.72, it reaches from
    // 0.12 to 0.84 of the cell. If the flame is moved or resized, these two numbers have to
    // follow.
    fillVertical(cr, hex(0xffd23a), hex(0xff4a1a), h * 0.12, h * 0.84);
    strokeKeep(cr, hex(0xb0300a), w * 0.035);
    cairo_new_path(cr);
    flamePath(cr, w * 0.5, h * 0.58, w * 0.42, h * 0.46, -0.2);
    fillVertical(cr, hex(0xfff6b0), hex(0xffb02a), h * 0.35, h * 0.8);
    cairo_new_path(cr);
    // little angry-cute face on the flame
    for (int side = -1; side <= 1; side += 2) {
        ellipsePath(cr, w * 0.5 + side * w * 0.09, h * 0.6, w * 0.035, w * 0.045);
        setColor(cr, kInk);
        cairo_fill(cr);
    }
    cairo_move_to(cr, w * 0.45, h * 0.7);
    cairo_curve_to(cr, w * 0.48, h * 0.73, w * 0.52, h * 0.73, w * 0.55, h * 0.7);
    strokeKeep(cr, kInk, w * 0.025);
    cairo_new_path(cr);
}

// Two sets of diagonal ropes fill a rounded cell, with knots and a rope rim on top. The gaps stay
// transparent, so what lies under the net can be seen.
void drawNet(cairo_t* cr, double w, double h) {
    const Rgb rope = hex(0x9a6a3a);
    cairo_save(cr);
    roundRectPath(cr, w * 0.03, h * 0.03, w * 0.94, h * 0.94, w * 0.14);
    cairo_clip(cr);
    // Offsets run from -0.75 to 0.75 of the width because ropes that start outside the cell still
    // cross its corners; at a full width they would only touch one corner point.
    for (int i = -3; i <= 3; ++i) {
        double o = i * w * 0.25;
        cairo_move_to(cr, o, 0);
        cairo_line_to(cr, o + w, h);
        cairo_move_to(cr, o + w, 0);
        cairo_line_to(cr, o, h);
    }
    // All ropes form one path, so the dark pass is finished before the light one begins and
    // crossings merge without dark lines through them.
    strokeKeep(cr, darker(rope, 0.4), w * 0.055);
    strokeKeep(cr, lighter(rope, 0.25), w * 0.03);
    cairo_new_path(cr);
    for (int i = 0; i <= 4; ++i)
        for (int j = 0; j <= 4; ++j)
            if ((i + j) % 2 == 0) {
                // Knots sit on the quarter grid, where ropes cross, but only where i + j is even,
                // which gives a checkerboard of 13 out of 25 points.
                ellipsePath(cr, i * w / 4, j * h / 4, w * 0.04, w * 0.04);
                setColor(cr, darker(rope, 0.2));
                cairo_fill(cr);
            }
    // The clip must end before the rim is drawn. The rim reaches out to 0.015 of the width, and
    // the clip, which starts at 0.03, would shave its outer part off.
    cairo_restore(cr);
    roundRectPath(cr, w * 0.04, h * 0.04, w * 0.92, h * 0.92, w * 0.14);
    strokeKeep(cr, darker(rope, 0.3), w * 0.05);
    cairo_new_path(cr);
}

// A sturdy piece wears iron corner brackets with rivets: it takes more than a plain three.
void drawSturdy(cairo_t* cr, double w, double h) {
    const Rgb iron = hex(0x6a7080);
    for (int k = 0; k < 4; ++k) {
        cairo_save(cr);
        cairo_translate(cr, w / 2, h / 2);
        // The bracket is described once, for the upper left corner relative to the centre, and
        // quarter turns carry it to the other three. All its measures come from the width, so the
        // brackets meet the corners only in a square cell.
        cairo_rotate(cr, k * M_PI / 2);
        const double e = w * 0.46, arm = w * 0.3, t = w * 0.11;
        cairo_move_to(cr, -e, -e + arm);
        cairo_line_to(cr, -e, -e + w * 0.06);
        // The arc starts where the line before it ends and finishes level with the upper arm, so
        // the bracket is one continuous line with a rounded corner.
        cairo_arc(cr, -e + w * 0.06, -e + w * 0.06, w * 0.06, M_PI, 1.5 * M_PI);
        cairo_line_to(cr, -e + arm, -e);
        // The extra 0.04 of the width leaves a dark edge of 0.02 on each side of the iron.
        strokeKeep(cr, darker(iron, 0.5), t + w * 0.04);
        strokeKeep(cr, iron, t);
        cairo_new_path(cr);
        cairo_move_to(cr, -e + w * 0.02, -e + arm * 0.85);
        cairo_line_to(cr, -e + w * 0.02, -e + w * 0.08);
        cairo_line_to(cr, -e + arm * 0.85, -e + w * 0.02);
        strokeKeep(cr, lighter(iron, 0.5), w * 0.025, 0.8);
        cairo_new_path(cr);
        ellipsePath(cr, -e + w * 0.055, -e + w * 0.055, w * 0.035, w * 0.035);
        fillRadial(cr, hex(0xf0f2f6), hex(0xa0a6b4), hex(0x4a505c), -e + w * 0.045, -e + w * 0.045, -e + w * 0.055,
                   -e + w * 0.055, w * 0.04);
        cairo_new_path(cr);
        cairo_restore(cr);
    }
}

}  // namespace

// Draws a radish around (cx, cy). The size s is a scale and not the height: the middle leaf
// reaches about 0.59 s above the centre and the root hair 0.58 s below it. The grey flag swaps
// colours only, so the grey and coloured forms share one outline and can replace each other in
// place. The face does not depend on it.
void drawRadish(cairo_t* cr, double cx, double cy, double s, bool face, bool grey) {
    const Rgb leaf = grey ? hex(0xa0a4a8) : hex(0x4fbf4a);
    // leaves
    for (int i = -1; i <= 1; ++i) {
        cairo_save(cr);
        cairo_translate(cr, cx + i * s * 0.08, cy - s * 0.18);
        cairo_rotate(cr, i * 0.55);
        // The leaf ends just below the origin of its own turned frame, so all three fan out from
        // near the stalk. The root body drawn next covers their feet.
        ellipsePath(cr, 0, -s * 0.2, s * 0.11, s * 0.21);
        fillVertical(cr, lighter(leaf, 0.3), leaf, -s * 0.41, 0);
        strokeKeep(cr, darker(leaf, 0.5), s * 0.04);
        cairo_new_path(cr);
        cairo_restore(cr);
    }
    // root body: a red shoulder over a white tip, so it never reads as a red heart, in colour or not
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.5);
    // The outline runs from the tip up the left side to a small dip at the top, and the next two
    // curves mirror it down the right side. A change to one side needs the same change on the
    // other.
    cairo_curve_to(cr, cx - s * 0.08, cy + s * 0.38, cx - s * 0.36, cy + s * 0.2, cx - s * 0.34, cy - s * 0.02);
    cairo_curve_to(cr, cx - s * 0.32, cy - s * 0.22, cx - s * 0.1, cy - s * 0.24, cx, cy - s * 0.2);
    cairo_curve_to(cr, cx + s * 0.1, cy - s * 0.24, cx + s * 0.32, cy - s * 0.22, cx + s * 0.34, cy - s * 0.02);
    cairo_curve_to(cr, cx + s * 0.36, cy + s * 0.2, cx + s * 0.08, cy + s * 0.38, cx, cy + s * 0.5);
    cairo_close_path(cr);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, cy - s * 0.24, 0, cy + s * 0.5);
    const Rgb shoulder = grey ? hex(0xb8bcc0) : hex(0xd81e5b), tip = grey ? hex(0xf0f2f4) : hex(0xfff8fa);
    // The gradient covers 0.74 s. Red holds to 0.3 of it, about 0.02 s above cy, and has turned
    // fully white at 0.46, about 0.1 s below cy; the short blend keeps the two parts distinct.
    cairo_pattern_add_color_stop_rgb(body, 0.0, shoulder.r, shoulder.g, shoulder.b);
    cairo_pattern_add_color_stop_rgb(body, 0.3, shoulder.r, shoulder.g, shoulder.b);
    cairo_pattern_add_color_stop_rgb(body, 0.46, tip.r, tip.g, tip.b);
    cairo_pattern_add_color_stop_rgb(body, 1.0, tip.r, tip.g, tip.b);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    strokeKeep(cr, grey ? hex(0x5a5e64) : hex(0x6a1034), s * 0.045);
    cairo_new_path(cr);
    // root hairs on the white tip
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, cx + side * s * 0.16, cy + s * 0.28);
        cairo_line_to(cr, cx + side * s * 0.26, cy + s * 0.31);
    }
    cairo_move_to(cr, cx, cy + s * 0.5);
    cairo_line_to(cr, cx, cy + s * 0.58);
    strokeKeep(cr, grey ? hex(0x8a8e94) : hex(0xc89aa8), s * 0.025);
    cairo_new_path(cr);
    gloss(cr, cx - s * 0.15, cy - s * 0.08, s * 0.09, s * 0.05, 0.8);
    if (face) drawFace(cr, cx, cy + s * 0.07, s * 0.3, Eyes::Open, Mouth::Smile);
}

// The radius r is that of the ball alone. Fuse and spark rise above it to the right, and a lit
// bomb reaches about 1.5 r to the right and 1.75 r above the centre, so callers must leave that
// room. The fuse is drawn first, and the sleeve and ball then hide its foot.
void drawBombBall(cairo_t* cr, double cx, double cy, double r, bool lit) {
    // fuse
    cairo_move_to(cr, cx + r * 0.5, cy - r * 0.75);
    cairo_curve_to(cr, cx + r * 0.8, cy - r * 1.2, cx + r * 1.1, cy - r * 0.9, cx + r * 1.05, cy - r * 1.25);
    strokeKeep(cr, hex(0x8a6a40), r * 0.14);
    cairo_new_path(cr);
    roundRectPath(cr, cx + r * 0.28, cy - r * 0.95, r * 0.42, r * 0.32, r * 0.08);
    setColor(cr, hex(0x5a5a66));
    cairo_fill(cr);
    ellipsePath(cr, cx, cy, r, r);
    fillRadial(cr, hex(0x8a8aa0), hex(0x33334a), hex(0x111122), cx - r * 0.35, cy - r * 0.4, cx, cy, r * 1.1);
    strokeKeep(cr, hex(0x05050a), r * 0.08);
    cairo_new_path(cr);
    gloss(cr, cx - r * 0.3, cy - r * 0.45, r * 0.35, r * 0.2, 0.55);
    if (lit) {
        sparkle(cr, cx + r * 1.05, cy - r * 1.3, r * 0.45, hex(0xffe04a));
        sparkle(cr, cx + r * 1.05, cy - r * 1.3, r * 0.22, Rgb{1, 1, 1});
    }
}

void drawTimebombOverlay(cairo_t* cr, double w, double h) {
    // a big lit bomb over the lower half of the piece, on a hot glow, carrying the counter that the game
    // centres at 23 % from the bottom; the piece's colour still shows above it
    const double cx = w / 2, cy = h * 0.71, r = w * 0.29;
    cairo_arc(cr, cx, cy, r * 1.6, 0, 2 * M_PI);
    // The gradient starts at 0.9 r, inside the ball, so no gap can show between ball and glow, and
    // fades to nothing at 1.6 r, exactly the edge of the filled circle. In a square cell the ball
    // touches the bottom edge, so the glow is cut off there.
    cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, r * 0.9, cx, cy, r * 1.6);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1.0, 0.3, 0.05, 0.95);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1.0, 0.55, 0.1, 0.0);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    drawBombBall(cr, cx, cy, r, true);
}

// Draws a row of equally wide glyphs for use as a number font. The count must be 10, for the
// digits 0 to 9, or 11, for the separator followed by the digits; the separator is read only in
// the second case.
void drawDigitAtlas(cairo_t* cr, double w, double h, int glyphs, Rgb top, Rgb bottom, Rgb outline, double outlineFrac,
                    const char* separator) {
    // Cells are a whole number of pixels wide so that each glyph starts on a pixel edge. A width
    // of 105 with 10 glyphs gives cells of 10 and leaves 5 pixels empty at the right.
    double gw = std::floor(w / glyphs);
    for (int i = 0; i < glyphs; ++i) {
        std::string glyph =
            glyphs == 11 && i == 0 ? std::string(separator) : std::string(1, char('0' + i - (glyphs - 10)));
        drawDigit(cr, glyph, gw * i + gw / 2, h / 2, gw, h, top, bottom, outline, outlineFrac);
    }
}

// Draws one body segment that can join a neighbour on any side, so it needs no turning. The glow
// form keeps the same shape and only changes the green to gold and adds a gloss.
void drawDragonBody(cairo_t* cr, double w, double h, bool glow) {
    Rgb green = glow ? hex(0xffe27a) : hex(0x3fae62);
    double cx = w / 2, cy = h / 2, r = w * 0.4;
    // joints to the neighbours on every side
    for (int k = 0; k < 4; ++k) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, k * M_PI / 2);
        // The joint goes 0.02 of the height past the cell edge, which avoids a seam between
        // neighbours, and its inner end disappears under the disc drawn later.
        roundRectPath(cr, -w * 0.18, -h * 0.52, w * 0.36, h * 0.3, w * 0.1);
        setColor(cr, darker(green, 0.1));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // back spikes
    for (int i = -1; i <= 1; ++i) {
        // The spikes come before the disc, which hides their lower part; the middle one shows only
        // the 0.12 r above the rim.
        cairo_move_to(cr, cx + i * r * 0.55 - r * 0.18, cy - r * 0.75);
        cairo_line_to(cr, cx + i * r * 0.55, cy - r * 1.12);
        cairo_line_to(cr, cx + i * r * 0.55 + r * 0.18, cy - r * 0.75);
        cairo_close_path(cr);
        setColor(cr, hex(0xffb43a));
        cairo_fill_preserve(cr);
        strokeKeep(cr, hex(0xa0601a), w * 0.02);
        cairo_new_path(cr);
    }
    ellipsePath(cr, cx, cy, r, r);
    fillRadial(cr, lighter(green, 0.5), green, darker(green, 0.3), cx - r * 0.3, cy - r * 0.4, cx, cy, r * 1.1);
    strokeKeep(cr, darker(green, 0.55), w * 0.04);
    cairo_new_path(cr);
    // scales
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j) {
            // The second row is shifted by about half the spacing of 0.45 r, so the scales are
            // staggered. An arc from 0 to pi is the lower half circle.
            cairo_arc(cr, cx + (i - 1) * r * 0.45 + (j ? r * 0.22 : 0), cy - r * 0.25 + j * r * 0.3, r * 0.16, 0, M_PI);
            strokeKeep(cr, darker(green, 0.35), w * 0.02, 0.7);
            cairo_new_path(cr);
        }
    ellipsePath(cr, cx, cy + r * 0.45, r * 0.55, r * 0.3);
    setColor(cr, hex(0xfff0a0));
    cairo_fill_preserve(cr);
    strokeKeep(cr, hex(0xc0a040), w * 0.02);
    cairo_new_path(cr);
    if (glow) gloss(cr, cx, cy - r * 0.4, r * 0.6, r * 0.3, 0.9);
}

// Draws the tail pointing down, with its wide end starting slightly above the cell to meet the
// segment there. The glow flag changes the colour only, as in drawDragonBody.
void drawDragonTail(cairo_t* cr, double w, double h, bool glow) {
    Rgb green = glow ? hex(0xffe27a) : hex(0x3fae62);
    double cx = w / 2;
    cairo_move_to(cr, cx - w * 0.3, -h * 0.02);
    cairo_curve_to(cr, cx - w * 0.34, h * 0.4, cx - w * 0.12, h * 0.7, cx, h * 0.92);
    cairo_curve_to(cr, cx + w * 0.12, h * 0.7, cx + w * 0.34, h * 0.4, cx + w * 0.3, -h * 0.02);
    cairo_close_path(cr);
    fillVertical(cr, lighter(green, 0.3), darker(green, 0.1), 0, h);
    strokeKeep(cr, darker(green, 0.55), w * 0.04);
    cairo_new_path(cr);
    // arrow spike at the tip and a belly stripe
    cairo_move_to(cr, cx - w * 0.16, h * 0.76);
    cairo_line_to(cr, cx, h * 0.99);
    cairo_line_to(cr, cx + w * 0.16, h * 0.76);
    cairo_close_path(cr);
    setColor(cr, hex(0xffb43a));
    cairo_fill_preserve(cr);
    strokeKeep(cr, hex(0xa0601a), w * 0.02);
    cairo_new_path(cr);
    for (int i = 0; i < 3; ++i) {
        // Each stripe is shorter than the one above, with radii of 0.16, 0.125 and 0.09 of the
        // width, to follow the narrowing tail.
        cairo_arc(cr, cx, h * (0.18 + 0.18 * i), w * (0.16 - 0.035 * i), 0, M_PI);
        strokeKeep(cr, darker(green, 0.35), w * 0.025, 0.8);
        cairo_new_path(cr);
    }
}

// Draws a head as a bright shape without outlines, in the same gold that drawDragonBody and
// drawDragonTail use when they glow. The horns come first so that the disc covers their roots.
void drawDragonHeadFlash(cairo_t* cr, double w, double h) {
    Rgb gold = hex(0xffe27a);
    double cx = w / 2, cy = h * 0.56, r = w * 0.36;
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, cx + side * w * 0.16, h * 0.3);
        cairo_line_to(cr, cx + side * w * 0.42, h * 0.04);
        cairo_line_to(cr, cx + side * w * 0.3, h * 0.38);
        cairo_close_path(cr);
        setColor(cr, lighter(gold, 0.4));
        cairo_fill(cr);
    }
    ellipsePath(cr, cx, cy, r, r * 0.95);
    fillRadial(cr, Rgb{1, 1, 1}, gold, hex(0xffa020), cx, cy - r * 0.3, cx, cy, r * 1.1);
    cairo_new_path(cr);
    for (int side = -1; side <= 1; side += 2) {
        ellipsePath(cr, cx + side * r * 0.34, cy - r * 0.1, r * 0.12, r * 0.14);
        setColor(cr, hex(0xffa020));
        cairo_fill(cr);
    }
}

// Paints an obstacle into a square with its corner at the current origin, so the caller moves the
// origin first. A name is either a whole word or a prefix followed by a number. An unknown name
// draws nothing and leaves the context's transform and clip as they were.
void drawObstacleByName(cairo_t* cr, const std::string& name, double cell) {
    // Reads the number behind the prefix: "ice2" gives 2. A name without digits there gives 0.
    auto layer = [&](const char* prefix) { return std::atoi(name.c_str() + std::strlen(prefix)); };
    cairo_save(cr);
    // Several drawings go past the cell on purpose or by their stroke width, such as the moss of
    // the wall and the joints of the dragon. A picture cuts that off at its border, and on a
    // shared context only this clip keeps it away from neighbouring cells.
    cairo_rectangle(cr, 0, 0, cell, cell);  // as the cell-sized picture would be
    cairo_clip(cr);
    // These tests match any name that begins with the prefix, so a new word that starts with one
    // of them has to be checked before it.
    if (name.rfind("ice", 0) == 0)
        drawIce(cr, cell, cell, layer("ice"));
    else if (name.rfind("lock", 0) == 0)
        drawLock(cr, cell, cell, layer("lock"));
    else if (name.rfind("wood", 0) == 0)
        drawWood(cr, cell, cell, layer("wood"));
    else if (name.rfind("tool", 0) == 0)
        drawToolPiece(cr, layer("tool"), cell, cell);
    else if (name.rfind("dragonhead", 0) == 0)
        drawDragonHead(cr, layer("dragonhead"), cell, cell);
    else if (name == "dragonbody")
        drawDragonBody(cr, cell, cell, false);
    else if (name == "dragontail")
        drawDragonTail(cr, cell, cell, false);
    else if (name == "stone")
        drawStone(cr, cell, cell);
    else if (name == "wall")
        drawWall(cr, cell, cell);
    else if (name == "nocolor")
        drawNocolor(cr, cell, cell);
    else if (name == "timebomb")
        drawTimebombOverlay(cr, cell, cell);
    else if (name == "fire")
        drawFirePiece(cr, cell, cell);
    else if (name == "net")
        drawNet(cr, cell, cell);
    else if (name == "sturdy")
        drawSturdy(cr, cell, cell);
    cairo_restore(cr);
}

// Registers each picture with its path, its group and the function that draws it. Drawings that
// take just a context and a size are passed directly, and the others are wrapped in a lambda that
// supplies the remaining arguments.
void addObstacles(Catalog& c) {
    for (int layers = 1; layers <= 2; ++layers) {
        // The layer count is captured by value, so the function keeps its own number whenever it
        // is run. It is also the file name, so 2.png shows two layers.
        c.picture(fmt("play/item/ice/%d.png", layers), Group::Obstacles,
                  [layers](cairo_t* cr, double w, double h) { drawIce(cr, w, h, layers); });
        c.picture(fmt("play/item/lock/%d.png", layers), Group::Obstacles,
                  [layers](cairo_t* cr, double w, double h) { drawLock(cr, w, h, layers); });
    }
    // The upper limit has to match the three wood colours in drawWood.
    for (int layers = 1; layers <= 3; ++layers)
        c.picture(fmt("play/item/wood/%d.png", layers), Group::Obstacles,
                  [layers](cairo_t* cr, double w, double h) { drawWood(cr, w, h, layers); });
    c.picture("play/item/stone.png", Group::Obstacles, drawStone);
    c.picture("play/item/wall.png", Group::Obstacles, drawWall);
    c.picture("play/item/nocolor.png", Group::Obstacles, drawNocolor);
    c.picture("play/item/null.png", Group::Obstacles, drawNull);
    c.picture("play/item/fire.png", Group::Obstacles, drawFirePiece);
    c.picture("play/item/net.png", Group::Obstacles, drawNet);
    c.picture("play/item/sturdy.png", Group::Obstacles, drawSturdy);
    c.picture("play/item/luobo.png", Group::Obstacles,
              [](cairo_t* cr, double w, double h) { drawRadish(cr, w / 2, h * 0.52, w * 0.9, true); });
    c.picture("play/item/dragon/body.png", Group::Obstacles,
              [](cairo_t* cr, double w, double h) { drawDragonBody(cr, w, h, false); });
    c.picture("play/item/dragon/tail.png", Group::Obstacles,
              [](cairo_t* cr, double w, double h) { drawDragonTail(cr, w, h, false); });
    c.picture("play/item/timebomb/timebomb.png", Group::Obstacles, drawTimebombOverlay);
    c.picture("play/item/timebomb/number.png", Group::Obstacles, [](cairo_t* cr, double w, double h) {
        // Ten glyphs means digits only, so no separator is passed.
        drawDigitAtlas(cr, w, h, 10, hex(0xffffff), hex(0xffd84a), hex(0x7a0a0a), 0.2);
    });
    c.picture("play/item/particle/wood_particle1.png", Group::Obstacles, [](cairo_t* cr, double w, double h) {
        // The corners keep 1 unit from the border, enough for the 0.75 by which half the outline
        // extends past the edges.
        cairo_move_to(cr, 1, h * 0.5);
        cairo_line_to(cr, w * 0.3, 1);
        cairo_line_to(cr, w - 1, h * 0.35);
        cairo_line_to(cr, w * 0.7, h - 1);
        cairo_close_path(cr);
        fillVertical(cr, hex(0xeab070), hex(0xb07030), 0, h);
        strokeKeep(cr, hex(0x6a3a10), 1.5);
        cairo_new_path(cr);
    });
    c.picture("play/item/particle/wood_particle2.png", Group::Obstacles, [](cairo_t* cr, double w, double h) {
        roundRectPath(cr, 2, 3, w - 4, h - 6, 3);
        fillVertical(cr, hex(0xdca060), hex(0xa06020), 0, h);
        strokeKeep(cr, hex(0x6a3a10), 1.5);
        cairo_new_path(cr);
    });
    for (int i = 1; i <= 8; ++i) {
        c.picture(fmt("play/particle/ice_particle/%d.png", i), Group::Obstacles, [i](cairo_t* cr, double w, double h) {
            cairo_translate(cr, w / 2, h / 2);
            cairo_rotate(cr, i * 0.7);
            // The shards vary with i in three ways: the turn, the radius of 0.3 to 0.45 of the
            // width, and the corner count, which goes 4, 5, 3 for i = 1, 2, 3 and then repeats.
            polygonPath(cr, 0, 0, w * (0.3 + 0.15 * jitter(i, 1)), 3 + i % 3, 0, 0.1);
            setColor(cr, hex(0xd8f4ff), 0.95);
            cairo_fill_preserve(cr);
            strokeKeep(cr, hex(0x7ec8f0), 1.5);
            cairo_new_path(cr);
        });
        c.picture(fmt("play/particle/lock_particle/%d.png", i), Group::Obstacles, [i](cairo_t* cr, double w, double h) {
            cairo_translate(cr, w / 2, h / 2);
            cairo_rotate(cr, i * 0.8);
            // Odd numbers give a rounder ring, 0.24 of the height from its centre, and even ones a
            // flatter ring of 0.14. The two greys are those of the padlock's shackle, so the
            // debris matches it.
            ellipsePath(cr, 0, 0, w * 0.34, h * (0.14 + 0.1 * (i % 2)));
            strokeKeep(cr, hex(0x5a5a66), w * 0.16);
            strokeKeep(cr, hex(0xd8dae6), w * 0.08);
            cairo_new_path(cr);
        });
    }
}

}  // namespace assetgen
