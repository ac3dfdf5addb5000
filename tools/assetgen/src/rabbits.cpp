// The ten rabbits of the hutch (two idle frames each), their name plates, speech bubbles, the adopt
// button and the guide faces.
#include "art.h"
#include "catalog.h"
#include "pieces.h"
#include "scenery.h"
#include "widgets.h"
#include "words.h"

#include <cmath>

namespace assetgen {

namespace {

// Colours and accessory of one rabbit, read while the figure is drawn. The red channel of patch
// also picks the kind of marking: above 0.5 it is a light patch that colours the belly and one
// eye, below 0.5 it gives two dark eye patches. patchAlpha switches the markings on when it is
// above 0, but its value thins just the light eye patch; belly and dark patches are painted
// opaque.
struct RabbitLook {
    Rgb fur;
    Rgb inner;  ///< inner ear and cheeks
    Rgb patch;  ///< patch colour (alpha 0 = none)
    double patchAlpha;
    int accessory;  ///< 0 none, 1 flower crown, 2 headband, 3 bow, 4 candy, 5 ball, 6 scarf
};

// The index is the rabbit number that also selects kNames and kTalks, so a row can't move here
// without moving in both. In rows with alpha 0 the black patch has no effect, because the alpha is
// tested before the colour. Row 8 is the one with dark patches: 0x3a / 255 is about 0.23, under
// the 0.5 limit.
const RabbitLook kLooks[10] = {
    {hex(0xffffff), hex(0xffb8cc), hex(0x000000), 0, 0},   {hex(0xc89a6a), hex(0xffc8b0), hex(0xf4e0c8), 1, 0},
    {hex(0xb8bcc8), hex(0xffc0d0), hex(0xe8eaf0), 0.8, 0}, {hex(0xfff4e8), hex(0xffb0c8), hex(0x000000), 0, 1},
    {hex(0xffb870), hex(0xffd8b0), hex(0xfff0d8), 1, 2},   {hex(0xffd0e0), hex(0xff90b0), hex(0x000000), 0, 3},
    {hex(0xfff0c8), hex(0xffc0a0), hex(0x000000), 0, 4},   {hex(0xa8c0d8), hex(0xffc8d8), hex(0xe8f0f8), 0.9, 5},
    {hex(0xffffff), hex(0xffb8cc), hex(0x3a3a44), 1, 0},   {hex(0xffd860), hex(0xffb090), hex(0xfff0b0), 1, 6},
};

const char* const kNames[10] = {N_("小白"), N_("豆豆"), N_("团团"), N_("花花"), N_("跳跳"),
                                N_("萌萌"), N_("糖糖"), N_("球球"), N_("咪咪"), N_("阿福")};

const char* const kTalks[10] = {
    N_("今天天气真好！"), N_("我最爱吃萝卜啦！"), N_("陪我玩一会儿吧~"), N_("蹦蹦跳跳真开心！"), N_("岛上的花开了！"),
    N_("你真厉害！"),     N_("再来一关吧！"),     N_("我有点饿了……"),    N_("抱抱我嘛~"),        N_("谢谢你领养我！")};

const Rgb kOutline = hex(0x6a4a44);

// Pivots the ear on its base: (cx, cy) becomes the origin and the outer ellipse spans from 0 up to
// -len, so a positive angle leans the ear right and a negative one left. The inner ellipse stays
// inside the fur: with len 62 it runs from about -5.6 to -50.2.
void ear(cairo_t* cr, double cx, double cy, double len, double wid, double angle, const RabbitLook& L) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    ellipsePath(cr, 0, -len / 2, wid, len / 2);
    setColor(cr, L.fur);
    cairo_fill_preserve(cr);
    strokeKeep(cr, kOutline, wid * 0.18);
    // strokeKeep leaves the path in place, so it has to be dropped here or the inner colour would
    // fill the whole ear as well.
    cairo_new_path(cr);
    ellipsePath(cr, 0, -len / 2 + len * 0.05, wid * 0.5, len * 0.36);
    setColor(cr, L.inner);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Works in the figure's own 150 x 170 units and runs after the face, so the item lies on top of
// the rabbit. There is no body x: hx stands in for it, which holds as long as head and body share
// one centre line.
void accessory(cairo_t* cr, const RabbitLook& L, double hx, double hy, double hr, double bodyY, double bodyR) {
    switch (L.accessory) {
        case 1:  // flower crown
            for (int i = -2; i <= 2; ++i) {
                // -pi/2 points straight up because y grows downwards; five flowers 0.38 rad apart
                // reach about 44 degrees to either side along the top of the head.
                double a = -M_PI / 2 + i * 0.38;
                double fx = hx + std::cos(a) * hr * 0.95, fy = hy + std::sin(a) * hr * 0.95;
                for (int k = 0; k < 5; ++k) {
                    double b = k * 2 * M_PI / 5;
                    ellipsePath(cr, fx + std::cos(b) * hr * 0.08, fy + std::sin(b) * hr * 0.08, hr * 0.07, hr * 0.07);
                    // For i = -1 the remainder is -1, which still counts as true, so the flowers
                    // at -1 and 1 are pink and those at -2, 0 and 2 yellow.
                    setColor(cr, i % 2 ? hex(0xff8ab0) : hex(0xffe04a));
                    cairo_fill(cr);
                }
                ellipsePath(cr, fx, fy, hr * 0.05, hr * 0.05);
                setColor(cr, Rgb{1, 1, 1});
                cairo_fill(cr);
            }
            break;
        case 2:  // sporty headband
            // The arc runs from 207 to 333 degrees, over the top of the head, since 270 degrees
            // points up here. Its centre lies 3.6 units below the head's, so the band rests just
            // under the crown.
            cairo_arc(cr, hx, hy + hr * 0.1, hr * 0.98, M_PI * 1.15, M_PI * 1.85);
            strokeKeep(cr, hex(0x3a8af0), hr * 0.18);
            cairo_new_path(cr);
            break;
        case 3: {  // bow
            double bx = hx + hr * 0.55, by = hy - hr * 0.75;
            // side mirrors one triangle into two that meet at the knot point; the knot drawn
            // afterwards hides the joint.
            for (int side = -1; side <= 1; side += 2) {
                cairo_move_to(cr, bx, by);
                cairo_line_to(cr, bx + side * hr * 0.4, by - hr * 0.22);
                cairo_line_to(cr, bx + side * hr * 0.4, by + hr * 0.22);
                cairo_close_path(cr);
                setColor(cr, hex(0xff4a7a));
                cairo_fill_preserve(cr);
                strokeKeep(cr, hex(0xa01a40), 2);
                cairo_new_path(cr);
            }
            ellipsePath(cr, bx, by, hr * 0.1, hr * 0.1);
            setColor(cr, hex(0xff8ab0));
            cairo_fill(cr);
            break;
        }
        case 4: {  // candy in the paws
            double cx = hx + bodyR * 0.1, cy = bodyY - bodyR * 0.1;
            ellipsePath(cr, cx, cy, bodyR * 0.22, bodyR * 0.22);
            setColor(cr, hex(0xff6aa0));
            cairo_fill_preserve(cr);
            strokeKeep(cr, hex(0xa01a50), 2);
            cairo_new_path(cr);
            // The candy's outline must be gone before this arc, otherwise cairo would add a
            // straight line from its end to the start of the swirl.
            cairo_arc(cr, cx, cy, bodyR * 0.12, 0, M_PI * 1.4);
            strokeKeep(cr, Rgb{1, 1, 1}, 3);
            cairo_new_path(cr);
            break;
        }
        case 5: {  // ball by the feet
            double cx = hx + bodyR * 0.9, cy = bodyY + bodyR * 0.6;
            ellipsePath(cr, cx, cy, bodyR * 0.3, bodyR * 0.3);
            fillRadial(cr, Rgb{1, 1, 1}, hex(0xff8a3a), hex(0xd05a1a), cx - 4, cy - 4, cx, cy, bodyR * 0.32);
            strokeKeep(cr, hex(0x8a3a10), 2);
            cairo_new_path(cr);
            break;
        }
        case 6:  // red scarf
            cairo_move_to(cr, hx - hr * 0.7, hy + hr * 0.85);
            cairo_curve_to(cr, hx - hr * 0.2, hy + hr * 1.15, hx + hr * 0.2, hy + hr * 1.15, hx + hr * 0.7,
                           hy + hr * 0.85);
            strokeKeep(cr, hex(0xe02a2a), hr * 0.22);
            cairo_new_path(cr);
            // The loose end starts at 0.95 hr, inside the thickness of the wrapped band, so the
            // two join without a gap.
            roundRectPath(cr, hx + hr * 0.3, hy + hr * 0.95, hr * 0.22, hr * 0.55, hr * 0.08);
            setColor(cr, hex(0xe02a2a));
            cairo_fill(cr);
            break;
        default:
            break;
    }
}

}  // namespace

// (x, y) is the top left of the figure's box, whose width follows from height as height * 150 /
// 170. Parts are painted back to front, from shadow and ears to face and accessory, so that later
// ones hide the joints of earlier ones. wiggle gives the second idle pose: a slightly squashed
// body, one ear thrown out, squinting eyes and an open mouth.
void drawRabbitFigure(cairo_t* cr, double x, double y, double height, int k, bool wiggle) {
    // Wraps k into 0..9, negative values included: 12 gives 2, and -1 % 10 is -1 in C++, so adding
    // 10 gives 9.
    const RabbitLook& L = kLooks[(k % 10 + 10) % 10];
    double s = height / 170.0;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    // the figure is drawn in a 150 x 170 box, feet on the bottom edge
    double squash = wiggle ? 0.97 : 1.0;
    // Keeps the feet on the ground while the figure is squashed: at 0.97 the shift is 5.1 and the
    // scaled box 164.9 high, so y = 170 still lands on 170.
    cairo_translate(cr, 0, 170 * (1 - squash));
    cairo_scale(cr, 1, squash);
    const double hx = 75, hy = 78, hr = 36, bodyY = 128, bodyR = 38;
    ellipsePath(cr, 75, 166, 44, 5);
    setColor(cr, Rgb{0, 0, 0}, 0.18);
    cairo_fill(cr);
    double tilt = wiggle ? 0.32 : 0.12;
    ear(cr, hx - 16, hy - 26, 62, 12, -tilt, L);
    // In the wiggle pose the left ear swings out to -0.32 rad while this one stands nearly
    // upright, so the pair is no longer symmetric.
    ear(cr, hx + 16, hy - 26, 62, 12, wiggle ? 0.05 : tilt, L);
    // body, feet, tail
    ellipsePath(cr, 118, 140, 12, 12);
    // The tail is white whatever the fur, and the body painted next covers its inner side.
    setColor(cr, Rgb{1, 1, 1});
    cairo_fill_preserve(cr);
    strokeKeep(cr, kOutline, 2.5);
    cairo_new_path(cr);
    ellipsePath(cr, 75, bodyY, bodyR, bodyR * 0.95);
    setColor(cr, L.fur);
    cairo_fill_preserve(cr);
    strokeKeep(cr, kOutline, 3);
    cairo_new_path(cr);
    ellipsePath(cr, 75, bodyY + 6, bodyR * 0.55, bodyR * 0.6);
    // A light patch colours the belly; without a patch, or with dark ones, it becomes a paler
    // shade of the fur. That keeps rabbit 8 from getting a near-black belly.
    setColor(cr, L.patchAlpha > 0 && L.patch.r > 0.5 ? L.patch : lighter(L.fur, 0.6));
    cairo_fill(cr);
    for (int side = -1; side <= 1; side += 2) {
        ellipsePath(cr, 75 + side * 22, 162, 17, 8);
        setColor(cr, L.fur);
        cairo_fill_preserve(cr);
        strokeKeep(cr, kOutline, 2.5);
        cairo_new_path(cr);
    }
    // head
    ellipsePath(cr, hx, hy, hr * 1.08, hr);
    setColor(cr, L.fur);
    cairo_fill_preserve(cr);
    strokeKeep(cr, kOutline, 3);
    cairo_new_path(cr);
    if (L.patchAlpha > 0 && L.patch.r < 0.5) {  // dark eye patches
        // The patches have to come before drawFace, or they would cover the eyes.
        for (int side = -1; side <= 1; side += 2) {
            ellipsePath(cr, hx + side * 14, hy - 2, 11, 9);
            setColor(cr, L.patch);
            cairo_fill(cr);
        }
    } else if (L.patchAlpha > 0) {
        ellipsePath(cr, hx - 14, hy - 12, 12, 10);
        // The light patch marks just the left side, and here patchAlpha acts as real opacity, such
        // as 0.8 for rabbit 2.
        setColor(cr, L.patch, L.patchAlpha);
        cairo_fill(cr);
    }
    drawFace(cr, hx, hy + 4, hr * 1.05, wiggle ? Eyes::Squint : Eyes::Open, wiggle ? Mouth::Open : Mouth::Smile);
    if (L.patchAlpha > 0 && L.patch.r < 0.5)  // white glints over the dark patches
        for (int side = -1; side <= 1; side += 2) {
            // Both glints are shifted 2 units left instead of being mirrored, to x = 62 and 84, as
            // if lit from one side.
            ellipsePath(cr, hx + side * 11 - 2, hy - 4, 2.5, 2.5);
            setColor(cr, Rgb{1, 1, 1});
            cairo_fill(cr);
        }
    // little nose
    ellipsePath(cr, hx, hy + 8, 3.5, 2.5);
    setColor(cr, hex(0xff7a9a));
    cairo_fill(cr);
    accessory(cr, L, hx, hy, hr, bodyY, bodyR);
    cairo_restore(cr);
}

void drawCoverRabbits(cairo_t* cr, double w, double h) {
    drawRabbitFigure(cr, w * 0.04, h * 0.66, h * 0.16, 0, false);
    drawRabbitFigure(cr, w * 0.26, h * 0.7, h * 0.13, 5, false);
    drawRabbitFigure(cr, w * 0.55, h * 0.69, h * 0.14, 9, true);
}

// Reuses the whole figure of rabbit 0 on a round badge instead of a separate head drawing. Its box
// ends at 0.06 + 0.98 = 1.04 of the height, so the feet reach past the lower edge.
void rabbitFace(cairo_t* cr, double w, double h) {
    ellipsePath(cr, w / 2, h / 2, w * 0.48, h * 0.48);
    fillVertical(cr, hex(0xfff0f4), hex(0xffd0e0), 0, h);
    strokeKeep(cr, hex(0xff8ab0), w * 0.03);
    cairo_new_path(cr);
    drawRabbitFigure(cr, w * 0.14, h * 0.06, h * 0.98, 0, false);
}

// The head is built from its own shapes, scaled from r, which is 0.32 of the width. The ears are
// painted first so that the head covers their inner part.
void pandaFace(cairo_t* cr, double w, double h) {
    ellipsePath(cr, w / 2, h / 2, w * 0.48, h * 0.48);
    fillVertical(cr, hex(0xf0fff0), hex(0xc8f0c8), 0, h);
    strokeKeep(cr, hex(0x5ab85a), w * 0.03);
    cairo_new_path(cr);
    double cx = w / 2, cy = h * 0.55, r = w * 0.32;
    for (int side = -1; side <= 1; side += 2) {
        ellipsePath(cr, cx + side * r * 0.78, cy - r * 0.78, r * 0.3, r * 0.3);
        setColor(cr, hex(0x2a2a30));
        cairo_fill(cr);
    }
    ellipsePath(cr, cx, cy, r * 1.05, r * 0.95);
    setColor(cr, Rgb{1, 1, 1});
    cairo_fill_preserve(cr);
    strokeKeep(cr, hex(0x2a2a30), w * 0.02);
    cairo_new_path(cr);
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, cx + side * r * 0.36, cy - r * 0.08);
        // The opposite sign per side tilts the tops of the eye patches towards each other and lets
        // their lower ends droop outwards.
        cairo_rotate(cr, side * -0.5);
        ellipsePath(cr, 0, 0, r * 0.22, r * 0.3);
        setColor(cr, hex(0x2a2a30));
        cairo_fill(cr);
        cairo_restore(cr);
        // The rotation is already undone here, so the eye dot is placed in picture coordinates,
        // slightly above and inside the centre of its patch.
        ellipsePath(cr, cx + side * r * 0.34, cy - r * 0.1, r * 0.08, r * 0.09);
        setColor(cr, Rgb{1, 1, 1});
        cairo_fill(cr);
    }
    ellipsePath(cr, cx, cy + r * 0.25, r * 0.12, r * 0.08);
    setColor(cr, hex(0x2a2a30));
    cairo_fill(cr);
    cairo_move_to(cr, cx - r * 0.16, cy + r * 0.42);
    cairo_curve_to(cr, cx - r * 0.06, cy + r * 0.52, cx + r * 0.06, cy + r * 0.52, cx + r * 0.16, cy + r * 0.42);
    strokeKeep(cr, hex(0x2a2a30), w * 0.02);
    cairo_new_path(cr);
}

// Registers four pictures per rabbit (two frames, name plate, bubble) plus the adopt card, 41 in
// total. The drawing lambdas capture k and f by value, so they stay valid when run after the loop
// has ended.
void addRabbits(Catalog& c) {
    for (int k = 0; k < 10; ++k) {
        for (int f = 0; f < 2; ++f)
            c.picture(fmt("rabbit/rabbit%d_%d.png", k, f), Group::Rabbits, [k, f](cairo_t* cr, double w, double h) {
                // Centres the 150 x 170 box across the picture: for 170 x 170 the box is 150 wide
                // and starts at x = 10.
                drawRabbitFigure(cr, (w - h * 150.0 / 170.0) / 2, 0, h, k, f == 1);
            });
        c.picture(fmt("rabbitname/rabbitname%d.png", k), Group::Rabbits, [k](cairo_t* cr, double w, double h) {
            roundRectPath(cr, 3, 3, w - 6, h - 6, h * 0.45);
            fillVertical(cr, hex(0xfff6e0), hex(0xffe0b0), 0, h);
            strokeKeep(cr, hex(0xc07a3a), h * 0.07);
            cairo_new_path(cr);
            TextStyle st;
            st.size = h * 0.55;
            st.fill = st.fill2 = hex(0x8a3a1a);
            drawText(cr, kNames[k], w / 2, h / 2, st, w * 0.85);
        });
        c.picture(fmt("talk/%d.png", k), Group::Rabbits, [k](cairo_t* cr, double w, double h) {
            // bubble with its tail at the lower left, where it hangs from the rabbit
            roundRectPath(cr, 4, 4, w - 8, h * 0.74, h * 0.3);
            // The tail joins the bubble's path, so both are filled and outlined together. It
            // starts at 0.7 h, above the bubble's lower edge, which leaves no gap between them.
            cairo_move_to(cr, w * 0.12, h * 0.7);
            cairo_line_to(cr, w * 0.04, h * 0.98);
            cairo_line_to(cr, w * 0.3, h * 0.74);
            cairo_close_path(cr);
            setColor(cr, Rgb{1, 1, 1});
            cairo_fill_preserve(cr);
            strokeKeep(cr, hex(0xffa0c0), 4);
            cairo_new_path(cr);
            TextStyle st;
            st.size = h * 0.22;
            st.fill = st.fill2 = hex(0x6a3a2a);
            st.boxH = h * 0.6;  // the bubble: room for a second line
            // The text is centred at 0.4 h rather than half, because the bubble takes up just the
            // upper three quarters and the tail the rest.
            drawText(cr, kTalks[k], w / 2, h * 0.4, st, w * 0.86);
        });
    }
    c.picture("rabbit/getrabbit.png", Group::Rabbits, [](cairo_t* cr, double w, double h) {
        woodCard(cr, 0, 0, w, h);
        // the game puts the name plate at 72 % from the bottom and the radish price at 32 %
        roundRectPath(cr, w * 0.1, h * 0.5, w * 0.8, h * 0.32, h * 0.1);
        // This pale panel covers 0.5 to 0.82 of the height from the top and so backs the price,
        // which sits at 0.68. The name plate at 0.28 lies on the bare wood.
        setColor(cr, hex(0xffe8c0));
        cairo_fill(cr);
        cairo_save(cr);
        // wordButton takes a size but no position, so the origin is moved to where the button
        // starts.
        cairo_translate(cr, w * 0.2, h * 0.8);
        wordButton(cr, w * 0.6, h * 0.2, palette::green, N_("领养"));
        cairo_restore(cr);
    });
}

}  // namespace assetgen
