// The six coloured pieces (idle, blink, two break frames), their tool and dragon-head variants.
// Every colour has its own shape as well, so the board reads without colour vision.
#include "pieces.h"
#include "art.h"
#include "catalog.h"

#include <cmath>

namespace assetgen {

// Any colour outside 1..6 falls back to index 5, the square, so 0, 7 and -1 all draw like colour
// 6. The table is a function static, so the returned reference stays valid for the whole run.
const PieceStyle& pieceStyle(int colour) {
    static const PieceStyle styles[6] = {
        {hex(0xff4f6a), PieceShape::Heart},   {hex(0xff9a2a), PieceShape::Circle},
        {hex(0xffd52e), PieceShape::Star},    {hex(0x5fcf4a), PieceShape::Triangle},
        {hex(0x3fa8ff), PieceShape::Diamond}, {hex(0xa877ff), PieceShape::Square},
    };
    return styles[(colour >= 1 && colour <= 6 ? colour : 6) - 1];
}

// Only adds the outline to the current path; the caller decides whether to fill, stroke or clip
// it. It does not clear an earlier path first, so leftovers would be painted together with the
// shape. Each shape has its own factors on r: with r = 100 the square is 172 wide and the circle
// 186.
void piecePath(cairo_t* cr, PieceShape shape, double cx, double cy, double r) {
    switch (shape) {
        case PieceShape::Heart:
            heartPath(cr, cx, cy + r * 0.04, r * 2.12);
            break;
        case PieceShape::Circle:
            ellipsePath(cr, cx, cy, r * 0.93, r * 0.93);
            break;
        case PieceShape::Star:
            starPath(cr, cx, cy + r * 0.08, r * 1.08, r * 0.6, 5, 0.55);
            break;
        case PieceShape::Triangle:
            polygonPath(cr, cx, cy + r * 0.2, r * 1.12, 3, 0, 0.5);
            break;
        case PieceShape::Diamond:
            polygonPath(cr, cx, cy, r * 1.02, 4, 0, 0.35);
            break;
        case PieceShape::Square:
            roundRectPath(cr, cx - r * 0.86, cy - r * 0.86, r * 1.72, r * 1.72, r * 0.42);
            break;
    }
}

// Where the face sits inside each shape (the triangle and heart carry it lower).
static double faceDrop(PieceShape s) {
    // The result is a fraction of r that drawPiece adds to the face's cy, and positive means down
    // on the picture. For a triangle with r = 100 the face moves 30 pixels down.
    switch (s) {
        case PieceShape::Triangle:
            return 0.3;
        case PieceShape::Heart:
            return 0.0;
        case PieceShape::Star:
            return 0.12;
        default:
            return 0.05;
    }
}

// Everything is measured from r around (cx, cy): with r = 100 the eyes sit 30 to each side and 8
// above the centre, and the mouth starts 20 below it. There is no alpha parameter, so a face stays
// solid even on a faded body.
void drawFace(cairo_t* cr, double cx, double cy, double r, Eyes eyes, Mouth mouth) {
    const Rgb ink = hex(0x3a2030);
    double ex = r * 0.3, ey = cy - r * 0.08, er = r * 0.13;
    cairo_save(cr);
    for (int side = -1; side <= 1; side += 2) {
        double x = cx + side * ex;
        cairo_new_path(cr);
        switch (eyes) {
            case Eyes::Open:
            case Eyes::Wide: {
                // Wide reuses the open eye at 1.25 times the size. With r = 100, er is 13, so the
                // eye's vertical radius grows from 13 to 16.25.
                double k = eyes == Eyes::Wide ? 1.25 : 1.0;
                ellipsePath(cr, x, ey, er * 0.85 * k, er * k);
                setColor(cr, ink);
                cairo_fill(cr);
                // The highlight goes to the left of both eyes rather than being mirrored by side,
                // which keeps the light on the upper left, as on the body.
                ellipsePath(cr, x - er * 0.3, ey - er * 0.35, er * 0.34 * k, er * 0.34 * k);
                setColor(cr, Rgb{1, 1, 1});
                cairo_fill(cr);
                break;
            }
            case Eyes::Blink:
                cairo_move_to(cr, x - er, ey);
                cairo_curve_to(cr, x - er * 0.5, ey + er * 0.8, x + er * 0.5, ey + er * 0.8, x + er, ey);
                strokeKeep(cr, ink, r * 0.07);
                break;
            case Eyes::Squint:  // happy "^ ^"
                cairo_move_to(cr, x - er, ey + er * 0.4);
                cairo_line_to(cr, x, ey - er * 0.6);
                cairo_line_to(cr, x + er, ey + er * 0.4);
                strokeKeep(cr, ink, r * 0.075);
                break;
        }
        // The blink and squint strokes leave their line in the path. Without this reset the
        // cheek's fill would take in the area under that line as well.
        cairo_new_path(cr);
        // Multiplying the offset by side pushes each cheek outwards from its eye: 41.7 from the
        // centre line when r = 100. The partial alpha below lets the body colour tint the blush.
        ellipsePath(cr, x + side * er * 0.9, ey + r * 0.25, er * 1.05, er * 0.6);
        setColor(cr, hex(0xff7aa0), 0.55);
        cairo_fill(cr);
    }
    double my = cy + r * 0.2;
    cairo_new_path(cr);
    switch (mouth) {
        case Mouth::Smile:
            cairo_move_to(cr, cx - r * 0.14, my);
            // Both control points lie 0.12 r below the ends, and a cubic curve reaches three
            // quarters of that, so the smile is 0.09 r deep.
            cairo_curve_to(cr, cx - r * 0.07, my + r * 0.12, cx + r * 0.07, my + r * 0.12, cx + r * 0.14, my);
            strokeKeep(cr, ink, r * 0.065);
            break;
        case Mouth::Open:
            cairo_move_to(cr, cx - r * 0.16, my - r * 0.02);
            cairo_curve_to(cr, cx - r * 0.12, my + r * 0.22, cx + r * 0.12, my + r * 0.22, cx + r * 0.16,
                           my - r * 0.02);
            cairo_close_path(cr);
            setColor(cr, hex(0x8a2040));
            cairo_fill_preserve(cr);
            strokeKeep(cr, ink, r * 0.05);
            break;
        case Mouth::O:
            ellipsePath(cr, cx, my + r * 0.05, r * 0.08, r * 0.1);
            setColor(cr, hex(0x8a2040));
            cairo_fill_preserve(cr);
            strokeKeep(cr, ink, r * 0.045);
            break;
    }
    // cairo_restore does not bring back an earlier path, so the mouth outline has to be dropped
    // here or it would join whatever the caller fills next.
    cairo_new_path(cr);
    cairo_restore(cr);
}

void drawPieceBody(cairo_t* cr, int colour, double cx, double cy, double r, double alpha) {
    const PieceStyle& st = pieceStyle(colour);
    cairo_save(cr);
    // drop shadow under the piece
    piecePath(cr, st.shape, cx + r * 0.03, cy + r * 0.09, r);
    // The shadow is painted outside the group below, so it needs its own share of alpha: 0.22
    // becomes 0.176 on the bursting frame.
    setColor(cr, Rgb{0, 0, 0}, 0.22 * alpha);
    cairo_fill(cr);
    piecePath(cr, st.shape, cx, cy, r);
    // Fill, outline and gloss are painted at their own strength into a group and faded once as a
    // whole. Fading them one by one would let the fill show through the inner half of the outline.
    // The path built just before stays current inside the group.
    cairo_push_group(cr);
    // The fill has to leave the path in place, because the outline stroke that follows uses the
    // same one.
    fillRadial(cr, lighter(st.base, 0.55), st.base, darker(st.base, 0.25), cx - r * 0.35, cy - r * 0.45, cx, cy,
               r * 1.2);
    strokeKeep(cr, darker(st.base, 0.5), r * 0.09);
    cairo_new_path(cr);
    gloss(cr, cx - r * 0.25, cy - r * 0.5, r * 0.38, r * 0.2, 0.75);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

// Picks an expression and a squash for the frame, then draws body and face under one shared
// transform so they deform together. A frame other than 2, 3 or 4 gives the idle look. For a 100
// by 100 picture r is 43.
void drawPiece(cairo_t* cr, int colour, int frame, double w, double h) {
    const PieceStyle& st = pieceStyle(colour);
    double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.43;
    Eyes eyes = Eyes::Open;
    Mouth mouth = Mouth::Smile;
    double sx = 1, sy = 1, alpha = 1;
    switch (frame) {
        case 2:
            eyes = Eyes::Blink;
            sy = 0.95;
            sx = 1.02;
            break;
        case 3:
            eyes = Eyes::Squint;
            mouth = Mouth::Open;
            sx = 1.06;
            sy = 0.92;
            break;
        case 4:
            eyes = Eyes::Wide;
            mouth = Mouth::O;
            sx = sy = 1.08;
            alpha = 0.8;
            break;
        default:
            break;
    }
    cairo_save(cr);
    // The transforms apply to points in reverse order: move the centre to the origin, scale, move
    // back. The extra r * (1 - sy) keeps the point at cy + r fixed. With r = 43 and sy = 0.92 the
    // shift is 3.44 down, and 43 * 0.92 + 3.44 is 43 again, so the piece squashes onto its base;
    // frame 4 grows upwards from it.
    cairo_translate(cr, cx, cy + r * (1 - sy));
    cairo_scale(cr, sx, sy);
    cairo_translate(cr, -cx, -cy);
    drawPieceBody(cr, colour, cx, cy, r * (frame == 4 ? 0.98 : 1.0), alpha);
    drawFace(cr, cx, cy + r * faceDrop(st.shape), r, eyes, mouth);
    cairo_restore(cr);
    if (frame == 4) {  // bursting: sparkles escape the piece
        // Drawn after the restore, so the sparkles are not stretched with the piece. They sit 60
        // degrees apart on a circle of 0.95 r, turned by 0.4 radians.
        for (int i = 0; i < 6; ++i) {
            double a = i * M_PI / 3 + 0.4;
            sparkle(cr, cx + std::cos(a) * r * 0.95, cy + std::sin(a) * r * 0.95, r * 0.2, lighter(st.base, 0.6));
        }
    }
}

// A piece that gives a tool when it breaks: the same piece in a golden ring with a gift bow.
void drawToolPiece(cairo_t* cr, int colour, double w, double h) {
    double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.47;
    cairo_save(cr);
    ellipsePath(cr, cx, cy, r, r);
    // The glow fades to zero alpha exactly at the edge of the filled disc, so no rim shows. Inside
    // 0.4 r the first stop's colour continues unchanged.
    cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, r * 0.4, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.95, 0.5, 0.9);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.85, 0.2, 0.0);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this releases only the one made here.
    cairo_pattern_destroy(glow);
    cairo_restore(cr);
    cairo_save(cr);
    // Scaling to 0.92 frees 8 percent in each direction. Sideways it is split evenly, but
    // vertically 6 percent goes above the piece and 2 below, leaving room for the bow.
    cairo_translate(cr, w * 0.04, h * 0.06);
    cairo_scale(cr, 0.92, 0.92);
    drawPiece(cr, colour, 1, w, h);
    cairo_restore(cr);
    // wrapped like a present: golden ribbons across the piece and a bow on top
    const PieceStyle& st = pieceStyle(colour);
    const Rgb gold = hex(0xffd84a), goldDark = hex(0xb07a00);
    // Repeats by hand the translate and scale used for the piece, since that transform has been
    // restored. For 100 by 100 this gives centre (50, 52) and radius 39.56. Changing the numbers
    // in one place without the other would slide the ribbons off the piece.
    double pcx = w * 0.04 + w / 2 * 0.92, pcy = h * 0.06 + h / 2 * 0.92, pr = std::min(w, h) * 0.43 * 0.92;
    cairo_save(cr);
    piecePath(cr, st.shape, pcx, pcy, pr);
    // Cuts the ribbons off at the piece's edge and also empties the path, so the rectangles start
    // fresh. The restore further down must lift the clip before the bow is drawn, because its
    // loops reach beyond the outline.
    cairo_clip(cr);
    // Both ribbons go into one path and run in the same direction, so the default fill rule keeps
    // their crossing filled.
    cairo_rectangle(cr, pcx - w * 0.06, 0, w * 0.12, h);
    cairo_rectangle(cr, 0, pcy + h * 0.1 - h * 0.05, w, h * 0.1);
    setColor(cr, gold);
    cairo_fill_preserve(cr);
    strokeKeep(cr, goldDark, w * 0.02);
    cairo_new_path(cr);
    cairo_restore(cr);
    double bx = pcx, by = pcy - pr * 0.92, s = w * 0.13;
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, bx + side * s * 0.75, by - s * 0.1);
        // Turning by side * 0.5 mirrors the loops, and with y pointing down the outer end of each
        // one droops.
        cairo_rotate(cr, side * 0.5);
        ellipsePath(cr, 0, 0, s * 0.8, s * 0.45);
        setColor(cr, gold);
        cairo_fill_preserve(cr);
        strokeKeep(cr, goldDark, s * 0.2);
        cairo_new_path(cr);
        cairo_restore(cr);
    }
    ellipsePath(cr, bx, by, s * 0.38, s * 0.34);
    setColor(cr, hex(0xfff0a0));
    cairo_fill_preserve(cr);
    strokeKeep(cr, goldDark, s * 0.2);
    cairo_new_path(cr);
    sparkle(cr, w * 0.18, h * 0.22, w * 0.08, Rgb{1, 1, 0.85});
    sparkle(cr, w * 0.84, h * 0.8, w * 0.06, Rgb{1, 1, 0.85});
}

// Dragon head in the colour of its piece: the body it leads hangs above it (its link points up).
void drawDragonHead(cairo_t* cr, int colour, double w, double h) {
    // Painted from back to front: neck, crest and horns come first, so the head body covers their
    // lower ends, and the facial features go on last.
    const PieceStyle& st = pieceStyle(colour);
    const Rgb scale = hex(0x3fae62);
    double cx = w / 2;
    // neck joining the body segment above
    cairo_save(cr);
    // Starts above the top of the picture, so the rounded upper corners and the top outline are
    // cut off and the neck runs straight to the edge where the body segment joins.
    roundRectPath(cr, cx - w * 0.2, -h * 0.05, w * 0.4, h * 0.42, w * 0.12);
    fillVertical(cr, lighter(scale, 0.2), scale, 0, h * 0.4);
    strokeKeep(cr, darker(scale, 0.5), w * 0.035);
    cairo_new_path(cr);
    // orange crest spikes and small golden horns: a dragon, not a cow
    for (int i = -1; i <= 1; ++i) {
        // The spikes are 0.12 w apart and 0.12 w wide, so their bases touch. The middle one
        // reaches up to 0.1 h, the outer two to 0.16 h.
        cairo_move_to(cr, cx + i * w * 0.12 - w * 0.06, h * 0.3);
        cairo_line_to(cr, cx + i * w * 0.12, h * (i == 0 ? 0.1 : 0.16));
        cairo_line_to(cr, cx + i * w * 0.12 + w * 0.06, h * 0.3);
        cairo_close_path(cr);
        setColor(cr, hex(0xffa03a));
        cairo_fill_preserve(cr);
        strokeKeep(cr, hex(0xa0501a), w * 0.02);
        cairo_new_path(cr);
    }
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, cx + side * w * 0.24, h * 0.34);
        cairo_curve_to(cr, cx + side * w * 0.34, h * 0.26, cx + side * w * 0.4, h * 0.22, cx + side * w * 0.44,
                       h * 0.12);
        cairo_curve_to(cr, cx + side * w * 0.42, h * 0.26, cx + side * w * 0.38, h * 0.34, cx + side * w * 0.33,
                       h * 0.42);
        cairo_close_path(cr);
        setColor(cr, hex(0xffe070));
        cairo_fill_preserve(cr);
        strokeKeep(cr, hex(0x9a7a30), w * 0.025);
        cairo_new_path(cr);
    }
    // head: the piece's own shape and colour, a snout below
    double cy = h * 0.56, r = w * 0.36;
    // Uses the body alone, without drawFace, because the head gets its own eyes and mouth below.
    // The radius depends on the width only.
    drawPieceBody(cr, colour, cx, cy, r, 1.0);
    for (int side = -1; side <= 1; side += 2) {  // nostrils and two little fangs
        ellipsePath(cr, cx + side * r * 0.14, cy + r * 0.3, r * 0.06, r * 0.045);
        setColor(cr, darker(st.base, 0.6));
        cairo_fill(cr);
        cairo_move_to(cr, cx + side * r * 0.22 - r * 0.06, cy + r * 0.5);
        cairo_line_to(cr, cx + side * r * 0.22, cy + r * 0.66);
        cairo_line_to(cr, cx + side * r * 0.22 + r * 0.06, cy + r * 0.5);
        cairo_close_path(cr);
        setColor(cr, Rgb{1, 1, 1});
        cairo_fill_preserve(cr);
        strokeKeep(cr, hex(0x6a4a44), w * 0.012);
        cairo_new_path(cr);
    }
    // Drawn after the fangs so that the mouth line covers their upper edges and they seem to grow
    // out of it.
    cairo_move_to(cr, cx - r * 0.34, cy + r * 0.48);
    cairo_curve_to(cr, cx - r * 0.12, cy + r * 0.58, cx + r * 0.12, cy + r * 0.58, cx + r * 0.34, cy + r * 0.48);
    strokeKeep(cr, hex(0x3a2030), w * 0.025);
    cairo_new_path(cr);
    // fierce but friendly eyes
    for (int side = -1; side <= 1; side += 2) {
        double ex = cx + side * r * 0.34, ey = cy - r * 0.12;
        ellipsePath(cr, ex, ey, r * 0.17, r * 0.19);
        setColor(cr, Rgb{1, 1, 1});
        cairo_fill_preserve(cr);
        strokeKeep(cr, hex(0x3a2030), w * 0.02);
        cairo_new_path(cr);
        ellipsePath(cr, ex + side * r * 0.03, ey + r * 0.02, r * 0.09, r * 0.12);
        setColor(cr, hex(0x3a2030));
        cairo_fill(cr);
        ellipsePath(cr, ex - r * 0.02, ey - r * 0.05, r * 0.035, r * 0.035);
        setColor(cr, Rgb{1, 1, 1});
        cairo_fill(cr);
        // The brow's inner end is 0.3 r above the eye's centre and its outer end 0.2 r, mirrored
        // by side, so both brows fall away outwards.
        cairo_move_to(cr, ex - side * r * 0.2, ey - r * 0.3);
        cairo_line_to(cr, ex + side * r * 0.15, ey - r * 0.2);
        strokeKeep(cr, hex(0x3a2030), w * 0.03);
        cairo_new_path(cr);
    }
    cairo_restore(cr);
}

namespace {

// The mark on the first chosen piece: a thick warm ring with a soft glow and four corner sparkles,
// bright enough to read over every colour and kept clear of the piece's face.
void drawChoiceMark(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h / 2;
    for (int i = 4; i >= 1; --i) {  // glow, widest and faintest first
        roundRectPath(cr, w * 0.05, h * 0.05, w * 0.9, h * 0.9, w * 0.24);
        // The four strokes share one outline and overlap, with widths from 0.12 w down to 0.03 w.
        // Each adds 0.12 alpha, so the middle builds up to 1 - 0.88^4, about 0.4, while the outer
        // edge stays at 0.12.
        strokeKeep(cr, hex(0xfff3a0), w * 0.03 * i, 0.12);
        cairo_new_path(cr);
    }
    roundRectPath(cr, w * 0.06, h * 0.06, w * 0.88, h * 0.88, w * 0.22);
    // Three strokes follow the same path, widest first; in another order the wide ones would hide
    // the narrow ones. At w = 100 they are 7.5, 5 and 1.5 wide, leaving a dark edge of 1.25 on
    // either side of the gold.
    strokeKeep(cr, hex(0xb86a00), w * 0.075);
    strokeKeep(cr, hex(0xffd23c), w * 0.05);
    strokeKeep(cr, hex(0xfff8c8), w * 0.015);
    cairo_new_path(cr);
    for (int i = 0; i < 4; ++i) {
        // The low bit of i picks left or right and the high bit top or bottom, so 0 is the top
        // left corner and 3 the bottom right.
        const double sx = i % 2 ? 1 : -1, sy = i / 2 ? 1 : -1;
        sparkle(cr, cx + sx * w * 0.4, cy + sy * h * 0.4, w * 0.09, Rgb{1, 1, 1});
    }
}

}  // namespace

// Registers 37 pictures: the mark, and for each colour four frames, a tool piece and a dragon
// head. The lambdas copy colour and frame, so each keeps its own numbers once the loop moves on.
// preview.cpp looks pictures up by these same names and skips unknown ones, so a rename has to be
// made there too.
void addPieces(Catalog& c) {
    c.picture("play/item/choose.png", Group::Pieces, drawChoiceMark);
    for (int colour = 1; colour <= 6; ++colour) {
        for (int frame = 1; frame <= 4; ++frame)
            c.picture(fmt("play/item/ball/%d_%d.png", colour, frame), Group::Pieces,
                      [colour, frame](cairo_t* cr, double w, double h) { drawPiece(cr, colour, frame, w, h); });
        c.picture(fmt("play/item/tool/%d.png", colour), Group::Pieces,
                  [colour](cairo_t* cr, double w, double h) { drawToolPiece(cr, colour, w, h); });
        c.picture(fmt("play/item/dragon/%d.png", colour), Group::Pieces,
                  [colour](cairo_t* cr, double w, double h) { drawDragonHead(cr, colour, w, h); });
    }
}

}  // namespace assetgen
