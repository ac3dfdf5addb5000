#pragma once
// Drawing straight into 32-bit pixel memory for the software renderer. SDL's own blitters blend one pixel at a time
// and copy in 8-byte steps; these take four or eight pixels at once. Pictures are read in the RGBA bytes they were
// decoded to (no second copy in another order); what is drawn into holds ARGB8888 words, whose top byte means nothing
// (the window surface shows no alpha).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/backend/sdl/TurnedQuad.h"

namespace engine {
namespace sdl {

/// Pixel words, `pitch` words from one row to the next.
struct PixelPlane {
    uint32_t* pixels = nullptr;
    int pitch = 0;
    int w = 0, h = 0;
};

struct PixelSource {
    const uint32_t* pixels = nullptr;
    int pitch = 0;
    int w = 0, h = 0;
};

/// ARGB8888 words, or RGBA bytes read as little-endian words (red in the lowest byte).
enum class WordOrder { Argb, Rgba };
/// Source over what is below (straight alpha), or added to it.
enum class PaintMix { Blend, Add };

/// Multiplies the source's channels (alpha included) by these, as SDL's colour and alpha modulation does.
struct PaintTint {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    [[nodiscard]] bool plain() const { return r == 255 && g == 255 && b == 255 && a == 255; }
};

/// A picture drawn pixel for pixel: the plane's pixel (box.x + i, box.y + j) takes the source's
/// (sx + i * stepX, sy + j * stepY); steps of -1 mirror it.
struct UprightPaint {
    PixelBox box;
    int sx = 0, sy = 0;
    int stepX = 1, stepY = 1;
};

/// Where one row of a picture shows: every pixel that is not clear lies in [visibleFrom, visibleTo), and
/// [opaqueFrom, opaqueTo) is its longest run of wholly opaque pixels (empty when it has none).
struct RowSpan {
    int visibleFrom = 0, visibleTo = 0;
    int opaqueFrom = 0, opaqueTo = 0;
};

/// The spans of every row of the source, top row first (alpha is the top byte in either word order).
std::vector<RowSpan> rowSpansOf(const PixelSource& src);

/// Draws the source into the plane as placed; the box must lie inside the plane and every pixel it reads inside the
/// source. With the source's row spans, clear pixels are not read at all and opaque runs of a plain blend are
/// copied.
void paintPicture(const PixelPlane& dst, const PixelSource& src, WordOrder order, const UprightPaint& at,
                  PaintTint tint, PaintMix mix, const RowSpan* spans = nullptr);
/// Fills the box (inside the plane) with a straight-alpha colour: blended unless it is opaque.
void fillBox(const PixelPlane& dst, const PixelBox& box, PaintTint colour);
/// Turns RGBA words (read from bytes) into ARGB words in place: a kept copy in the plane's own order is painted
/// without reordering.
void reorderToArgb(uint32_t* words, size_t n);
/// Copies the box from a source of the plane's size and order into the plane.
void copyBox(const PixelPlane& dst, const PixelSource& src, const PixelBox& box);

/// The source rectangle (sx, sy, sw, sh) spread over a quad of qw x qh pixels whose top-left pixel is (qx, qy),
/// sampled linearly between the four nearest texels (clamped to the rectangle), mirrored when asked.
struct Stretch {
    int sx = 0, sy = 0, sw = 0, sh = 0;
    int qx = 0, qy = 0, qw = 0, qh = 0;
    bool flipX = false, flipY = false;
};

/// Writes the stretched pixels of `box` (inside the quad) into `out`, rows `pitch` words apart, in the source's own
/// word order. A box that covers the whole quad makes a copy of the picture at the quad's size.
void stretchLinear(const PixelSource& src, const Stretch& s, const PixelBox& box, uint32_t* out, int pitch);

}  // namespace sdl
}  // namespace engine
