// The level backdrops of islands 1-9, each its island's place (docs/levels.md): forest, mountain,
// castle, maze, harbour, volcano, clouds, crossroads, dragon's lair. The board covers the middle of
// the picture, from 15 % to 69 % of its height; what shows is the sky band behind the HUD, the
// ground under the tool bar, and the sides of a wide window. The middle stays soft and calm.
#include "catalog.h"
#include "pieces.h"
#include "scenery.h"

#include <cmath>

namespace assetgen {

namespace {

// ---- ground and props ---------------------------------------------------------------------------

void ground(cairo_t* cr, double w, double y, double h, Rgb top, Rgb bottom) {
    // fillVertical leaves the path in place, as its use before strokeKeep further down shows, so
    // it is dropped by hand; otherwise the rectangle would be painted again with the next shape.
    cairo_rectangle(cr, 0, y, w, h);
    fillVertical(cr, top, bottom, y, y + h);
    cairo_new_path(cr);
}

/// Little marks scattered over a box: grass tufts, pebbles or embers, by `mark`.
void scatter(cairo_t* cr, double x, double y, double w, double h, int count, int seed, Rgb c, double size,
             double alpha = 0.55) {
    for (int i = 0; i < count; ++i) {
        const double px = x + w * hash01(i, seed), py = y + h * hash01(i, seed + 1);
        const double r = size * (0.6 + 0.6 * hash01(i, seed + 2));
        ellipsePath(cr, px, py, r, r * 0.7);
        setColor(cr, c, alpha);
        cairo_fill(cr);
    }
}

// `foot` is the y of the ground line and `s` the full height: the tier tips stand 0.52 s, 0.76 s
// and 1.00 s above the foot. Tiers go from the bottom up so that each covers the tip of the one
// below, and the lowest begins at 0.12 s to hide the top of the 0.16 s trunk.
void pine(cairo_t* cr, double x, double foot, double s, Rgb leaf) {
    cairo_rectangle(cr, x - s * 0.06, foot - s * 0.16, s * 0.12, s * 0.16);
    setColor(cr, hex(0x7a4a24));
    cairo_fill(cr);
    for (int tier = 0; tier < 3; ++tier) {
        const double base = foot - s * (0.12 + 0.24 * tier), half = s * (0.36 - 0.08 * tier);
        cairo_move_to(cr, x - half, base);
        cairo_line_to(cr, x, base - s * 0.4);
        cairo_line_to(cr, x + half, base);
        cairo_close_path(cr);
        fillVertical(cr, lighter(leaf, 0.2), leaf, base - s * 0.4, base);
        strokeKeep(cr, darker(leaf, 0.4), 2);
        cairo_new_path(cr);
    }
}

void trunk(cairo_t* cr, double x, double w, double top, double foot) {
    cairo_rectangle(cr, x, top, w, foot - top);
    fillVertical(cr, hex(0x9a6434), hex(0x6a3e1c), top, foot);
    strokeKeep(cr, hex(0x4a2a10), 3);
    cairo_new_path(cr);
    for (int i = 0; i < 6; ++i) {  // bark
        // The hash channels are fixed, so every trunk carries the same marks, stretched to its own
        // size. A mark that starts near the foot runs past it by up to 0.12 of the height; the
        // forest passes foot = h, where that falls outside the picture.
        const double bx = x + w * (0.2 + 0.6 * hash01(i, 71)), by = top + (foot - top) * hash01(i, 72);
        cairo_move_to(cr, bx, by);
        cairo_line_to(cr, bx + w * 0.04, by + (foot - top) * 0.12);
        strokeKeep(cr, hex(0x4a2a10), 2, 0.6);
        cairo_new_path(cr);
    }
}

void battlements(cairo_t* cr, double w, double top, double foot, Rgb stone) {
    const int teeth = 12;
    const double tw = w / teeth;
    // The wall starts 0.5 tw below `top` while the teeth reach down 0.6 tw, so they overlap and no
    // gap opens. Both belong to one path: the winding fill rule keeps the overlap filled, and a
    // single gradient gives wall and teeth matching colours.
    cairo_rectangle(cr, 0, top + tw * 0.5, w, foot - top - tw * 0.5);
    for (int i = 0; i < teeth; i += 2) cairo_rectangle(cr, i * tw + tw * 0.1, top, tw * 0.8, tw * 0.6);
    fillVertical(cr, lighter(stone, 0.1), darker(stone, 0.1), top, foot);
    strokeKeep(cr, darker(stone, 0.45), 2);
    cairo_new_path(cr);
}

void cobbles(cairo_t* cr, double w, double y, double h, Rgb stone) {
    const int rows = 7, cols = 9;
    for (int r = 0; r < rows; ++r)
        for (int c = -1; c < cols; ++c) {
            // Odd rows shift right by half a stone, which would leave their left edge bare; the
            // column c = -1 fills it, running from -cw / 2 to cw / 2. In even rows that stone lies
            // wholly off the picture.
            const double cw = w / cols, ch = h / rows, x = c * cw + (r % 2 ? cw / 2 : 0.0);
            // The inset of 2 on each side leaves joints 4 wide where the ground shows through, so
            // cw and ch must both stay above 4.
            roundRectPath(cr, x + 2, y + r * ch + 2, cw - 4, ch - 4, ch * 0.35);
            fillVertical(cr, lighter(stone, 0.15 * hash01(r * 11 + c, 5)), darker(stone, 0.08), y + r * ch,
                         y + (r + 1) * ch);
            strokeKeep(cr, darker(stone, 0.35), 1.5);
            cairo_new_path(cr);
        }
}

void hedge(cairo_t* cr, double x, double y, double w, double h) {
    roundRectPath(cr, x, y, w, h, std::min(w, h) * 0.3);
    fillVertical(cr, hex(0x5cc04a), hex(0x2f8a32), y, y + h);
    strokeKeep(cr, hex(0x1f5a22), 2.5);
    cairo_new_path(cr);
    const int leaves = static_cast<int>(w * h / 900) + 2;
    for (int i = 0; i < leaves; ++i) {
        ellipsePath(cr, x + w * (0.1 + 0.8 * hash01(i, 41)), y + h * (0.15 + 0.7 * hash01(i, 42)), 4, 3);
        setColor(cr, hex(0x8ee06a), 0.6);
        cairo_fill(cr);
    }
}

void planks(cairo_t* cr, double w, double y, double h) {
    const int rows = 8;
    for (int r = 0; r < rows; ++r) {
        const double py = y + r * h / rows;
        cairo_rectangle(cr, 0, py, w, h / rows);
        fillVertical(cr, hex(0xe0a868), hex(0xb8783c), py, py + h / rows);
        strokeKeep(cr, hex(0x6a3e1c), 2);
        cairo_new_path(cr);
        for (int j = 0; j < 3; ++j) {  // butt joints and nails
            // The three joints start from 0.15, 0.50 and 0.85 of the width, and the row is the
            // hash index, so they shift from board to board instead of lining up.
            const double jx = w * (0.15 + 0.35 * j + 0.1 * hash01(r, 60 + j));
            cairo_move_to(cr, jx, py);
            cairo_line_to(cr, jx, py + h / rows);
            strokeKeep(cr, hex(0x6a3e1c), 1.5);
            cairo_new_path(cr);
            ellipsePath(cr, jx + 6, py + h / rows / 2, 2, 2);
            setColor(cr, hex(0x5a4a3a));
            cairo_fill(cr);
        }
    }
}

void crate(cairo_t* cr, double x, double y, double s) {
    roundRectPath(cr, x, y, s, s, 4);
    fillVertical(cr, hex(0xe0a868), hex(0xb07438), y, y + s);
    strokeKeep(cr, hex(0x5a3418), 2.5);
    cairo_new_path(cr);
    roundRectPath(cr, x + s * 0.12, y + s * 0.12, s * 0.76, s * 0.76, 2);
    strokeKeep(cr, hex(0x7a4a24), 2);
    cairo_new_path(cr);
    cairo_move_to(cr, x + s * 0.14, y + s * 0.14);
    cairo_line_to(cr, x + s * 0.86, y + s * 0.86);
    strokeKeep(cr, hex(0x7a4a24), s * 0.09);
    cairo_new_path(cr);
}

void lifeRing(cairo_t* cr, double cx, double cy, double r) {
    // Even-odd turns the inner ellipse into a hole, so the background shows through the ring. The
    // rule is cairo state that outlasts this function, so it goes back to winding before the
    // bands; overlapping shapes such as the battlements depend on it.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    ellipsePath(cr, cx, cy, r, r);
    ellipsePath(cr, cx, cy, r * 0.55, r * 0.55);
    setColor(cr, Rgb{1, 1, 1});
    cairo_fill_preserve(cr);
    strokeKeep(cr, hex(0x8a2020), 2.5);
    cairo_new_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    for (int q = 0; q < 4; ++q) {
        const double a = q * M_PI / 2 + M_PI / 4;
        // A band centred on 0.78 r and 0.42 r wide covers 0.57 r to 0.99 r, just inside the white
        // ring's 0.55 r to r. The four bands sit on the diagonals.
        cairo_arc(cr, cx, cy, r * 0.78, a - 0.35, a + 0.35);
        strokeKeep(cr, hex(0xe8403a), r * 0.42);
        cairo_new_path(cr);
    }
}

void smoke(cairo_t* cr, double x, double y, double s) {
    for (int i = 0; i < 4; ++i) {
        // Each puff is larger, fainter and 0.45 s higher than the last, while the sine sways it by
        // at most 0.3 s. Neighbours must overlap to read as one column: the first two vertical
        // radii add up to 0.28 + 0.36 = 0.64 s.
        ellipsePath(cr, x + s * 0.3 * std::sin(i * 1.7), y - i * s * 0.45, s * (0.35 + 0.1 * i), s * (0.28 + 0.08 * i));
        setColor(cr, hex(0x8a7a80), 0.55 - 0.08 * i);
        cairo_fill(cr);
    }
}

void lavaStream(cairo_t* cr, double x0, double y0, double x1, double y1, double width) {
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, x0 + (x1 - x0) * 0.2, y0 + (y1 - y0) * 0.5, x1 - (x1 - x0) * 0.5, y1 - (y1 - y0) * 0.3, x1, y1);
    // One path is stroked three times, widest first, as glow, body and bright core: 18, 10 and 3.5
    // for a width of 10. In reverse order the body would cover the core.
    strokeKeep(cr, hex(0xff5a1a), width * 1.8, 0.35);
    strokeKeep(cr, hex(0xff8a2a), width);
    strokeKeep(cr, hex(0xffe070), width * 0.35);
    cairo_new_path(cr);
}

void rainbow(cairo_t* cr, double cx, double cy, double r, double band) {
    const uint32_t colours[6] = {0xff7a8a, 0xffb06a, 0xffe06a, 0x8ee06a, 0x6ac8ff, 0xb89aff};
    for (int i = 0; i < 6; ++i) {
        // With y pointing down, cairo's angles grow clockwise, so pi to 2 pi is the upper half.
        // The radius shrinks by one stroke width per colour, so the bands touch without
        // overlapping and fill the range from r + band / 2 in to r - 5.5 band.
        cairo_arc(cr, cx, cy, r - i * band, M_PI, 2 * M_PI);
        strokeKeep(cr, hex(colours[i]), band, 0.75);
        cairo_new_path(cr);
    }
}

void road(cairo_t* cr, double x, double y, double w, double h) {
    cairo_rectangle(cr, x, y, w, h);
    fillVertical(cr, hex(0xf0d8a0), hex(0xe0c080), y, y + h);
    cairo_new_path(cr);
}

void stalactites(cairo_t* cr, double w, double top, double depth, Rgb rock) {
    const int count = 11;
    for (int i = 0; i < count; ++i) {
        const double x = w * (i + 0.5) / count, half = w / count * 0.45;
        const double len = depth * (0.45 + 0.55 * hash01(i, 81));
        cairo_move_to(cr, x - half, top);
        cairo_line_to(cr, x, top + len);
        cairo_line_to(cr, x + half, top);
        cairo_close_path(cr);
        fillVertical(cr, lighter(rock, 0.15), darker(rock, 0.2), top, top + len);
        strokeKeep(cr, darker(rock, 0.5), 2);
        cairo_new_path(cr);
    }
}

void coinHeap(cairo_t* cr, double cx, double foot, double w) {
    cairo_move_to(cr, cx - w / 2, foot);
    // Both control points lie 0.35 w above the foot, but such a curve rises only three quarters of
    // the way to them, so the heap peaks at about 0.26 w.
    cairo_curve_to(cr, cx - w * 0.3, foot - w * 0.35, cx + w * 0.3, foot - w * 0.35, cx + w / 2, foot);
    cairo_close_path(cr);
    fillVertical(cr, hex(0xffe070), hex(0xd89a20), foot - w * 0.3, foot);
    strokeKeep(cr, hex(0x8a5a10), 2);
    cairo_new_path(cr);
    for (int i = 0; i < 14; ++i) {
        const double t = hash01(i, 91), x = cx + (t - 0.5) * w * 0.8;
        // The last factor lowers the coins towards the sides to follow the heap's slope: in the
        // centre a coin sits up to 0.25 w above the foot, at t = 0 or 1 only up to 0.05 w.
        const double y = foot - (0.05 + 0.2 * hash01(i, 92)) * w * (1 - std::fabs(t - 0.5) * 1.6);
        ellipsePath(cr, x, y, w * 0.045, w * 0.025);
        setColor(cr, hex(0xfff0a0));
        cairo_fill_preserve(cr);
        strokeKeep(cr, hex(0xb07a10), 1.5);
        cairo_new_path(cr);
    }
}

// ---- the nine places ----------------------------------------------------------------------------

void forest(cairo_t* cr, double w, double h) {
    // Each place starts with its sky and lays the scenery over it, so the order of the calls alone
    // decides what hides what.
    sky(cr, w, h, hex(0x9ad8c8), hex(0xd8f0c0));
    cloud(cr, w * 0.62, h * 0.03, w * 0.22);
    for (int i = 0; i < 9; ++i)  // far row, then a nearer one
        pine(cr, w * (i + 0.5) / 9, h * 0.2, h * (0.11 + 0.03 * hash01(i, 11)), hex(0x4a9a5a));
    for (int i = 0; i < 7; ++i)
        pine(cr, w * (i + 0.1 + 0.3 * hash01(i, 12)) / 7, h * 0.26, h * (0.13 + 0.03 * hash01(i, 13)), hex(0x2f7a3a));
    // The ground starts at 0.25 h, just above the feet of the nearer pines at 0.26 h, so it has to
    // follow them to bury the ends of their trunks.
    ground(cr, w, h * 0.25, h * 0.75, hex(0x7ac85a), hex(0x3f8a3a));
    scatter(cr, 0, h * 0.72, w, h * 0.28, 30, 14, hex(0xc87a3a), 5, 0.45);  // fallen leaves
    trunk(cr, -w * 0.02, w * 0.09, h * 0.72, h);
    trunk(cr, w * 0.93, w * 0.09, h * 0.7, h);
    for (int i = 0; i < 5; ++i) mushroom(cr, w * (0.16 + 0.17 * i), h * (0.93 + 0.04 * hash01(i, 15)), h * 0.05);
    tree(cr, w * 0.2, h * 0.86, h * 0.1, hex(0x3f9a36));
    tree(cr, w * 0.8, h * 0.88, h * 0.09, hex(0x4faa3f));
}

void mountain(cairo_t* cr, double w, double h) {
    sky(cr, w, h, hex(0x8ec8ff), hex(0xe0f0ff));
    sun(cr, w * 0.84, h * 0.05, w * 0.05);
    peak(cr, w * 0.22, h * 0.07, w * 0.36, h * 0.3, hex(0x8a98b8));
    peak(cr, w * 0.7, h * 0.04, w * 0.42, h * 0.3, hex(0x7a88a8));
    peak(cr, w * 0.48, h * 0.12, w * 0.28, h * 0.3, hex(0x98a6c4));
    hill(cr, w * 0.5, h * 0.24, w * 1.4, h * 0.06, hex(0x9ac878));
    ground(cr, w, h * 0.3, h * 0.7, hex(0xa8d088), hex(0x6a9a5a));
    for (int i = 0; i < 7; ++i)
        boulder(cr, w * (0.06 + 0.14 * i), h * (0.88 + 0.08 * hash01(i, 21)), h * (0.05 + 0.04 * hash01(i, 22)));
    flowers(cr, 0, h * 0.82, w, h * 0.16, 14, 23);
}

void castle(cairo_t* cr, double w, double h) {
    sky(cr, w, h, hex(0xc8b8ff), hex(0xffe0f0));
    cloud(cr, w * 0.04, h * 0.02, w * 0.2);
    battlements(cr, w, h * 0.17, h * 0.3, hex(0xc8bcd8));
    tower(cr, w * 0.1, h * 0.1, w * 0.07, h * 0.3, hex(0x7a6ae0));
    tower(cr, w * 0.5, h * 0.06, w * 0.09, h * 0.3, hex(0xff7aa0));
    tower(cr, w * 0.9, h * 0.1, w * 0.07, h * 0.3, hex(0x7a6ae0));
    ground(cr, w, h * 0.3, h * 0.7, hex(0xd8cce0), hex(0xb0a4c0));
    cobbles(cr, w, h * 0.8, h * 0.2, hex(0xc8bcd0));
    for (double x : {w * 0.08, w * 0.92}) {  // banners either side
        // The lower edge rises from 0.84 h at the corners to 0.81 h in the middle, which cuts the
        // notch. The banners follow the cobbles because they hang over them below 0.8 h.
        cairo_move_to(cr, x - w * 0.04, h * 0.72);
        cairo_line_to(cr, x + w * 0.04, h * 0.72);
        cairo_line_to(cr, x + w * 0.04, h * 0.84);
        cairo_line_to(cr, x, h * 0.81);
        cairo_line_to(cr, x - w * 0.04, h * 0.84);
        cairo_close_path(cr);
        fillVertical(cr, hex(0xff8ab0), hex(0xd0406a), h * 0.72, h * 0.84);
        strokeKeep(cr, hex(0x7a1a3a), 2);
        cairo_new_path(cr);
        drawRadish(cr, x, h * 0.77, w * 0.05, false);
    }
}

void maze(cairo_t* cr, double w, double h) {
    sky(cr, w, h, hex(0xa8e0ff), hex(0xd8f8e0));
    cloud(cr, w * 0.66, h * 0.03, w * 0.2);
    hedge(cr, -w * 0.05, h * 0.17, w * 0.42, h * 0.12);
    hedge(cr, w * 0.63, h * 0.17, w * 0.42, h * 0.12);
    // an arch between the two hedges
    cairo_arc(cr, w * 0.5, h * 0.22, w * 0.16, M_PI, 2 * M_PI);
    // The arc ends at 0.34 w and 0.66 w; half the stroke, 0.03 w, takes its inner side to 0.37 w
    // and 0.63 w, flush with the ends of the two hedges.
    strokeKeep(cr, hex(0x2f8a32), w * 0.06);
    cairo_new_path(cr);
    ground(cr, w, h * 0.28, h * 0.72, hex(0xf4e2b0), hex(0xe8cc90));
    // the maze seen from above: hedge strips and their turns
    const double y0 = h * 0.8, cell = w / 9;
    // Each wall is {column, row, column, row}, from start to end on the grid. The end must not be
    // smaller than the start, or the strip's size could turn negative.
    const int walls[][4] = {{0, 0, 3, 0}, {4, 0, 9, 0}, {1, 1, 1, 3}, {2, 1, 5, 1}, {6, 1, 8, 1}, {3, 2, 7, 2},
                            {8, 1, 8, 3}, {0, 3, 2, 3}, {5, 2, 5, 3}, {3, 3, 4, 3}, {6, 3, 9, 3}};
    for (const auto& wall : walls) {
        const double x = wall[0] * cell, y = y0 + wall[1] * cell * 0.8;
        // The extra 0.35 cell is the strip's thickness and also carries a wall past its end point,
        // so that walls meeting there fill the corner. {1, 1, 1, 3} becomes 0.35 cell wide and 1.6
        // + 0.35 = 1.95 cells high.
        const double ww = (wall[2] - wall[0]) * cell + cell * 0.35, hh = (wall[3] - wall[1]) * cell * 0.8 + cell * 0.35;
        hedge(cr, x, y, ww, hh);
    }
    hedge(cr, -w * 0.02, h * 0.7, w * 0.06, h * 0.1);
    hedge(cr, w * 0.96, h * 0.7, w * 0.06, h * 0.1);
}

void harbour(cairo_t* cr, double w, double h) {
    sky(cr, w, h, hex(0x88d0ff), hex(0xd0f0ff));
    cloud(cr, w * 0.05, h * 0.03, w * 0.22);
    for (int i = 0; i < 3; ++i) {  // gulls
        const double x = w * (0.45 + 0.1 * i), y = h * (0.06 + 0.02 * i);
        cairo_move_to(cr, x - 12, y);
        cairo_curve_to(cr, x - 8, y - 7, x - 3, y - 7, x, y);
        cairo_curve_to(cr, x + 3, y - 7, x + 8, y - 7, x + 12, y);
        strokeKeep(cr, hex(0x4a5a6a), 2.5);
        cairo_new_path(cr);
    }
    // This far water goes in before the boats and the lighthouse and the near water after them, so
    // the near water covers whatever reaches down into it.
    sea(cr, w, h * 0.15, h * 0.2);
    sailboat(cr, w * 0.22, h * 0.19, h * 0.09, hex(0xffd0d8));
    sailboat(cr, w * 0.55, h * 0.2, h * 0.06, hex(0xd0e8ff));
    lighthouse(cr, w * 0.86, h * 0.21, h * 0.15);
    sea(cr, w, h * 0.3, h * 0.45);
    planks(cr, w, h * 0.76, h * 0.24);
    lifeRing(cr, w * 0.12, h * 0.85, h * 0.04);
    for (int i = 0; i < 2; ++i) crate(cr, w * (0.76 + 0.1 * i), h * (0.86 - 0.05 * i), w * 0.11);
    cairo_arc(cr, w * 0.34, h * 0.92, h * 0.025, 0, 2 * M_PI);  // a coil of rope
    strokeKeep(cr, hex(0xe8d0a0), 6);
    // The path is cleared between the two circles because cairo_arc joins a new arc to the current
    // point with a straight line.
    cairo_new_path(cr);
    cairo_arc(cr, w * 0.34, h * 0.92, h * 0.012, 0, 2 * M_PI);
    strokeKeep(cr, hex(0xe8d0a0), 5);
    cairo_new_path(cr);
}

void volcano(cairo_t* cr, double w, double h) {
    sky(cr, w, h, hex(0xff9a6a), hex(0xffd8a0));
    // the cone off to the left, its crater clear of the island's name in the middle
    const double rim = h * 0.085, cx = w * 0.2;
    cairo_move_to(cr, cx - w * 0.36, h * 0.3);
    cairo_line_to(cr, cx - w * 0.07, rim);
    cairo_line_to(cr, cx + w * 0.07, rim);
    cairo_line_to(cr, cx + w * 0.36, h * 0.3);
    cairo_close_path(cr);
    fillVertical(cr, hex(0x8a5a4a), hex(0x5a3a32), rim, h * 0.3);
    strokeKeep(cr, hex(0x3a2018), 3);
    cairo_new_path(cr);
    ellipsePath(cr, cx, rim, w * 0.07, h * 0.01);
    setColor(cr, hex(0xffa030));
    cairo_fill(cr);
    lavaStream(cr, cx - w * 0.02, rim, cx - w * 0.12, h * 0.22, 7);
    lavaStream(cr, cx + w * 0.03, rim, cx + w * 0.1, h * 0.2, 6);
    // The column only just fits: it starts at 0.07 h, its last puff is centred near 0.023 h and
    // the top of that reaches about 0.005 h. A larger size would push it off the picture.
    smoke(cr, cx, rim - h * 0.015, h * 0.035);
    hill(cr, w * 0.78, h * 0.12, w * 0.6, h * 0.06, hex(0x7a4a3a));
    ground(cr, w, h * 0.28, h * 0.72, hex(0x7a5a50), hex(0x4a3430));
    lavaStream(cr, w * 0.05, h * 0.78, w * 0.45, h * 1.0, 10);
    lavaStream(cr, w * 0.98, h * 0.76, w * 0.7, h * 1.0, 8);
    scatter(cr, 0, h * 0.72, w, h * 0.28, 24, 61, hex(0x2a1a18), 7, 0.5);  // cinders
    scatter(cr, 0, h * 0.72, w, h * 0.28, 16, 63, hex(0xffc060), 3, 0.8);  // embers
    for (int i = 0; i < 3; ++i) boulder(cr, w * (0.22 + 0.3 * i), h * 0.94, h * 0.06);
}

void clouds(cairo_t* cr, double w, double h) {
    sky(cr, w, h, hex(0xb8d8ff), hex(0xffe8f8));
    rainbow(cr, w * 0.5, h * 0.32, w * 0.55, w * 0.035);
    for (int i = 0; i < 6; ++i)
        cloud(cr, w * (-0.05 + 0.19 * i), h * (0.02 + 0.1 * hash01(i, 71)), w * (0.22 + 0.08 * hash01(i, 72)));
    for (int i = 0; i < 12; ++i)
        sparkle(cr, w * hash01(i, 73), h * (0.75 + 0.2 * hash01(i, 74)), 6 + 5 * hash01(i, 75), hex(0xffe870));
    // Each row also moves 0.1 w to the right, so its clouds do not line up with those behind: row
    // 0 starts at -0.15 w, row 2 at 0.05 w.
    for (int row = 0; row < 3; ++row)  // the cloud floor, nearer rows lower
        for (int i = 0; i < 5; ++i)
            cloud(cr, w * (-0.15 + 0.26 * i + 0.1 * row), h * (0.76 + 0.07 * row), w * (0.38 + 0.04 * row));
}

void crossroads(cairo_t* cr, double w, double h) {
    sky(cr, w, h, hex(0xa0dcff), hex(0xe8f8d8));
    cloud(cr, w * 0.1, h * 0.03, w * 0.22);
    hill(cr, w * 0.2, h * 0.17, w * 0.7, h * 0.06, hex(0xa8e888));
    hill(cr, w * 0.8, h * 0.16, w * 0.7, h * 0.06, hex(0x98e078));
    meadow(cr, 0, h * 0.26, w, h * 0.74);
    road(cr, w * 0.44, h * 0.18, w * 0.12, h * 0.82);  // the two roads, crossing under the tool bar
    road(cr, 0, h * 0.87, w, h * 0.07);
    for (int i = 0; i < 9; ++i) {  // dashes along both
        // The loop only collects the rectangles; the single fill after it paints all 18 dashes at
        // once.
        cairo_rectangle(cr, w * 0.495, h * (0.75 + 0.027 * i), w * 0.01, h * 0.012);
        cairo_rectangle(cr, w * (0.03 + 0.11 * i), h * 0.902, w * 0.05, h * 0.008);
    }
    setColor(cr, Rgb{1, 1, 1}, 0.8);
    cairo_fill(cr);
    signpost(cr, w * 0.28, h * 0.86, h * 0.11);
    flowers(cr, 0, h * 0.94, w, h * 0.05, 10, 81);
    flowers(cr, w * 0.6, h * 0.78, w * 0.38, h * 0.07, 6, 83);
}

void lair(cairo_t* cr, double w, double h) {
    sky(cr, w, h, hex(0x4a3a6a), hex(0x8a6a9a));
    stalactites(cr, w, 0, h * 0.17, hex(0x6a5a7a));
    ground(cr, w, h * 0.3, h * 0.7, hex(0x7a6088), hex(0x4a3a5a));
    crystal(cr, w * 0.07, h * 0.3, h * 0.1, hex(0x6ae0ff));
    crystal(cr, w * 0.93, h * 0.3, h * 0.09, hex(0xff7ad0));
    // The heaps span 0.1 w to 0.5 w and 0.6 w to 0.9 w; the eggs come later, so they stand in
    // front where the two nearly meet.
    coinHeap(cr, w * 0.3, h * 0.97, w * 0.4);
    coinHeap(cr, w * 0.75, h * 0.99, w * 0.3);
    dragonEgg(cr, w * 0.52, h * 0.95, h * 0.08, hex(0x8ee06a));
    dragonEgg(cr, w * 0.6, h * 0.96, h * 0.06, hex(0xff9a6a));
    crystal(cr, w * 0.06, h * 0.92, h * 0.08, hex(0xb89aff));
    crystal(cr, w * 0.95, h * 0.9, h * 0.07, hex(0x6ae0ff));
}

using Place = void (*)(cairo_t*, double, double);
// The order is the island number: entry 0 is island 1. A new place must keep the signature of
// Place.
constexpr Place kPlaces[9] = {forest, mountain, castle, maze, harbour, volcano, clouds, crossroads, lair};

}  // namespace

void drawBackdrop(cairo_t* cr, double w, double h, int island) {
    // Islands count from 1; a lower number is not allowed, since 0 would give index -1. Past nine
    // the places repeat: island 10 gives 9 % 9 = 0, the forest again.
    kPlaces[(island - 1) % 9](cr, w, h);
    calmBoardLight(cr, w, h);
}

}  // namespace assetgen
