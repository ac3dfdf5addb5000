// Frame sequences and one-shot effect sprites. A frame's look is a function of its progress
// t in [0, 1] through the sequence, so the sequences play smoothly at any frame count.
#include "art.h"
#include "catalog.h"
#include "pieces.h"

#include <cmath>

namespace assetgen {

namespace {

// Hashes i and salt into a repeatable value from 0 to 0.99999. Every frame is drawn in a separate
// call, and a particle keeps its direction and size across frames only because the same i and salt
// give the same number. Another salt gives that particle a separate value, so angle, distance and
// size differ. Unsigned arithmetic lets the products wrap.
double rnd(int i, int salt) {
    unsigned v = static_cast<unsigned>(i * 747796405u + salt * 2891336453u + 12345u);
    v ^= v >> 16;
    v *= 0x7feb352du;
    v ^= v >> 15;
    return (v % 100000) / 100000.0;
}

// Progress of a frame; the last frame stops short of the end so that no frame is invisible.
double progress(int frame, int count) { return count <= 1 ? 0.0 : 0.85 * (frame - 1) / double(count - 1); }

// Paints a circle whose colour and alpha run from inner and a0 at the centre to outer and a1 at
// the rim; an a1 of 0 gives a soft edge. cairo_arc joins on to a current point if there is one, so
// the path must be empty on entry, and cairo_fill leaves it empty again.
void softDisc(cairo_t* cr, double cx, double cy, double r, Rgb inner, Rgb outer, double a0, double a1) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, a0);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, a1);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Piece break: a ring of stars flying out and fading.
void drawBreak(cairo_t* cr, double w, double h, double t) {
    double cx = w / 2, cy = h / 2, R = w * 0.48;
    double fade = 1 - t * t;
    softDisc(cr, cx, cy, R * (0.35 + 0.5 * t), Rgb{1, 1, 1}, hex(0xffe070), 0.95 * (1 - t), 0);
    cairo_arc(cr, cx, cy, R * (0.25 + 0.7 * t), 0, 2 * M_PI);
    // Both strokes follow the one arc, wide yellow first and narrower white over it, so the yellow
    // shows as a rim. The added 2 and 1 pixels keep the ring from thinning to nothing as t grows.
    strokeKeep(cr, hex(0xffd040), w * 0.07 * (1 - t) + 2, 0.7 * fade);
    strokeKeep(cr, Rgb{1, 1, 1}, w * 0.035 * (1 - t) + 1, 0.9 * fade);
    cairo_new_path(cr);
    const uint32_t tints[4] = {0xffe860, 0xffffff, 0xff9ac8, 0x8ad8ff};
    for (int i = 0; i < 10; ++i) {
        // Ten rays lie 0.63 rad apart and the jitter stays under 0.4, so neighbours never swap
        // places around the ring.
        double a = i * 2 * M_PI / 10 + rnd(i, 1) * 0.4;
        double d = R * (0.2 + 0.72 * t) * (0.75 + 0.25 * rnd(i, 2));
        double s = w * 0.15 * (1 - 0.5 * t) * (0.7 + 0.5 * rnd(i, 3));
        double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d;
        if (i % 2) {
            starPath(cr, x, y, s, s * 0.45, 5, 0.3);
            setColor(cr, hex(tints[i % 4]), fade);
            cairo_fill_preserve(cr);
            strokeKeep(cr, hex(0xffa020), s * 0.15, fade);
            cairo_new_path(cr);
        } else {
            sparkle(cr, x, y, s * 1.2, hex(tints[i % 4]), fade);
        }
    }
}

void drawExplosion(cairo_t* cr, double w, double h, double t) {
    double cx = w / 2, cy = h / 2, R = w * 0.48;
    double fade = t < 0.3 ? 1.0 : 1 - (t - 0.3) / 0.7;
    // smoke ring
    for (int i = 0; i < 9; ++i) {
        double a = i * 2 * M_PI / 9 + rnd(i, 5);
        double d = R * (0.35 + 0.5 * t);
        // The alpha is multiplied by t as well as by fade, so the first frame has no smoke and it
        // thickens while the fire is still bright.
        softDisc(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, R * (0.2 + 0.15 * t), hex(0x9a8a80), hex(0x6a5a50),
                 0.7 * fade * t, 0);
    }
    // fireball with spikes
    double fr = R * (0.35 + 0.5 * std::sqrt(t)) * (t > 0.6 ? 1 - (t - 0.6) : 1);
    starPath(cr, cx, cy, fr, fr * 0.7, 12, 0.6);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, fr);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.9, fade);
    cairo_pattern_add_color_stop_rgba(p, 0.4, 1, 0.85, 0.3, fade);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.35, 0.1, 0.8 * fade);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // A white flash over the fireball. With six frames t starts 0, 0.17, 0.34, so it shows in the
    // first three and is almost gone in the third, where its alpha is about 0.03.
    if (t < 0.35) softDisc(cr, cx, cy, R * 0.5, Rgb{1, 1, 1}, Rgb{1, 1, 1}, 1 - t / 0.35, 0);
    for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4 + 0.3;
        double d = R * (0.3 + 0.65 * t);
        ellipsePath(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, w * 0.03, w * 0.03);
        setColor(cr, hex(0xffe060), fade);
        cairo_fill(cr);
    }
}

void drawFlameBall(cairo_t* cr, double w, double h, double t, int frame) {
    double cx = w / 2, cy = h / 2;
    // t drives the decay and the frame number the flicker: the sine moves the size between 0.8 and
    // 1.0 of the decayed value.
    double s = (1 - 0.55 * t) * (0.9 + 0.1 * std::sin(frame * 1.7));
    double fade = 1 - 0.8 * t;
    softDisc(cr, cx, cy, w * 0.48 * s, hex(0xffd040), hex(0xff4010), 0.7 * fade, 0);
    flamePath(cr, cx, cy + h * 0.05, w * 0.62 * s, h * 0.8 * s, 0.25 * std::sin(frame));
    fillVertical(cr, hex(0xfff2a0), hex(0xff5a1a), cy - h * 0.4 * s, cy + h * 0.4 * s, fade);
    cairo_new_path(cr);
    flamePath(cr, cx, cy + h * 0.12, w * 0.3 * s, h * 0.4 * s, -0.2 * std::sin(frame));
    setColor(cr, Rgb{1, 1, 0.9}, fade);
    cairo_fill(cr);
}

// Dragon fire: tongues of flame around the centre that bloom then shrink.
void drawFireSwirl(cairo_t* cr, double w, double h, double t, int frame) {
    double cx = w / 2, cy = h / 2;
    // The swirl opens from 0.4 to full size by t = 0.3 and then holds that size; from 0.5 on the
    // fade dims it, down to about 0.22 in the last frame.
    double grow = 0.4 + 0.6 * std::min(1.0, t / 0.3);
    double fade = t < 0.5 ? 1.0 : 1 - (t - 0.5) / 0.45;
    softDisc(cr, cx, cy, w * 0.45 * grow, hex(0xffc040), hex(0xff3010), 0.55 * fade, 0);
    for (int i = 0; i < 7; ++i) {
        double a = i * 2 * M_PI / 7 + t * 2.5;
        double d = w * 0.2 * grow;
        double fl = h * (0.28 + 0.1 * std::sin(frame * 0.9 + i)) * grow;
        cairo_save(cr);
        cairo_translate(cr, cx + std::cos(a) * d, cy + std::sin(a) * d);
        // Turning by a plus a quarter turn makes local up point away from the centre, so a tongue
        // and its gradient can be drawn upright at the origin. The save and restore keep the turns
        // from adding up over the loop.
        cairo_rotate(cr, a + M_PI / 2);
        flamePath(cr, 0, 0, fl * 0.55, fl, 0.3);
        fillVertical(cr, hex(0xfff0a0), hex(0xff4a10), -fl / 2, fl / 2, fade);
        cairo_new_path(cr);
        cairo_restore(cr);
    }
    softDisc(cr, cx, cy, w * 0.14 * grow, Rgb{1, 1, 0.95}, hex(0xffe080), fade, 0.2 * fade);
}

void drawSmoke(cairo_t* cr, double w, double h, double t) {
    double cx = w / 2, cy = h / 2;
    // Starts at half strength, peaks at t = 0.15 and then thins towards 0 at 0.95. The last frame
    // stops at 0.85, so a trace of about 0.13 remains.
    double fade = t < 0.15 ? 0.5 + 0.5 * t / 0.15 : 1 - (t - 0.15) / 0.8;
    for (int i = 0; i < 7; ++i) {
        double a = i * 2 * M_PI / 7 + rnd(i, 8);
        double d = w * (0.06 + 0.28 * t) * (0.7 + 0.3 * rnd(i, 9));
        double r = w * (0.12 + 0.14 * t) * (0.8 + 0.4 * rnd(i, 10));
        softDisc(cr, cx + std::cos(a) * d, cy + std::sin(a) * d - h * 0.08 * t, r, hex(0xe8e2dc), hex(0x8a8480),
                 0.95 * fade, 0);
    }
}

void drawHeartFrame(cairo_t* cr, double w, double h, double t) {
    double cx = w / 2, cy = h / 2;
    // progress gives exactly 0 for frame 1, so the exact comparison picks that frame alone for the
    // solid, glossy heart. Later frames draw the burst: a flat heart swells and fades while
    // sparkles leave the centre.
    if (t == 0) {
        softDisc(cr, cx, cy, w * 0.5, hex(0xffc0e0), hex(0xff60a0), 0.6, 0);
        heartPath(cr, cx, cy, w * 0.72);
        fillRadial(cr, hex(0xffd0e8), hex(0xff5a9a), hex(0xd02a6a), cx - w * 0.1, cy - h * 0.12, cx, cy, w * 0.4);
        strokeKeep(cr, Rgb{1, 1, 1}, w * 0.05);
        cairo_new_path(cr);
        gloss(cr, cx - w * 0.12, cy - h * 0.12, w * 0.1, h * 0.06, 0.9);
        return;
    }
    double fade = 1 - t;
    heartPath(cr, cx, cy, w * 0.72 * (1 + 0.3 * t));
    setColor(cr, hex(0xff6aa8), 0.8 * fade);
    cairo_fill(cr);
    for (int i = 0; i < 6; ++i) {
        double a = i * M_PI / 3;
        double d = w * 0.42 * t;
        sparkle(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, w * 0.16 * (1 - 0.5 * t), hex(0xfff0f8), fade);
    }
}

void drawLightning(cairo_t* cr, double w, double h, int frame) {
    double cy = h / 2;
    // Both ends sit at mid height, so bolts laid end to end meet. The first three calls share salt
    // 1 and so trace the same zigzag as glow, body and white core; salt 2 gives a thin separate
    // fork.
    auto bolt = [&](double amp, double width, Rgb c, double alpha, int salt) {
        cairo_move_to(cr, 0, cy);
        const int n = 9;
        // frame * 17 keeps the index ranges apart: i runs from 1 to 8, so frame 1 uses 18 to 25
        // and frame 2 uses 35 to 42, and each frame gets its own shape.
        for (int i = 1; i < n; ++i) cairo_line_to(cr, w * i / n, cy + (rnd(i + frame * 17, salt) - 0.5) * amp);
        cairo_line_to(cr, w, cy);
        strokeKeep(cr, c, width, alpha);
        cairo_new_path(cr);
    };
    bolt(h * 0.8, h * 0.5, hex(0x5ab0ff), 0.45, 1);
    bolt(h * 0.8, h * 0.22, hex(0xc8e8ff), 0.95, 1);
    bolt(h * 0.8, h * 0.06, Rgb{1, 1, 1}, 1.0, 1);
    bolt(h * 0.6, h * 0.05, hex(0xb0e0ff), 0.8, 2);
}

void drawShimmer(cairo_t* cr, double w, double h, double t) {
    double cx = w / 2, cy = h / 2;
    double fade = 1 - t;
    const uint32_t rainbow[6] = {0xff4f6a, 0xff9a2a, 0xffd52e, 0x5fcf4a, 0x3fa8ff, 0xa877ff};
    double r = w * (0.2 + 0.27 * t);
    for (int i = 0; i < 6; ++i) {
        cairo_arc(cr, cx, cy, r, i * M_PI / 3 + t * 2, (i + 1) * M_PI / 3 + t * 2);
        strokeKeep(cr, hex(rainbow[i]), w * 0.07 * (1 - 0.5 * t), fade);
        cairo_new_path(cr);
    }
    for (int i = 0; i < 4; ++i) {
        double a = i * M_PI / 2 + t * 3;
        sparkle(cr, cx + std::cos(a) * r, cy + std::sin(a) * r, w * 0.1, Rgb{1, 1, 1}, fade);
    }
}

void drawToolFire(cairo_t* cr, double w, double h, int frame) {
    double cx = w / 2, cy = h / 2;
    ellipsePath(cr, cx, cy, w * 0.44, h * 0.44);
    fillRadial(cr, hex(0xfff0c0), hex(0xffb060), hex(0xe0602a), cx, cy - h * 0.1, cx, cy, w * 0.46);
    strokeKeep(cr, hex(0xa0401a), w * 0.04);
    cairo_new_path(cr);
    // A quarter turn per frame closes the cycle after four: lean runs 0.18, 0, -0.18, 0 and k runs
    // 1, 0.95, 1, 1.05, so frame 4 leads back to frame 1 in step. A frame count that is not a
    // multiple of four would break the loop.
    double lean = 0.18 * std::sin(frame * M_PI / 2);
    double k = 1 + 0.05 * std::cos(frame * M_PI / 2);
    flamePath(cr, cx, cy + h * 0.02, w * 0.5 * k, h * 0.66 * k, lean);
    fillVertical(cr, hex(0xffe040), hex(0xff3a10), cy - h * 0.33, cy + h * 0.33);
    strokeKeep(cr, hex(0xb02a08), w * 0.03);
    cairo_new_path(cr);
    flamePath(cr, cx, cy + h * 0.12, w * 0.26 * k, h * 0.34 * k, -lean);
    setColor(cr, hex(0xfff8c0));
    cairo_fill(cr);
    sparkle(cr, cx + w * 0.28, cy - h * 0.26, w * 0.07, Rgb{1, 1, 1});
}

void drawArrowUp(cairo_t* cr, double w, double h) {
    cairo_move_to(cr, w * 0.5, h * 0.08);
    cairo_line_to(cr, w * 0.92, h * 0.55);
    cairo_line_to(cr, w * 0.66, h * 0.55);
    cairo_line_to(cr, w * 0.66, h * 0.92);
    cairo_line_to(cr, w * 0.34, h * 0.92);
    cairo_line_to(cr, w * 0.34, h * 0.55);
    cairo_line_to(cr, w * 0.08, h * 0.55);
    cairo_close_path(cr);
    // The glow goes under the fill, which hides its inner half, so only the outer 0.08 w shows
    // around the arrow.
    strokeKeep(cr, hex(0xffb020), w * 0.16, 0.6);
    fillVertical(cr, Rgb{1, 1, 1}, hex(0xfff0a0), 0, h);
    strokeKeep(cr, hex(0xe08a10), w * 0.06);
    cairo_new_path(cr);
}

}  // namespace

void addEffects(Catalog& c) {
    auto sequence = [&c](const char* pattern, int count,
                         const std::function<void(cairo_t*, double, double, double, int)>& fn) {
        // fn, f and count are copied into each stored closure, because the closures run after this
        // call, when the argument and the loop variable are gone. Frames count from 1 both in the
        // file names and in progress.
        for (int f = 1; f <= count; ++f)
            c.picture(fmt(pattern, f), Group::Effects,
                      [fn, f, count](cairo_t* cr, double w, double h) { fn(cr, w, h, progress(f, count), f); });
    };
    sequence("play/break/%d.png", 8, [](cairo_t* cr, double w, double h, double t, int) { drawBreak(cr, w, h, t); });
    sequence("play/effect/bomb/%d.png", 6,
             [](cairo_t* cr, double w, double h, double t, int) { drawExplosion(cr, w, h, t); });
    sequence("play/effect/bombfire/%d.png", 13, drawFlameBall);
    sequence("play/effect/fire/%d.png", 24, drawFireSwirl);
    sequence("play/effect/smoke/%d.png", 22,
             [](cairo_t* cr, double w, double h, double t, int) { drawSmoke(cr, w, h, t); });
    sequence("play/effect/heart/%d.png", 7,
             [](cairo_t* cr, double w, double h, double t, int) { drawHeartFrame(cr, w, h, t); });
    sequence("play/effect/lightingline/%d.png", 3,
             [](cairo_t* cr, double w, double h, double, int f) { drawLightning(cr, w, h, f); });
    sequence("play/effect/nocolorbreak/%d.png", 10,
             [](cairo_t* cr, double w, double h, double t, int) { drawShimmer(cr, w, h, t); });
    sequence("play/tool/fire/%d.png", 4,
             [](cairo_t* cr, double w, double h, double, int f) { drawToolFire(cr, w, h, f); });
    c.picture("play/effect/dargon/head.png", Group::Effects, drawDragonHeadFlash);
    c.picture("play/effect/dargon/body.png", Group::Effects,
              [](cairo_t* cr, double w, double h) { drawDragonBody(cr, w, h, true); });
    c.picture("play/effect/dargon/tail.png", Group::Effects,
              [](cairo_t* cr, double w, double h) { drawDragonTail(cr, w, h, true); });
    c.picture("play/effect/dargon/particle.png", Group::Effects, [](cairo_t* cr, double w, double h) {
        cairo_move_to(cr, w * 0.5, h * 0.08);
        cairo_curve_to(cr, w * 0.95, h * 0.3, w * 0.85, h * 0.8, w * 0.5, h * 0.92);
        cairo_curve_to(cr, w * 0.15, h * 0.8, w * 0.05, h * 0.3, w * 0.5, h * 0.08);
        cairo_close_path(cr);
        fillVertical(cr, hex(0xa8f0a0), hex(0x2f9e52), 0, h);
        strokeKeep(cr, hex(0x1a6a30), w * 0.06);
        cairo_new_path(cr);
        gloss(cr, w * 0.42, h * 0.35, w * 0.15, h * 0.1, 0.8);
    });
    c.picture("play/addimage/point2.png", Group::Effects, drawArrowUp);
}

}  // namespace assetgen
