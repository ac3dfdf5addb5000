/*
 * Takes the smallest and largest of the quad's four corners, rounds them outward to whole pixels
 * and cuts them to the clip; whatever covers nothing gives the all-zero box.
 */
#include "engine/backend/sdl/TurnedQuad.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace sdl {

PixelBox turnedBounds(const TurnedPlacement& at, const PixelBox& clip) {
    const float xs[4] = {at.originX, at.originX + at.acrossX, at.originX + at.downX,
                         at.originX + at.acrossX + at.downX};
    const float ys[4] = {at.originY, at.originY + at.acrossY, at.originY + at.downY,
                         at.originY + at.acrossY + at.downY};
    // A NaN corner would make the min and max comparisons below meaningless.
    for (int i = 0; i < 4; ++i)
        if (!std::isfinite(xs[i]) || !std::isfinite(ys[i])) return {};
    // Parallel edges enclose nothing: across (4, 2) and down (2, 1) give 4*1 - 2*2 = 0.
    if (at.acrossX * at.downY - at.acrossY * at.downX == 0.0f) return {};
    const float x0 = *std::min_element(xs, xs + 4), x1 = *std::max_element(xs, xs + 4);
    const float y0 = *std::min_element(ys, ys + 4), y1 = *std::max_element(ys, ys + 4);
    // Floor here, ceil for the far edges: 2.3 to 5.1 becomes 2 to 6, four pixels wide.
    const int left = std::max(clip.x, static_cast<int>(std::floor(std::max(x0, -1e6f))));
    const int top = std::max(clip.y, static_cast<int>(std::floor(std::max(y0, -1e6f))));
    const int right = std::min(clip.x + clip.w, static_cast<int>(std::ceil(std::min(x1, 1e6f))));
    const int bottom = std::min(clip.y + clip.h, static_cast<int>(std::ceil(std::min(y1, 1e6f))));
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

}  // namespace sdl
}  // namespace engine
