#pragma once
// Where a quad drawn turned (not upright) lies in window pixels: its placement and the upright box of pixels it
// covers, which is what is resampled for it (PixmanPaint).

namespace engine {
namespace sdl {

struct PixelBox {
    int x = 0, y = 0, w = 0, h = 0;
};

/// Where the quad lies in window pixels: its top-left corner, the corner its top edge runs to and the corner its
/// left edge runs to (the source rectangle's top-left, top-right and bottom-left).
struct TurnedPlacement {
    float originX = 0.0f, originY = 0.0f;
    float acrossX = 0.0f, acrossY = 0.0f;  // top-left to top-right
    float downX = 0.0f, downY = 0.0f;      // top-left to bottom-left
};

/// The window pixels the quad covers, cut to `clip`; empty when none or when the quad has no area.
PixelBox turnedBounds(const TurnedPlacement& at, const PixelBox& clip);

}  // namespace sdl
}  // namespace engine
