#pragma once
// Painting straight into 32-bit pixel memory for the software renderer, composited by pixman: pictures are drawn
// from premultiplied ARGB copies (what pixman's operators take), tints become a solid mask, stretches a scale with the
// bilinear filter and turns an affine transform with the nearest filter. What is drawn into holds ARGB8888 words,
// whose top byte means nothing (the window surface shows no alpha).

#include <cstdint>
#include <vector>

#include "engine/backend/sdl/TurnedQuad.h"
#include "engine/resources/Image.h"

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

/// Source over what is below, or added to it.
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

/// The source rectangle (sx, sy, sw, sh) spread over a quad of qw x qh pixels whose top-left pixel is (qx, qy),
/// mirrored when asked.
struct Stretch {
    int sx = 0, sy = 0, sw = 0, sh = 0;
    int qx = 0, qy = 0, qw = 0, qh = 0;
    bool flipX = false, flipY = false;
};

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

/// Premultiplied ARGB words painted into the plane as placed (mirrored by negative steps): the box must lie inside
/// the plane and every pixel it reads inside the source.
void pixmanPaint(const PixelPlane& dst, const Premultiplied& premultiplied, const UprightPaint& at, PaintTint tint,
                 PaintMix mix);
/// Fills the box (inside the plane) with a straight-alpha colour: blended unless it is opaque.
void pixmanFill(const PixelPlane& dst, const PixelBox& box, PaintTint colour);
/// Copies the box from a source of the plane's size into the plane.
void pixmanCopy(const PixelPlane& dst, const PixelSource& src, const PixelBox& box);
/// Premultiplied ARGB words back to straight alpha, in place (for what SDL's own blending takes).
void unpremultiply(uint32_t* words, int w, int h, int pitch);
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
