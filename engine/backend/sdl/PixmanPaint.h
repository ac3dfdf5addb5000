#pragma once
// The same painting as PixelPaint and TurnedQuad, composited by pixman: pictures are drawn from premultiplied ARGB
// copies (what pixman's operators take), tints become a solid mask, stretches a scale with the bilinear filter and
// turns an affine transform with the nearest filter. Chosen at run time (RADISH_PAINTER=pixman) beside our own.

#include <cstdint>
#include <vector>

#include "engine/backend/sdl/PixelPaint.h"
#include "engine/backend/sdl/TurnedQuad.h"
#include "engine/resources/Image.h"

namespace engine {
namespace sdl {

/// Premultiplied ARGB words; an opaque source is composited as one with no alpha, which pixman copies.
struct Premultiplied {
    PixelSource words;
    bool opaque = false;
};

/// A decoded picture as the premultiplied ARGB words pixman composites from (made once per picture).
class PixmanPicture {
public:
    explicit PixmanPicture(const Image& image);

    [[nodiscard]] Premultiplied source() const { return {{words_.data(), w_, w_, h_}, opaque_}; }

private:
    std::vector<uint32_t> words_;
    int w_ = 0, h_ = 0;
    bool opaque_ = false;
};

/// Premultiplied ARGB words painted into the plane as placed (mirrored by negative steps); tint and mix as ours.
void pixmanPaint(const PixelPlane& dst, const Premultiplied& premultiplied, const UprightPaint& at, PaintTint tint,
                 PaintMix mix);
/// Fills the box (inside the plane) with a straight-alpha colour: blended unless it is opaque.
void pixmanFill(const PixelPlane& dst, const PixelBox& box, PaintTint colour);
/// The stretched pixels of `box` (inside the quad) as premultiplied ARGB words, rows `pitch` words apart: the source
/// rectangle sampled between its four nearest texels, clamped to the rectangle.
void pixmanStretch(const Premultiplied& premultiplied, const Stretch& s, const PixelBox& box, uint32_t* out, int pitch);
/// The stretch painted straight into the box of the plane (inside the quad and the plane), tinted and mixed.
void pixmanPaintStretched(const PixelPlane& dst, const Premultiplied& premultiplied, const Stretch& s,
                          const PixelBox& box, PaintTint tint, PaintMix mix);
/// The turned quad's pixels of `box` as premultiplied ARGB words, every pixel of the box written: the nearest texel
/// of the source rectangle, clear where a pixel's centre falls outside it.
void pixmanTurn(const Premultiplied& premultiplied, const PixelBox& from, const TurnedPlacement& at,
                const PixelBox& box, uint32_t* out, int pitch);
/// The turn painted straight into the plane: `box` counted from the quad's base pixel (baseX, baseY), as `at` is.
void pixmanPaintTurned(const PixelPlane& dst, const Premultiplied& premultiplied, const PixelBox& from,
                       const TurnedPlacement& at, const PixelBox& box, int baseX, int baseY, PaintTint tint,
                       PaintMix mix);

}  // namespace sdl
}  // namespace engine
