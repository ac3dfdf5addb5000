/*
 * Paints buttons, banners, cards and icons onto the caller's cairo context as layered vector
 * shapes, back to front, so the order of the drawing steps decides what stays visible. Nearly all
 * lengths are fractions of the width, height or side passed in, which lets one routine serve
 * pictures of different sizes. A typical layer builds a path, fills it while keeping it, strokes
 * the same path as an outline, then clears it with cairo_new_path before the next layer. The
 * functions hold no state of their own; what passes between steps is the context's current path,
 * colour and transform.
 */
#include "widgets.h"

#include "pieces.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

void wordArt(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb top, Rgb bottom, Rgb outline,
             double maxW) {
    TextStyle st;
    st.size = size;
    st.fill = top;
    st.fill2 = bottom;
    st.outline = outline;
    // The outline scales with the text: size 60 gives an outline of 6, so headlines keep their
    // proportions at different sizes.
    st.outlineW = size * 0.1;
    st.shadow = 0.08;
    drawText(cr, text, cx, cy, st, maxW);
}

void wordButton(cairo_t* cr, double w, double h, Rgb base, const std::string& text, bool pressed) {
    double m = 3;
    // Darkening comes first because the body and the caption outline both take their colour from
    // base. It is a by-value copy, so the caller's colour stays as it was.
    if (pressed) base = darker(base, 0.18);
    // A pressed body loses at the top what it moves down, so its bottom edge stays put. With h =
    // 100 the top goes from 3 to 8 and the height from 94 to 89, and both end at 97.
    buttonBody(cr, m, m + (pressed ? h * 0.05 : 0), w - 2 * m, h - 2 * m - (pressed ? h * 0.05 : 0), base);
    TextStyle st;
    st.size = h * 0.42;
    st.outline = darker(base, 0.5);
    st.outlineW = h * 0.045;
    drawText(cr, text, w / 2, h * 0.44 + (pressed ? h * 0.04 : 0), st, w * 0.82);
}

void roundButton(cairo_t* cr, double w, double h, Rgb base, bool pressed) {
    double r = std::min(w, h) * 0.45, cx = w / 2, cy = h / 2 + (pressed ? h * 0.03 : 0);
    if (pressed) base = darker(base, 0.18);
    // This darker disc sits a tenth of the radius lower and must be painted first: the face then
    // covers all but a rim along the bottom, which gives the button its thickness.
    ellipsePath(cr, cx, cy + r * 0.1, r, r);
    setColor(cr, darker(base, 0.4));
    cairo_fill(cr);
    ellipsePath(cr, cx, cy, r, r * 0.96);
    fillVertical(cr, lighter(base, 0.4), base, cy - r, cy + r);
    strokeKeep(cr, darker(base, 0.45), r * 0.08);
    cairo_new_path(cr);
    gloss(cr, cx, cy - r * 0.5, r * 0.6, r * 0.3, 0.45);
}

void ribbon(cairo_t* cr, double w, double h, Rgb base) {
    // The tails reach 1.6 folds inward while the band starts one fold in, so the band, painted
    // later, hides their inner edges. For w = 200 the left tail ends at 25.6 and the band starts
    // at 16.
    double fold = w * 0.08;
    for (int side = -1; side <= 1; side += 2) {
        // Subtracting side * fold moves inward from either edge, so one set of points draws both
        // mirrored tails.
        double x = side < 0 ? 0 : w;
        cairo_move_to(cr, x, h * 0.3);
        cairo_line_to(cr, x - side * fold * 1.6, h * 0.3);
        cairo_line_to(cr, x - side * fold * 1.6, h * 0.95);
        cairo_line_to(cr, x, h * 0.95);
        cairo_line_to(cr, x - side * fold * 0.6, h * 0.62);
        cairo_close_path(cr);
        setColor(cr, darker(base, 0.3));
        cairo_fill(cr);
    }
    cairo_move_to(cr, fold, h * 0.12);
    // The control points lie above the ends, so the band arches: its top edge climbs from 0.12 h
    // at the ends to 0.045 h in the middle.
    cairo_curve_to(cr, w * 0.35, h * 0.02, w * 0.65, h * 0.02, w - fold, h * 0.12);
    cairo_line_to(cr, w - fold, h * 0.8);
    cairo_curve_to(cr, w * 0.65, h * 0.7, w * 0.35, h * 0.7, fold, h * 0.8);
    cairo_close_path(cr);
    fillVertical(cr, lighter(base, 0.3), base, 0, h * 0.8);
    strokeKeep(cr, darker(base, 0.45), h * 0.04);
    cairo_new_path(cr);
}

void slash(cairo_t* cr, double w, double h) {
    cairo_move_to(cr, w * 0.25, h * 0.25);
    cairo_line_to(cr, w * 0.75, h * 0.75);
    // The wide white stroke must come before the narrower red one on the same kept path. At w =
    // 100 the widths are 10 and 6, leaving a white edge of 2 on each side.
    strokeKeep(cr, Rgb{1, 1, 1}, w * 0.1);
    strokeKeep(cr, hex(0xe03a3a), w * 0.06);
    cairo_new_path(cr);
}

void woodCard(cairo_t* cr, double x, double y, double w, double h) {
    double b = std::min(w, h) * 0.045;
    // The shadow runs down to y + h while the frame stops 0.6 b short of it, so a strip of shadow
    // shows below the frame.
    roundRectPath(cr, x, y + b * 0.5, w, h - b * 0.5, b * 3);
    setColor(cr, Rgb{0, 0, 0}, 0.22);
    cairo_fill(cr);
    roundRectPath(cr, x, y, w, h - b * 0.6, b * 3);
    fillVertical(cr, hex(0xd89a5a), hex(0xa8682e), y, y + h);
    strokeKeep(cr, hex(0x6a3a14), b * 0.35);
    cairo_new_path(cr);
    // The panel sits b inside the frame on all four sides: the frame ends at h - 0.6 b and the
    // panel at b + h - 2.6 b = h - 1.6 b. Its corner radius is also b smaller, which keeps the
    // border even around the corners.
    roundRectPath(cr, x + b, y + b, w - 2 * b, h - 2.6 * b, b * 2);
    fillVertical(cr, palette::cream, palette::creamDark, y, y + h);
    strokeKeep(cr, hex(0xb07840), b * 0.25);
    cairo_new_path(cr);
    for (double px : {x + b * 0.5, x + w - b * 0.5})
        for (double py : {y + b * 0.5, y + h - b * 1.1}) {
            ellipsePath(cr, px, py, b * 0.22, b * 0.22);
            setColor(cr, hex(0xfff0c0));
            cairo_fill(cr);
        }
}

void iconHammer(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    // From here to the restore, coordinates are relative to the icon centre and tilted about 34
    // degrees counter-clockwise. The handle is drawn first so that the head covers its upper end.
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -0.6);
    roundRectPath(cr, -s * 0.06, -s * 0.12, s * 0.12, s * 0.58, s * 0.05);
    fillVertical(cr, hex(0xf0c080), hex(0xb07a3a), -s * 0.1, s * 0.45);
    strokeKeep(cr, hex(0x6a4018), s * 0.03);
    cairo_new_path(cr);
    roundRectPath(cr, -s * 0.3, -s * 0.38, s * 0.6, s * 0.28, s * 0.08);
    fillVertical(cr, hex(0xff7a6a), hex(0xd0303a), -s * 0.38, -s * 0.1);
    strokeKeep(cr, hex(0x801a20), s * 0.035);
    // cairo_rectangle adds to the current path, so without this the first band's fill would also
    // repaint the whole head yellow.
    cairo_new_path(cr);
    for (double x : {-s * 0.3, s * 0.22}) {
        cairo_rectangle(cr, x, -s * 0.38, s * 0.08, s * 0.28);
        setColor(cr, hex(0xffd23a));
        cairo_fill(cr);
    }
    gloss(cr, 0, -s * 0.32, s * 0.22, s * 0.05, 0.7);
    cairo_restore(cr);
}

void iconBomb(cairo_t* cr, double cx, double cy, double s) {
    drawBombBall(cr, cx - s * 0.06, cy + s * 0.08, s * 0.33, true);
}

void iconClock(cairo_t* cr, double cx, double cy, double s) {
    double r = s * 0.34;
    // Bells and feet go down before the body, whose disc then hides their inner parts.
    for (int side = -1; side <= 1; side += 2) {
        ellipsePath(cr, cx + side * r * 0.7, cy - r * 0.85, r * 0.35, r * 0.28);
        setColor(cr, hex(0xffd23a));
        cairo_fill_preserve(cr);
        strokeKeep(cr, hex(0x9a6a10), s * 0.025);
        cairo_new_path(cr);
        cairo_move_to(cr, cx + side * r * 0.5, cy + r * 0.8);
        cairo_line_to(cr, cx + side * r * 0.75, cy + r * 1.15);
        strokeKeep(cr, hex(0x801a20), s * 0.05);
        cairo_new_path(cr);
    }
    ellipsePath(cr, cx, cy + s * 0.03, r, r);
    fillVertical(cr, hex(0xff6a6a), hex(0xc8202a), cy - r, cy + r);
    strokeKeep(cr, hex(0x801a20), s * 0.035);
    cairo_new_path(cr);
    ellipsePath(cr, cx, cy + s * 0.03, r * 0.76, r * 0.76);
    setColor(cr, Rgb{1, 1, 1});
    cairo_fill(cr);
    // Steps of three hours give angles of 0, 90, 180 and 270 degrees, so only four dots are drawn.
    for (int i = 0; i < 12; i += 3) {
        double a = i * M_PI / 6;
        ellipsePath(cr, cx + std::cos(a) * r * 0.6, cy + s * 0.03 + std::sin(a) * r * 0.6, s * 0.02, s * 0.02);
        setColor(cr, hex(0x5a3418));
        cairo_fill(cr);
    }
    cairo_move_to(cr, cx, cy + s * 0.03);
    cairo_line_to(cr, cx, cy - r * 0.5);
    // The second move starts a separate sub-path, so one stroke paints both hands.
    cairo_move_to(cr, cx, cy + s * 0.03);
    cairo_line_to(cr, cx + r * 0.38, cy + s * 0.08);
    strokeKeep(cr, hex(0x5a3418), s * 0.04);
    cairo_new_path(cr);
}

void iconGear(cairo_t* cr, double cx, double cy, double s, Rgb c) {
    starPath(cr, cx, cy, s * 0.42, s * 0.32, 8, 0.35);
    setColor(cr, c);
    cairo_fill_preserve(cr);
    strokeKeep(cr, darker(c, 0.4), s * 0.03);
    cairo_new_path(cr);
    // The hub is a darker disc painted on top, not a hole, so the background does not show through
    // it.
    ellipsePath(cr, cx, cy, s * 0.14, s * 0.14);
    setColor(cr, darker(c, 0.35));
    cairo_fill(cr);
}

void iconSpeaker(cairo_t* cr, double cx, double cy, double s, Rgb c) {
    cairo_move_to(cr, cx - s * 0.36, cy - s * 0.12);
    cairo_line_to(cr, cx - s * 0.18, cy - s * 0.12);
    cairo_line_to(cr, cx + s * 0.04, cy - s * 0.32);
    cairo_line_to(cr, cx + s * 0.04, cy + s * 0.32);
    cairo_line_to(cr, cx - s * 0.18, cy + s * 0.12);
    cairo_line_to(cr, cx - s * 0.36, cy + s * 0.12);
    cairo_close_path(cr);
    setColor(cr, c);
    cairo_fill(cr);
    for (int i = 1; i <= 2; ++i) {
        // Both waves are centred on the cone's mouth, with radii 0.18 s and 0.32 s, and open about
        // 46 degrees above and below the horizontal.
        cairo_arc(cr, cx + s * 0.04, cy, s * 0.14 * i + s * 0.04, -0.8, 0.8);
        strokeKeep(cr, c, s * 0.06);
        // cairo_arc draws a line from the current point if there is one, so a kept path would join
        // the first wave to the second.
        cairo_new_path(cr);
    }
}

void iconNotes(cairo_t* cr, double cx, double cy, double s, Rgb c) {
    for (int i = 0; i < 2; ++i) {
        double x = cx - s * 0.2 + i * s * 0.36, y = cy + s * 0.22 - i * s * 0.06;
        ellipsePath(cr, x, y, s * 0.12, s * 0.09);
        setColor(cr, c);
        cairo_fill(cr);
        cairo_rectangle(cr, x + s * 0.08, y - s * 0.44, s * 0.05, s * 0.44);
        // cairo_fill clears the path but leaves the colour set, so the stems and the beam below
        // need no setColor.
        cairo_fill(cr);
    }
    cairo_move_to(cr, cx - s * 0.1, cy - s * 0.22);
    cairo_line_to(cr, cx + s * 0.27, cy - s * 0.3);
    cairo_line_to(cr, cx + s * 0.27, cy - s * 0.18);
    cairo_line_to(cr, cx - s * 0.1, cy - s * 0.1);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void iconStar(cairo_t* cr, double cx, double cy, double s, bool lit) {
    starPath(cr, cx, cy + s * 0.04, s * 0.48, s * 0.23, 5, 0.3);
    if (lit) {
        fillVertical(cr, hex(0xfff080), hex(0xffb010), cy - s / 2, cy + s / 2);
        strokeKeep(cr, hex(0xc07010), s * 0.06);
        cairo_new_path(cr);
        gloss(cr, cx - s * 0.08, cy - s * 0.1, s * 0.16, s * 0.08, 0.8);
    } else {
        // The unlit star is a faint dark tint, letting the background show through.
        setColor(cr, hex(0x000000), 0.25);
        cairo_fill_preserve(cr);
        strokeKeep(cr, hex(0x9a7a5a), s * 0.05, 0.8);
        cairo_new_path(cr);
    }
}

void iconArrow(cairo_t* cr, double cx, double cy, double s, double angle, Rgb c) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Cairo's y axis points down, so positive angles turn clockwise: M_PI / 2 points the arrow
    // down.
    cairo_rotate(cr, angle);
    cairo_move_to(cr, s * 0.4, 0);
    cairo_line_to(cr, 0, -s * 0.36);
    cairo_line_to(cr, 0, -s * 0.14);
    cairo_line_to(cr, -s * 0.38, -s * 0.14);
    cairo_line_to(cr, -s * 0.38, s * 0.14);
    cairo_line_to(cr, 0, s * 0.14);
    cairo_line_to(cr, 0, s * 0.36);
    cairo_close_path(cr);
    setColor(cr, c);
    cairo_fill_preserve(cr);
    strokeKeep(cr, darker(c, 0.5), s * 0.04);
    // cairo_restore does not bring back an earlier path, so the outline has to be cleared
    // explicitly.
    cairo_new_path(cr);
    cairo_restore(cr);
}

void iconCross(cairo_t* cr, double cx, double cy, double s, Rgb c) {
    cairo_move_to(cr, cx - s * 0.3, cy - s * 0.3);
    cairo_line_to(cr, cx + s * 0.3, cy + s * 0.3);
    cairo_move_to(cr, cx + s * 0.3, cy - s * 0.3);
    cairo_line_to(cr, cx - s * 0.3, cy + s * 0.3);
    strokeKeep(cr, c, s * 0.16);
    cairo_new_path(cr);
}

void iconReplay(cairo_t* cr, double cx, double cy, double s, Rgb c) {
    // The arc runs clockwise from 18 degrees above the right-hand side round to the top, leaving a
    // 72 degree gap. The arrowhead sits at the top end and points right, the way the arc is
    // travelling there.
    cairo_arc(cr, cx, cy, s * 0.3, -M_PI * 0.1, M_PI * 1.5);
    strokeKeep(cr, c, s * 0.12);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.02, cy - s * 0.46);
    cairo_line_to(cr, cx + s * 0.2, cy - s * 0.3);
    cairo_line_to(cr, cx - s * 0.02, cy - s * 0.12);
    cairo_close_path(cr);
    setColor(cr, c);
    cairo_fill(cr);
}

}  // namespace assetgen
