/*
 * Rebuilds a dozen game screens from the generated pictures and tiles them, reduced, into a single
 * sheet called screens.png. writePreviews runs through a table of builder functions, gives each a
 * fresh black surface wrapped in a Screen, and copies the result into its grid cell. Builders
 * paint from back to front, and those that show an overlay call another builder first and draw on
 * top of it. Pictures are found by name, and a name that is absent is skipped without an error, so
 * a hole in the sheet is the only sign of it.
 */
#include "preview.h"

#include "encode.h"

#include <cmath>
#include <cstdlib>

namespace assetgen {

namespace {

// Size of one screen in pixels. Builders place things as fractions of these, with y counted from
// the bottom; they are doubles so that such fractions do not round.
constexpr double W = 720, H = 1280;

// Places pictures the way the game does: engine coordinates (y up), anchor, scale.
class Screen {
public:
    // Keeps a reference to the map and a plain pointer to the context and frees neither, so both
    // must outlive the Screen.
    Screen(const PictureMap& pics, cairo_t* cr) : pics_(pics), cr_(cr) {}

    // The anchor (ax, ay) is the point of the picture that lands on (x, y), with 0, 0 its bottom
    // left corner and 0.5, 0.5 its centre. For a picture 40 high at y = 180 with ay = 0, the
    // origin moves to 1100 and the picture spans 1060 to 1100 from the top, so its bottom edge
    // rests on y = 180.
    void place(const std::string& name, double x, double y, double sx, double sy, double ax = 0.5, double ay = 0.5,
               double rotation = 0) {
        auto it = pics_.find(name);
        if (it == pics_.end()) return;
        cairo_surface_t* s = it->second;
        double w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        cairo_save(cr_);
        // The origin is moved to the anchor before rotating and scaling, so both pivot on that
        // point. The offset for the anchor is given in unscaled picture pixels, because it is
        // applied inside the scale.
        cairo_translate(cr_, x, H - y);
        cairo_rotate(cr_, rotation * M_PI / 180);
        cairo_scale(cr_, sx, sy);
        cairo_set_source_surface(cr_, s, -ax * w, -(1 - ay) * h);
        cairo_paint(cr_);
        cairo_restore(cr_);
    }
    void place(const std::string& name, double x, double y, double s = 1) { place(name, x, y, s, s); }
    // Darkens everything painted so far, so it belongs between the screen underneath and whatever
    // should stay bright on top.
    void dim(double alpha) {
        cairo_set_source_rgba(cr_, 0, 0, 0, alpha);
        cairo_paint(cr_);
    }

    // An absent picture counts as 1 wide rather than 0, since builders divide by this to get their
    // scales.
    [[nodiscard]] double width(const std::string& name) const {
        auto it = pics_.find(name);
        return it == pics_.end() ? 1 : cairo_image_surface_get_width(it->second);
    }
    [[nodiscard]] double height(const std::string& name) const {
        auto it = pics_.find(name);
        return it == pics_.end() ? 1 : cairo_image_surface_get_height(it->second);
    }

    // A digit label from an atlas, anchored like the game's labels.
    void label(const std::string& atlas, int glyphs, const std::string& text, double x, double y, double scale,
               double ax, double ay) {
        auto it = pics_.find(atlas);
        if (it == pics_.end()) return;
        cairo_surface_t* s = it->second;
        // Cells are a whole number of pixels wide, with the remainder dropped: an atlas 225 wide
        // with 11 glyphs has cells of 20.
        double gw = std::floor(cairo_image_surface_get_width(s) / glyphs), gh = cairo_image_surface_get_height(s);
        // The slash comes directly before '0' in ASCII, so one subtraction serves both atlases:
        // '3' is cell 4 of the 11-glyph atlas and cell 3 of the 10-glyph one.
        char first = glyphs == 11 ? '/' : '0';
        double total = gw * text.size() * scale;
        // The anchor applies to the text as a whole. Three glyphs of 20 at scale 0.7 make 42, so
        // with ax = 0.5 the first one starts 21 left of x.
        double left = x - ax * total, top = H - y - (1 - ay) * gh * scale;
        for (size_t i = 0; i < text.size(); ++i) {
            int g = text[i] - first;
            // A character the atlas lacks paints nothing but still takes up one cell, because
            // positions come from i.
            if (g < 0 || g >= glyphs) continue;
            cairo_save(cr_);
            cairo_translate(cr_, left + i * gw * scale, top);
            cairo_scale(cr_, scale, scale);
            // The source is the whole atlas shifted left by g cells, so without this clip the
            // neighbouring digits would be painted too. The save and restore around each glyph
            // remove the clip again.
            cairo_rectangle(cr_, 0, 0, gw, gh);
            cairo_clip(cr_);
            cairo_set_source_surface(cr_, s, -g * gw, 0);
            cairo_paint(cr_);
            cairo_restore(cr_);
        }
    }

private:
    const PictureMap& pics_;
    cairo_t* cr_;
};

// Also serves as the backdrop for the result, pause and guide screens, so a change here shows up
// in those as well.
void levelScreen(Screen& s) {
    s.place("play/background.png", W / 2, H / 2, H / s.height("play/background.png"));
    const double bw = s.width("play/matrix_background.png");
    // Scales the board to 95 percent of the width, 684 pixels, which puts its left edge at 18 and
    // its bottom at 396.8. The height is taken to equal the width.
    const double k = W * 0.95 / bw, ox = W / 2 - k * bw / 2, oy = H * 0.31;
    s.place("play/matrix_background.png", ox + k * bw / 2, oy + k * bw / 2, k);
    s.place("play/matrix_side.png", ox + k * bw / 2, oy + k * bw / 2, k);
    // In unscaled board pixels; each use multiplies it by k, which gives 85.5 pixels on screen.
    const double cell = bw / 8;
    // a board with some of everything on it
    const char* layout[8] = {"12345612", "2i4w6l23", "3456123s", "4n6123x4",
                             "56t2d456", "6123f561", "12r45b12", "23456123"};
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            // Row 0 is the bottom row because y points up, so the strings are read from the last
            // to the first and the layout looks in the source as it does on screen.
            char c = layout[7 - row][col];
            double x = ox + k * cell * (col + 0.5), y = oy + k * cell * (row + 0.5);
            // Gives letter cells a repeatable colour from 1 to 6. The ice cell in column 1, row 6
            // gets (3 + 30) % 6 + 1 = 4.
            std::string colour = std::to_string((col * 3 + row * 5) % 6 + 1);
            auto piece = [&](const std::string& n) { s.place(n, x, y, k); };
            switch (c) {
                case 'i':
                    // The piece is painted before its cover, otherwise it would hide the ice.
                    piece("play/item/ball/" + colour + "_1.png");
                    piece("play/item/ice/2.png");
                    break;
                case 'l':
                    piece("play/item/ball/" + colour + "_1.png");
                    piece("play/item/lock/1.png");
                    break;
                case 'w':
                    piece("play/item/wood/2.png");
                    break;
                case 's':
                    piece("play/item/stone.png");
                    break;
                case 'n':
                    piece("play/item/nocolor.png");
                    break;
                case 'x':
                    piece("play/item/wall.png");
                    break;
                case 't':
                    piece("play/item/tool/" + colour + ".png");
                    break;
                case 'd':
                    // The head stands in column 4, row 3. The body is placed after the loop at
                    // fixed coordinates one cell higher, over the piece already there, so moving
                    // this letter means moving the body too.
                    piece("play/item/dragon/3.png");
                    break;
                case 'f':
                    piece("play/item/fire.png");
                    break;
                case 'r':
                    piece("play/item/luobo.png");
                    break;
                case 'b':
                    piece("play/item/ball/" + colour + "_1.png");
                    piece("play/item/timebomb/timebomb.png");
                    s.label("play/item/timebomb/number.png", 10, "7", x, y - k * cell * 0.27, k, 0.5, 0.5);
                    break;
                default:
                    // Any other character is taken as a colour digit. Digit cells at row 0, column
                    // 0 or where row and column add up to 9 show the blink frame. A letter without
                    // its own case would form an unknown name and leave the cell empty.
                    piece("play/item/ball/" + std::string(1, c) + "_" + ((row + col) % 9 == 0 ? "2" : "1") + ".png");
            }
        }
    // dragon body above its head
    s.place("play/item/dragon/body.png", ox + k * cell * 4.5, oy + k * cell * 4.5, k);
    // HUD below the board
    const double tbw = s.width("play/ui/timebar_back.png"), tbh = s.height("play/ui/timebar_back.png");
    // The time bar is 360 wide and centred at 216, so its left end is at 36. It hangs three bar
    // heights below the board.
    const double tsx = W * 0.5 / tbw, tx = tsx * 1.2 * tbw / 2, ty = oy - 3 * tbh;
    s.place("play/ui/timebar_back.png", tx, ty, tsx, 1);
    // Shown 70 percent full. Scaling happens around the centre, so the bar is moved left by half
    // of the missing 30 percent, which lines up the left ends as long as both pictures are equally
    // wide.
    s.place("play/ui/timebar.png", tx - tbw * tsx * 0.15, ty, tsx * 0.7, 1);
    for (double f : {0.0, 0.3, 0.6}) s.place("play/ui/star.png", tx - tbw * tsx / 2 + f * tbw * tsx, ty, 1);
    const double ex = tx + 0.2 * s.width("play/ui/timebar.png"), ey = ty + tbh, ew = s.width("play/ui/energy_back.png");
    for (int i = 0; i < 4; ++i) {
        // Subtracting 1.5 centres the four slots on ex: they sit at -2.25, -0.75, 0.75 and 2.25
        // slot widths. The first three are filled.
        s.place("play/ui/energy_back.png", ex + (i - 1.5) * ew * 1.5, ey);
        if (i < 3) s.place("play/ui/energy.png", ex + (i - 1.5) * ew * 1.5, ey);
    }
    // Makes each tool slot 72 wide. The slots are spaced by that same width, so they touch.
    const double tw = s.width("play/tool/toolback.png"), tk = W * 0.1 / tw;
    const char* tools[4] = {"play/tool/fire/1.png", "play/tool/hammer.png", "play/tool/bomb.png",
                            "play/tool/clock.png"};
    for (int i = 0; i < 4; ++i) {
        double x = W * 0.77 + (i - 1.5) * tw * tk;
        s.place("play/tool/toolback.png", x, ty, tk);
        s.place(tools[i], x, ty, tk * (i == 0 ? 0.5 : 1));
        if (i > 0)
            s.label("play/ui/level_number.png", 10, std::to_string(i + 1), x + tw * tk * 0.3, ty + tw * tk * 0.3,
                    tk * 0.5, 0.5, 0.5);
    }
    // top row
    const double lk = W * 0.08 / s.width("play/ui/level.png");
    s.place("play/ui/level.png", W * 0.05, H * 0.95, lk);
    // Anchored at its left end, 0.6 picture widths from the picture's centre, so the number begins
    // a tenth of a width beyond the right edge and grows away from it.
    s.label("play/ui/level_number.png", 10, "12", W * 0.05 + s.width("play/ui/level.png") * lk * 0.6, H * 0.95, lk, 0,
            0.5);
    const double sk = W * 0.35 / s.width("play/ui/score_back.png");
    s.place("play/ui/score_back.png", W * 0.4, H * 0.95, sk);
    s.label("play/ui/score_number.png", 10, "12450", W * 0.4, H * 0.95, sk, 0.5, 0.5);
    const double rk = W * 0.1 / s.width("play/ui/luobo.png");
    s.place("play/ui/luobo.png", W * 0.65, H * 0.95, rk);
    // The slash is only in the 11-glyph atlas; with 10 glyphs it would leave a gap.
    s.label("play/ui/luobo_number.png", 11, "3/10", W * 0.65 + s.width("play/ui/luobo.png") * rk * 0.6, H * 0.95, rk, 0,
            0.5);
    s.place("play/ui/pause.png", W * 0.92, H * 0.95, W * 0.1 / s.width("play/ui/pause.png"));
    s.label("play/word/score3.png", 10, "150", ox + k * cell * 2, oy + k * cell * 6.2, 0.7, 0.5, 0.5);
}

void menuScreen(Screen& s) {
    s.place("background/coverbg.png", W / 2, H / 2);
    s.place("title/covertitle.png", W * 0.5, H * 0.8);
    s.place("button/start.png", W * 0.5, H * 0.56);
    s.place("button/hutch.png", W * 0.5, H * 0.40);
    s.place("button/settings.png", W * 0.9, H * 0.08);
}

void islandScreen(Screen& s) {
    // Anchored at its bottom left corner and not scaled, so a picture larger than the screen loses
    // its top and right parts.
    s.place("background/gamebg.png", 0, 0, 1, 1, 0, 0);
    for (int i = 0; i <= 10; ++i) {
        // Islands zigzag between x = 180 and x = 500 while climbing 115 each time. The last one is
        // centred at y = 1330, above the top edge, so only its lower part can show.
        double x = W / 4 + (H / 4) * (i % 2), y = W / 4 + 115 * i;
        std::string pic = i < 3 ? "selisland/island" + std::to_string(i) + ".png" : "selisland/expect.png";
        double bw = s.width(pic), bh = s.height(pic);
        // Stepping marks lead from each island to the next, so the last one has none. They are
        // painted before their own island, which covers any overlap.
        for (int d = 0; d < 4 && i < 10; ++d) {
            const double px[4] = {110, 130, 155, 175}, py[4] = {50, 60, 80, 100};
            // Offsets are percentages of the island's width from its left edge, and values over
            // 100 lie beyond the right one. Odd islands mirror them: 110 becomes -10, just past
            // the left edge.
            double dx = i % 2 == 0 ? px[d] : 100 - px[d];
            s.place("selisland/path.png", x - bw / 2 + bw * dx / 100, y - bh / 2 + bh * py[d] / 100);
        }
        s.place(pic, x, y);
        if (i == 10) s.place("selisland/expect_word.png", x, y - bh * 0.05);
        if (i < 3) {
            s.place("background/starbg.png", x, y - bh / 2);
            double pw = s.width("background/starbg.png"), ph = s.height("background/starbg.png");
            // The star plate is centred on the island's lower edge, so half the plate's height is
            // taken off as well before counting 40 percent up from its bottom.
            s.label("number/number_collect.png", 11, i == 0 ? "36/48" : "12/48", x - pw / 2 + pw * 0.3,
                    y - bh / 2 - ph / 2 + ph * 0.4, 1, 0, 0.5);
        }
    }
    s.place("background/radishbg.png", W * 0.82, H * 0.06);
    double rw = s.width("background/radishbg.png");
    s.place("mess/radish.png", W * 0.82 - rw * 0.3, H * 0.06);
    s.label("number/number_num.png", 10, "25", W * 0.82 - rw * 0.1, H * 0.06, 1, 0, 0.5);
    s.place("button/back1.png", W * 0.1, H * 0.05);
}

void hutchScreen(Screen& s) {
    s.place("background/hutchbg.png", 0, 0, 1, 1, 0, 0);
    const double pos[5][2] = {{120, 300}, {380, 180}, {560, 420}, {250, 560}, {470, 700}};
    // Counts down so that rabbits with a lower number are painted later and overlap the others.
    // The anchor is at the bottom centre, which puts their feet on the given point.
    for (int i = 4; i >= 0; --i)
        s.place("rabbit/rabbit" + std::to_string(i) + "_0.png", pos[i][0] + 40, pos[i][1] + 40, 1, 1, 0.5, 0);
    double rb = s.height("rabbit/rabbit2_0.png"), rw = s.width("rabbit/rabbit2_0.png");
    // The speech bubble hangs on rabbit 2: its bottom left corner sits 30 percent across and 82
    // percent up that picture, so it follows if pos[2] changes.
    s.place("talk/1.png", pos[2][0] + 40 - rw / 2 + rw * 0.3, pos[2][1] + 40 + rb * 0.82, 1, 1, 0, 0);
    s.place("background/radishbg.png", W * 0.2, H * 0.93);
    double pw = s.width("background/radishbg.png");
    s.place("mess/radish.png", W * 0.2 - pw * 0.3, H * 0.93);
    s.label("number/number_num.png", 10, "8", W * 0.2 - pw * 0.1, H * 0.93, 1, 0, 0.5);
    s.place("button/back1.png", W * 0.07, H * 0.05);
    const double gx = W * 0.2, gy = H * 0.8, gw = s.width("rabbit/getrabbit.png"),
                 gh = s.height("rabbit/getrabbit.png");
    s.place("rabbit/getrabbit.png", gx, gy);
    s.place("mess/radish.png", gx - gw / 2 + gw * 0.25, gy - gh / 2 + gh * 0.32, 0.6);
    s.label("number/number_radish.png", 11, "/12", gx - gw / 2 + gw * 0.45, gy - gh / 2 + gh * 0.32, 1, 0, 0.5);
    s.place("rabbitname/rabbitname5.png", gx, gy - gh / 2 + gh * 0.72, 0.54);
}

void resultScreen(Screen& s) {
    levelScreen(s);
    s.dim(0.5);  // the black cover on its way in
    const double k = W * 0.8 / s.width("play/over/back.png");
    const double pw = s.width("play/over/back.png"), ph = s.height("play/over/back.png");
    const double px = W / 2 - pw * k / 2, py = H / 2 - ph * k / 2;
    // Positions are percentages of the panel from its bottom left corner, and sizes follow the
    // panel's scale. The title at 98 therefore straddles the top edge, and the buttons at 3
    // straddle the bottom one.
    auto at = [&](const std::string& n, double a, double b, double sc = 1) {
        s.place(n, px + pw * k * a / 100, py + ph * k * b / 100, k * sc);
    };
    at("play/over/back.png", 50, 50);
    at("play/over/title_win.png", 50, 98);
    at("play/over/luobo.png", 30, 28);
    for (int i = 0; i < 3; ++i) {
        at("play/over/star_back.png", 30 + 20 * i, 78);
        if (i < 2) at("play/over/star.png", 30 + 20 * i, 78);
    }
    at("play/over/time_word.png", 30, 45);
    at("play/over/score_word.png", 30, 60);
    // Takes the same a and b as the word picture it belongs to, and starts the number ox percent
    // of that word's width from its left edge. For a word 100 wide on screen, 110 starts the text
    // 60 right of the word's centre, 10 past its end.
    auto num = [&](const std::string& word, double a, double b, double ox, const std::string& text) {
        double ww = s.width(word) * k;
        s.label("play/over/number.png", 11, text, px + pw * k * a / 100 - ww / 2 + ww * ox / 100, py + ph * k * b / 100,
                k, 0, 0.5);
    };
    // The separator must be written as a slash. A colon would come out as cell 58 - 47 = 11, one
    // past the last, and be skipped.
    num("play/over/time_word.png", 30, 45, 110, "01/15");
    num("play/over/score_word.png", 30, 60, 150, "12450");
    num("play/over/luobo.png", 30, 28, 150, "2");
    at("play/over/gomenu.png", 25, 3);
    at("play/over/replay.png", 50, 3);
    at("play/over/next.png", 75, 3);
}

void pauseScreen(Screen& s) {
    levelScreen(s);
    s.place("play/pause/background.png", W / 2, H / 2, H / s.height("play/pause/background.png"));
    // Width of the picture once it fills the screen's height. Buttons are placed by percentages of
    // this rather than of the screen, but their scale is used as given, not multiplied by the
    // background's as in resultScreen.
    const double pw = s.width("play/pause/background.png") * H / s.height("play/pause/background.png");
    const double px = W / 2 - pw / 2;
    auto at = [&](const std::string& n, double a, double b, double sc) {
        s.place(n, px + pw * a / 100, H * b / 100, sc);
    };
    at("play/pause/resume.png", 50, 75, 0.9);
    at("play/pause/back.png", 50, 60, 0.9);
    at("play/pause/help.png", 50, 30, 0.9);
    at("play/pause/music.png", 30, 45, 1);
    at("play/pause/sound_close.png", 70, 45, 1);
}

void settingsScreen(Screen& s) {
    s.place("background/otherbg.png", W / 2, H / 2);
    s.place("title/settingstitle.png", W * 0.5, H * 0.908);
    s.place("button/back1.png", W * 0.1, H * 0.08);
    s.place("button/help.png", W * 0.5, H * 0.58);
    // One switch is shown on and the other off, so both states appear in the sheet.
    s.place("button/music_on.png", W * 0.25, H * 0.78);
    s.place("button/audio_off.png", W * 0.75, H * 0.78);
}

void stageScreen(Screen& s) {
    s.place("background/otherbg.png", W / 2, H / 2);
    s.place("title/selstagetitle.png", W * 0.5, H * 0.908);
    s.place("button/back1.png", W * 0.1, H * 0.05);
    const double bw = s.width("selstage/radish1.png"), bh = s.height("selstage/radish1.png");
    for (int i = 0; i < 16; ++i) {
        const int column = i % 4, row = i / 4;
        // Percentages of the screen: columns at 16, 38, 60 and 82, rows at 75, 57, 39 and 21,
        // filled from the top left.
        double x = W * (22 * column + 16) / 100, y = H * (75 - 18 * row) / 100;
        // The first ten stages are open; the rest show the other picture, with no stars or number.
        if (i > 9) {
            s.place("selstage/radish0.png", x, y);
            continue;
        }
        s.place("selstage/radish1.png", x, y);
        const double sx[3] = {30, 50, 70}, sy[3] = {15, 8, 15};
        // Varies the stars without random numbers: stages 0 to 3 get 0, 3, 2 and 1, and then the
        // pattern repeats.
        for (int j = 0; j < (i * 7) % 4; ++j)
            s.place("selstage/star.png", x - bw / 2 + bw * sx[j] / 100, y - bh / 2 + bh * sy[j] / 100);
        s.label("play/over/number.png", 11, std::to_string(i + 17), x, y - bh / 2 + bh * 0.45, 1, 0.5, 0.5);
    }
}

void helpScreen(Screen& s) {
    s.place("background/otherbg.png", W / 2, H / 2);
    s.dim(0.3);
    s.place("background/otherbg.png", W / 2, H / 2);
    s.place("title/helptitle.png", W * 0.5, H * 0.908);
    s.place("helplayer/help10.png", W * 0.5, H * 0.70);
    s.place("helplayer/help11.png", W * 0.5, H * 0.50);
    s.place("helplayer/help12.png", W * 0.5, H * 0.35);
    s.place("helplayer/help13.png", W * 0.5, H * 0.20);
    s.place("button/back1.png", W * 0.07, H * 0.07);
}

// Dialogue card at the window centre with pictures at percent points of the card.
struct CardItem {
    // a and b are percentages from the card's bottom left corner, so the close button at 84, 86
    // lands near the upper right one.
    const char* name;
    double a, b, scale;
};

// Dims whatever has been drawn, so the screen underneath must be finished first. Items are painted
// in list order over the unscaled card. If the card picture is absent its size counts as 1, and
// the items gather at the centre.
void dialogue(Screen& s, const char* card, std::initializer_list<CardItem> items) {
    s.dim(130.0 / 255);
    const double cx = W / 2, cy = H / 2, cw = s.width(card), ch = s.height(card);
    s.place(card, cx, cy);
    for (const auto& it : items)
        s.place(it.name, cx - cw / 2 + cw * it.a / 100, cy - ch / 2 + ch * it.b / 100, it.scale);
}

void unlockScreen(Screen& s) {
    islandScreen(s);
    dialogue(s, "background/dialoguebg.png",
             {{"tipword/unlocktip.png", 50, 65, 1},
              {"rabbitname/rabbitname3.png", 50, 47, 1},
              {"button/close.png", 84, 86, 1},
              {"button/gohutch.png", 50, 25, 1}});
}

void buyRadishScreen(Screen& s) {
    hutchScreen(s);
    dialogue(s, "background/dialoguebg.png",
             {{"tipword/getrabbitneed.png", 50, 70, 1},
              {"tipword/ifbuyradish.png", 50, 40, 1},
              {"button/close.png", 84, 86, 1},
              {"button/goshop.png", 50, 20, 1}});
    const double gw = s.width("tipword/getrabbitneed.png"), gh = s.height("tipword/getrabbitneed.png");
    // Works out again where dialogue put the sentence picture, at 50 and 70 percent of the card,
    // so the name can be laid over it. The 0.7 has to stay in step with the 70 in the list above.
    const double gx = W / 2,
                 gy = H / 2 - s.height("background/dialoguebg.png") / 2 + s.height("background/dialoguebg.png") * 0.7;
    s.place("rabbitname/rabbitname5.png", gx - gw / 2 + gw * 0.44, gy - gh / 2 + gh * 0.51, 0.75);
}

void guideScreen(Screen& s) {
    levelScreen(s);
    const double k = 0.8 * W / s.width("firsttalk/bg.png");
    const double pw = s.width("firsttalk/bg.png") * k, ph = s.height("firsttalk/bg.png") * k;
    const double px = W * 0.55, py = H * 0.4;
    s.place("firsttalk/bg.png", px, py, k);
    s.place("firsttalk/10.png", px - pw / 2 + pw * 0.55, py - ph / 2 + ph * 0.5, k);
    // Centred on the bubble's left edge, at x = 108, so half of the face sticks out. It is painted
    // last to lie over the bubble.
    s.place("firsttalk/face_happy.png", px - pw / 2, py - ph / 2 + ph * 0.55, k);
}

}  // namespace

// Returns whether the sheet was written and passes error on to writePicture. The order of the
// table is the order in the sheet, left to right and then down.
bool writePreviews(const PictureMap& pics, const std::string& dir, std::string& error) {
    using Builder = void (*)(Screen&);
    const Builder screens[] = {menuScreen,     islandScreen, levelScreen, pauseScreen,  resultScreen,    hutchScreen,
                               settingsScreen, stageScreen,  helpScreen,  unlockScreen, buyRadishScreen, guideScreen};
    // ASSETGEN_PREVIEW_SCALE enlarges the screens for a close look (the committed sheet uses 0.21)
    const char* scale = std::getenv("ASSETGEN_PREVIEW_SCALE");
    const double k = scale ? std::atof(scale) : 0.21;
    const int n = sizeof screens / sizeof screens[0];
    // Rounds the row count up: 12 screens give 17 / 6 = 2 rows, and a thirteenth would open a
    // third.
    const int cols = 6, rows = (n + cols - 1) / cols, gap = 8;
    // At 0.21 a cell is 151 by 268 after dropping the fractions, which makes the sheet 962 by 560
    // including the gaps.
    const int sw = static_cast<int>(W * k), sh = static_cast<int>(H * k);
    cairo_surface_t* sheet =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, cols * (sw + gap) + gap, rows * (sh + gap) + gap);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.2, 0.22, 0.26);
    cairo_paint(cr);
    for (int i = 0; i < n; ++i) {
        // Each screen is drawn at full size and shrunk as a whole afterwards, so builders need not
        // know the preview scale.
        cairo_surface_t* full =
            cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(W), static_cast<int>(H));
        cairo_t* fc = cairo_create(full);
        cairo_set_source_rgb(fc, 0, 0, 0);
        cairo_paint(fc);
        Screen screen(pics, fc);
        screens[i](screen);
        cairo_destroy(fc);
        cairo_save(cr);
        const int column = i % cols, row = i / cols;
        cairo_translate(cr, gap + column * (sw + gap), gap + row * (sh + gap));
        cairo_scale(cr, k, k);
        cairo_set_source_surface(cr, full, 0, 0);
        // The filter belongs to the pattern that setting the source has just created, so it has to
        // be chosen after that call and before painting.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(full);
    }
    cairo_destroy(cr);
    bool ok = writePicture(sheet, dir + "/screens.png", error);
    // Released whether or not writing succeeded, which is why the result is kept in ok first.
    cairo_surface_destroy(sheet);
    return ok;
}

}  // namespace assetgen
