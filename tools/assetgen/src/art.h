// Drawing helpers shared by every picture group: colours, shapes, glossy fills, outlined text.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

namespace assetgen {

struct Rgb {
    double r = 1, g = 1, b = 1;
};

/// 0xRRGGBB to a colour.
Rgb hex(uint32_t v);
/// Mix of a and b, t = 0 gives a.
Rgb mix(Rgb a, Rgb b, double t);
Rgb lighter(Rgb c, double t);  ///< towards white
Rgb darker(Rgb c, double t);   ///< towards black

void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);

// ---- paths -------------------------------------------------------------------------------------
void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
/// Regular star with n points, first point straight up; corners softened by `round` (0..1).
void starPath(cairo_t* cr, double cx, double cy, double rOuter, double rInner, int n, double round = 0.0);
/// Regular polygon with n corners, first corner at angle `rot` (radians, 0 = up), rounded corners.
void polygonPath(cairo_t* cr, double cx, double cy, double r, int n, double rot, double cornerR);
/// Heart filling roughly a box of side `s` centred on (cx, cy).
void heartPath(cairo_t* cr, double cx, double cy, double s);
/// Flame shape pointing up, base at (cx, cy + h/2), tip at (cx, cy - h/2).
void flamePath(cairo_t* cr, double cx, double cy, double w, double h, double lean = 0.0);
/// Soft cloud made of circles, on the box (x, y, w, h).
void cloudPath(cairo_t* cr, double x, double y, double w, double h);

// ---- fills -------------------------------------------------------------------------------------
/// Fills the current path with a vertical gradient top -> bottom over [y0, y1]; keeps the path.
void fillVertical(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, double alpha = 1.0);
/// Fills the current path with a radial gradient from `light` at (fx, fy) to `dark` at radius r; keeps the path.
void fillRadial(cairo_t* cr, Rgb light, Rgb mid, Rgb dark, double fx, double fy, double cx, double cy, double r);
/// Strokes the current path with the given width and colour, round joins; keeps the path.
void strokeKeep(cairo_t* cr, Rgb c, double width, double alpha = 1.0);
/// White glossy highlight ellipse (top-left sheen).
void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.55);
/// Four-pointed sparkle.
void sparkle(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha = 1.0);

/// A pill/rounded button body with a darker lip underneath and a shine: the common button look.
void buttonBody(cairo_t* cr, double x, double y, double w, double h, Rgb base, double radius = -1);
/// A rounded card with border and soft drop shadow.
void cardBody(cairo_t* cr, double x, double y, double w, double h, double r, Rgb fillTop, Rgb fillBottom, Rgb border,
              double borderW);

// ---- text --------------------------------------------------------------------------------------
struct TextStyle {
    double size = 40;  ///< pixel size of the font
    Rgb fill = hex(0xffffff);
    Rgb fill2 = hex(0xffffff);  ///< bottom colour of the fill gradient
    Rgb outline = hex(0x5a3215);
    double outlineW = 0;  ///< 0 = no outline
    double shadow = 0;    ///< drop shadow offset as a fraction of size (0 = none)
    bool bold = true;
    std::string family = "WenQuanYi Micro Hei";
    double boxH = 0;  ///< height the text may fill around its centre (0: 1.3 x size); room for more lines
};

/// Draws a text centred on (cx, cy) in the language being drawn, fitted to a box `maxW` wide (0: as wide as
/// the picture leaves around cx) and st.boxH high: it shrinks on its own lines down to a floor, then takes
/// more lines. A text that fits in no way, or runs over the picture's edge, is a fault of the picture.
/// Returns the drawn width.
double drawText(cairo_t* cr, const std::string& text, double cx, double cy, const TextStyle& st, double maxW = 0);

/// A line that is not words (digits, file names on a contact sheet): drawn as it is in every language, scaled
/// down to `maxW` as far as it takes.
double drawLabel(cairo_t* cr, const std::string& text, double cx, double cy, const TextStyle& st, double maxW);

enum class Align { Left, Center };
/// Paragraph starting at the top-left (x, y) in a box w x h, in the language being drawn: its own line
/// breaks make the lines while the font shrinks (down to a floor) until the longest fits w; past the floor
/// it wraps at words. A paragraph that fits in no way is a fault of the picture. Returns its height.
double drawParagraph(cairo_t* cr, const std::string& text, double x, double y, double w, double h, double size,
                     Rgb colour, Align align = Align::Left, double lineSpacing = 1.25, bool bold = false);
/// The height drawParagraph would take, without drawing.
double paragraphHeight(cairo_t* cr, const std::string& text, double w, double h, double size, Align align,
                       double lineSpacing, bool bold);

/// Draws one glyph string (digits) centred in a cell, in a rounded bold face.
void drawDigit(cairo_t* cr, const std::string& glyph, double cx, double cy, double cellW, double cellH, Rgb top,
               Rgb bottom, Rgb outline, double outlineFrac);

}  // namespace assetgen
