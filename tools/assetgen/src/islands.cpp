// The ten islands of the map, the locked island, its word and the path dots.
#include "art.h"
#include "catalog.h"
#include "pieces.h"
#include "scenery.h"
#include "widgets.h"
#include "words.h"

#include <cmath>

namespace assetgen {

namespace {

// The look of one island; drawIsland hands the two colours to islandBase and the decor number to
// the switch in decorate.
struct IslandTheme {
    Rgb top;  ///< main ground colour
    Rgb sand;
    int decor;  ///< what stands on it
};

// Each island looks like its place in the levels (docs/levels.md), the same place its levels show
// behind the board: meadow, forest, mountain, castle, maze, harbour, volcano, clouds, crossroads and
// the dragon's lair.
const IslandTheme kThemes[10] = {
    {hex(0x9ae88a), hex(0xffe29a), 1},   // meadow: flowers, a blossom tree and a butterfly net
    {hex(0x5cbf4a), hex(0xe8d08a), 3},   // forest
    {hex(0xb8d0b0), hex(0xe0dcc8), 6},   // mountain: two snowy peaks
    {hex(0xd8ccf0), hex(0xfff0f6), 9},   // castle: the rainbow castle
    {hex(0x8ee06a), hex(0xffe29a), 0},   // maze: a radish patch behind a brick garden wall
    {hex(0xffe9a8), hex(0xfff2c8), 10},  // harbour: a lighthouse and a sailboat at the shore
    {hex(0x8a7a6a), hex(0xd8b890), 8},   // volcano
    {hex(0xf0f6ff), hex(0xdce8f8), 11},  // clouds: a cloud bank under a rainbow
    {hex(0xa8e07a), hex(0xffe0b0), 12},  // crossroads: a signpost where two roads cross
    {hex(0x8a6aa0), hex(0xc8b0d0), 13},  // dragon's lair: crystals and a dragon egg on gold
};

}  // namespace

// Here and in the other props, (x, y) is the point on the ground and s the size. The stone spans
// from 0.46 s above y to 0.02 s below it, so it looks slightly sunk in.
void boulder(cairo_t* cr, double x, double y, double s) {
    ellipsePath(cr, x, y - s * 0.22, s * 0.34, s * 0.24);
    fillVertical(cr, hex(0xb8bcc4), hex(0x7a808a), y - s * 0.46, y);
    strokeKeep(cr, hex(0x4a4e56), 2);
    // The outline must be cleared, or the next shape drawn would be added to this path and painted
    // with it.
    cairo_new_path(cr);
}

// Lays two courses of five bricks upwards from y, the upper one shifted by half a brick. With w =
// 100 a brick is 20 wide: the lower course fills 0 to 100, while the upper one drops its first
// brick at -10 and keeps four, from 10 to 90.
void brickWall(cairo_t* cr, double x, double y, double w, double h) {
    const int rows = 2, cols = 5;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const double bw = w / cols, shift = r % 2 ? bw / 2 : 0.0;
            const double bx = x + c * bw - shift;
            // Skips bricks that stick out of the wall; the half unit of slack keeps rounding from
            // dropping the last brick of the lower course.
            if (bx + bw > x + w + 0.5 || bx < x - 0.5) continue;
            // Insetting by 0.5 on every side leaves a joint one unit wide between neighbours.
            roundRectPath(cr, bx + 0.5, y - (r + 1) * h / rows + 0.5, bw - 1, h / rows - 1, 1.5);
            fillVertical(cr, hex(0xd8704a), hex(0xa8482a), y - (r + 1) * h / rows, y - r * h / rows);
            strokeKeep(cr, hex(0x6a2a1a), 1.2);
            cairo_new_path(cr);
        }
}

namespace {

// The handle ends about 0.136 s from the hoop's centre, just inside its radius of 0.14 s, so the
// two join without the stick crossing the net. Change the end point and the centre together.
void butterflyNet(cairo_t* cr, double x, double y, double s) {
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + s * 0.3, y - s * 0.55);
    strokeKeep(cr, hex(0x8a5628), s * 0.05);
    cairo_new_path(cr);
    ellipsePath(cr, x + s * 0.38, y - s * 0.66, s * 0.14, s * 0.14);
    setColor(cr, Rgb{1, 1, 1}, 0.6);
    // Keeps the circle after filling so that the same path can be stroked as the rim.
    cairo_fill_preserve(cr);
    strokeKeep(cr, hex(0x8a5628), s * 0.03);
    cairo_new_path(cr);
}

}  // namespace

// The crown's lower edge lies at y - 0.18 s and the trunk's top at y - 0.3 s; painting the crown
// second hides the trunk's square end. The trunk runs 0.05 s below y to root it in the ground.
void tree(cairo_t* cr, double x, double y, double s, Rgb leaf) {
    cairo_rectangle(cr, x - s * 0.08, y - s * 0.3, s * 0.16, s * 0.35);
    setColor(cr, hex(0x8a5628));
    cairo_fill(cr);
    ellipsePath(cr, x, y - s * 0.5, s * 0.32, s * 0.32);
    fillVertical(cr, lighter(leaf, 0.3), leaf, y - s * 0.82, y - s * 0.2);
    strokeKeep(cr, darker(leaf, 0.4), 2);
    cairo_new_path(cr);
}

namespace {

void palm(cairo_t* cr, double x, double y, double s) {
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + s * 0.05, y - s * 0.3, x + s * 0.12, y - s * 0.5, x + s * 0.1, y - s * 0.7);
    strokeKeep(cr, hex(0xa06a30), s * 0.09);
    cairo_new_path(cr);
    for (int i = 0; i < 5; ++i) {
        double a = -M_PI + i * M_PI / 4;
        cairo_move_to(cr, x + s * 0.1, y - s * 0.7);
        cairo_curve_to(cr, x + s * 0.1 + std::cos(a) * s * 0.2, y - s * 0.8 + std::sin(a) * s * 0.1,
                       x + s * 0.1 + std::cos(a) * s * 0.35, y - s * 0.7 + std::sin(a) * s * 0.1 + s * 0.1,
                       x + s * 0.1 + std::cos(a) * s * 0.4, y - s * 0.6);
        strokeKeep(cr, hex(0x3fa040), s * 0.08);
        cairo_new_path(cr);
    }
}

}  // namespace

void mushroom(cairo_t* cr, double x, double y, double s) {
    roundRectPath(cr, x - s * 0.1, y - s * 0.3, s * 0.2, s * 0.3, s * 0.05);
    setColor(cr, hex(0xfff0d8));
    cairo_fill_preserve(cr);
    strokeKeep(cr, hex(0x8a6a4a), 2);
    cairo_new_path(cr);
    // With y growing downwards, the angles from pi to 2 pi trace the upper half of the circle, and
    // closing the path gives the cap its flat underside. That edge is slightly below the stem's
    // top, which the cap covers.
    cairo_arc(cr, x, y - s * 0.28, s * 0.3, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    fillVertical(cr, hex(0xff7a6a), hex(0xe03a3a), y - s * 0.6, y - s * 0.28);
    strokeKeep(cr, hex(0x8a1a1a), 2);
    cairo_new_path(cr);
    for (int i = -1; i <= 1; ++i) {
        // The middle spot sits 0.06 s higher than the outer two, following the curve of the cap.
        ellipsePath(cr, x + i * s * 0.14, y - s * 0.42 - (i == 0 ? s * 0.06 : 0), s * 0.05, s * 0.04);
        setColor(cr, Rgb{1, 1, 1});
        cairo_fill(cr);
    }
}

namespace {

// Sets the props of one theme on the ground line. Sizes derive from the picture's height through
// s, while positions across derive from its width, so the props keep their shape when the aspect
// ratio changes. Within a case, later calls paint over earlier ones, so their order is the depth
// order. An unknown number draws nothing.
void decorate(cairo_t* cr, double w, double h, int decor, double groundY) {
    double s = h * 0.58;
    switch (decor) {
        case 0:
            // The radishes come before the wall so that it hides whatever of them reaches below
            // its top. The middle one is drawn with a different flag.
            for (int i = 0; i < 3; ++i) drawRadish(cr, w * (0.32 + 0.16 * i), groundY - s * 0.3, s * 0.45, i == 1);
            brickWall(cr, w * 0.22, groundY + 4, w * 0.56, s * 0.22);
            break;
        case 1:
            // The flowers form the backdrop, so they go under the tree and the net.
            flowers(cr, w * 0.22, groundY - s * 0.45, w * 0.56, s * 0.4, 10, 31);
            tree(cr, w * 0.7, groundY, s * 0.8, hex(0xff9ac0));
            butterflyNet(cr, w * 0.3, groundY, s * 0.8);
            break;
        case 2:
            palm(cr, w * 0.38, groundY, s);
            palm(cr, w * 0.6, groundY - 4, s * 0.8);
            boulder(cr, w * 0.26, groundY + 2, s * 0.45);
            boulder(cr, w * 0.72, groundY + 4, s * 0.35);
            break;
        case 3:
            tree(cr, w * 0.32, groundY, s * 0.8, hex(0x3f9a36));
            // The middle tree is the largest and stands 6 units further up, which reads as further
            // back.
            tree(cr, w * 0.5, groundY - 6, s, hex(0x2f8a2a));
            tree(cr, w * 0.68, groundY, s * 0.75, hex(0x4faa3f));
            break;
        case 4:
            mushroom(cr, w * 0.4, groundY, s * 0.9);
            mushroom(cr, w * 0.62, groundY, s * 0.65);
            drawBombBall(cr, w * 0.74, groundY - s * 0.14, s * 0.14, true);
            break;
        case 5: {
            double x = w * 0.52, y = groundY;
            cairo_move_to(cr, x - s * 0.16, y);
            cairo_line_to(cr, x - s * 0.08, y - s * 0.6);
            cairo_line_to(cr, x + s * 0.08, y - s * 0.6);
            cairo_line_to(cr, x + s * 0.16, y);
            cairo_close_path(cr);
            fillVertical(cr, hex(0xfff0e0), hex(0xe0c8b0), y - s * 0.6, y);
            strokeKeep(cr, hex(0x8a5a3a), 2);
            cairo_new_path(cr);
            padlockIcon(cr, x, y - s * 0.14, s * 0.2);
            for (int i = 0; i < 4; ++i) {
                double a = i * M_PI / 2 + 0.4;
                cairo_move_to(cr, x, y - s * 0.6);
                cairo_line_to(cr, x + std::cos(a) * s * 0.38, y - s * 0.6 + std::sin(a) * s * 0.38);
                strokeKeep(cr, hex(0x8a5a3a), s * 0.08);
                strokeKeep(cr, hex(0xfff6e8), s * 0.05);
                cairo_new_path(cr);
            }
            break;
        }
        case 6:  // two snow-capped peaks, the nearer one lower
            // The lower peak is painted second and its foot is 2 units further down, so it
            // overlaps the taller one.
            peak(cr, w * 0.42, groundY - s * 0.8, s * 0.32, groundY, hex(0x8a98b8));
            peak(cr, w * 0.64, groundY - s * 0.58, s * 0.26, groundY + 2, hex(0x9aa8c4));
            break;
        case 7:
            for (int i = 0; i < 3; ++i) {
                double x = w * (0.34 + 0.16 * i), y = groundY - s * 0.3;
                cairo_move_to(cr, x, groundY);
                cairo_line_to(cr, x, y);
                strokeKeep(cr, Rgb{1, 1, 1}, 4);
                cairo_new_path(cr);
                ellipsePath(cr, x, y - s * 0.12, s * 0.15, s * 0.15);
                const uint32_t cs[3] = {0xff6aa0, 0x6ac8ff, 0xffd04a};
                setColor(cr, hex(cs[i]));
                cairo_fill_preserve(cr);
                strokeKeep(cr, Rgb{1, 1, 1}, 3);
                cairo_new_path(cr);
            }
            break;
        case 8: {
            double x = w * 0.5;
            // The cone is a trapezoid, s wide at the foot and 0.24 s at the rim, which lies 0.62 s
            // above the ground.
            cairo_move_to(cr, x - s * 0.5, groundY);
            cairo_line_to(cr, x - s * 0.12, groundY - s * 0.62);
            cairo_line_to(cr, x + s * 0.12, groundY - s * 0.62);
            cairo_line_to(cr, x + s * 0.5, groundY);
            cairo_close_path(cr);
            fillVertical(cr, hex(0x9a7a6a), hex(0x6a4a3a), groundY - s * 0.6, groundY);
            strokeKeep(cr, hex(0x3a2a20), 2);
            cairo_new_path(cr);
            flamePath(cr, x, groundY - s * 0.75, s * 0.3, s * 0.3, 0);
            // The flame's gradient ends at 0.6 s, just under the rim, so the fire seems to rise
            // out of the crater.
            fillVertical(cr, hex(0xffe04a), hex(0xff4a1a), groundY - s * 0.9, groundY - s * 0.6);
            cairo_new_path(cr);
            break;
        }
        case 9: {  // a castle: a keep with battlements between two towers
            const double x = w * 0.52, top = groundY - s * 0.38;
            // The keep and its battlements form one path and so share one gradient. Four teeth
            // 0.08 s wide at steps of 0.16 s end at 0.56 s, exactly the keep's width, so there is
            // a tooth at both corners; a new count or step must keep that sum.
            cairo_rectangle(cr, x - s * 0.28, top, s * 0.56, s * 0.38);
            for (int t = 0; t < 4; ++t)
                cairo_rectangle(cr, x - s * 0.28 + t * s * 0.16, top - s * 0.07, s * 0.08, s * 0.07);
            fillVertical(cr, hex(0xfff6ff), hex(0xd8c8e8), top - s * 0.07, groundY);
            strokeKeep(cr, hex(0x6a5a8a), 2);
            cairo_new_path(cr);
            roundRectPath(cr, x - s * 0.07, groundY - s * 0.18, s * 0.14, s * 0.18, s * 0.06);
            setColor(cr, hex(0x6a4a7a));
            cairo_fill(cr);
            // The step of 2 skips 0, giving one tower on the left and one on the right, painted
            // over the ends of the keep.
            for (int side = -1; side <= 1; side += 2)
                tower(cr, x + side * s * 0.34, groundY - s * 0.55, s * 0.09, groundY, hex(0x7a6ae0));
            break;
        }
        case 10:
            lighthouse(cr, w * 0.66, groundY + 2, s * 0.85);
            sailboat(cr, w * 0.4, groundY - s * 0.02, s * 0.5, hex(0xffd0d8));
            break;
        case 11:
            for (int i = 0; i < 6; ++i) {
                // The radius shrinks by 0.045 s per band, the same as the line width, so the six
                // bands touch without gaps: 0.62 s, 0.575 s, down to 0.395 s. Change both numbers
                // together.
                cairo_arc(cr, w * 0.5, groundY, s * (0.62 - 0.045 * i), M_PI, 2 * M_PI);
                const uint32_t rb[6] = {0xff7a8a, 0xffb06a, 0xffe06a, 0x8ee06a, 0x6ac8ff, 0xb89aff};
                strokeKeep(cr, hex(rb[i]), s * 0.045, 0.8);
                cairo_new_path(cr);
            }
            // The clouds come last so that they cover part of the rainbow behind them.
            cloud(cr, w * 0.22, groundY - s * 0.3, w * 0.34);
            cloud(cr, w * 0.44, groundY - s * 0.38, w * 0.36);
            break;
        case 12:
            // Both roads are filled as one path. Under cairo's default winding rule the crossing
            // is painted once, where the even-odd rule would leave a hole in it.
            cairo_rectangle(cr, w * 0.44, groundY - s * 0.16, w * 0.12, s * 0.34);
            cairo_rectangle(cr, w * 0.24, groundY - s * 0.02, w * 0.52, s * 0.1);
            setColor(cr, hex(0xf0d8a0));
            cairo_fill(cr);
            signpost(cr, w * 0.62, groundY, s * 0.6);
            break;
        case 13:
            crystal(cr, w * 0.38, groundY, s * 0.5, hex(0x6ae0ff));
            crystal(cr, w * 0.7, groundY, s * 0.4, hex(0xff7ad0));
            dragonEgg(cr, w * 0.54, groundY + 2, s * 0.4, hex(0x8ee06a));
            break;
        default:
            break;
    }
}

// Stacks three ellipses from the widest to the narrowest, each leaving a ring of the one beneath.
// With h = 100 they span 48 to 92, 48 to 86 and 48 to 76: the far edges coincide and the rings
// widen towards the viewer, which makes the island look tilted. The ground line drawIsland gives
// to decorate, 60 here, falls inside the top ellipse.
void islandBase(cairo_t* cr, double w, double h, Rgb top, Rgb sand) {
    double cx = w / 2, cy = h * 0.64;
    ellipsePath(cr, cx, cy + h * 0.06, w * 0.48, h * 0.22);
    setColor(cr, Rgb{1, 1, 1}, 0.6);  // surf
    cairo_fill(cr);
    ellipsePath(cr, cx, cy + h * 0.03, w * 0.44, h * 0.19);
    fillVertical(cr, sand, darker(sand, 0.15), cy - h * 0.1, cy + h * 0.22);
    strokeKeep(cr, darker(sand, 0.4), 2.5);
    cairo_new_path(cr);
    ellipsePath(cr, cx, cy - h * 0.02, w * 0.38, h * 0.14);
    fillVertical(cr, lighter(top, 0.2), top, cy - h * 0.16, cy + h * 0.12);
    strokeKeep(cr, darker(top, 0.35), 2.5);
    cairo_new_path(cr);
}

// The board covers y - 0.42 s to y - 0.02 s and hides the top of the pole; the number is placed at
// y - 0.22 s, its middle.
void signPost(cairo_t* cr, double x, double y, double s, int number) {
    cairo_rectangle(cr, x - s * 0.05, y - s * 0.1, s * 0.1, s * 0.5);
    setColor(cr, hex(0x8a5628));
    cairo_fill(cr);
    roundRectPath(cr, x - s * 0.34, y - s * 0.42, s * 0.68, s * 0.4, s * 0.1);
    fillVertical(cr, hex(0xffe8b0), hex(0xe8b870), y - s * 0.42, y);
    strokeKeep(cr, hex(0x6a3a14), 2.5);
    cairo_new_path(cr);
    TextStyle st;
    st.size = s * 0.3;
    st.fill = st.fill2 = hex(0x6a3a14);
    drawText(cr, std::to_string(number), x, y - s * 0.22, st);
}

}  // namespace

void drawIsland(cairo_t* cr, double w, double h, int i) {
    // C++ keeps the sign in a remainder, so 10 is added before the second one: -1 gives theme 9,
    // and 12 gives theme 2.
    const IslandTheme& t = kThemes[(i % 10 + 10) % 10];
    islandBase(cr, w, h, t.top, t.sand);
    decorate(cr, w, h, t.decor, h * 0.6);
    // Drawn last, in front of the island at its left. The number is not wrapped as the theme is,
    // and counts from 1, so island0.png shows 1.
    signPost(cr, w * 0.16, h * 0.7, h * 0.36, i + 1);
}

void addIslands(Catalog& c) {
    // The makers run long after this loop, so each captures its own i by value; a reference would
    // dangle. The size arrives only at drawing time, from the manifest entry.
    for (int i = 0; i < 10; ++i)
        c.picture(fmt("selisland/island%d.png", i), Group::Islands,
                  [i](cairo_t* cr, double w, double h) { drawIsland(cr, w, h, i); });
    // The locked island uses the same base in greys. The clouds cover it and the padlock is drawn
    // last so that it stays visible.
    c.picture("selisland/expect.png", Group::Islands, [](cairo_t* cr, double w, double h) {
        islandBase(cr, w, h, hex(0xb8c0c8), hex(0xd8d8d0));
        cloud(cr, w * 0.05, h * 0.3, w * 0.55);
        cloud(cr, w * 0.4, h * 0.36, w * 0.55);
        cloud(cr, w * 0.2, h * 0.18, w * 0.5);
        padlockIcon(cr, w * 0.5, h * 0.5, h * 0.3);
    });
    // The id is the Chinese text itself. Because this picture has words, main.cpp runs the maker a
    // second time for English, and the manifest line has to say "words".
    c.picture("selisland/expect_word.png", Group::Islands, [](cairo_t* cr, double w, double h) {
        wordArt(cr, N_("敬请期待"), w / 2, h / 2, h * 0.55, Rgb{1, 1, 1}, hex(0xe8f0ff), hex(0x4a6a9a), w * 0.95);
    });
    c.picture("selisland/path.png", Group::Islands, [](cairo_t* cr, double w, double h) {
        // The outline adds half its width, 0.04 w, to the radius of 0.42 w, so the dot stays
        // inside the picture's edge at 0.5 w.
        ellipsePath(cr, w / 2, h / 2, w * 0.42, h * 0.42);
        fillVertical(cr, hex(0xfff4c8), hex(0xe8c880), 0, h);
        strokeKeep(cr, hex(0xa07a3a), w * 0.08);
        cairo_new_path(cr);
    });
}

}  // namespace assetgen
