// Full-screen backgrounds, the board tray, titles, dialogue cards, help pages, guide texts and tips.
#include "art.h"
#include "catalog.h"
#include "pieces.h"
#include "scenery.h"
#include "widgets.h"
#include "words.h"

#include <cmath>
#include <vector>

namespace assetgen {

namespace {

using namespace palette;

// ---- backgrounds -------------------------------------------------------------------------------

void drawCoverBg(cairo_t* cr, double w, double h, bool withTitle) {
    // Painted back to front, since each shape covers what lies under it: sky, sun and clouds, sea,
    // hills, meadow, house, radishes, flowers. Positions and sizes are shares of w and h, so one
    // scene serves both cover pictures at whatever size they are asked for.
    sky(cr, w, h * 0.62, hex(0x7cc8ff), hex(0xd8f2ff));
    sun(cr, w * 0.8, h * 0.12, w * 0.09);
    cloud(cr, w * 0.12, h * 0.1, w * 0.3);
    cloud(cr, w * 0.55, h * 0.2, w * 0.26);
    cloud(cr, w * 0.02, h * 0.3, w * 0.22);
    sea(cr, w, h * 0.5, h * 0.5);
    hill(cr, w * 0.5, h * 0.62, w * 0.95, h * 0.2, hex(0x8ee06a));
    hill(cr, w * 0.15, h * 0.7, w * 0.6, h * 0.12, hex(0x6ccc54));
    hill(cr, w * 0.85, h * 0.72, w * 0.6, h * 0.12, hex(0x5cbf4a));
    meadow(cr, 0, h * 0.74, w, h * 0.26);
    radishHouse(cr, w * 0.74, h * 0.56, w * 0.22);
    // Seven radishes from 0.08 to 0.86 of the width. Odd ones sit 0.02 of the height lower, which
    // breaks up the row, and the flag is set for the first, fourth and seventh.
    for (int i = 0; i < 7; ++i) drawRadish(cr, w * (0.08 + 0.13 * i), h * (0.93 + 0.02 * (i % 2)), w * 0.1, i % 3 == 0);
    flowers(cr, 0, h * 0.78, w, h * 0.12, 24, 3);
    // Only the titled cover gets rabbits, logo and slogan. They come last so that no scenery
    // covers them.
    if (withTitle) {
        drawCoverRabbits(cr, w, h);
        logo(cr, w / 2, h * 0.3, w * 0.85);
        TextStyle st;
        st.size = h * 0.022;
        st.fill = st.fill2 = Rgb{1, 1, 1};
        st.outline = hex(0x3a7a2a);
        st.outlineW = 3;
        drawText(cr, N_("健康游戏，快乐生活"), w / 2, h * 0.975, st);
    }
}

void drawOtherBg(cairo_t* cr, double w, double h) {
    // Here the sky fills the whole height and the ground takes only the lowest 0.06, which leaves
    // a calm middle.
    sky(cr, w, h, hex(0x9ad8ff), hex(0xeaf8ff));
    cloud(cr, w * 0.05, h * 0.05, w * 0.3);
    cloud(cr, w * 0.6, h * 0.14, w * 0.3);
    cloud(cr, w * 0.3, h * 0.4, w * 0.22);
    cloud(cr, w * 0.75, h * 0.55, w * 0.2);
    hill(cr, w * 0.2, h * 0.95, w * 0.9, h * 0.12, hex(0x8ee06a));
    hill(cr, w * 0.85, h * 0.97, w * 0.8, h * 0.1, hex(0x6ccc54));
    meadow(cr, 0, h * 0.94, w, h * 0.06);
    flowers(cr, 0, h * 0.9, w, h * 0.08, 14, 5);
}

void drawGameBg(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, hex(0x4ab8e8), hex(0x2a8ad0), 0, h);
    // fillVertical leaves its path in place, which the fill and strokeKeep pairs in this file
    // depend on. Without this reset the sea's rectangle would be stroked along with the first
    // wave.
    cairo_new_path(cr);
    for (int row = 0; row < 22; ++row)
        for (int k = 0; k < 5; ++k) {
            // Odd rows move right by 0.1 of the width, half the 0.2 spacing, so crests sit between
            // those of the row above. In odd rows the fifth crest is centred on the right edge and
            // shows only its left half.
            double x = w * (0.1 + 0.2 * k) + (row % 2) * w * 0.1, y = h * (0.02 + 0.046 * row);
            cairo_move_to(cr, x - w * 0.04, y);
            cairo_curve_to(cr, x - w * 0.02, y - h * 0.008, x + w * 0.02, y - h * 0.008, x + w * 0.04, y);
            strokeKeep(cr, Rgb{1, 1, 1}, 3, 0.35);
            cairo_new_path(cr);
        }
    sun(cr, w * 0.88, h * 0.06, w * 0.06);
    // small rocks with foam, a sailing boat and a few gulls keep the sea lively between the islands
    const double rocks[][3] = {
        {0.08, 0.12, 0.05}, {0.9, 0.3, 0.04}, {0.06, 0.55, 0.035}, {0.93, 0.7, 0.045}, {0.5, 0.9, 0.04}};
    for (const auto& r : rocks) {
        // The third number is a size as a share of the width, used for both directions, so rocks
        // keep their shape whatever the picture's proportions.
        double x = w * r[0], y = h * r[1], s = w * r[2];
        // The foam is a wider ellipse set a little lower and drawn first; the rock then covers its
        // middle and leaves a rim of foam showing.
        ellipsePath(cr, x, y + s * 0.3, s * 1.4, s * 0.5);
        setColor(cr, Rgb{1, 1, 1}, 0.5);
        cairo_fill(cr);
        ellipsePath(cr, x, y, s, s * 0.6);
        fillVertical(cr, hex(0xb8b0a8), hex(0x807870), y - s * 0.6, y + s * 0.6);
        cairo_new_path(cr);
    }
    // The boat is built around (bx, by), the middle of the deck line, with bs as its unit. The
    // hull narrows from 2 units at the deck to 1.4 at the bottom, and both sails rise from the
    // deck line or just above it.
    double bx = w * 0.78, by = h * 0.5, bs = w * 0.07;
    cairo_move_to(cr, bx - bs, by);
    cairo_line_to(cr, bx + bs, by);
    cairo_line_to(cr, bx + bs * 0.7, by + bs * 0.35);
    cairo_line_to(cr, bx - bs * 0.7, by + bs * 0.35);
    cairo_close_path(cr);
    fillVertical(cr, hex(0xd08a4a), hex(0x8a5228), by, by + bs * 0.35);
    cairo_new_path(cr);
    cairo_move_to(cr, bx, by - bs * 1.4);
    cairo_line_to(cr, bx, by);
    cairo_line_to(cr, bx + bs * 0.8, by - bs * 0.1);
    cairo_close_path(cr);
    setColor(cr, Rgb{1, 1, 1});
    // The path is kept so that the next line can outline the same sail; the smaller sail has no
    // outline and uses a plain fill.
    cairo_fill_preserve(cr);
    strokeKeep(cr, hex(0x8a9aaa), 2);
    cairo_new_path(cr);
    cairo_move_to(cr, bx, by - bs * 1.3);
    cairo_line_to(cr, bx - bs * 0.7, by - bs * 0.15);
    cairo_line_to(cr, bx, by - bs * 0.15);
    cairo_close_path(cr);
    setColor(cr, hex(0xff7a8a));
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        // Each gull is two mirrored curves that meet at (gx, gy), with the middle bird 0.015 of
        // the height lower than its neighbours.
        double gx = w * (0.3 + 0.08 * i), gy = h * (0.04 + 0.015 * (i % 2)), gs = w * 0.02;
        cairo_move_to(cr, gx - gs, gy);
        cairo_curve_to(cr, gx - gs * 0.5, gy - gs * 0.6, gx - gs * 0.2, gy - gs * 0.5, gx, gy);
        cairo_curve_to(cr, gx + gs * 0.2, gy - gs * 0.5, gx + gs * 0.5, gy - gs * 0.6, gx + gs, gy);
        strokeKeep(cr, Rgb{1, 1, 1}, 3);
        cairo_new_path(cr);
    }
}

void drawHutchBg(cairo_t* cr, double w, double h) {
    sky(cr, w, h * 0.3, hex(0x8ad0ff), hex(0xe0f6ff));
    cloud(cr, w * 0.5, h * 0.03, w * 0.26);
    cloud(cr, w * 0.0, h * 0.12, w * 0.22);
    hill(cr, w * 0.7, h * 0.3, w * 0.9, h * 0.1, hex(0x9ae47a));
    // The meadow starts at 0.28 of the height, over the foot of the sky and hill. The fence posts
    // reach from 0.24 to 0.32 and so stand across that horizon.
    meadow(cr, 0, h * 0.28, w, h * 0.72);
    // wooden fence along the back
    for (int i = 0; i < 10; ++i) {
        // Ten posts, each 0.05 of the width with a gap of the same width after it.
        double x = w * (0.02 + 0.1 * i);
        roundRectPath(cr, x, h * 0.24, w * 0.05, h * 0.08, w * 0.02);
        fillVertical(cr, hex(0xf0c890), hex(0xc89050), h * 0.24, h * 0.32);
        strokeKeep(cr, hex(0x8a5a28), 2);
        cairo_new_path(cr);
    }
    // Both rails go into one path and are filled together. They come after the posts, so they run
    // in front of them.
    cairo_rectangle(cr, 0, h * 0.26, w, h * 0.014);
    cairo_rectangle(cr, 0, h * 0.295, w, h * 0.014);
    setColor(cr, hex(0xd8a868));
    cairo_fill(cr);
    burrow(cr, w * 0.82, h * 0.4, w * 0.2);
    flowers(cr, 0, h * 0.33, w, h * 0.65, 36, 9);
    // carrot patch corner
    for (int i = 0; i < 4; ++i) drawRadish(cr, w * (0.08 + 0.08 * i), h * 0.37, w * 0.07, false);
}

void drawPlayBg(cairo_t* cr, double w, double h) {
    // The two flower bands stay near the top and the foot of the meadow and leave the middle free.
    // calmBoardLight has to run last because it works over the finished scene.
    sky(cr, w, h, hex(0x9ee0ff), hex(0xc8f0d8));
    cloud(cr, w * 0.02, h * 0.02, w * 0.24);
    cloud(cr, w * 0.7, h * 0.06, w * 0.22);
    hill(cr, w * 0.25, h * 0.32, w * 0.9, h * 0.12, hex(0xa8e888));
    hill(cr, w * 0.8, h * 0.3, w * 0.8, h * 0.1, hex(0x98e078));
    meadow(cr, 0, h * 0.3, w, h * 0.7);
    flowers(cr, 0, h * 0.86, w, h * 0.13, 18, 13);
    flowers(cr, 0, h * 0.31, w, h * 0.05, 10, 17);
    calmBoardLight(cr, w, h);
}

void drawBoard(cairo_t* cr, double w, double h) {
    // The picture is exactly eight cells each way, with no margin, so cell (x, y) starts at (x *
    // cw, y * ch). Each tile is inset by 2 pixels on every side: a 688 pixel tray has cells of 86
    // and tiles of 82, with the pale tray showing in the 4 pixel gaps.
    double cw = w / 8, ch = h / 8;
    roundRectPath(cr, 0, 0, w, h, cw * 0.3);
    setColor(cr, hex(0xfff8e8), 0.92);
    cairo_fill(cr);
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y) {
            // The parity of x + y gives a checkerboard, as direct neighbours always differ by one.
            Rgb c = (x + y) % 2 ? hex(0xd8f4e0) : hex(0xfffaf0);
            roundRectPath(cr, x * cw + 2, y * ch + 2, cw - 4, ch - 4, cw * 0.18);
            setColor(cr, c, 0.95);
            cairo_fill(cr);
        }
}

void drawBoardFrame(cairo_t* cr, double w, double h) {
    // a carved wooden ring around the 8x8 tray (centred inside it): grain along the ring, a bevel lit
    // from above, a gold trim at the tray's edge and a small radish at each corner
    const double in = (w - w * 688.0 / 712.0) / 2;
    // Two nested outlines under the even-odd rule leave only the band between them filled; at a
    // width of 712 that band is 12 pixels. The rule stays set after the call, so it has to be put
    // back before ordinary shapes are filled.
    const auto ring = [&] {
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        roundRectPath(cr, 0, 0, w, h, in * 3);
        roundRectPath(cr, in, in, w - 2 * in, h - 2 * in, in * 2);
    };
    ring();
    fillVertical(cr, hex(0xeab878), hex(0xa8662a), 0, h);
    cairo_new_path(cr);
    // The clip lasts until the restore and keeps the grain lines inside the wooden band. The
    // outline is built again because the path was cleared after the fill.
    cairo_save(cr);
    ring();
    cairo_clip(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    for (int i = 1; i <= 3; ++i) {  // grain: rings a little inside one another
        // The offsets are quarters of the band: for a band of 12 the lines lie 3, 6 and 9 pixels
        // in, with corner radii of 34.5, 33 and 31.5.
        const double m = in * i / 4.0;
        roundRectPath(cr, m, m, w - 2 * m, h - 2 * m, in * 3 - m * 0.5);
        strokeKeep(cr, hex(0x8a5222), 1.0, 0.35);
        cairo_new_path(cr);
    }
    cairo_restore(cr);
    // The restore above also brings back the even-odd rule that was active at the save, so the
    // normal rule must be set again here, after it and not before.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Inset by half of the 3 pixel line, so the stroke's outer side just touches the picture's
    // edge and is not cut.
    roundRectPath(cr, 1.5, 1.5, w - 3, h - 3, in * 3);
    strokeKeep(cr, hex(0x5a2e10), 3);
    cairo_new_path(cr);
    roundRectPath(cr, 4, 4, w - 8, h - 8, in * 3 - 3);
    strokeKeep(cr, hex(0xffe0a8), 1.5, 0.7);  // bevel highlight
    cairo_new_path(cr);
    roundRectPath(cr, in - 1.5, in - 1.5, w - 2 * in + 3, h - 2 * in + 3, in * 2 + 1);
    // strokeKeep leaves the path, so the gold line follows the same track as the dark one. Being
    // half as wide, it keeps 0.75 pixels of dark on either side.
    strokeKeep(cr, hex(0x6a3a14), 3);
    strokeKeep(cr, hex(0xffd45a), 1.5);  // gold trim
    cairo_new_path(cr);
    // radishes of size 2.2 in reach 0.6 of it up and 0.58 down from their centres: kept whole
    for (double x : {in * 1.3, w - in * 1.3})
        for (double y : {in * 1.5, h - in * 1.4}) drawRadish(cr, x, y, in * 2.2, false);
}

// ---- dialogue cards -----------------------------------------------------------------------------

void drawDialogueBg(cairo_t* cr, double w, double h) { woodCard(cr, 0, 0, w, h); }

void paragraphCentered(cairo_t* cr, const std::string& text, double x, double y, double w, double h, double size,
                       Rgb c) {
    drawParagraph(cr, text, x, y, w, h, size, c, Align::Center, 1.2, true);
}

void drawHutchTip(cairo_t* cr, double w, double h) {
    // The card is laid out in bands: title around 0.11 of the height, the scene below it, the text
    // box from 0.56 to 0.83 and a row of radishes at 0.88. Making one of them taller means moving
    // those below.
    woodCard(cr, 0, 0, w, h);
    wordArt(cr, N_("欢迎来到兔子窝！"), w / 2, h * 0.11, h * 0.055, Rgb{1, 1, 1}, hex(0xfff0d0), hex(0xc0602a),
            w * 0.8);
    burrow(cr, w * 0.56, h * 0.36, w * 0.46);
    drawRabbitFigure(cr, w * 0.2, h * 0.18, h * 0.27, 0, false);
    drawRabbitFigure(cr, w * 0.62, h * 0.24, h * 0.2, 5, true);
    drawRadish(cr, w * 0.5, h * 0.42, w * 0.13, true);
    paragraphCentered(
        cr,
        N_("用过关赢来的萝卜领养小兔子。\n兔子要按顺序领养，\n每领养一只兔子，就能开启新岛屿。\n点一点兔子，"
           "它会和你说话哦！"),
        w * 0.06, h * 0.56, w * 0.88, h * 0.27, h * 0.04, ink);
    // Five radishes from 0.22 to 0.78 of the width, even about the centre, with the flag set on
    // the middle one.
    for (int i = 0; i < 5; ++i) drawRadish(cr, w * (0.22 + 0.14 * i), h * 0.88, w * 0.08, i == 2);
}

void drawShopBg(cairo_t* cr, double w, double h) {
    woodCard(cr, 0, h * 0.02, w, h * 0.96);
    for (int i = 0; i < 4; ++i) {
        // The shelves lie at 0.3, 0.5, 0.7 and 0.9 of the height, each at the foot of a band 0.2
        // high that starts below the title.
        double y = h * (0.2 + 0.2 * i) + h * 0.1;
        cairo_rectangle(cr, w * 0.08, y, w * 0.84, h * 0.012);
        setColor(cr, hex(0xc89050), 0.6);
        cairo_fill(cr);
    }
    wordArt(cr, N_("道具商店"), w / 2, h * 0.08, h * 0.05, Rgb{1, 1, 1}, hex(0xfff0d0), hex(0xc0602a));
}

void drawStarPlate(cairo_t* cr, double w, double h) {
    // The star takes only the left end of the pill; the rest is left empty. drawRadishPlate makes
    // the same shape in pale colours and puts no icon on it.
    roundRectPath(cr, 2, 2, w - 4, h - 4, h * 0.45);
    fillVertical(cr, hex(0xffb05a), hex(0xe0702a), 0, h);
    strokeKeep(cr, hex(0x8a3a10), h * 0.07);
    cairo_new_path(cr);
    iconStar(cr, w * 0.13, h / 2, h * 0.8, true);
}

// The island's name on the level's HUD: white letters on a pill of the island's own colour.
void drawIslandName(cairo_t* cr, double w, double h, int island) {
    static const struct {
        const char* name;
        uint32_t colour;
    } kNames[10] = {{N_("草地岛"), 0x6ac850}, {N_("森林岛"), 0x2f8a3a}, {N_("高山岛"), 0x6a88c0},
                    {N_("城堡岛"), 0x8a6ae0}, {N_("迷宫岛"), 0x3fa040}, {N_("港湾岛"), 0x2a90d8},
                    {N_("火山岛"), 0xe0502a}, {N_("云朵岛"), 0x8ab8f0}, {N_("十字岛"), 0xd89a40},
                    {N_("龙穴岛"), 0x7a4aa8}};
    // The island number indexes the table directly, without a range test, so it must be 0 to 9.
    // The table's order therefore decides which name goes into which numbered picture, and the
    // loop in addMenus has to agree with its length.
    const Rgb base = hex(kNames[island].colour);
    roundRectPath(cr, 2, 2, w - 4, h - 4, h * 0.45);
    fillVertical(cr, lighter(base, 0.3), base, 0, h);
    // The white stroke is wider than the dark one that follows on the same path. For a height of
    // 100 they are 8 and 3.5 pixels wide, so 2.25 pixels of white remain on each side of the dark
    // line.
    strokeKeep(cr, Rgb{1, 1, 1}, h * 0.08);
    strokeKeep(cr, darker(base, 0.45), h * 0.035);
    cairo_new_path(cr);
    gloss(cr, w * 0.3, h * 0.28, w * 0.2, h * 0.1, 0.35);
    wordArt(cr, kNames[island].name, w / 2, h * 0.5, h * 0.56, Rgb{1, 1, 1}, hex(0xfff4d0), darker(base, 0.5),
            w * 0.84);
}

void drawRadishPlate(cairo_t* cr, double w, double h) {
    roundRectPath(cr, 2, 2, w - 4, h - 4, h * 0.45);
    fillVertical(cr, Rgb{1, 1, 1}, hex(0xfff0d8), 0, h);
    strokeKeep(cr, brown, h * 0.07);
    cairo_new_path(cr);
}

// ---- help pages ---------------------------------------------------------------------------------

// A help page's wooden card, kept a little inside its picture so its rim is never cut at the edge.
void helpWoodCard(cairo_t* cr, double w, double h) {
    // The margin is 0.012 of the width but at least 3 pixels, a floor that applies up to a width
    // of 250. A width of 500 gives 6 at the sides and 3.6 at top and bottom.
    const double m = std::max(3.0, w * 0.012);
    woodCard(cr, m, m * 0.6, w - 2 * m, h - 1.2 * m);
}

// A help card: title ribbon, an illustration area and an explanation.
void helpCard(cairo_t* cr, double w, double h, const char* title, const std::string& body,
              const std::function<void(cairo_t*, double, double, double, double)>& illustrate, double artFrac = 0.46) {
    // Title, art and text are stacked, each starting from the end of the one before. For a height
    // of 400 the title takes 64, the art runs from 76 to 260 and the text from 272 to 356, with
    // letters of about 28. A larger artFrac therefore costs text height: 0.5 leaves 68 in place of
    // 84.
    helpWoodCard(cr, w, h);
    double titleH = std::min(h * 0.2, 64.0);
    wordArt(cr, title, w / 2, titleH * 0.62 + h * 0.02, titleH * 0.58, hex(0xffffff), hex(0xfff0d0), hex(0xc0602a),
            w * 0.8);
    double artTop = titleH + h * 0.03, artH = h * artFrac;
    roundRectPath(cr, w * 0.07, artTop, w * 0.86, artH, 18);
    setColor(cr, hex(0xe8f8ff));
    cairo_fill_preserve(cr);
    strokeKeep(cr, hex(0xb8d8e8), 3);
    cairo_new_path(cr);
    // The callback gets the art area in the picture's own coordinates, with no translation and no
    // clip. It must add x and y itself and keep inside the box.
    illustrate(cr, w * 0.07, artTop, w * 0.86, artH);
    double textTop = artTop + artH + h * 0.03;
    double size = std::min(32.0, (h - textTop) * 0.22);
    // the box ends a little above the frame's inner edge
    drawParagraph(cr, body, w * 0.09, textTop, w * 0.82, h * 0.89 - textTop, size, ink, Align::Center, 1.15, true);
}

// Row of pieces in cell boxes for illustrations; code < 0 draws an obstacle picture by name.
void cellRow(cairo_t* cr, double x, double y, double cell, const std::vector<int>& colours) {
    // A code above 0 draws that piece, and 0 leaves a bare tile. Obstacles are not handled here:
    // callers lay them over the row afterwards. The tile shade goes by column alone, so rows
    // stacked under one another show stripes.
    for (size_t i = 0; i < colours.size(); ++i) {
        roundRectPath(cr, x + i * cell + 2, y + 2, cell - 4, cell - 4, cell * 0.18);
        setColor(cr, (i % 2) ? hex(0xd8f4e0) : hex(0xfffaf0));
        cairo_fill(cr);
        if (colours[i] > 0) {
            // drawPiece paints from the origin, so the origin is moved to the cell, and restored
            // so that shifts do not add up from cell to cell.
            cairo_save(cr);
            cairo_translate(cr, x + i * cell, y);
            drawPiece(cr, colours[i], 1, cell, cell);
            cairo_restore(cr);
        }
    }
}

// A plain function pointer is enough for the art because these drawings carry no data of their
// own. helpCard turns it into a std::function when the page is drawn.
struct HelpPage {
    const char* path;
    const char* title;
    const char* body;
    void (*art)(cairo_t*, double, double, double, double);
};

// These announce the functions defined further down. Unnamed namespaces in one source file are the
// same namespace, so the later definitions match these names.
void artIce(cairo_t* cr, double x, double y, double w, double h);
void artLock(cairo_t* cr, double x, double y, double w, double h);
void artWood(cairo_t* cr, double x, double y, double w, double h);
void artStone(cairo_t* cr, double x, double y, double w, double h);
void artWall(cairo_t* cr, double x, double y, double w, double h);
void artNocolor(cairo_t* cr, double x, double y, double w, double h);
void artDragon(cairo_t* cr, double x, double y, double w, double h);
void artTool(cairo_t* cr, double x, double y, double w, double h);
void artTimebomb(cairo_t* cr, double x, double y, double w, double h);
void artFire(cairo_t* cr, double x, double y, double w, double h);
void artNet(cairo_t* cr, double x, double y, double w, double h);
void artSturdy(cairo_t* cr, double x, double y, double w, double h);

// One row of three cells, the middle one holding an obstacle drawn by `obstacle`, the outer ones
// matching pieces; an arrow and the result row.
void beforeAfter(cairo_t* cr, double x, double y, double w, double h, const std::vector<int>& before,
                 const std::function<void(cairo_t*, double)>& overlay, int overlayAt, const std::vector<int>& after,
                 const std::function<void(cairo_t*, double)>& afterOverlay, int afterAt) {
    // the row before the move on top, an arrow, the row after below
    double cell = std::min(h * 0.36, w * 0.8 / before.size());
    // Each row is centred by its own length. With a box 600 wide and 200 high, three cells get 72
    // each: the upper row spans about 12 to 84, the lower about 116 to 188, and the gap between
    // them is centred on the box for the arrow. The cell size comes from `before`, so `after`
    // should not be the longer row.
    double left = x + w / 2 - cell * before.size() / 2;
    double top = y + h * 0.5 - cell * 1.22, bottom = y + h * 0.5 + cell * 0.22;
    cellRow(cr, left, top, cell, before);
    // A nullptr argument arrives as an empty std::function, which tests false and means no
    // overlay. The overlay is drawn after the row so that it covers the piece in its cell.
    if (overlay) {
        cairo_save(cr);
        cairo_translate(cr, left + overlayAt * cell, top);
        overlay(cr, cell);
        cairo_restore(cr);
    }
    // A quarter turn points the arrow down, as y grows downwards in cairo; other pages pass 0 for
    // right and a negative quarter turn for up.
    iconArrow(cr, x + w / 2, y + h / 2, cell * 0.4, M_PI / 2, palette::orange);
    // Despite its name, this is the left edge of the result row.
    double right = x + w / 2 - cell * after.size() / 2;
    cellRow(cr, right, bottom, cell, after);
    if (afterOverlay) {
        cairo_save(cr);
        cairo_translate(cr, right + afterAt * cell, bottom);
        afterOverlay(cr, cell);
        cairo_restore(cr);
    }
}

}  // namespace

namespace {

// Only the pointer is captured, so the name must outlive the returned function; the callers here
// pass string literals, which do.
std::function<void(cairo_t*, double)> obstacle(const char* name) {
    return [name](cairo_t* cr, double cell) { drawObstacleByName(cr, name, cell); };
}

void artIce(cairo_t* cr, double x, double y, double w, double h) {
    // Three alike are matched through the ice. The outer two go, while the middle piece stays and
    // its ice drops from two layers to one.
    beforeAfter(cr, x, y, w, h, {2, 2, 2}, obstacle("ice2"), 1, {0, 2, 0}, obstacle("ice1"), 1);
}
void artLock(cairo_t* cr, double x, double y, double w, double h) {
    // Starts from the last lock layer, so the result shows the freed piece with nothing over it.
    beforeAfter(cr, x, y, w, h, {5, 5, 5}, obstacle("lock1"), 1, {0, 5, 0}, nullptr, 0);
}
void artWood(cairo_t* cr, double x, double y, double w, double h) {
    // The crate fills its cell, so no piece is drawn under it. The match happens beside it, and
    // one layer is knocked off.
    beforeAfter(cr, x, y, w, h, {1, 0, 1}, obstacle("wood2"), 1, {0, 0, 0}, obstacle("wood1"), 1);
}
void artStone(cairo_t* cr, double x, double y, double w, double h) {
    // Three rows of 0.26 of the height, starting at 0.1, end at 0.88, which leaves room for the
    // arrow under the left column. The pieces are mixed so that no three alike stand in a line.
    double cell = std::min(h * 0.26, w * 0.2);
    for (int r = 0; r < 3; ++r)
        cellRow(cr, x + w * 0.3 - cell, y + h * 0.1 + r * cell, cell, {r == 2 ? 3 : 6, r == 1 ? 1 : 4});
    // The stone is laid over the top cell of the left column, the same column the arrow below
    // points out of.
    cairo_save(cr);
    cairo_translate(cr, x + w * 0.3 - cell, y + h * 0.1);
    drawObstacleByName(cr, "stone", cell);
    cairo_restore(cr);
    iconArrow(cr, x + w * 0.3 - cell / 2, y + h * 0.1 + cell * 3.2, cell * 0.6, M_PI / 2, orange);
    TextStyle st;
    st.size = h * 0.12;
    st.fill = st.fill2 = ink;
    st.boxH = h * 0.4;
    drawText(cr, N_("滚出棋盘"), x + w * 0.68, y + h * 0.5, st, w * 0.5);
}
void artWall(cairo_t* cr, double x, double y, double w, double h) {
    double cell = std::min(h * 0.26, w * 0.2);
    double left = x + w / 2 - cell * 2;
    // The second cell of the middle row is left bare for the wall, which is then drawn there: one
    // cell right and one cell down from the grid's corner.
    for (int r = 0; r < 3; ++r) cellRow(cr, left, y + h * 0.1 + r * cell, cell, {2, r == 1 ? 0 : 3, 5, 1});
    cairo_save(cr);
    cairo_translate(cr, left + cell, y + h * 0.1 + cell);
    drawObstacleByName(cr, "wall", cell);
    cairo_restore(cr);
}
void artNocolor(cairo_t* cr, double x, double y, double w, double h) {
    // The bare middle cell turns into a 4 in the result, the colour of the match made beside it.
    beforeAfter(cr, x, y, w, h, {4, 0, 4}, obstacle("nocolor"), 1, {0, 4, 0}, nullptr, 0);
}
void artDragon(cairo_t* cr, double x, double y, double w, double h) {
    double cell = std::min(h * 0.36, w * 0.22);
    // Two rows of four cells. Body and tail take the last two cells of the upper row, and the head
    // sits under the body in the bare cell of the lower row, where it closes the run of 1s.
    double left = x + w / 2 - cell * 2, top = y + h / 2 - cell;
    cellRow(cr, left, top, cell, {0, 0, 0, 0});
    cellRow(cr, left, top + cell, cell, {1, 1, 0, 1});
    for (int i = 0; i < 2; ++i) {
        cairo_save(cr);
        cairo_translate(cr, left + (2 + i) * cell, top);
        if (i == 0)
            drawObstacleByName(cr, "dragonbody", cell);
        else
            drawObstacleByName(cr, "dragontail", cell);
        cairo_restore(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, left + 2 * cell, top + cell);
    drawObstacleByName(cr, "dragonhead1", cell);
    cairo_restore(cr);
}
void artTool(cairo_t* cr, double x, double y, double w, double h) {
    beforeAfter(cr, x, y, w, h, {6, 0, 6}, obstacle("tool6"), 1, {0, 0, 0}, nullptr, 0);
    // the tools it can give, in the cells of the result row
    double cell = std::min(h * 0.36, w * 0.8 / 3), left = x + w / 2 - cell * 1.5, cy = y + h * 0.5 + cell * 0.72;
    // These positions repeat the arithmetic of beforeAfter for a row of three: the lower row
    // starts 0.22 of a cell below the middle, and half a cell more gives 0.72. A change to that
    // layout has to be made here as well, or the icons leave their tiles.
    iconHammer(cr, left + cell * 0.5, cy, cell * 0.8);
    iconBomb(cr, left + cell * 1.5, cy, cell * 0.8);
    iconClock(cr, left + cell * 2.5, cy, cell * 0.8);
}
void artTimebomb(cairo_t* cr, double x, double y, double w, double h) {
    beforeAfter(cr, x, y, w, h, {3, 3, 3}, obstacle("timebomb"), 1, {0, 0, 0}, nullptr, 0);
}
void artFire(cairo_t* cr, double x, double y, double w, double h) {
    beforeAfter(cr, x, y, w, h, {1, 0, 1}, obstacle("fire"), 1, {0, 0, 0}, nullptr, 0);
}
void artNet(cairo_t* cr, double x, double y, double w, double h) {
    // Unlike the ice and lock pages, the middle cell ends up bare, because the netted piece goes
    // together with its net in one match.
    beforeAfter(cr, x, y, w, h, {2, 2, 2}, obstacle("net"), 1, {0, 0, 0}, nullptr, 0);
}
// A plain three leaves the sturdy piece standing; its brackets stay on.
void artSturdy(cairo_t* cr, double x, double y, double w, double h) {
    beforeAfter(cr, x, y, w, h, {3, 3, 3}, obstacle("sturdy"), 1, {0, 3, 0}, obstacle("sturdy"), 1);
}

// addMenus registers one picture for each row, so on this side a new page takes an art function
// and a row here, without another drawing function.
const HelpPage kObstaclePages[] = {
    {"play/help/ice.png", N_("冰块"),
     N_("冰块冻住了下面的块，它不能移动也不能交换。\n在冰块上消除，每次融化一层，冰块融化后块就自由了。"), artIce},
    {"play/help/lock.png", N_("锁链"), N_("被锁住的块不能交换，但还能下落。\n让它参与消除，每次打开一层锁链。"),
     artLock},
    {"play/help/wood.png", N_("木箱"), N_("木箱挡住了棋盘。\n在木箱旁边消除，就能把它敲碎一层，\n最多有三层。"),
     artWood},
    {"play/help/stone.png", N_("石头"), N_("石头不能被消除，但可以交换和下落。\n把石头移到最底下，它就会滚出棋盘。"),
     artStone},
    {"play/help/wall.png", N_("墙壁"), N_("墙壁永远不会移动，也消除不掉。\n块不能从墙壁上方落下，想办法绕开它吧。"),
     artWall},
    {"play/help/nocolor.png", N_("无色块"), N_("无色块没有颜色，不能交换。\n在它旁边消除，它就会变成那种颜色的块！"),
     artNocolor},
    {"play/help/dragon.png", N_("小龙"), N_("小龙的头是彩色的块，身体和尾巴挡住了路。\n消除龙头，整条小龙就会飞走。"),
     artDragon},
    {"play/help/tool.png", N_("道具块"), N_("发光的块里藏着道具。\n消除它，就能得到锤子、炸弹或闹钟！"), artTool},
    {"play/help/timebomb.png", N_("定时炸弹"), N_("炸弹上的数字每秒减少一。\n数字变成零之前把它消除，否则就失败了！"),
     artTimebomb},
    {"play/help/fire.png", N_("火焰"), N_("火焰挡住了棋盘，它不会移动。\n在火焰旁边消除，一下就能把它扑灭。"), artFire},
    {"play/help/net.png", N_("网子"), N_("网住的块不能交换，也不会下落。\n和同色的块连成一线，就能连网一起消除。"),
     artNet},
    {"play/help/sturdy.png", N_("坚固块"),
     N_("带铁角的坚固块不怕普通的三个一线。\n连成四个以上或交叉消除，才能消除它。"), artSturdy},
};

// Help pages of the help dialogue and the level-1 tutorial.
void drawHelp00(cairo_t* cr, double w, double h) {
    helpCard(
        cr, w, h, N_("交换与消除"), N_("交换相邻的两个块，\n三个以上同色连成一线就会消除！"),
        [](cairo_t* c, double x, double y, double aw, double ah) {
            // The size is limited by height or width, whichever is tighter. Five cells never take
            // more than 0.65 of the area's width.
            double cell = std::min(ah * 0.36, aw * 0.13);
            double left = x + aw / 2 - cell * 2.5, top = y + ah / 2 - cell;
            cellRow(c, left, top, cell, {1, 1, 4, 1, 5});
            cellRow(c, left, top + cell, cell, {3, 2, 1, 6, 2});
            // The arrow sits on the border between the two rows in the third column and points up:
            // the 1 below changes places with the 4 and joins the 1s on either side.
            iconArrow(c, left + cell * 2.5, top + cell, cell * 0.7, -M_PI / 2, orange);
            TextStyle st;
            st.size = cell * 0.45;
            st.fill = st.fill2 = ink;
            drawText(c, N_("连成三个！"), x + aw / 2, top + cell * 2.4, st);
        },
        0.5);
}

void drawHelp01(cairo_t* cr, double w, double h) {
    helpCard(cr, w, h, N_("时间与星星"), N_("剩下的时间越多，星星就越多。\n收集足够的萝卜就能过关！"),
             [](cairo_t* c, double x, double y, double aw, double ah) {
                 double bw = aw * 0.8, bh = ah * 0.16, bx = x + aw * 0.1, by = y + ah * 0.22;
                 roundRectPath(c, bx, by, bw, bh, bh / 2);
                 setColor(c, hex(0x4a3a30));
                 cairo_fill(c);
                 // The filled part is 0.7 of the bar, inset by 4 pixels, and the stars start at 0,
                 // 0.3 and 0.6, so all three lie on or near the filled stretch.
                 roundRectPath(c, bx + 4, by + 4, bw * 0.7, bh - 8, bh / 2);
                 fillVertical(c, hex(0x9ae86a), hex(0x4ab03a), by, by + bh);
                 cairo_new_path(c);
                 for (double f : {0.0, 0.3, 0.6}) iconStar(c, bx + bw * f + bh * 0.3, by + bh / 2, bh * 1.4, true);
                 drawRadish(c, x + aw * 0.4, y + ah * 0.68, ah * 0.35, true);
                 TextStyle st;
                 st.size = ah * 0.16;
                 st.fill = st.fill2 = ink;
                 drawText(c, "3/10", x + aw * 0.62, y + ah * 0.68, st);
             });
}

void drawHelp10(cairo_t* cr, double w, double h) {
    // A wide strip and not a helpCard: title and picture share the left part, and the text takes a
    // column of its own from 0.42 of the width.
    helpWoodCard(cr, w, h);
    wordArt(cr, N_("能量条"), w * 0.2, h * 0.22, h * 0.15, Rgb{1, 1, 1}, hex(0xfff0d0), hex(0xc0602a));
    // four energy dots, then the flame they charge, clear of the last dot and of the text
    for (int i = 0; i < 4; ++i) {
        // The spacing follows the width but the radius follows the height. The dots stay apart
        // while 0.065 of the width is more than 0.16 of the height, that is, while the strip is
        // about 2.5 times as wide as it is high.
        double x = w * (0.07 + 0.065 * i), y = h * 0.55;
        ellipsePath(cr, x, y, h * 0.08, h * 0.08);
        fillRadial(cr, Rgb{1, 1, 1}, hex(0xff70b0), hex(0xd0206a), x - 3, y - 3, x, y, h * 0.09);
        cairo_new_path(cr);
    }
    flamePath(cr, w * 0.365, h * 0.55, h * 0.26, h * 0.5, 0.15);
    fillVertical(cr, hex(0xffe040), hex(0xff3a10), h * 0.3, h * 0.8);
    strokeKeep(cr, hex(0xb02a08), 3);
    cairo_new_path(cr);
    drawParagraph(cr, N_("消除四个以上或交叉消除，\n块会飞进能量条。能量满了，\n点火焰道具，随机击碎八个块！"),
                  w * 0.42, h * 0.14, w * 0.54, h * 0.76, h * 0.12, ink, Align::Left, 1.1, true);
}

// `tool` indexes both text tables and picks the icon, so it must be 0, 1 or 2, and all three have
// to keep the same order.
void drawToolHelp(cairo_t* cr, double w, double h, int tool) {
    helpWoodCard(cr, w, h);
    // The disc is sized by the height and reaches 0.89 of it from the left, while the text starts
    // at 0.24 of the width. They keep clear of each other only in a strip more than about 3.7
    // times as wide as it is high.
    double s = h * 0.62, cx = h * 0.55, cy = h * 0.5;
    ellipsePath(cr, cx, cy, s * 0.55, s * 0.55);
    setColor(cr, Rgb{1, 1, 1});
    cairo_fill(cr);
    const char* names[3] = {N_("锤子"), N_("炸弹"), N_("闹钟")};
    const char* texts[3] = {N_("点锤子，再点棋盘上的块就能敲碎它。\n能量满时，闪电会连起所有同色的块！"),
                            N_("点炸弹，再点棋盘，炸掉周围九格。\n能量满时，火焰向八个方向一直烧到边！"),
                            N_("点一下闹钟，时间停止一分钟。\n能量满时停止三分钟！")};
    if (tool == 0)
        iconHammer(cr, cx, cy, s);
    else if (tool == 1)
        iconBomb(cr, cx, cy, s);
    else
        iconClock(cr, cx, cy, s);
    wordArt(cr, names[tool], w * 0.34, h * 0.26, h * 0.2, Rgb{1, 1, 1}, hex(0xfff0d0), hex(0xc0602a));
    drawParagraph(cr, texts[tool], w * 0.24, h * 0.44, w * 0.72, h * 0.46, h * 0.14, ink, Align::Left, 1.1, true);
}

void drawHelp20(cairo_t* cr, double w, double h) {
    helpWoodCard(cr, w, h);
    wordArt(cr, N_("障碍物"), w / 2, h * 0.06, h * 0.045, Rgb{1, 1, 1}, hex(0xfff0d0), hex(0xc0602a));
    struct Row {
        const char* obstacle;
        const char* text;
    };
    const Row rows[] = {
        {"ice2", N_("冰块：消除上面的块来融化")},        {"lock2", N_("锁链：参与消除就能打开")},
        {"wood3", N_("木箱：在旁边消除敲碎它")},         {"stone", N_("石头：移到底部滚出棋盘")},
        {"wall", N_("墙壁：不会动，也消不掉")},          {"nocolor", N_("无色块：旁边消除后变色")},
        {"dragonhead3", N_("小龙：消除龙头，全身飞走")}, {"timebomb", N_("炸弹：数字归零前消除它")},
        {"fire", N_("火焰：在旁边消除就能扑灭")},        {"net", N_("网子：网住的块不能动，消除它解开")},
    };
    // Counting the table lets rows be added or dropped without touching the layout. Ten rows in a
    // picture 1000 high get 82 pixels each, with icons of about 67.
    const int count = sizeof rows / sizeof rows[0];
    // The rows end above the frame's inner edge, whose bottom corner is wide: the last icon stays clear of it.
    double top = h * 0.11, rowH = (h * 0.82) / count, cell = rowH * 0.82, left = w * 0.09;
    for (int i = 0; i < count; ++i) {
        double y = top + i * rowH;
        cairo_save(cr);
        cairo_translate(cr, left, y + (rowH - cell) / 2);
        // Obstacles that lie on a piece get one drawn first, underneath them; the others fill
        // their cell alone. The tests below compare prefixes, so any layer number after "ice" or
        // "lock" is accepted.
        if (std::string(rows[i].obstacle) == "timebomb") drawPiece(cr, 2, 1, cell, cell);
        const std::string name = rows[i].obstacle;
        if (name.rfind("ice", 0) == 0 || name.rfind("lock", 0) == 0 || name == "net") drawPiece(cr, 5, 1, cell, cell);
        drawObstacleByName(cr, rows[i].obstacle, cell);
        cairo_restore(cr);
        // centred in its row, which an English text may fill with two lines
        const double textX = left + cell + 20, textW = w * 0.7, boxH = rowH * 0.9, size = rowH * 0.3;
        // Measured with the same width, size and spacing as the draw call that follows. If the two
        // differed, lines could break in other places and the text would no longer sit in the
        // middle of its row.
        const double th = paragraphHeight(cr, rows[i].text, textW, boxH, size, Align::Left, 1.0, true);
        drawParagraph(cr, rows[i].text, textX, y + (rowH - th) / 2, textW, boxH, size, ink, Align::Left, 1.0, true);
    }
}

void drawHelp30(cairo_t* cr, double w, double h) {
    helpCard(
        cr, w, h, N_("兔子窝"), N_("过关得到的星星会换成萝卜。\n在兔子窝里用萝卜按顺序领养兔子。"),
        [](cairo_t* c, double x, double y, double aw, double ah) {
            // The radish is drawn last and so lies in front of the burrow and the rabbit wherever
            // they overlap.
            burrow(c, x + aw * 0.72, y + ah * 0.55, aw * 0.3);
            drawRabbitFigure(c, x + aw * 0.3, y + ah * 0.12, ah * 0.75, 1, false);
            drawRadish(c, x + aw * 0.55, y + ah * 0.75, ah * 0.3, true);
        },
        0.5);
}

void drawHelp31(cairo_t* cr, double w, double h) {
    helpCard(cr, w, h, N_("开启新岛屿"), N_("每座岛有十六关。通过前面的关卡，\n再领养指定的兔子，就能开启下一座岛！"),
             [](cairo_t* c, double x, double y, double aw, double ah) {
                 // drawIsland paints from the origin into a box of the given size, so each island
                 // gets its own shifted origin. The boxes span 0.08 to 0.44 and 0.56 to 0.92 of
                 // the width, with the arrow centred in the gap.
                 cairo_save(c);
                 cairo_translate(c, x + aw * 0.08, y + ah * 0.08);
                 drawIsland(c, aw * 0.36, ah * 0.84, 0);
                 cairo_restore(c);
                 iconArrow(c, x + aw * 0.5, y + ah * 0.5, ah * 0.3, 0, orange);
                 cairo_save(c);
                 cairo_translate(c, x + aw * 0.56, y + ah * 0.08);
                 drawIsland(c, aw * 0.36, ah * 0.84, 1);
                 cairo_restore(c);
             });
}

void drawOverHelp(cairo_t* cr, double w, double h) {
    // This body has three lines, so the art share is cut to 0.42 to leave the text more height
    // than the default would.
    helpCard(
        cr, w, h, N_("恭喜过关！"),
        N_("剩余时间越多，得到的星星越多。\n新得到的每颗星星奖励一个萝卜，\n用萝卜去兔子窝领养兔子吧！"),
        // The rule, not a result: time left turns into stars; the earned ones show on the result panel.
        [](cairo_t* c, double x, double y, double aw, double ah) {
            iconClock(c, x + aw * 0.2, y + ah * 0.34, ah * 0.4);
            iconArrow(c, x + aw * 0.38, y + ah * 0.34, ah * 0.2, 0.0, hex(0xf0a030));
            // The stars stand at 0.54, 0.70 and 0.86 of the width, on the same line as the clock
            // and the arrow, so the row reads from left to right.
            for (int i = 0; i < 3; ++i) iconStar(c, x + aw * (0.54 + 0.16 * i), y + ah * 0.34, ah * 0.26, false);
            drawRadish(c, x + aw * 0.5, y + ah * 0.75, ah * 0.32, true);
        },
        0.42);
}

// ---- guide, tips and titles ----------------------------------------------------------------------

struct TextPicture {
    const char* path;
    const char* text;
    // Chosen per text, since longer lines need smaller letters to fit the width: 0.18 in a picture
    // 200 high asks for a size of 36.
    double sizeFrac;  ///< of the picture height
};

const TextPicture kGuideTexts[] = {
    {"firsttalk/10.png", N_("欢迎来到萝卜岛！\n先看我玩一遍吧。"), 0.2},
    {"firsttalk/11.png", N_("交换相邻的两个块，\n三个同色连成一线就会消除。"), 0.18},
    {"firsttalk/12.png", N_("连成四个或更多，\n还能给能量条充能！"), 0.2},
    {"firsttalk/13.png", N_("让萝卜落到最底下就能收集它，\n收够就过关！"), 0.17},
};

const TextPicture kTips[] = {
    {"tipword/unlocktip.png", N_("领养这只兔子\n才能开启新岛屿"), 0.3},
    {"tipword/ifbuyprops.png", N_("道具不够了，\n去商店看看吧？"), 0.3},
    {"tipword/ifbuyradish.png", N_("要去商店购买萝卜吗？"), 0.3},
};

void drawTextPicture(cairo_t* cr, double w, double h, const TextPicture& t) {
    double size = h * t.sizeFrac;
    // The measured height centres the block: 120 of text in a picture 200 high starts at 40. No
    // card is painted, so whatever lies behind the picture shows around the letters.
    double th = paragraphHeight(cr, t.text, w, h, size, Align::Center, 1.15, true);
    drawParagraph(cr, t.text, 0, (h - th) / 2, w, h, size, ink, Align::Center, 1.15, true);
}

void drawGetRabbitNeed(cairo_t* cr, double w, double h) {
    // The two lines keep to the top and bottom of the picture, which leaves the middle free. Like
    // the other tips, it has no background of its own.
    TextStyle st;
    st.size = h * 0.2;
    st.fill = st.fill2 = ink;
    drawText(cr, N_("萝卜不够，无法领养"), w / 2, h * 0.16, st, w * 0.95);
    // the rabbit's name plate is placed by the game at the middle (44 %, 51 %)
    drawText(cr, N_("还差一些萝卜哦！"), w / 2, h * 0.86, st, w * 0.95);
}

void drawTitle(cairo_t* cr, double w, double h, const char* text, Rgb base) {
    // One base colour serves the ribbon and, darkened, the lettering, so a new title only needs
    // its text and a colour.
    ribbon(cr, w, h, base);
    wordArt(cr, text, w / 2, h * 0.42, h * 0.42, Rgb{1, 1, 1}, hex(0xfff4d0), darker(base, 0.5), w * 0.7);
}

void drawSpeechPanel(cairo_t* cr, double w, double h) {
    // The shadow has the panel's shape, moved 6 pixels down and painted first. The panel ends 10
    // pixels above the bottom and the shadow 4, so neither is cut off; a deeper shadow needs a
    // shorter panel.
    roundRectPath(cr, 6, 10, w - 12, h - 14, h * 0.2);
    setColor(cr, Rgb{0, 0, 0}, 0.2);
    cairo_fill(cr);
    roundRectPath(cr, 6, 4, w - 12, h - 14, h * 0.2);
    fillVertical(cr, Rgb{1, 1, 1}, hex(0xfff6e6), 0, h);
    strokeKeep(cr, hex(0xffa05a), 5);
    cairo_new_path(cr);
}

void drawSelStageRadish(cairo_t* cr, double w, double h, bool open) {
    // the radish reaches from its leaf tips (0.6 of its size above the centre) to its root (0.58 below)
    const double size = std::min(w * 1.2, h * 0.8), s = std::min(w, h * 0.8);
    // Puts the leaf tips 0.03 of the height below the top edge. For 150 by 200 the size is 160 and
    // the centre 102, so the radish reaches from 6 to about 195 and stays whole.
    const double cy = size * 0.6 + h * 0.03;
    cairo_save(cr);
    // Both versions share size and centre, so the radish does not jump when one picture replaces
    // the other. The closed one gets a padlock where the open one has its plate.
    if (!open) {
        drawRadish(cr, w / 2, cy, size, false, true);
        padlockIcon(cr, w / 2, h * 0.6, s * 0.4);
    } else {
        drawRadish(cr, w / 2, cy, size, false);
        // face plate for the level number (centred at 45 % from the bottom)
        ellipsePath(cr, w / 2, h * 0.55, s * 0.27, s * 0.2);
        setColor(cr, Rgb{1, 1, 1}, 0.92);
        cairo_fill_preserve(cr);
        strokeKeep(cr, hex(0xc8245a), 3);
        cairo_new_path(cr);
    }
    cairo_restore(cr);
}

}  // namespace

// Ties each picture path to the function that draws it. Functions that already take context, width
// and height are passed as they are; those needing more go through a lambda that adds it. Loop
// values are captured by copy, so a lambda does not depend on a variable that ends with its loop.
void addMenus(Catalog& c) {
    c.picture("StartCover.jpg", Group::Menus, [](cairo_t* cr, double w, double h) { drawCoverBg(cr, w, h, true); });
    c.picture("background/coverbg.png", Group::Menus,
              [](cairo_t* cr, double w, double h) { drawCoverBg(cr, w, h, false); });
    c.picture("background/otherbg.png", Group::Menus, drawOtherBg);
    c.picture("background/gamebg.png", Group::Menus, drawGameBg);
    c.picture("background/hutchbg.png", Group::Menus, drawHutchBg);
    c.picture("background/dialoguebg.png", Group::Menus, drawDialogueBg);
    c.picture("background/hutchtipbg.png", Group::Menus, drawHutchTip);
    c.picture("background/radishbg.png", Group::Menus, drawRadishPlate);
    c.picture("background/shopbg.png", Group::Menus, drawShopBg);
    c.picture("background/starbg.png", Group::Menus, drawStarPlate);
    c.picture("play/background.png", Group::Menus, drawPlayBg);
    // Backdrops run from 1 to 9, while the island names below run from 0 to 9. Number 0 gets no
    // backdrop here; the unnumbered play background above has its own drawing function.
    for (int i = 1; i < 10; ++i)
        c.picture(fmt("play/backdrop/%d.png", i), Group::Menus,
                  [i](cairo_t* cr, double w, double h) { drawBackdrop(cr, w, h, i); });
    for (int i = 0; i < 10; ++i)
        c.picture(fmt("play/ui/island/%d.png", i), Group::Menus,
                  [i](cairo_t* cr, double w, double h) { drawIslandName(cr, w, h, i); });
    c.picture("play/matrix_background.png", Group::Menus, drawBoard);
    c.picture("play/matrix_side.png", Group::Menus, drawBoardFrame);
    // Low and a little smaller, so the rabbit ears above the title stay inside the picture.
    c.picture("title/covertitle.png", Group::Menus,
              [](cairo_t* cr, double w, double h) { logo(cr, w / 2, h * 0.62, w * 0.75); });
    c.picture("title/helptitle.png", Group::Menus,
              [](cairo_t* cr, double w, double h) { drawTitle(cr, w, h, N_("游戏帮助"), blue); });
    c.picture("title/selstagetitle.png", Group::Menus,
              [](cairo_t* cr, double w, double h) { drawTitle(cr, w, h, N_("选择关卡"), hex(0xff6a8a)); });
    c.picture("title/settingstitle.png", Group::Menus,
              [](cairo_t* cr, double w, double h) { drawTitle(cr, w, h, N_("设置"), green); });
    c.picture("selstage/radish0.png", Group::Menus,
              [](cairo_t* cr, double w, double h) { drawSelStageRadish(cr, w, h, false); });
    c.picture("selstage/radish1.png", Group::Menus,
              [](cairo_t* cr, double w, double h) { drawSelStageRadish(cr, w, h, true); });
    // Uses the width for both directions and ignores the height, so the star fits only in a
    // picture at least about as high as it is wide.
    c.picture("selstage/star.png", Group::Menus,
              [](cairo_t* cr, double w, double) { iconStar(cr, w / 2, w / 2, w * 0.95, true); });
    c.picture("firsttalk/bg.png", Group::Menus, drawSpeechPanel);
    c.picture("firsttalk/face_happy.png", Group::Menus, [](cairo_t* cr, double w, double h) { rabbitFace(cr, w, h); });
    c.picture("firsttalk/face_panda.png", Group::Menus, [](cairo_t* cr, double w, double h) { pandaFace(cr, w, h); });
    // The copied row holds pointers to string literals and a number, so copying it is cheap and
    // the text stays valid for the whole run.
    for (const auto& t : kGuideTexts)
        c.picture(t.path, Group::Menus, [t](cairo_t* cr, double w, double h) { drawTextPicture(cr, w, h, t); });
    for (const auto& t : kTips)
        c.picture(t.path, Group::Menus, [t](cairo_t* cr, double w, double h) { drawTextPicture(cr, w, h, t); });
    c.picture("tipword/getrabbitneed.png", Group::Menus, drawGetRabbitNeed);
    // helpCard is called without an art share, so all the obstacle pages use its default of 0.46
    // and look alike.
    for (const auto& p : kObstaclePages)
        c.picture(p.path, Group::Menus,
                  [p](cairo_t* cr, double w, double h) { helpCard(cr, w, h, p.title, p.body, p.art); });
    c.picture("helplayer/help00.png", Group::Menus, drawHelp00);
    c.picture("helplayer/help01.png", Group::Menus, drawHelp01);
    c.picture("helplayer/help10.png", Group::Menus, drawHelp10);
    // Tools 0 to 2 become help11 to help13, because help10 is already taken by the energy bar
    // page.
    for (int t = 0; t < 3; ++t)
        c.picture(fmt("helplayer/help1%d.png", t + 1), Group::Menus,
                  [t](cairo_t* cr, double w, double h) { drawToolHelp(cr, w, h, t); });
    c.picture("helplayer/help20.png", Group::Menus, drawHelp20);
    c.picture("helplayer/help30.png", Group::Menus, drawHelp30);
    c.picture("helplayer/help31.png", Group::Menus, drawHelp31);
    c.picture("play/over/overhelp.png", Group::Menus, drawOverHelp);
}

}  // namespace assetgen
