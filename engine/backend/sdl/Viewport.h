#pragma once
// Where the logical window (y-up points) sits in the output pixels: scaled uniformly to fit and
// centred, with black bars on the sides that do not fit (letterbox).

#include <algorithm>

#include "engine/core/Geometry.h"

namespace engine {
namespace sdl {

struct Viewport {
    Size logical{720.0f, 1280.0f};
    float scale = 1.0f;
    Vec2 offset;  ///< pixel position of the logical top-left corner

    /// Fits logical into an output of outW x outH pixels.
    static Viewport fit(Size logical, int outW, int outH) {
        Viewport v;
        v.logical = logical;
        if (logical.width <= 0.0f || logical.height <= 0.0f || outW <= 0 || outH <= 0) return v;
        v.scale = std::min(static_cast<float>(outW) / logical.width, static_cast<float>(outH) / logical.height);
        v.offset = {(static_cast<float>(outW) - logical.width * v.scale) * 0.5f,
                    (static_cast<float>(outH) - logical.height * v.scale) * 0.5f};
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
    /// Whether bars show beside or above and below the logical area (it is centred, so either offset tells).
    [[nodiscard]] bool letterboxed() const { return offset.x > 0.0f || offset.y > 0.0f; }
    /// The logical area in output pixels: x, y (top-left), w, h.
    [[nodiscard]] Rect pixelRect() const { return {offset.x, offset.y, logical.width * scale, logical.height * scale}; }
};

}  // namespace sdl
}  // namespace engine
