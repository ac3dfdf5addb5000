/*
 * Draws shapes, glossy button and card bodies, and fitted text onto a cairo context. Path helpers
 * only append an outline, and fill and stroke helpers paint the current path and keep it, so a
 * caller can fill first and then stroke the same shape. Text goes through a fitting step that
 * picks a scale or font size and line breaks, then a check against its box and the picture's
 * edges, and only then is painted. The cairo context is the shared state: its path survives
 * cairo_restore, which is why composite shapes clear it between layers.
 */
#include "art.h"

#include "words.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace assetgen {

// Bits above the lowest 24 are ignored. 0x5a3215 gives 90/255, 50/255, 21/255, about (0.35, 0.20,
// 0.08).
Rgb hex(uint32_t v) { return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0}; }

// t is not clamped: values outside 0..1 extrapolate past a or b.
Rgb mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

Rgb lighter(Rgb c, double t) { return mix(c, Rgb{1, 1, 1}, t); }
Rgb darker(Rgb c, double t) { return mix(c, Rgb{0, 0, 0}, t); }

void setColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side so opposite corners never overlap: a 100 x 20 box
    // asked for r = 30 gets 10 and becomes a pill. A negative radius becomes 0, giving square
    // corners.
    r = std::max(0.0, std::min(r, std::min(w, h) / 2));
    // Drops the current point, otherwise the first arc would be joined by a line to whatever was
    // drawn before. The straight sides need no calls of their own, as cairo_arc draws a line from
    // the previous arc's end.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // A zero scale would make the matrix singular and put the context into an error state, so flat
    // ellipses keep a tiny radius.
    cairo_scale(cr, std::max(rx, 1e-3), std::max(ry, 1e-3));
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // Restored before anyone strokes: the path keeps its ellipse shape, but the pen is no longer
    // stretched by the scale.
    cairo_restore(cr);
}

namespace {

// Polyline through the points with every corner rounded by up to `round` of the shorter edge half.
void roundedPolygon(cairo_t* cr, const std::vector<std::pair<double, double>>& pts, double round) {
    // Neighbouring points must differ, because the edge lengths d1 and d2 are used as divisors.
    const size_t n = pts.size();
    cairo_new_sub_path(cr);
    for (size_t i = 0; i < n; ++i) {
        auto [px, py] = pts[(i + n - 1) % n];
        auto [cx, cy] = pts[i];
        auto [nx, ny] = pts[(i + 1) % n];
        double d1 = std::hypot(cx - px, cy - py), d2 = std::hypot(nx - cx, ny - cy);
        // Distance cut from both edges at this corner. Edges of 10 and 6 with round = 0.5 give
        // 1.5. At round = 1 the cut reaches the middle of the shorter edge, so cuts from two
        // neighbouring corners can meet but not cross.
        double r = round * std::min(d1, d2) / 2;
        double ax = cx + (px - cx) / d1 * r, ay = cy + (py - cy) / d1 * r;
        double bx = cx + (nx - cx) / d2 * r, by = cy + (ny - cy) / d2 * r;
        if (i == 0)
            cairo_move_to(cr, ax, ay);
        else
            cairo_line_to(cr, ax, ay);
        // Both control points sit on the corner itself, which pulls the curve close to it; with
        // round = 0 the curve shrinks to the sharp corner.
        cairo_curve_to(cr, cx, cy, cx, cy, bx, by);
    }
    cairo_close_path(cr);
}

}  // namespace

void starPath(cairo_t* cr, double cx, double cy, double rOuter, double rInner, int n, double round) {
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i < 2 * n; ++i) {
        // Starts at -90 degrees, which is up because y grows downwards. Even steps land on the
        // outer radius and odd ones on the inner: n = 5 gives ten points 36 degrees apart.
        double a = -M_PI / 2 + i * M_PI / n;
        double r = (i % 2 == 0) ? rOuter : rInner;
        pts.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    roundedPolygon(cr, pts, round);
}

void polygonPath(cairo_t* cr, double cx, double cy, double r, int n, double rot, double cornerR) {
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i < n; ++i) {
        // With n = 4 and rot = 0 the corners point up, right, down and left; rot = pi/4 turns that
        // diamond into an upright square.
        double a = -M_PI / 2 + rot + i * 2 * M_PI / n;
        pts.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    roundedPolygon(cr, pts, cornerR);
}

void heartPath(cairo_t* cr, double cx, double cy, double s) {
    // Runs from the bottom tip up the left side to the notch, then back down the mirrored right
    // side. For s = 100 the tip is 47.5 below the centre and the notch 26 above it. An edit to one
    // half needs the same edit with the x sign flipped in the other.
    double h = s / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + h * 0.95);
    cairo_curve_to(cr, cx - h * 0.35, cy + h * 0.62, cx - h * 1.05, cy + h * 0.2, cx - h * 1.0, cy - h * 0.3);
    cairo_curve_to(cr, cx - h * 0.95, cy - h * 0.85, cx - h * 0.25, cy - h * 1.0, cx, cy - h * 0.52);
    cairo_curve_to(cr, cx + h * 0.25, cy - h * 1.0, cx + h * 0.95, cy - h * 0.85, cx + h * 1.0, cy - h * 0.3);
    cairo_curve_to(cr, cx + h * 1.05, cy + h * 0.2, cx + h * 0.35, cy + h * 0.62, cx, cy + h * 0.95);
    cairo_close_path(cr);
}

void flamePath(cairo_t* cr, double cx, double cy, double w, double h, double lean) {
    // lean moves the tip sideways in units of half the width, while the base stays put: w = 40 and
    // lean = 0.5 put the tip 10 to the right. The two flanks use different control points, so the
    // flame is not symmetric even at lean = 0.
    double top = cy - h / 2, bottom = cy + h / 2, hw = w / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx + lean * hw, top);
    cairo_curve_to(cr, cx + hw * 0.6 + lean * hw, cy - h * 0.15, cx + hw * 1.1, cy + h * 0.1, cx + hw * 0.85,
                   bottom - h * 0.15);
    cairo_curve_to(cr, cx + hw * 0.6, bottom + h * 0.02, cx - hw * 0.6, bottom + h * 0.02, cx - hw * 0.85,
                   bottom - h * 0.15);
    cairo_curve_to(cr, cx - hw * 1.1, cy + h * 0.1, cx - hw * 0.3 + lean * hw, cy - h * 0.1, cx + lean * hw, top);
    cairo_close_path(cr);
}

void cloudPath(cairo_t* cr, double x, double y, double w, double h) {
    // Each row is centre x, centre y and radius as fractions of the box. The vertical radius takes
    // an extra 1.6, so the bumps are true circles when w is 1.6 times h: in a 160 x 100 box the
    // first is 32 both ways.
    const double bumps[][3] = {
        {0.2, 0.62, 0.2}, {0.38, 0.42, 0.26}, {0.62, 0.4, 0.24}, {0.8, 0.6, 0.2}, {0.5, 0.68, 0.26}};
    // The overlapping bumps are separate subpaths turning the same way, so cairo's default winding
    // rule fills them as one blob; a stroke would also show the outlines inside it.
    for (auto& b : bumps) ellipsePath(cr, x + b[0] * w, y + b[1] * h, b[2] * w, b[2] * h * 1.6);
}

void fillVertical(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, double alpha) {
    // Beyond y0 and y1 the end colours simply continue, so the span need not cover the path
    // exactly.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, alpha);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so only the local one is dropped here.
    cairo_pattern_destroy(p);
}

void fillRadial(cairo_t* cr, Rgb light, Rgb mid, Rgb dark, double fx, double fy, double cx, double cy, double r) {
    // The gradient grows from a small circle at (fx, fy), 5% of r, to the full circle round (cx,
    // cy). Moving the first point off the centre shifts the highlight and makes the shape look
    // round.
    cairo_pattern_t* p = cairo_pattern_create_radial(fx, fy, r * 0.05, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(p, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(p, 0.55, mid.r, mid.g, mid.b);
    cairo_pattern_add_color_stop_rgb(p, 1, dark.r, dark.g, dark.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

// Source colour, line width, join and cap stay changed afterwards, so callers that care wrap it in
// save and restore. Half of the width falls outside the path.
void strokeKeep(cairo_t* cr, Rgb c, double width, double alpha) {
    setColor(cr, c, alpha);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
}

// The ellipse is added to the current path and the fill consumes all of it, so a path kept by an
// earlier fill or stroke has to be cleared first.
void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    cairo_save(cr);
    ellipsePath(cr, cx, cy, rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, cy - ry, 0, cy + ry);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void sparkle(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - r);
    // Doubling the control point at 0.12 r from the centre draws each side deep inwards, leaving
    // four thin spikes.
    cairo_curve_to(cr, cx + r * 0.12, cy - r * 0.12, cx + r * 0.12, cy - r * 0.12, cx + r, cy);
    cairo_curve_to(cr, cx + r * 0.12, cy + r * 0.12, cx + r * 0.12, cy + r * 0.12, cx, cy + r);
    cairo_curve_to(cr, cx - r * 0.12, cy + r * 0.12, cx - r * 0.12, cy + r * 0.12, cx - r, cy);
    cairo_curve_to(cr, cx - r * 0.12, cy - r * 0.12, cx - r * 0.12, cy - r * 0.12, cx, cy - r);
    cairo_close_path(cr);
    setColor(cr, c, alpha);
    cairo_fill(cr);
    cairo_restore(cr);
}

void buttonBody(cairo_t* cr, double x, double y, double w, double h, Rgb base, double radius) {
    // A negative radius, the default, means 45% of the height, nearly a pill.
    if (radius < 0) radius = h * 0.45;
    // The face is h - lip - 2 high and the lip is the same shape moved down by lip. For h = 100
    // the face covers 0 to 88, the lip shows down to 98 and the shadow down to 102, slightly below
    // the given box.
    double lip = h * 0.1;
    cairo_save(cr);
    // soft shadow and darker lip give the pressable look
    roundRectPath(cr, x + 2, y + lip + 3, w - 4, h - lip - 1, radius);
    setColor(cr, Rgb{0, 0, 0}, 0.18);
    cairo_fill(cr);
    roundRectPath(cr, x, y + lip, w, h - lip - 2, radius);
    setColor(cr, darker(base, 0.35));
    cairo_fill(cr);
    roundRectPath(cr, x, y, w, h - lip - 2, radius);
    fillVertical(cr, lighter(base, 0.35), base, y, y + h - lip);
    strokeKeep(cr, darker(base, 0.45), std::max(2.0, h * 0.05));
    // strokeKeep left the face in the path; without this the translucent white of the shine would
    // cover the whole face too.
    cairo_new_path(cr);
    roundRectPath(cr, x + h * 0.18, y + h * 0.08, w - h * 0.36, (h - lip) * 0.36, radius * 0.6);
    setColor(cr, Rgb{1, 1, 1}, 0.35);
    cairo_fill(cr);
    cairo_restore(cr);
}

void cardBody(cairo_t* cr, double x, double y, double w, double h, double r, Rgb fillTop, Rgb fillBottom, Rgb border,
              double borderW) {
    cairo_save(cr);
    roundRectPath(cr, x + borderW * 0.3, y + borderW * 0.9, w - borderW * 0.6, h - borderW * 0.9, r);
    setColor(cr, Rgb{0, 0, 0}, 0.2);
    cairo_fill(cr);
    // A stroke is centred on its path, so insetting by half the border keeps its outer edge within
    // the box. The body also ends 0.6 borderW early at the bottom, where the shadow drawn before
    // it shows through.
    double in = borderW / 2;
    roundRectPath(cr, x + in, y + in, w - 2 * in, h - 2 * in - borderW * 0.6, r);
    fillVertical(cr, fillTop, fillBottom, y, y + h);
    strokeKeep(cr, border, borderW);
    cairo_new_path(cr);
    // A thin light line inside the border. The border ends 1.0 borderW in and this line is centred
    // at 1.4, so a strip of the fill stays between them; its radius shrinks by borderW to follow
    // the corner.
    roundRectPath(cr, x + borderW * 1.4, y + borderW * 1.4, w - borderW * 2.8, h - borderW * 3.4,
                  std::max(0.0, r - borderW));
    strokeKeep(cr, lighter(fillTop, 0.5), std::max(1.0, borderW * 0.3), 0.8);
    // cairo_restore does not bring back the old path, so the kept outline would otherwise leak
    // into the caller's next fill.
    cairo_new_path(cr);
    cairo_restore(cr);
}

namespace {

// A text first shrinks on its own lines down to this part of its size, then takes more lines, where it
// may shrink down to kSmallest; beyond that it does not fit its box.
constexpr double kShrinkFloor = 0.65;
constexpr double kSmallest = 0.45;
// The wrapping loops try 1.0, 0.96 and so on down to 0.48, since 0.44 lies below kSmallest. The
// value 0.45 itself is used only for a text reported as not fitting.
constexpr double kStep = 0.04;

// The caller owns the returned layout and must unref it or hand it to a FittedText. No width is
// set yet, so lines break only where the text itself breaks.
PangoLayout* makeLayout(cairo_t* cr, const std::string& text, double size, bool bold, const std::string& family) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* fd = pango_font_description_new();
    pango_font_description_set_family(fd, family.c_str());
    pango_font_description_set_weight(fd, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // Absolute size is in device units, so the font size means pixels and does not depend on a
    // resolution setting.
    pango_font_description_set_absolute_size(fd, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, fd);
    pango_font_description_free(fd);
    pango_layout_set_text(layout, text.c_str(), -1);
    return layout;
}

void wrapLayout(PangoLayout* layout, double width, PangoWrapMode mode, Align align) {
    pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
    pango_layout_set_wrap(layout, mode);
    pango_layout_set_alignment(layout, align == Align::Center ? PANGO_ALIGN_CENTER : PANGO_ALIGN_LEFT);
}

// A laid-out text and the scale it is drawn at; `fits` tells whether it keeps inside its box.
class FittedText {
public:
    // Takes over the caller's reference to the layout, which must not be unreffed elsewhere
    // afterwards.
    FittedText(PangoLayout* layout, double scale, bool fits) : layout_(layout), scale_(scale), fits_(fits) {}
    // Empties the source so that only one of the two objects releases the layout.
    FittedText(FittedText&& o) noexcept
        : layout_(std::exchange(o.layout_, nullptr)), scale_(o.scale_), fits_(o.fits_) {}
    FittedText(const FittedText&) = delete;
    FittedText& operator=(const FittedText&) = delete;
    FittedText& operator=(FittedText&&) = delete;
    ~FittedText() {
        if (layout_) g_object_unref(layout_);
    }
    [[nodiscard]] PangoLayout* layout() const { return layout_; }
    [[nodiscard]] double scale() const { return scale_; }
    [[nodiscard]] bool fits() const { return fits_; }

private:
    PangoLayout* layout_;
    double scale_;
    bool fits_;
};

// Ink is the area the glyphs really paint; the logical box also counts advances and full line
// height. Headlines measure height by ink, paragraphs by the logical box.
PangoRectangle inkOf(PangoLayout* l) {
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(l, &ink, &logical);
    return ink;
}

PangoRectangle logicalOf(PangoLayout* l) {
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(l, &ink, &logical);
    return logical;
}

// Lines within [0, width] of the layout's own frame: a wrapped word longer than its line runs over.
bool withinWidth(PangoLayout* l, double width) {
    // One pixel of tolerance on both sides absorbs the rounding of extents to whole pixels.
    PangoRectangle r = logicalOf(l);
    return r.x >= -1 && r.x + r.width <= width + 1;
}

// A one-line headline: the whole layout scales (outline included) to fit, on its own lines first. Glyph
// strings (digits) only scale, to any size.
FittedText fitHeadline(cairo_t* cr, const std::string& text, const TextStyle& st, double boxW, double boxH,
                       bool glyphs) {
    // The outline sticks out by outlineW on both sides, so the box has to hold the text plus twice
    // that.
    const double pad = 2 * st.outlineW;
    PangoLayout* line = makeLayout(cr, text, st.size, st.bold, st.family);
    const double width = logicalOf(line).width + pad, height = inkOf(line).height + pad;
    // A 500 wide line in a 400 box gets k = 0.8 and stays on its own lines if the height fits too.
    // A 600 wide one in a 300 box gets 0.5, below the floor, and goes on to wrapping. Glyph
    // strings return here whatever their height.
    const double k = width > boxW ? boxW / width : 1.0;
    if (glyphs || (k >= kShrinkFloor && height * k <= boxH)) return {line, k, true};
    for (double more = 1.0; more >= kSmallest - 1e-9; more -= kStep) {
        // The layout keeps its full font size and is scaled when drawn, so the box is divided by
        // the scale instead: a 300 box at 0.6 wraps at 500 less the outline. Starting again from
        // 1.0 prefers larger text on more lines.
        wrapLayout(line, boxW / more - pad, PANGO_WRAP_WORD, Align::Center);
        if (withinWidth(line, boxW / more - pad) && (inkOf(line).height + pad) * more <= boxH)
            return {line, more, true};
    }
    return {line, kSmallest, false};
}

// A paragraph: its own line breaks are the lines while the size shrinks to the floor; then it wraps.
FittedText fitParagraph(cairo_t* cr, const std::string& text, double w, double h, double size, Align align,
                        double lineSpacing, bool bold) {
    const std::string family = "WenQuanYi Micro Hei";
    // Paragraphs change the font size itself, unlike headlines, so the results carry scale 1.0.
    // Every call creates a new layout that the caller has to release or return.
    auto laid = [&](double at, PangoWrapMode mode) {
        PangoLayout* l = makeLayout(cr, text, at, bold, family);
        wrapLayout(l, w, mode, align);
        pango_layout_set_line_spacing(l, static_cast<float>(lineSpacing));
        return l;
    };
    // Measured without a width to learn how long the widest of the text's own lines is.
    PangoLayout* probe = makeLayout(cr, text, size, bold, family);
    const double natural = logicalOf(probe).width;
    g_object_unref(probe);
    // With w = 400, a natural width of 500 gives 0.776 and keeps its lines; 600 gives about 0.647
    // and falls just below the floor.
    const double k = natural > w ? 0.97 * w / natural : 1.0;  // a little slack for hinting
    PangoLayout* own = laid(size * k, PANGO_WRAP_CHAR);
    if (k >= kShrinkFloor && logicalOf(own).height <= h) return {own, 1.0, true};
    g_object_unref(own);
    for (double more = 1.0; more >= kSmallest - 1e-9; more -= kStep) {
        PangoLayout* l = laid(size * more, PANGO_WRAP_WORD);
        if (withinWidth(l, w) && logicalOf(l).height <= h) return {l, 1.0, true};
        g_object_unref(l);
    }
    return {laid(size * kSmallest, PANGO_WRAP_WORD), 1.0, false};
}

// The picture's own size, for the edge check (0 x 0 when the target is not an image).
void pictureSize(cairo_t* cr, double& w, double& h) {
    cairo_surface_t* target = cairo_get_target(cr);
    bool image = cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_IMAGE;
    w = image ? cairo_image_surface_get_width(target) : 0;
    h = image ? cairo_image_surface_get_height(target) : 0;
}

// Half the width the picture leaves around x on the current line: a centred text with no box of its own
// may reach the nearer edge.
double roomAround(cairo_t* cr, double x, double y) {
    double pw, ph;
    pictureSize(cr, pw, ph);
    // With no picture size to measure against, the width is in effect unlimited.
    if (pw <= 0) return 1e9;
    cairo_user_to_device(cr, &x, &y);
    // Twice the distance to the nearer edge is the widest span that can be centred on x. At scale
    // 2 in an 800 pixel picture, x = 100 maps to 200, leaving 400 device pixels, or 200 in user
    // units. An x outside the picture ends up as 0.
    double room = 2 * std::min(x, pw - x), unused = 0;
    cairo_device_to_user_distance(cr, &room, &unused);
    return std::max(0.0, room);
}

std::string boxName(double w, double h) {
    return std::to_string(static_cast<int>(std::lround(w))) + "x" + std::to_string(static_cast<int>(std::lround(h)));
}

// The drawn ink (user rectangle x, y, w, h in the current frame) must stay inside the picture.
void checkInsidePicture(cairo_t* cr, const std::string& text, double x, double y, double w, double h) {
    double pw, ph;
    pictureSize(cr, pw, ph);
    if (pw <= 0) return;
    // Two opposite corners are mapped to pixels; the min and max below keep the test right when
    // the transform flips an axis.
    double x0 = x, y0 = y, x1 = x + w, y1 = y + h;
    cairo_user_to_device(cr, &x0, &y0);
    cairo_user_to_device(cr, &x1, &y1);
    const double slack = 1.0;  // antialiased edge pixels
    if (std::min(x0, x1) < -slack || std::min(y0, y1) < -slack || std::max(x0, x1) > pw + slack ||
        std::max(y0, y1) > ph + slack)
        wordsFault("\"" + text + "\" runs over the picture's edge");
}

void noteFit(const FittedText& fit, const std::string& text, double w, double h) {
    if (!fit.fits()) wordsFault("\"" + text + "\" does not fit its " + boxName(w, h) + " box");
}

}  // namespace

namespace {

double drawLine(cairo_t* cr, const std::string& text, double cx, double cy, const TextStyle& st, double maxW,
                bool glyphs) {
    const double boxW = maxW > 0 ? maxW : roomAround(cr, cx, cy);
    // With no height given, a size of 40 allows 52 pixels, measured over the ink and outline of
    // all lines together.
    const double boxH = st.boxH > 0 ? st.boxH : st.size * 1.3;
    FittedText fit = fitHeadline(cr, text, st, boxW, boxH, glyphs);
    noteFit(fit, text, boxW, boxH);
    PangoLayout* layout = fit.layout();
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    const double scale = fit.scale();
    double width = logical.width + 2 * st.outlineW;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    // Centres the logical box across, subtracting its own offset: x = 10 and width = 80 give -50,
    // so the text spans -40 to 40. Vertically the ink is centred instead, so digits and capitals
    // sit in the visual middle.
    double ox = -logical.width / 2.0 - logical.x;
    double oy = -(ink.y + ink.height / 2.0);
    // Must run inside the scaled frame, because the extents are in unscaled layout units. The
    // shadow is not counted.
    checkInsidePicture(cr, text, ox + ink.x - st.outlineW, oy + ink.y - st.outlineW, ink.width + 2 * st.outlineW,
                       ink.height + 2 * st.outlineW);
    if (st.shadow > 0) {
        // The shadow falls 0.4 as far to the right as down: size 50 and shadow 0.1 move it 2 and
        // 5, before scaling.
        cairo_move_to(cr, ox + st.size * st.shadow * 0.4, oy + st.size * st.shadow);
        pango_cairo_layout_path(cr, layout);
        if (st.outlineW > 0) {
            cairo_set_line_width(cr, st.outlineW * 2);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            setColor(cr, Rgb{0, 0, 0}, 0.25);
            cairo_stroke_preserve(cr);
        }
        setColor(cr, Rgb{0, 0, 0}, 0.25);
        cairo_fill(cr);
    }
    cairo_move_to(cr, ox, oy);
    pango_cairo_layout_path(cr, layout);
    if (st.outlineW > 0) {
        // Twice the outline width, because the inner half of the stroke is covered by the fill
        // painted after it. Filling first would thin the letters.
        cairo_set_line_width(cr, st.outlineW * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        setColor(cr, st.outline);
        cairo_stroke_preserve(cr);
    }
    // The gradient spans the ink of the whole layout, so several lines share one blend from top to
    // bottom.
    fillVertical(cr, st.fill, st.fill2, oy + ink.y, oy + ink.y + ink.height);
    cairo_new_path(cr);
    cairo_restore(cr);
    // Includes the outline and is converted back to the caller's units.
    return width * scale;
}

}  // namespace

double drawText(cairo_t* cr, const std::string& text, double cx, double cy, const TextStyle& st, double maxW) {
    return drawLine(cr, spoken(text), cx, cy, st, maxW, false);
}

double drawLabel(cairo_t* cr, const std::string& text, double cx, double cy, const TextStyle& st, double maxW) {
    // Skips spoken() and sets the glyph flag, so a label neither wraps nor gets reported for its
    // box; only the picture's edge can raise a fault.
    return drawLine(cr, text, cx, cy, st, maxW, true);
}

double paragraphHeight(cairo_t* cr, const std::string& source, double w, double h, double size, Align align,
                       double lineSpacing, bool bold) {
    // Uses the same fitting as drawParagraph, so the heights agree when the arguments do. A text
    // that does not fit is not reported here.
    FittedText fit = fitParagraph(cr, spoken(source), w, h, size, align, lineSpacing, bold);
    return logicalOf(fit.layout()).height;
}

double drawParagraph(cairo_t* cr, const std::string& source, double x, double y, double w, double h, double size,
                     Rgb colour, Align align, double lineSpacing, bool bold) {
    const std::string text = spoken(source);
    FittedText fit = fitParagraph(cr, text, w, h, size, align, lineSpacing, bold);
    noteFit(fit, text, w, h);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(fit.layout(), &ink, &logical);
    checkInsidePicture(cr, text, x + ink.x, y + ink.y, ink.width, ink.height);
    cairo_save(cr);
    // (x, y) is the top-left of the layout's logical box, and alignment happens within the width
    // set during fitting.
    cairo_move_to(cr, x, y);
    setColor(cr, colour);
    pango_cairo_show_layout(cr, fit.layout());
    cairo_restore(cr);
    return logical.height;
}

void drawDigit(cairo_t* cr, const std::string& glyph, double cx, double cy, double cellW, double cellH, Rgb top,
               Rgb bottom, Rgb outline, double outlineFrac) {
    TextStyle st;
    // A cell 100 high with outlineFrac 0.05 gives an 86 pixel font and an outline of 5. The width
    // limit of 90% of the cell leaves a margin, and shadow keeps its default of none.
    st.size = cellH * 0.86;
    st.fill = top;
    st.fill2 = bottom;
    st.outline = outline;
    st.outlineW = cellH * outlineFrac;
    st.family = "DejaVu Sans";
    drawLabel(cr, glyph, cx, cy, st, cellW * 0.9);
}

}  // namespace assetgen
