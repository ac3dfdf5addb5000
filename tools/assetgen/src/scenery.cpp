/*
 * Paints the scenery for backdrops and the island map: sky, water, land, buildings and small
 * props, plus the game's title. The functions draw straight onto the caller's cairo context in the
 * caller's coordinates and keep no state of their own, so the order of calls decides what covers
 * what. Within a prop the same rule applies, with rear parts first and later parts hiding the
 * joints. Scattered details such as waves, grass and flowers take their places from hash01, which
 * makes a picture come out the same on each run. Fill and stroke helpers leave the path standing,
 * hence the cairo_new_path after them: a leftover path would be painted again with the next shape.
 */
#include "scenery.h"

#include "pieces.h"
#include "widgets.h"
#include "words.h"

#include <cmath>

namespace assetgen {

double hash01(int i, int seed) {
    unsigned v = static_cast<unsigned>(i * 374761393u + seed * 668265263u);
    v = (v ^ (v >> 13)) * 1274126177u;
    v ^= v >> 16;
    return (v % 100000) / 100000.0;
}

void sky(cairo_t* cr, double w, double h, Rgb top, Rgb bottom) {
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, top, bottom, 0, h);
    cairo_new_path(cr);
}

// The halo reaches 2.2 r and is painted first, with the disc over its bright middle. At the edge
// of the disc its opacity has dropped from 0.6 to about 0.42, so the glow still shows there before
// it fades to nothing.
void sun(cairo_t* cr, double cx, double cy, double r) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r * 0.5, cx, cy, r * 2.2);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.95, 0.6, 0.6);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.95, 0.6, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, r * 2.2, 0, 2 * M_PI);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so ours has to be released here or it
    // would leak.
    cairo_pattern_destroy(p);
    ellipsePath(cr, cx, cy, r, r);
    fillVertical(cr, hex(0xfff6a0), hex(0xffc830), cy - r, cy + r);
    cairo_new_path(cr);
}

// A bluish copy, shifted right and down, goes first and shows as a soft shadow under the white
// cloud. For w = 100 the cloud is 42 high and the shift is 2 across and about 3.4 down.
void cloud(cairo_t* cr, double x, double y, double w) {
    double h = w * 0.42;
    cloudPath(cr, x + w * 0.02, y + h * 0.08, w, h);
    setColor(cr, hex(0x9ac8e8), 0.35);
    cairo_fill(cr);
    cloudPath(cr, x, y, w, h);
    fillVertical(cr, Rgb{1, 1, 1}, hex(0xeaf4ff), y, y + h);
    cairo_new_path(cr);
}

// Fills a band from x = 0 to w starting at y, then adds 14 wave strokes.
void sea(cairo_t* cr, double w, double y, double h) {
    cairo_rectangle(cr, 0, y, w, h);
    fillVertical(cr, hex(0x5ac8f0), hex(0x2a90d8), y, y + h);
    cairo_new_path(cr);
    for (int i = 0; i < 14; ++i) {
        // Separate seeds keep x and height independent; with one seed the waves would line up on a
        // diagonal. The heights fall between 5 and 35 % of the band, so the waves stay near the
        // horizon.
        double x = w * hash01(i, 3), yy = y + h * 0.05 + h * 0.3 * hash01(i, 4);
        cairo_move_to(cr, x - w * 0.04, yy);
        cairo_curve_to(cr, x - w * 0.02, yy - 4, x + w * 0.02, yy - 4, x + w * 0.04, yy);
        strokeKeep(cr, Rgb{1, 1, 1}, 3, 0.5);
        cairo_new_path(cr);
    }
}

// top is the height of the curve's control points, not of the crest. The curve peaks a quarter of
// h lower: with top = 100 and h = 80 the hill begins at y = 120.
void hill(cairo_t* cr, double cx, double top, double w, double h, Rgb c) {
    cairo_move_to(cr, cx - w / 2, top + h);
    cairo_curve_to(cr, cx - w * 0.3, top, cx + w * 0.3, top, cx + w / 2, top + h);
    // The sides go on down to four times h, so that the hill has no visible lower edge as long as
    // nearer ground is painted over it.
    cairo_line_to(cr, cx + w / 2, top + h * 4);
    cairo_line_to(cr, cx - w / 2, top + h * 4);
    cairo_close_path(cr);
    fillVertical(cr, lighter(c, 0.15), darker(c, 0.05), top, top + h * 2);
    cairo_new_path(cr);
}

// The number of tufts is fixed at 40 whatever the area, so a larger meadow looks sparser. Their
// size is fixed as well and doesn't follow w or h.
void meadow(cairo_t* cr, double x, double y, double w, double h) {
    cairo_rectangle(cr, x, y, w, h);
    fillVertical(cr, hex(0x8ee06a), hex(0x58b844), y, y + h);
    cairo_new_path(cr);
    for (int i = 0; i < 40; ++i) {
        double gx = x + w * hash01(i, 21), gy = y + h * (0.05 + 0.9 * hash01(i, 22));
        cairo_move_to(cr, gx - 5, gy + 4);
        cairo_line_to(cr, gx - 2, gy - 6);
        cairo_line_to(cr, gx + 1, gy + 4);
        cairo_move_to(cr, gx + 1, gy + 4);
        cairo_line_to(cr, gx + 5, gy - 4);
        // One stroke draws the whole tuft, since the second move_to starts a new sub-path: a
        // pointed blade and a shorter one leaning right.
        strokeKeep(cr, hex(0x3f9a36), 2, 0.55);
        cairo_new_path(cr);
    }
}

// Scatters count flowers over the rectangle, and none if count is 0 or less. Three seeds in a row
// are used, for x, y and size, so beds that should look unrelated need seeds at least 3 apart:
// with 10 and 11, the y fractions of the first bed would return as the x fractions of the second.
void flowers(cairo_t* cr, double x, double y, double w, double h, int count, int seed) {
    const uint32_t colours[5] = {0xffffff, 0xff9ac0, 0xffe04a, 0xc8a0ff, 0xff8a6a};
    for (int i = 0; i < count; ++i) {
        // The place is that of the flower's centre and r lies between 4 and 8. Petals reach 1.7 r,
        // so a flower near the border can stick out by up to about 13.6 units.
        double fx = x + w * hash01(i, seed), fy = y + h * hash01(i, seed + 1), r = 4 + 4 * hash01(i, seed + 2);
        Rgb c = hex(colours[i % 5]);
        for (int k = 0; k < 5; ++k) {
            double a = k * 2 * M_PI / 5;
            ellipsePath(cr, fx + std::cos(a) * r, fy + std::sin(a) * r, r * 0.7, r * 0.7);
            setColor(cr, c);
            cairo_fill(cr);
        }
        ellipsePath(cr, fx, fy, r * 0.55, r * 0.55);
        setColor(cr, hex(0xffb020));
        cairo_fill(cr);
    }
}

// Lays a pale glow over whatever is already drawn, so it has to follow the backdrop. Opacity falls
// from 0.45 in the middle to 0 at 0.75 w from the centre.
void calmBoardLight(cairo_t* cr, double w, double h) {
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h * 0.55, w * 0.1, w / 2, h * 0.55, w * 0.75);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.95, 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 0.95, 0.0);
    cairo_set_source(cr, p);
    // cairo_paint covers the whole clip area without a path; past the outer circle the gradient
    // stays at its last, fully transparent stop.
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

// baseY is the ground line and the house grows upwards from it. The leaves go higher than the
// body: for w = 100, h is 110, the body ends 88 above the ground and the middle leaf about 122.
void radishHouse(cairo_t* cr, double cx, double baseY, double w) {
    double h = w * 1.1;
    // radish-shaped house: pink body, leaf roof, round door and window
    cairo_move_to(cr, cx - w * 0.45, baseY);
    cairo_curve_to(cr, cx - w * 0.55, baseY - h * 0.6, cx - w * 0.2, baseY - h * 0.8, cx, baseY - h * 0.8);
    cairo_curve_to(cr, cx + w * 0.2, baseY - h * 0.8, cx + w * 0.55, baseY - h * 0.6, cx + w * 0.45, baseY);
    cairo_close_path(cr);
    fillVertical(cr, hex(0xffb0c8), hex(0xff5a88), baseY - h * 0.8, baseY);
    strokeKeep(cr, hex(0x9a2050), 3);
    cairo_new_path(cr);
    for (int i = -1; i <= 1; ++i) {
        cairo_save(cr);
        cairo_translate(cr, cx + i * w * 0.1, baseY - h * 0.78);
        // Turns each leaf around its foot at the top of the body, which spreads the three into a
        // fan. The ellipse dips 0.03 h below that point, so the leaves overlap the body.
        cairo_rotate(cr, i * 0.45);
        ellipsePath(cr, 0, -h * 0.15, w * 0.1, h * 0.18);
        fillVertical(cr, hex(0x8ee06a), hex(0x3fa040), -h * 0.33, 0);
        strokeKeep(cr, hex(0x2a7a2a), 2.5);
        cairo_new_path(cr);
        cairo_restore(cr);
    }
    // The corner radius is half the door's width, which turns its top into a half circle.
    roundRectPath(cr, cx - w * 0.12, baseY - h * 0.3, w * 0.24, h * 0.3, w * 0.12);
    fillVertical(cr, hex(0xc88a4a), hex(0x8a5628), baseY - h * 0.3, baseY);
    strokeKeep(cr, hex(0x5a3418), 2.5);
    cairo_new_path(cr);
    ellipsePath(cr, cx, baseY - h * 0.52, w * 0.09, w * 0.09);
    setColor(cr, hex(0xfff6c0));
    cairo_fill_preserve(cr);
    strokeKeep(cr, hex(0x9a2050), 2.5);
    cairo_new_path(cr);
}

// The hole sits 0.06 w below the centre of the mound, leaving more grass above it than below, so
// that one seems to look down into it.
void burrow(cairo_t* cr, double cx, double cy, double w) {
    ellipsePath(cr, cx, cy, w * 0.5, w * 0.32);
    fillVertical(cr, hex(0x9ae07a), hex(0x6cc054), cy - w * 0.32, cy + w * 0.32);
    cairo_new_path(cr);
    ellipsePath(cr, cx, cy + w * 0.06, w * 0.26, w * 0.17);
    fillVertical(cr, hex(0x4a2a14), hex(0x7a4a24), cy - w * 0.1, cy + w * 0.22);
    strokeKeep(cr, hex(0x3a7a2a), 3);
    cairo_new_path(cr);
}

// cx and cy mark the middle of the whole group, not of the title. The ears come first because the
// title has to cover their lower ends.
void logo(cairo_t* cr, double cx, double cy, double w) {
    double h = w * 0.42;
    // rabbit ears behind the title
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, cx + side * w * 0.16, cy - h * 0.3);
        cairo_rotate(cr, side * 0.25);
        ellipsePath(cr, 0, -h * 0.2, w * 0.06, h * 0.3);
        setColor(cr, Rgb{1, 1, 1});
        cairo_fill_preserve(cr);
        strokeKeep(cr, hex(0x8a5a4a), 4);
        cairo_new_path(cr);
        ellipsePath(cr, 0, -h * 0.18, w * 0.03, h * 0.22);
        setColor(cr, hex(0xffb0c8));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    TextStyle st;
    st.size = h * 0.62;
    st.fill = hex(0xfff27a);
    st.fill2 = hex(0xff8a2a);
    st.outline = hex(0x8a2a30);
    st.outlineW = h * 0.07;
    st.shadow = 0.08;
    // The title is moved right by 0.06 w to balance the radish, which takes the left end at -0.4
    // w.
    drawText(cr, N_("萝卜岛"), cx + w * 0.06, cy + h * 0.08, st, w * 0.8);
    drawRadish(cr, cx - w * 0.4, cy + h * 0.05, h * 0.8, true);
    sparkle(cr, cx + w * 0.44, cy - h * 0.25, h * 0.1, Rgb{1, 1, 1});
    sparkle(cr, cx + w * 0.36, cy + h * 0.35, h * 0.07, Rgb{1, 1, 0.8});
}

// The arc is added to the current path, so the caller must leave none open, or a line would lead
// to the shackle. From pi to 2 pi it is the upper half circle, and the body painted later covers
// both its ends.
void padlockIcon(cairo_t* cr, double cx, double cy, double s) {
    cairo_arc(cr, cx, cy - s * 0.15, s * 0.28, M_PI, 2 * M_PI);
    strokeKeep(cr, hex(0x5a5a66), s * 0.14);
    // A second, thinner stroke on the same path turns the first into a dark rim: for s = 100 the
    // widths are 14 and 7, which leaves 3.5 on either side.
    strokeKeep(cr, hex(0xd8dae6), s * 0.07);
    cairo_new_path(cr);
    roundRectPath(cr, cx - s * 0.42, cy - s * 0.15, s * 0.84, s * 0.62, s * 0.12);
    fillVertical(cr, hex(0xffe07a), hex(0xe0a020), cy - s * 0.15, cy + s * 0.5);
    strokeKeep(cr, hex(0x8a5a10), s * 0.06);
    cairo_new_path(cr);
    ellipsePath(cr, cx, cy + s * 0.1, s * 0.08, s * 0.08);
    setColor(cr, hex(0x6a4010));
    cairo_fill(cr);
}

// ---- props of the island map and the level backdrops ----------------------------------------------

void peak(cairo_t* cr, double cx, double top, double half, double foot, Rgb rock) {
    cairo_move_to(cr, cx - half, foot);
    cairo_line_to(cr, cx, top);
    cairo_line_to(cr, cx + half, foot);
    cairo_close_path(cr);
    fillVertical(cr, lighter(rock, 0.15), darker(rock, 0.1), top, foot);
    strokeKeep(cr, darker(rock, 0.4), 2.5);
    cairo_new_path(cr);
    // Height and half width of the cap use the same factor, which puts its corners exactly on the
    // slopes. With a height of 200 and half = 100 the cap is 64 high and 32 to each side, and the
    // slope is 32 out at that depth. Change both factors together.
    const double snow = (foot - top) * 0.32, sx = half * 0.32;  // the snow cap, with a wavy hem
    cairo_move_to(cr, cx, top);
    cairo_line_to(cr, cx + sx, top + snow);
    cairo_curve_to(cr, cx + sx * 0.5, top + snow * 0.8, cx + sx * 0.2, top + snow * 1.1, cx, top + snow * 0.9);
    cairo_curve_to(cr, cx - sx * 0.3, top + snow * 1.1, cx - sx * 0.6, top + snow * 0.8, cx - sx, top + snow);
    cairo_close_path(cr);
    setColor(cr, Rgb{1, 1, 1});
    cairo_fill_preserve(cr);
    strokeKeep(cr, hex(0x9ab0c8), 1.5);
    cairo_new_path(cr);
}

// y is the upper edge of the hull, which hangs 0.18 s below it, while the sail rises to 0.8 s
// above. The sail stands on one side of the middle, so the boat looks to the right.
void sailboat(cairo_t* cr, double x, double y, double s, Rgb sail) {
    cairo_move_to(cr, x - s * 0.5, y);
    cairo_line_to(cr, x + s * 0.5, y);
    cairo_line_to(cr, x + s * 0.36, y + s * 0.18);
    cairo_line_to(cr, x - s * 0.36, y + s * 0.18);
    cairo_close_path(cr);
    fillVertical(cr, hex(0xc87a3a), hex(0x8a4a1c), y, y + s * 0.18);
    strokeKeep(cr, hex(0x4a2a10), 2);
    cairo_new_path(cr);
    cairo_move_to(cr, x, y - s * 0.02);
    cairo_line_to(cr, x, y - s * 0.8);
    cairo_line_to(cr, x + s * 0.42, y - s * 0.08);
    cairo_close_path(cr);
    fillVertical(cr, Rgb{1, 1, 1}, sail, y - s * 0.8, y);
    strokeKeep(cr, darker(sail, 0.4), 2);
    cairo_new_path(cr);
}

// The four bands fill the lower 0.8 s, and the lamp room and roof sit above them. The roof's tip
// is 0.04 s higher than foot - s, so the whole is 1.04 s tall.
void lighthouse(cairo_t* cr, double cx, double foot, double s) {
    const double top = foot - s, half = s * 0.12;
    for (int band = 0; band < 4; ++band) {
        const double y0 = top + s * 0.2 + band * s * 0.2, y1 = y0 + s * 0.2;
        // The width depends on the height alone, so the lower edge of a band matches the upper
        // edge of the next and the taper has no steps. It grows from 0.76 of half under the lamp
        // to the full half at the foot.
        const double k0 = 0.7 + 0.3 * (y0 - top) / s, k1 = 0.7 + 0.3 * (y1 - top) / s;
        cairo_move_to(cr, cx - half * k0, y0);
        cairo_line_to(cr, cx + half * k0, y0);
        cairo_line_to(cr, cx + half * k1, y1);
        cairo_line_to(cr, cx - half * k1, y1);
        cairo_close_path(cr);
        setColor(cr, band % 2 ? hex(0xffffff) : hex(0xe8403a));
        cairo_fill_preserve(cr);
        strokeKeep(cr, hex(0x5a2020), 2);
        cairo_new_path(cr);
    }
    roundRectPath(cr, cx - half * 0.8, top + s * 0.06, half * 1.6, s * 0.14, 3);
    setColor(cr, hex(0xfff0a0));
    cairo_fill_preserve(cr);
    strokeKeep(cr, hex(0x5a2020), 2);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - half, top + s * 0.06);
    cairo_line_to(cr, cx, top - s * 0.04);
    cairo_line_to(cr, cx + half, top + s * 0.06);
    cairo_close_path(cr);
    setColor(cr, hex(0xe8403a));
    cairo_fill_preserve(cr);
    strokeKeep(cr, hex(0x5a2020), 2);
    cairo_new_path(cr);
}

void signpost(cairo_t* cr, double x, double foot, double s) {
    cairo_rectangle(cr, x - s * 0.05, foot - s, s * 0.1, s);
    fillVertical(cr, hex(0xb87a40), hex(0x7a4a24), foot - s, foot);
    strokeKeep(cr, hex(0x4a2a10), 2);
    cairo_new_path(cr);
    // dir is 1 for an arm pointing right and -1 for left; y is its height above the foot as a
    // fraction of s.
    const struct {
        double dir, y;
        uint32_t c;
    } arms[3] = {{1, 0.88, 0xffe08a}, {-1, 0.68, 0xffc0d0}, {1, 0.48, 0xc8e8ff}};
    for (const auto& a : arms) {
        // Multiplying by dir mirrors the whole arrow. For s = 100 the first arm runs from x - 15
        // to a tip at x + 60, 88 above the foot; the short end behind x makes the board cross the
        // post.
        const double ay = foot - s * a.y, tip = x + a.dir * s * 0.6, back = x - a.dir * s * 0.15;
        cairo_move_to(cr, back, ay - s * 0.07);
        cairo_line_to(cr, tip - a.dir * s * 0.1, ay - s * 0.07);
        cairo_line_to(cr, tip, ay);
        cairo_line_to(cr, tip - a.dir * s * 0.1, ay + s * 0.07);
        cairo_line_to(cr, back, ay + s * 0.07);
        cairo_close_path(cr);
        setColor(cr, hex(a.c));
        cairo_fill_preserve(cr);
        strokeKeep(cr, hex(0x6a3e1c), 2);
        cairo_new_path(cr);
    }
}

// Three shards stand on the foot line, the outer two at 0.65 of the middle one's height.
void crystal(cairo_t* cr, double x, double foot, double s, Rgb c) {
    for (int k = -1; k <= 1; ++k) {
        const double cx = x + k * s * 0.22, hgt = s * (k == 0 ? 1.0 : 0.65), half = s * 0.12;
        cairo_save(cr);
        cairo_translate(cr, cx, foot);
        // The origin is at the foot of the shard, so the outer ones lean away from the middle
        // without leaving the ground.
        cairo_rotate(cr, k * 0.3);
        cairo_move_to(cr, -half, 0);
        cairo_line_to(cr, -half, -hgt * 0.75);
        cairo_line_to(cr, 0, -hgt);
        cairo_line_to(cr, half, -hgt * 0.75);
        cairo_line_to(cr, half, 0);
        cairo_close_path(cr);
        fillVertical(cr, lighter(c, 0.5), c, -hgt, 0);
        strokeKeep(cr, darker(c, 0.45), 2);
        cairo_new_path(cr);
        cairo_restore(cr);
    }
    // The glow goes on last and so tints the shards as well as what lies around them. It reaches
    // 1.2 s from a point 0.4 s above the foot, well outside the crystal itself.
    cairo_pattern_t* glow = cairo_pattern_create_radial(x, foot - s * 0.4, 0, x, foot - s * 0.4, s * 1.2);
    cairo_pattern_add_color_stop_rgba(glow, 0, c.r, c.g, c.b, 0.35);
    cairo_pattern_add_color_stop_rgba(glow, 1, c.r, c.g, c.b, 0.0);
    cairo_set_source(cr, glow);
    cairo_arc(cr, x, foot - s * 0.4, s * 1.2, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
}

void dragonEgg(cairo_t* cr, double cx, double foot, double s, Rgb c) {
    ellipsePath(cr, cx, foot - s * 0.5, s * 0.36, s * 0.5);
    fillVertical(cr, lighter(c, 0.4), c, foot - s, foot);
    strokeKeep(cr, darker(c, 0.45), 2.5);
    cairo_new_path(cr);
    for (int i = 0; i < 4; ++i) {
        // The cosine throws the spots from side to side while they climb from 0.3 to 0.72 s: the
        // offsets are about 0.18, -0.06, -0.14 and 0.15 s, all inside the shell.
        ellipsePath(cr, cx + s * (0.18 * std::cos(i * 1.9)), foot - s * (0.3 + 0.14 * i), s * 0.06, s * 0.05);
        setColor(cr, Rgb{1, 1, 1}, 0.7);
        cairo_fill(cr);
    }
    gloss(cr, cx - s * 0.12, foot - s * 0.72, s * 0.08, s * 0.14, 0.5);
}

// top is the upper edge of the wall, not of the drawing. Roof and flagpole add three times half
// above it: with top = 200 and half = 20 the roof ends at y = 156 and the pole at 140.
void tower(cairo_t* cr, double cx, double top, double half, double foot, Rgb roof) {
    cairo_rectangle(cr, cx - half, top, half * 2, foot - top);
    fillVertical(cr, hex(0xe8e0f0), hex(0xb8a8c8), top, foot);
    strokeKeep(cr, hex(0x6a5a7a), 2.5);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - half * 1.25, top);
    cairo_line_to(cr, cx, top - half * 2.2);
    cairo_line_to(cr, cx + half * 1.25, top);
    cairo_close_path(cr);
    fillVertical(cr, lighter(roof, 0.25), roof, top - half * 2.2, top);
    strokeKeep(cr, darker(roof, 0.45), 2.5);
    cairo_new_path(cr);
    cairo_move_to(cr, cx, top - half * 2.2);
    cairo_line_to(cr, cx, top - half * 3.0);
    strokeKeep(cr, hex(0x6a5a7a), 2);
    cairo_new_path(cr);
    cairo_move_to(cr, cx, top - half * 3.0);
    cairo_line_to(cr, cx + half * 0.9, top - half * 2.75);
    cairo_line_to(cr, cx, top - half * 2.5);
    cairo_close_path(cr);
    setColor(cr, hex(0xff6a8a));
    cairo_fill(cr);
    // The window's size follows half and its place follows the wall's height, so a wall lower than
    // 1.2 half would let it run past the foot.
    roundRectPath(cr, cx - half * 0.3, top + (foot - top) * 0.25, half * 0.6, half * 0.9, half * 0.3);
    setColor(cr, hex(0x5a4a6a));
    cairo_fill(cr);
}

}  // namespace assetgen
