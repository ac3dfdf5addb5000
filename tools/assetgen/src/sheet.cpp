/*
 * Lays finished pictures out as captioned thumbnails in a grid and writes the result as one image.
 * writeSheets makes a pass over the groups, gathers pointers to each group's items and picks a box
 * size and column count for them; writeSheet gathers every item with one fixed layout. Both hand
 * over to writeSheetOf, which sorts, sizes the sheet, draws and saves. The items and their
 * surfaces stay with the caller and must outlive the call. A failed write returns false with the
 * reason left in the caller's error string.
 */
#include "sheet.h"

#include "art.h"
#include "encode.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace assetgen {

namespace {

struct SheetLayout {
    int box;  ///< thumbnail box side
    int columns;
};

SheetLayout layoutFor(Group g) {
    switch (g) {
        case Group::Menus:
            return {130, 7};
        case Group::Rabbits:
        case Group::Islands:
            return {110, 8};
        case Group::Ui:
            return {82, 11};
        case Group::Effects:
            return {72, 13};
        default:
            return {84, 11};
    }
}

// "break/10.png" after "break/9.png": digit runs compare by value.
bool naturalLess(const std::string& a, const std::string& b) {
    size_t i = 0, j = 0;
    // Walks both strings in step, so equal prefixes cost nothing. Runs of equal value are skipped
    // whole even when their lengths differ: "07" and "7" tie here and the text after them decides.
    while (i < a.size() && j < b.size()) {
        if (std::isdigit(static_cast<unsigned char>(a[i])) && std::isdigit(static_cast<unsigned char>(b[j]))) {
            size_t i2 = i, j2 = j;
            while (i2 < a.size() && std::isdigit(static_cast<unsigned char>(a[i2]))) ++i2;
            while (j2 < b.size() && std::isdigit(static_cast<unsigned char>(b[j2]))) ++j2;
            long x = std::stol(a.substr(i, i2 - i)), y = std::stol(b.substr(j, j2 - j));
            if (x != y) return x < y;
            i = i2;
            j = j2;
        } else {
            if (a[i] != b[j]) return a[i] < b[j];
            ++i;
            ++j;
        }
    }
    // One string is used up here, so the one with less left sorts first. Equal strings give 0 < 0,
    // false, as std::sort requires of its ordering.
    return a.size() - i < b.size() - j;
}

std::string shortName(const std::string& path) {
    size_t slash = path.find('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void checker(cairo_t* cr, double w, double h) {
    cairo_set_source_rgb(cr, 0.93, 0.95, 0.97);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.86, 0.89, 0.92);
    for (int y = 0; y * 12 < h; ++y)
        for (int x = 0; x * 12 < w; ++x)
            if ((x + y) % 2) cairo_rectangle(cr, x * 12, y * 12, 12, 12);
    // The odd tiles form one path and are filled together; tiles reaching past the right or bottom
    // edge are cut off by the surface.
    cairo_fill(cr);
}

// One sheet of the given pictures, sorted by path, under a title line.
bool writeSheetOf(std::vector<const SheetItem*> mine, const std::string& heading, SheetLayout L,
                  const std::string& path, std::string& error) {
    std::sort(mine.begin(), mine.end(), [](auto* a, auto* b) { return naturalLess(a->path, b->path); });
    const int label = 14, pad = 6, title = 34;
    const int cellW = L.box + pad, cellH = L.box + label + pad;
    // Rounds up so a part-filled last row gets its space: 15 pictures in 7 columns give (15 + 6) /
    // 7 = 3 rows.
    const int rows = static_cast<int>((mine.size() + L.columns - 1) / L.columns);
    const int W = L.columns * cellW + pad, H = title + rows * cellH + pad;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, W, H);
    cairo_t* cr = cairo_create(sheet);
    checker(cr, W, H);
    TextStyle ts;
    ts.size = 20;
    ts.fill = ts.fill2 = hex(0x334455);
    drawText(cr, heading, W / 2.0, title / 2.0, ts);
    for (size_t i = 0; i < mine.size(); ++i) {
        int col = static_cast<int>(i % L.columns), row = static_cast<int>(i / L.columns);
        double x0 = pad + col * cellW, y0 = title + row * cellH;
        cairo_surface_t* s = mine[i]->surface;
        double w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        // Fits the longer side to the box and enlarges at most twofold. A 420 x 210 picture in a
        // 210 box gets 0.5 and becomes 210 x 105, centred with 52.5 above it.
        double k = std::min({L.box / w, L.box / h, 2.0});
        cairo_save(cr);
        cairo_translate(cr, x0 + (L.box - w * k) / 2, y0 + (L.box - h * k) / 2);
        cairo_scale(cr, k, k);
        cairo_set_source_surface(cr, s, 0, 0);
        // The filter belongs to the current source pattern, so it has to be set after the source
        // surface.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        TextStyle ls;
        ls.size = 9.5;
        ls.bold = false;
        ls.family = "DejaVu Sans";
        ls.fill = ls.fill2 = hex(0x223344);
        drawLabel(cr, shortName(mine[i]->path), x0 + L.box / 2.0, y0 + L.box + label / 2.0, ls, cellW - 2);
    }
    cairo_destroy(cr);
    bool ok = writePicture(sheet, path, error);
    cairo_surface_destroy(sheet);
    return ok;
}

}  // namespace

bool writeSheets(const std::vector<SheetItem>& items, const std::string& dir, std::string& error) {
    for (Group g : kAllGroups) {
        std::vector<const SheetItem*> mine;
        for (const auto& it : items)
            if (it.group == g) mine.push_back(&it);
        // A group without pictures gets no file; the first failed write ends the loop, leaving the
        // sheets before it on disk.
        if (mine.empty()) continue;
        if (!writeSheetOf(mine, std::string("Radish Isles - ") + groupName(g), layoutFor(g),
                          dir + "/" + groupName(g) + ".png", error))
            return false;
    }
    return true;
}

bool writeSheet(const std::vector<SheetItem>& items, const std::string& title, const std::string& path,
                std::string& error) {
    std::vector<const SheetItem*> all;
    all.reserve(items.size());
    for (const auto& it : items) all.push_back(&it);
    return writeSheetOf(all, title, {210, 7}, path, error);
}

}  // namespace assetgen
