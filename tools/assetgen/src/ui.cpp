// Interface pictures: the level HUD, banners and words, tools, the pause and result panels, the
// buttons of the menus and dialogues, the registration widgets and the digit atlases.
#include "art.h"
#include "catalog.h"
#include "pieces.h"
#include "widgets.h"
#include "words.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace assetgen {

namespace {

using namespace palette;

// One row per caption button, handed field by field to wordButton. Rows are copied into the
// drawing callbacks, which is cheap because the strings are pointers to literals.
struct WordButtonLook {
    const char* path;
    Rgb base;
    const char* text;
    bool pressed;
};

// Two kinds of state appear here. The resume pair keeps its colour and differs in the pressed flag
// alone, while shop0 and scorewall0 combine the flag with a paler base than their "1" twins. A new
// button needs just a row, since addUi registers whatever the table holds.
const WordButtonLook kWordButtons[] = {
    {"play/pause/resume.png", green, N_("继续游戏"), false},
    {"play/pause/resume_down.png", green, N_("继续游戏"), true},
    {"play/pause/help.png", blue, N_("游戏帮助"), false},
    {"play/pause/back.png", orange, N_("离开关卡"), false},
    {"play/pause/yes.png", red, N_("确定"), false},
    {"play/pause/no.png", green, N_("取消"), false},
    {"button/start.png", green, N_("开始游戏"), false},
    {"button/hutch.png", orange, N_("兔子窝"), false},
    {"button/help.png", blue, N_("游戏帮助"), false},
    {"button/freeprops.png", purple, N_("免费道具"), false},
    {"button/freeradish.png", purple, N_("免费萝卜"), false},
    {"button/gohutch.png", orange, N_("去兔子窝"), false},
    {"button/goshop.png", green, N_("去商店"), false},
    {"button/shop1.png", orange, N_("商店"), false},
    {"button/shop0.png", lighter(orange, 0.45), N_("商店"), true},
    {"button/scorewall1.png", purple, N_("免费"), false},
    {"button/scorewall0.png", lighter(purple, 0.45), N_("免费"), true},
};

// Same idea as the table above without text or pressed state; addUi draws these as a bare button
// body inset by 3 pixels.
struct PlainButtonLook {
    const char* path;
    Rgb base;
};

// Captions of these are drawn by the game itself.
const PlainButtonLook kPlainButtons[] = {
    {"register/btn_blue_big.png", blue},
    {"register/btn_blue_small.png", blue},
    {"register/btn_gray.png", hex(0xd8dce2)},
    {"register/btn_green_big.png", green},
};

// Describes one strip of digits. The two glyph counts work because '/' comes directly before '0'
// in the character set, so eleven glyphs from '/' are the separator followed by 0 to 9.
struct AtlasLook {
    const char* path;
    int glyphs;  ///< 10 from '0' or 11 from '/'
    Rgb top, bottom, outline;
    double outlineFrac;
    // Rows that end before this field keep the plain slash. Another string changes the picture in
    // that slot and not the character code, so text using the atlas still has to contain '/'.
    const char* separator = "/";  ///< look of the '/' glyph
};

const AtlasLook kAtlases[] = {
    {"play/ui/level_number.png", 10, Rgb{1, 1, 1}, hex(0xd8ecff), hex(0x12386e), 0.16},
    {"play/ui/score_number.png", 10, hex(0xfff27a), hex(0xffa020), hex(0x7a3a10), 0.09},
    {"play/ui/luobo_number.png", 11, Rgb{1, 1, 1}, hex(0xe8ffe0), hex(0x2a8a3a), 0.09},
    {"play/over/number.png", 11, hex(0x8a4a1a), hex(0x5a2a0a), hex(0xfff4d0), 0.07, ":"},  // 01/15 reads 01:15
    {"number/number_collect.png", 11, Rgb{1, 1, 1}, hex(0xfff4d0), hex(0x7a4a1a), 0.1},
    {"number/number_num.png", 10, hex(0x8a4a1a), hex(0x5a2a0a), hex(0xffffff), 0.0},
    {"number/number_radish.png", 11, hex(0xffb030), hex(0xff6a10), hex(0xffffff), 0.09, "×"},  // price "/12" reads ×12
    {"play/word/score1.png", 10, Rgb{1, 1, 1}, hex(0xf0f0f0), hex(0x4a4a5a), 0.1},
    {"play/word/score2.png", 10, hex(0xfff27a), hex(0xffd020), hex(0x8a5a00), 0.1},
    {"play/word/score3.png", 10, hex(0xffc060), hex(0xff7a10), hex(0x8a3000), 0.1},
    {"play/word/score4.png", 10, hex(0xffc0e0), hex(0xff5a9a), hex(0x8a1a4a), 0.1},
    {"play/word/score5.png", 10, hex(0xc0ecff), hex(0x3aa0f0), hex(0x103a7a), 0.1},
    {"play/word/score6.png", 10, hex(0xf0c0ff), hex(0xa050f0), hex(0x3a106a), 0.1},
};

// One row per stand-alone word. The size is relative, so 0.55 on a picture 100 high asks for a
// font size of 55, and the word follows if the picture's height changes.
struct WordLook {
    const char* path;
    const char* text;
    Rgb top, bottom, outline;
    double sizeFrac;  ///< font size as a fraction of the picture height
};

const WordLook kWords[] = {
    {"play/word/1min.png", N_("最后一分钟！"), hex(0xff8080), hex(0xe02030), Rgb{1, 1, 1}, 0.55},
    {"play/word/nomore.png", N_("没有可消除的了"), hex(0xe0b0ff), hex(0x8a3ae0), Rgb{1, 1, 1}, 0.5},
    {"play/pause/exit_word.png", N_("确定要离开本关吗？"), hex(0x8a4a1a), hex(0x5a2a0a), hex(0xfff4d0), 0.48},
    {"play/over/time_word.png", N_("用时"), hex(0x8a4a1a), hex(0x5a2a0a), hex(0xfff4d0), 0.7},
    {"play/over/score_word.png", N_("得分"), hex(0x8a4a1a), hex(0x5a2a0a), hex(0xfff4d0), 0.7},
};

// Paints from back to front: a dark veil over the whole picture at 55 % opacity, the wooden card,
// then the title ribbon and its word. Outside the card the picture stays see-through, so the order
// and the alpha both matter.
void drawPauseBackground(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    setColor(cr, hex(0x102030), 0.55);
    cairo_fill(cr);
    woodCard(cr, w * 0.08, h * 0.15, w * 0.84, h * 0.72);
    cairo_save(cr);
    // ribbon takes a size but no position, so the origin is moved instead. Starting at 0.22 w with
    // a width of 0.56 w leaves 0.22 w on the right, which centres it. It runs from 0.12 h to 0.205
    // h and so straddles the card's top edge at 0.15 h. The restore brings back panel coordinates
    // for the word.
    cairo_translate(cr, w * 0.22, h * 0.12);
    ribbon(cr, w * 0.56, h * 0.085, orange);
    cairo_restore(cr);
    wordArt(cr, N_("暂停"), w / 2, h * 0.148, h * 0.042, Rgb{1, 1, 1}, hex(0xfff0d0), darker(orange, 0.5));
}

void drawResultBack(cairo_t* cr, double w, double h) {
    woodCard(cr, 0, h * 0.04, w, h * 0.92);
    // soft rays behind the stars
    cairo_save(cr);
    // The rays are drawn far longer than needed and cut to this rounded area, which lies inside
    // the card's rim. The restore after the loop lifts the clip again.
    roundRectPath(cr, w * 0.06, h * 0.08, w * 0.88, h * 0.82, w * 0.06);
    cairo_clip(cr);
    // Twelve wedges start 30 degrees apart and are 15 degrees wide, so light and gap alternate:
    // the first spans 0 to 15 degrees, the second 30 to 45. As they don't overlap, the translucent
    // colour isn't laid on twice beyond their shared centre.
    for (int i = 0; i < 12; ++i) {
        double a0 = i * M_PI / 6, a1 = a0 + M_PI / 12;
        cairo_move_to(cr, w / 2, h * 0.22);
        cairo_line_to(cr, w / 2 + std::cos(a0) * w, h * 0.22 + std::sin(a0) * w);
        cairo_line_to(cr, w / 2 + std::cos(a1) * w, h * 0.22 + std::sin(a1) * w);
        cairo_close_path(cr);
        setColor(cr, hex(0xffe0a0), 0.35);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// The card starts at 0.12 h to leave headroom for the rabbit. Its ears are centred at 0.07 h with
// a half-height of 0.07 h, so they just reach the picture's top edge; moving the rabbit up would
// cut them off.
void drawExitBack(cairo_t* cr, double w, double h) {
    woodCard(cr, 0, h * 0.12, w, h * 0.88);
    // a rabbit peeking over the top edge
    double cx = w * 0.8, cy = h * 0.14;
    for (int side = -1; side <= 1; side += 2) {
        ellipsePath(cr, cx + side * w * 0.035, cy - h * 0.07, w * 0.02, h * 0.07);
        setColor(cr, Rgb{1, 1, 1});
        cairo_fill_preserve(cr);
        strokeKeep(cr, hex(0x8a6a5a), 2);
        // Both the preserving fill and the stroke keep the path. Without this reset the second
        // ear's fill would take in the first one again and paint over the inner half of its
        // outline.
        cairo_new_path(cr);
    }
    // The head comes after the ears so that it hides their lower ends, and the face goes on last.
    ellipsePath(cr, cx, cy + h * 0.02, w * 0.07, h * 0.07);
    setColor(cr, Rgb{1, 1, 1});
    cairo_fill_preserve(cr);
    strokeKeep(cr, hex(0x8a6a5a), 2);
    cairo_new_path(cr);
    drawFace(cr, cx, cy + h * 0.03, w * 0.06, Eyes::Open, Mouth::O);
}

// Shared by the win and lose titles, which differ in colour and text. The word sits at 0.42 h, a
// little above the middle of the picture, and its outline is derived from the ribbon colour so the
// two stay matched.
void drawTitleRibbon(cairo_t* cr, double w, double h, Rgb base, const char* text) {
    ribbon(cr, w, h, base);
    wordArt(cr, text, w / 2, h * 0.42, h * 0.4, Rgb{1, 1, 1}, hex(0xfff4d0), darker(base, 0.5), w * 0.7);
}

void drawRoundIcon(cairo_t* cr, double w, double h, Rgb base, bool off,
                   void (*icon)(cairo_t*, double, double, double, Rgb), const char* caption) {
    // The off state changes two things: grey replaces the base colour here and in the caption's
    // outline, and a slash is laid over everything at the end. The slash must stay last or the
    // icon and caption would cover it.
    roundButton(cr, w, h, off ? grey : base);
    // A caption lifts the icon from the middle to 0.42 h to make room below; a null caption keeps
    // it centred. The icon is a plain function pointer, so it has to take exactly centre, size and
    // colour. iconArrow, which also wants an angle, does not fit.
    icon(cr, w / 2, h * (caption ? 0.42 : 0.5), w * 0.5, Rgb{1, 1, 1});
    if (caption) {
        TextStyle st;
        st.size = h * 0.15;
        st.outline = darker(off ? grey : base, 0.5);
        st.outlineW = h * 0.02;
        drawText(cr, caption, w / 2, h * 0.76, st, std::min(w, h) * 0.58);  // inside the ring there
    }
    if (off) slash(cr, w, h);
}

// Draws one shop row from left to right: picture on a pale disc, name, button. On a 400 x 100 row
// the disc spans x 25.6 to 98.4, the name has 120 to 248 and the button 256 to 384, so nothing
// meets. The disc scales with the height and the rest with the width, so a much narrower row would
// bring them together.
void drawShopRow(cairo_t* cr, double w, double h, int item, bool free) {
    woodCard(cr, 0, 0, w, h);
    double s = h * 0.7, cx = h * 0.62, cy = h * 0.47;
    ellipsePath(cr, cx, cy, s * 0.52, s * 0.52);
    setColor(cr, Rgb{1, 1, 1}, 0.8);
    cairo_fill(cr);
    // Indexed directly by item, which must therefore be 0 to 3. The default branch below draws the
    // radishes for item 3 and does not widen that range; a new item needs a name here as well as a
    // case.
    const char* names[4] = {N_("锤子"), N_("炸弹"), N_("闹钟"), N_("萝卜 x2")};
    switch (item) {
        case 0:
            iconHammer(cr, cx, cy, s);
            break;
        case 1:
            iconBomb(cr, cx, cy, s);
            break;
        case 2:
            iconClock(cr, cx, cy, s);
            break;
        default:
            drawRadish(cr, cx - s * 0.15, cy, s * 0.8, false);
            drawRadish(cr, cx + s * 0.18, cy + s * 0.05, s * 0.8, true);
            break;
    }
    TextStyle st;
    st.size = h * 0.3;
    st.fill = st.fill2 = ink;
    st.boxH = h * 0.6;
    drawText(cr, names[item], w * 0.46, h * 0.46, st, w * 0.32);  // between the picture and the button
    cairo_save(cr);
    // As with ribbon, wordButton draws from the origin, so the origin moves to the button's
    // corner. Whether the row is free changes the colour and caption but not the place.
    cairo_translate(cr, w * 0.64, h * 0.22);
    if (free) {
        wordButton(cr, w * 0.32, h * 0.5, purple, N_("免费领取"));
    } else {
        // Nothing is charged: the pack is handed over at once.
        wordButton(cr, w * 0.32, h * 0.5, green, N_("领取"));
    }
    cairo_restore(cr);
}

// The time bar's glossy stripe, from its left colour through its middle one (at 35 %) to its right one.
void drawTimeBarFill(cairo_t* cr, double w, double h, const std::array<Rgb, 3>& colours) {
    // A corner radius of half the height turns the ends into half circles.
    roundRectPath(cr, 0, 0, w, h, h / 2);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    const double stops[3] = {0, 0.35, 1};
    // The middle stop sits left of centre: on a bar 200 wide the second colour is reached at x =
    // 70, and the remaining 130 blend towards the third.
    for (int i = 0; i < 3; ++i) cairo_pattern_add_color_stop_rgb(p, stops[i], colours[i].r, colours[i].g, colours[i].b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference while the pattern is its source, so this gives up just
    // the one made here.
    cairo_pattern_destroy(p);
    // The highlight is a thin pill in the upper part, pulled in by 0.3 h at both ends so that it
    // stays clear of the rounded corners.
    roundRectPath(cr, h * 0.3, h * 0.12, w - h * 0.6, h * 0.3, h * 0.15);
    setColor(cr, Rgb{1, 1, 1}, 0.45);
    cairo_fill(cr);
}

// Three layers make the raised slot: shadow, wooden frame, pale inner panel. On a 100 x 100
// picture the shadow covers y 6 to 98 and the frame 2 to 94, so a strip of 4 shows below the
// frame.
void drawToolBack(cairo_t* cr, double w, double h) {
    roundRectPath(cr, w * 0.04, w * 0.06, w * 0.92, h * 0.92, w * 0.22);
    setColor(cr, Rgb{0, 0, 0}, 0.25);
    cairo_fill(cr);
    roundRectPath(cr, w * 0.04, h * 0.02, w * 0.92, h * 0.92, w * 0.22);
    fillVertical(cr, hex(0xe8b070), hex(0xb8783a), 0, h);
    strokeKeep(cr, hex(0x6a3a14), w * 0.04);
    cairo_new_path(cr);
    roundRectPath(cr, w * 0.13, h * 0.11, w * 0.74, h * 0.74, w * 0.16);
    fillVertical(cr, hex(0xfffaea), hex(0xffe8b8), 0, h);
    cairo_new_path(cr);
}

void drawLevelBadge(cairo_t* cr, double w, double h) {
    roundRectPath(cr, 3, 3, w - 6, h - 6, h * 0.4);
    fillVertical(cr, hex(0x7ad0ff), hex(0x1a70d8), 0, h);
    // Both strokes follow the same path, which strokeKeep leaves in place. The wide white one goes
    // first and the narrow blue one over its middle, leaving 0.035 h of white on either side;
    // swapped, the white would hide the blue.
    strokeKeep(cr, Rgb{1, 1, 1}, h * 0.12);
    strokeKeep(cr, hex(0x1a4a90), h * 0.05);
    cairo_new_path(cr);
    gloss(cr, w * 0.35, h * 0.28, w * 0.25, h * 0.1, 0.5);
    TextStyle st;
    st.size = h * 0.66;
    st.outline = hex(0x12386e);
    st.outlineW = h * 0.1;
    drawText(cr, N_("关卡"), w / 2, h / 2, st, w * 0.85);
}

// READY and GO share one look: a ribbon carrying the word in bold gold letters.
void drawStartBanner(cairo_t* cr, double w, double h, const char* word, Rgb ribbonColour) {
    cairo_save(cr);
    // Pushes the ribbon down to 0.12 h, ending at 0.97 h, while the word is centred at 0.45 h and
    // so rides above the ribbon's middle.
    cairo_translate(cr, 0, h * 0.12);
    ribbon(cr, w, h * 0.85, ribbonColour);
    cairo_restore(cr);
    wordArt(cr, word, w / 2, h * 0.45, h * 0.5, hex(0xfff8a0), hex(0xffa020), darker(ribbonColour, 0.6));
    sparkle(cr, w * 0.12, h * 0.2, h * 0.12, Rgb{1, 1, 0.8});
    sparkle(cr, w * 0.9, h * 0.78, h * 0.1, Rgb{1, 1, 0.8});
}

}  // namespace

// Registers every interface picture as a path, the Ui group and a callable that receives the
// context and the picture's size. The tables come first, then the one-off pictures by screen. The
// callables capture by value because loop variables and local helpers are gone when this returns,
// and a stored callable holding references to them would dangle.
void addUi(Catalog& c) {
    for (const auto& b : kWordButtons)
        c.picture(b.path, Group::Ui,
                  [b](cairo_t* cr, double w, double h) { wordButton(cr, w, h, b.base, b.text, b.pressed); });
    for (const auto& b : kPlainButtons)
        c.picture(b.path, Group::Ui,
                  [b](cairo_t* cr, double w, double h) { buttonBody(cr, 3, 3, w - 6, h - 6, b.base); });
    for (const auto& a : kAtlases)
        c.picture(a.path, Group::Ui, [a](cairo_t* cr, double w, double h) {
            drawDigitAtlas(cr, w, h, a.glyphs, a.top, a.bottom, a.outline, a.outlineFrac, a.separator);
        });
    for (const auto& wd : kWords)
        c.picture(wd.path, Group::Ui, [wd](cairo_t* cr, double w, double h) {
            // Centres the word and gives it 94 % of the width, which leaves 3 % free on each side.
            wordArt(cr, wd.text, w / 2, h / 2, h * wd.sizeFrac, wd.top, wd.bottom, wd.outline, w * 0.94);
        });

    // level HUD
    c.picture("play/ui/level.png", Group::Ui, drawLevelBadge);
    c.picture("play/ui/pause.png", Group::Ui, [](cairo_t* cr, double w, double h) {
        roundButton(cr, w, h, orange);
        for (int side = -1; side <= 1; side += 2) {
            // side is -1 and then 1, giving bars at 0.35 w to 0.45 w and 0.55 w to 0.65 w with a
            // gap as wide as one bar.
            roundRectPath(cr, w / 2 + side * w * 0.1 - w * 0.05, h * 0.3, w * 0.1, h * 0.38, w * 0.03);
            setColor(cr, Rgb{1, 1, 1});
            cairo_fill(cr);
        }
    });
    c.picture("play/ui/pause_down.png", Group::Ui, [](cairo_t* cr, double w, double h) {
        roundButton(cr, w, h, orange, true);
        for (int side = -1; side <= 1; side += 2) {
            // The bars sit 0.03 h lower than in the unpressed picture and are slightly tinted, to
            // go with the pressed button body. Change both pictures together or the symbol will
            // jump sideways or change size on a press.
            roundRectPath(cr, w / 2 + side * w * 0.1 - w * 0.05, h * 0.33, w * 0.1, h * 0.38, w * 0.03);
            setColor(cr, hex(0xfff0e0));
            cairo_fill(cr);
        }
    });
    c.picture("play/ui/score_back.png", Group::Ui, [](cairo_t* cr, double w, double h) {
        roundRectPath(cr, 3, 3, w - 6, h - 6, h * 0.45);
        fillVertical(cr, cream, creamDark, 0, h);
        strokeKeep(cr, brown, h * 0.08);
        cairo_new_path(cr);
        roundRectPath(cr, h * 0.3, h * 0.14, w - h * 0.6, h * 0.25, h * 0.12);
        setColor(cr, Rgb{1, 1, 1}, 0.5);
        cairo_fill(cr);
    });
    c.picture("play/ui/luobo.png", Group::Ui, [](cairo_t* cr, double w, double h) {
        ellipsePath(cr, w / 2, h / 2, w * 0.46, h * 0.46);
        fillVertical(cr, Rgb{1, 1, 1}, hex(0xe8ffe0), 0, h);
        strokeKeep(cr, hex(0x2a8a3a), w * 0.05);
        cairo_new_path(cr);
        drawRadish(cr, w / 2, h * 0.55, w * 0.75, false);
    });
    c.picture("play/ui/timebar_back.png", Group::Ui, [](cairo_t* cr, double w, double h) {
        roundRectPath(cr, 1, 1, w - 2, h - 2, h / 2);
        fillVertical(cr, hex(0x3a2a20), hex(0x5a4030), 0, h);
        strokeKeep(cr, hex(0xfff0d0), h * 0.1);
        cairo_new_path(cr);
    });
    c.picture("play/ui/timebar.png", Group::Ui, [](cairo_t* cr, double w, double h) {
        // Runs from red at the left through yellow to green at the right.
        drawTimeBarFill(cr, w, h, {Rgb{1.0, 0.45, 0.3}, Rgb{1.0, 0.85, 0.2}, Rgb{0.35, 0.85, 0.3}});
    });
    // The same stripe while the clock tool holds the time: ice blue with sparkles of frost.
    c.picture("play/ui/timebar_frozen.png", Group::Ui, [](cairo_t* cr, double w, double h) {
        drawTimeBarFill(cr, w, h, {Rgb{0.55, 0.85, 1.0}, Rgb{0.85, 0.97, 1.0}, Rgb{0.3, 0.6, 0.95}});
        // Spreads six sparkles evenly, each in the middle of its sixth: the first at w / 12, the
        // last at 11 w / 12. Odd ones sit a little below the centre line and even ones a little
        // above.
        for (int i = 1; i <= 6; ++i) sparkle(cr, w * (i - 0.5) / 6, h * (i % 2 ? 0.55 : 0.45), h * 0.32, Rgb{1, 1, 1});
    });
    // Position and size both come from the width, so the star fills a square at the top of the
    // picture whatever the height. The tool icons and the result stars are placed in the same way.
    c.picture("play/ui/star.png", Group::Ui,
              [](cairo_t* cr, double w, double) { iconStar(cr, w / 2, w / 2, w * 0.95, true); });
    c.picture("play/ui/energy_back.png", Group::Ui, [](cairo_t* cr, double w, double h) {
        ellipsePath(cr, w / 2, h / 2, w * 0.46, h * 0.46);
        fillVertical(cr, hex(0x3a2a40), hex(0x5a4a60), 0, h);
        strokeKeep(cr, hex(0xffe0f0), w * 0.07);
        cairo_new_path(cr);
    });
    c.picture("play/ui/energy.png", Group::Ui, [](cairo_t* cr, double w, double h) {
        // Same centre and radii as energy_back.png, so with equal picture sizes the disc covers
        // the backing exactly inside its outline. Keep the 0.46 alike in both.
        ellipsePath(cr, w / 2, h / 2, w * 0.46, h * 0.46);
        fillRadial(cr, Rgb{1, 1, 1}, hex(0xff70b0), hex(0xd0206a), w * 0.4, h * 0.35, w / 2, h / 2, w * 0.5);
        cairo_new_path(cr);
        heartPath(cr, w / 2, h * 0.52, w * 0.45);
        setColor(cr, Rgb{1, 1, 1}, 0.85);
        cairo_fill(cr);
    });
    c.picture("play/ui/ready.png", Group::Ui,
              [](cairo_t* cr, double w, double h) { drawStartBanner(cr, w, h, N_("准备"), hex(0xff7aa0)); });
    c.picture("play/ui/go.png", Group::Ui,
              [](cairo_t* cr, double w, double h) { drawStartBanner(cr, w, h, N_("开始！"), hex(0x4ac04a)); });
    c.picture("play/menu-black.png", Group::Ui, [](cairo_t* cr, double, double) {
        // paint covers the whole surface, so the size isn't needed.
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
    });

    // tools
    c.picture("play/tool/toolback.png", Group::Ui, drawToolBack);
    c.picture("play/tool/hammer.png", Group::Ui,
              [](cairo_t* cr, double w, double) { iconHammer(cr, w / 2, w / 2, w * 0.95); });
    c.picture("play/tool/bomb.png", Group::Ui,
              [](cairo_t* cr, double w, double) { iconBomb(cr, w / 2, w / 2, w * 0.95); });
    c.picture("play/tool/clock.png", Group::Ui,
              [](cairo_t* cr, double w, double) { iconClock(cr, w / 2, w / 2, w * 0.95); });

    // pause panel
    c.picture("play/pause/background.png", Group::Ui, drawPauseBackground);
    c.picture("play/pause/sound.png", Group::Ui,
              [](cairo_t* cr, double w, double h) { drawRoundIcon(cr, w, h, blue, false, iconSpeaker, N_("音效")); });
    c.picture("play/pause/sound_close.png", Group::Ui,
              [](cairo_t* cr, double w, double h) { drawRoundIcon(cr, w, h, blue, true, iconSpeaker, N_("音效")); });
    c.picture("play/pause/music.png", Group::Ui,
              [](cairo_t* cr, double w, double h) { drawRoundIcon(cr, w, h, purple, false, iconNotes, N_("音乐")); });
    c.picture("play/pause/music_close.png", Group::Ui,
              [](cairo_t* cr, double w, double h) { drawRoundIcon(cr, w, h, purple, true, iconNotes, N_("音乐")); });
    c.picture("play/pause/exit_back.png", Group::Ui, drawExitBack);

    // result panel
    c.picture("play/over/back.png", Group::Ui, drawResultBack);
    c.picture("play/over/title_win.png", Group::Ui,
              [](cairo_t* cr, double w, double h) { drawTitleRibbon(cr, w, h, hex(0xff6a8a), N_("过关啦！")); });
    c.picture("play/over/title_lost.png", Group::Ui,
              [](cairo_t* cr, double w, double h) { drawTitleRibbon(cr, w, h, hex(0x6a9ad0), N_("失败了")); });
    c.picture("play/over/luobo.png", Group::Ui,
              [](cairo_t* cr, double w, double h) { drawRadish(cr, w / 2, h * 0.52, w * 0.95, false); });
    struct RoundLook {
        const char* path;
        Rgb base;
        const char* caption;
        // Selects the drawing branch below. A number is used because the three icons share no
        // signature: the arrow takes an angle and the menu sheet is drawn in place.
        int icon;
    };
    const RoundLook rounds[] = {{"play/over/replay.png", orange, N_("重玩"), 0},
                                {"play/over/next.png", green, N_("下一关"), 1},
                                {"play/over/gomenu.png", blue, N_("菜单"), 2}};
    for (const auto& r : rounds)
        c.picture(r.path, Group::Ui, [r](cairo_t* cr, double w, double h) {
            double s = h;
            cairo_save(cr);
            // The button is a square as high as the picture, centred across it: at 160 x 100 it is
            // shifted by 30 and spans x 30 to 130. Everything up to the restore is measured in s
            // from that corner.
            cairo_translate(cr, (w - s) / 2, 0);
            roundButton(cr, s, s, r.base);
            if (r.icon == 0)
                iconReplay(cr, s / 2, s * 0.4, s * 0.5, Rgb{1, 1, 1});
            else if (r.icon == 1)
                iconArrow(cr, s / 2, s * 0.4, s * 0.5, 0, Rgb{1, 1, 1});
            else {
                roundRectPath(cr, s * 0.3, s * 0.24, s * 0.4, s * 0.32, s * 0.04);
                setColor(cr, Rgb{1, 1, 1});
                cairo_fill(cr);
                // Three lines in the button's own colour look like slots cut through the white
                // sheet. They start at 0.29 s, 0.37 s and 0.45 s, and the last ends at 0.485 s,
                // inside the sheet's lower edge at 0.56 s.
                for (int i = 0; i < 3; ++i) {
                    cairo_rectangle(cr, s * 0.35, s * (0.29 + i * 0.08), s * 0.3, s * 0.035);
                    setColor(cr, r.base);
                    cairo_fill(cr);
                }
            }
            TextStyle st;
            st.size = s * 0.18;
            st.outline = darker(r.base, 0.5);
            st.outlineW = s * 0.025;
            drawText(cr, r.caption, s / 2, s * 0.72, st);
            cairo_restore(cr);
        });
    c.picture("play/over/star_back.png", Group::Ui,
              [](cairo_t* cr, double w, double) { iconStar(cr, w / 2, w / 2, w * 0.92, false); });
    c.picture("play/over/star.png", Group::Ui, [](cairo_t* cr, double w, double) {
        iconStar(cr, w / 2, w / 2, w * 0.95, true);
        sparkle(cr, w * 0.78, w * 0.2, w * 0.1, Rgb{1, 1, 1});
    });

    // menu and dialogue buttons
    c.picture("button/settings.png", Group::Ui, [](cairo_t* cr, double w, double h) {
        roundButton(cr, w, h, blue);
        iconGear(cr, w / 2, h / 2, w * 0.6, Rgb{1, 1, 1});
    });
    // Builds the callback for either state, so both pictures share one layout. The inner lambda
    // copies the flag because the parameter is gone once the outer one returns.
    auto back = [](bool pressed) {
        return [pressed](cairo_t* cr, double w, double h) {
            Rgb base = pressed ? darker(orange, 0.15) : orange;
            // Pressing lowers the top edge by 3 and takes 3 off the height, so the bottom edge
            // stays put: 3 + (h - 6) and 6 + (h - 9) both give h - 3. The arrow and the word move
            // down by the same 3 and keep their place on the face.
            buttonBody(cr, 3, 3 + (pressed ? 3 : 0), w - 6, h - 6 - (pressed ? 3 : 0), base);
            iconArrow(cr, w * 0.3, h * 0.44 + (pressed ? 3 : 0), h * 0.5, M_PI, Rgb{1, 1, 1});
            TextStyle st;
            st.size = h * 0.3;
            st.outline = darker(base, 0.5);
            st.outlineW = h * 0.035;
            drawText(cr, N_("返回"), w * 0.69, h * 0.44 + (pressed ? 3 : 0), st, w * 0.46);  // right of the arrow
        };
    };
    c.picture("button/back1.png", Group::Ui, back(false));
    c.picture("button/back2.png", Group::Ui, back(true));
    c.picture("button/close.png", Group::Ui, [](cairo_t* cr, double w, double h) {
        roundButton(cr, w, h, red);
        iconCross(cr, w / 2, h / 2, w * 0.5, Rgb{1, 1, 1});
    });
    c.picture("button/music_on.png", Group::Ui,
              [](cairo_t* cr, double w, double h) { drawRoundIcon(cr, w, h, green, false, iconNotes, N_("音乐")); });
    c.picture("button/music_off.png", Group::Ui,
              [](cairo_t* cr, double w, double h) { drawRoundIcon(cr, w, h, green, true, iconNotes, N_("音乐")); });
    c.picture("button/audio_on.png", Group::Ui,
              [](cairo_t* cr, double w, double h) { drawRoundIcon(cr, w, h, green, false, iconSpeaker, N_("音效")); });
    c.picture("button/audio_off.png", Group::Ui,
              [](cairo_t* cr, double w, double h) { drawRoundIcon(cr, w, h, green, true, iconSpeaker, N_("音效")); });
    c.picture("button/shop.png", Group::Ui, [](cairo_t* cr, double w, double h) {
        roundButton(cr, w, h, orange);
        // a woven basket with a radish peeking out
        drawRadish(cr, w * 0.56, h * 0.36, w * 0.3, false);
        // Drawn after the radish so that the basket covers its lower part. The sides run inwards
        // from 0.26 w and 0.74 w at the rim to 0.34 w and 0.66 w at the base.
        cairo_move_to(cr, w * 0.26, h * 0.4);
        cairo_line_to(cr, w * 0.74, h * 0.4);
        cairo_line_to(cr, w * 0.66, h * 0.64);
        cairo_line_to(cr, w * 0.34, h * 0.64);
        cairo_close_path(cr);
        setColor(cr, Rgb{1, 1, 1});
        cairo_fill(cr);
        for (int i = 1; i < 4; ++i) {
            // The gaps between the slats lean with the tapering sides: the first goes from 0.39 w
            // to 0.405 w, the middle one stays at 0.50 w, the last goes from 0.61 w to 0.595 w.
            // All three are collected and stroked once.
            cairo_move_to(cr, w * (0.28 + 0.11 * i), h * 0.42);
            cairo_line_to(cr, w * (0.31 + 0.095 * i), h * 0.62);
        }
        strokeKeep(cr, orange, w * 0.025);
        // cairo_arc joins on to a current point with a straight line, so the slats have to be
        // cleared before the handle is begun.
        cairo_new_path(cr);
        // With y pointing down, angles from 189 to 351 degrees pass over the top, which arches the
        // handle above the rim.
        cairo_arc(cr, w / 2, h * 0.4, w * 0.2, M_PI * 1.05, M_PI * 1.95);
        strokeKeep(cr, Rgb{1, 1, 1}, w * 0.045);
        cairo_new_path(cr);
        TextStyle st;
        st.size = h * 0.16;
        st.outline = darker(orange, 0.5);
        st.outlineW = h * 0.02;
        drawText(cr, N_("商店"), w / 2, h * 0.76, st);
    });
    // Items 0 to 2 get numbered names; item 3, the radishes, has its own file name below. The free
    // rows use all four indices in one series.
    for (int i = 0; i < 3; ++i)
        c.picture(fmt("button/itempack%d.png", i), Group::Ui,
                  [i](cairo_t* cr, double w, double h) { drawShopRow(cr, w, h, i, false); });
    c.picture("button/radishpack.png", Group::Ui,
              [](cairo_t* cr, double w, double h) { drawShopRow(cr, w, h, 3, false); });
    for (int i = 0; i < 4; ++i)
        c.picture(fmt("button/item_sw%d.png", i), Group::Ui,
                  [i](cairo_t* cr, double w, double h) { drawShopRow(cr, w, h, i, true); });

    // registration
    auto card = [](cairo_t* cr, double w, double h, bool band) {
        // The shadow has the card's size but starts 4 pixels lower. It ends at h - 2 and the card
        // at h - 6, and this is why the height is reduced by 10 and not 8.
        roundRectPath(cr, 4, 8, w - 8, h - 10, w * 0.06);
        setColor(cr, Rgb{0, 0, 0}, 0.2);
        cairo_fill(cr);
        roundRectPath(cr, 4, 4, w - 8, h - 10, w * 0.06);
        fillVertical(cr, Rgb{1, 1, 1}, hex(0xf2f7ff), 0, h);
        strokeKeep(cr, hex(0x8ab8e8), 4);
        cairo_new_path(cr);
        if (!band) return;
        cairo_save(cr);
        // The same outline serves as a clip so that the band follows the card's rounded top
        // corners. It is painted after the border and covers the border's inner half along the
        // top; the outer half lies outside the clip.
        roundRectPath(cr, 4, 4, w - 8, h - 10, w * 0.06);
        cairo_clip(cr);
        cairo_rectangle(cr, 0, 0, w, h * 0.17);
        fillVertical(cr, hex(0xbfe0ff), hex(0x8ac4f8), 0, h * 0.17);
        cairo_new_path(cr);
        cairo_restore(cr);
    };
    c.picture("register/register_bg.png", Group::Ui, [card](cairo_t* cr, double w, double h) { card(cr, w, h, true); });
    // The privacy text sits high on its pane, where a band would run through it.
    c.picture("register/small_pane.png", Group::Ui, [card](cairo_t* cr, double w, double h) { card(cr, w, h, false); });
    c.picture("register/close_button.png", Group::Ui, [](cairo_t* cr, double w, double h) {
        roundButton(cr, w, h, grey);
        iconCross(cr, w / 2, h / 2, w * 0.5, Rgb{1, 1, 1});
    });
    c.picture("register/name_back.png", Group::Ui, [](cairo_t* cr, double w, double h) {
        // Mid-tone so both the white hint text and the black typed text read on it.
        roundRectPath(cr, 2, 2, w - 4, h - 4, h * 0.3);
        // This fill keeps its path for the border stroke that follows, hence the explicit reset at
        // the end.
        fillVertical(cr, hex(0x8fb4de), hex(0x7aa4d4), 0, h);
        strokeKeep(cr, hex(0x4f7fb8), 3);
        cairo_new_path(cr);
    });
    c.picture("mess/radish.png", Group::Ui,
              [](cairo_t* cr, double w, double h) { drawRadish(cr, w / 2, h * 0.52, w * 0.95, false); });
}

}  // namespace assetgen
