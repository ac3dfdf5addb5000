#pragma once
// A picture drawn turned (not upright) resampled into an upright scratch picture of the window pixels it covers,
// so that SDL's software renderer only has to blend an upright copy: its own path for turned quads fills them a
// pixel at a time through its slowest blending code. Each pixel takes the nearest texel within the source rectangle
// (the pieces that turn are on their way out, popping or spinning away, where a blur would not show); pixels whose
// centres fall outside the quad stay clear.

#include <cstdint>

#include "engine/resources/Image.h"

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

/// Resamples the source rectangle (sx, sy, sw, sh in picture pixels) of `picture` placed as `at`, tinted by the colour
/// (straight alpha), into `out` as ARGB8888 words for the pixels of `box`: rows `pitchWords` words apart, every
/// pixel of the box written.
void resampleTurned(const Image& picture, int sx, int sy, int sw, int sh, const TurnedPlacement& at,
                    const PixelBox& box, const uint8_t tint[4], uint32_t* out, int pitchWords);

}  // namespace sdl
}  // namespace engine
