#pragma once
// Where the logical window (y-up points) sits in the output pixels: scaled uniformly to fit and
// centred, with black bars on the sides that do not fit (letterbox).

#include <algorithm>
#include <cmath>

#include "engine/core/Geometry.h"

namespace engine {
namespace sdl {

struct Viewport {
    Size logical{720.0f, 1280.0f};
    float scale = 1.0f;
    Vec2 offset;             ///< pixel position of the logical top-left corner
    int outW = 0, outH = 0;  ///< the output's pixels

    /// Fits logical into an output of outW x outH pixels.
    static Viewport fit(Size logical, int outW, int outH) {
        Viewport v;
        v.logical = logical;
        v.outW = std::max(0, outW), v.outH = std::max(0, outH);
        if (logical.width <= 0.0f || logical.height <= 0.0f || outW <= 0 || outH <= 0) return v;
        v.scale = std::min(static_cast<float>(outW) / logical.width, static_cast<float>(outH) / logical.height);
        // On whole pixels, so that the picture's edges fall on pixel edges; never a hair left of or above the output,
        // where the side that fits may come out a rounding error short.
        const auto bar = [](int out, float drawn) { return std::max(0.0f, std::floor((float(out) - drawn) * 0.5f)); };
        v.offset = {bar(outW, logical.width * v.scale), bar(outH, logical.height * v.scale)};
        return v;
    }

    /// Logical point (y-up) to output pixel (y-down).
    [[nodiscard]] Vec2 toPixels(Vec2 p) const {
        return {offset.x + p.x * scale, offset.y + (logical.height - p.y) * scale};
    }
    /// Output pixel (y-down) to logical point (y-up).
    [[nodiscard]] Vec2 toLogical(Vec2 px) const {
        return {(px.x - offset.x) / scale, logical.height - (px.y - offset.y) / scale};
    }
    /// The whole output pixels the logical area touches, rounded outward once and cut to the output: what is cleared
    /// for a frame, what the first clip lets through and what a screenshot reads. x0, y0 inclusive; x1, y1 not.
    struct PixelBounds {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        [[nodiscard]] int width() const { return x1 - x0; }
        [[nodiscard]] int height() const { return y1 - y0; }
    };
    [[nodiscard]] PixelBounds pixelBounds() const {
        const auto cut = [](float v, int hi) { return std::clamp(static_cast<int>(v), 0, hi); };
        return {cut(std::floor(offset.x), outW), cut(std::floor(offset.y), outH),
                cut(std::ceil(offset.x + logical.width * scale), outW),
                cut(std::ceil(offset.y + logical.height * scale), outH)};
    }
    /// Whether bars show beside or above and below the logical area: whole pixels of the output it does not touch.
    [[nodiscard]] bool letterboxed() const {
        const PixelBounds b = pixelBounds();
        return b.x0 > 0 || b.y0 > 0 || b.x1 < outW || b.y1 < outH;
    }
    /// The logical area in output pixels: x, y (top-left), w, h.
    [[nodiscard]] Rect pixelRect() const { return {offset.x, offset.y, logical.width * scale, logical.height * scale}; }
};

}  // namespace sdl
}  // namespace engine
