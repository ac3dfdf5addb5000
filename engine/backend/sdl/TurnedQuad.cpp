#include "engine/backend/sdl/TurnedQuad.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace sdl {
namespace {

// Where, along a row, a coordinate that moves by `step` per pixel from `start` lies in [0, 1): the pixels from
// first to last (inclusive); false for none. Widened by a pixel: the caller checks each one.
bool spanWithin(float start, float step, float& first, float& last) {
    if (step == 0.0f) return start >= 0.0f && start < 1.0f;
    float a = (0.0f - start) / step, b = (1.0f - start) / step;
    if (a > b) std::swap(a, b);
    first = std::max(first, std::floor(a) - 1.0f);
    last = std::min(last, std::ceil(b) + 1.0f);
    return first <= last;
}

uint8_t scaleBy(uint32_t value, uint8_t by) { return static_cast<uint8_t>((value * by + 127) / 255); }

// The texel under texel coordinates (x, y) in 16.16 fixed point, clamped to the source rectangle, tinted. The
// nearest one: the pieces that turn are on their way out (popping, spinning away), where a blur would not show.
uint32_t sample(const Image& picture, int x0, int y0, int x1, int y1, int32_t x, int32_t y, const uint8_t tint[4]) {
    const uint8_t* p = picture.pixel(std::clamp(x >> 16, x0, x1), std::clamp(y >> 16, y0, y1));
    const uint32_t a = scaleBy(p[3], tint[3]);
    if (a == 0) return 0;
    return (a << 24) | (static_cast<uint32_t>(scaleBy(p[0], tint[0])) << 16) |
           (static_cast<uint32_t>(scaleBy(p[1], tint[1])) << 8) | scaleBy(p[2], tint[2]);
}

}  // namespace

PixelBox turnedBounds(const TurnedPlacement& at, const PixelBox& clip) {
    const float xs[4] = {at.originX, at.originX + at.acrossX, at.originX + at.downX,
                         at.originX + at.acrossX + at.downX};
    const float ys[4] = {at.originY, at.originY + at.acrossY, at.originY + at.downY,
                         at.originY + at.acrossY + at.downY};
    for (int i = 0; i < 4; ++i)
        if (!std::isfinite(xs[i]) || !std::isfinite(ys[i])) return {};
    if (at.acrossX * at.downY - at.acrossY * at.downX == 0.0f) return {};
    const float x0 = *std::min_element(xs, xs + 4), x1 = *std::max_element(xs, xs + 4);
    const float y0 = *std::min_element(ys, ys + 4), y1 = *std::max_element(ys, ys + 4);
    const int left = std::max(clip.x, static_cast<int>(std::floor(std::max(x0, -1e6f))));
    const int top = std::max(clip.y, static_cast<int>(std::floor(std::max(y0, -1e6f))));
    const int right = std::min(clip.x + clip.w, static_cast<int>(std::ceil(std::min(x1, 1e6f))));
    const int bottom = std::min(clip.y + clip.h, static_cast<int>(std::ceil(std::min(y1, 1e6f))));
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

void resampleTurned(const Image& picture, int sx, int sy, int sw, int sh, const TurnedPlacement& at,
                    const PixelBox& box, const uint8_t tint[4], std::vector<uint32_t>& out) {
    out.assign(static_cast<size_t>(box.w) * static_cast<size_t>(box.h), 0u);
    const float det = at.acrossX * at.downY - at.acrossY * at.downX;
    if (det == 0.0f || sw <= 0 || sh <= 0) return;
    // s runs 0..1 along the top edge, t down the left edge; both move linearly across the window.
    const float sdx = at.downY / det, sdy = -at.downX / det;
    const float tdx = -at.acrossY / det, tdy = at.acrossX / det;
    const int x0 = sx, y0 = sy, x1 = sx + sw - 1, y1 = sy + sh - 1;
    for (int row = 0; row < box.h; ++row) {
        const float cy = static_cast<float>(box.y + row) + 0.5f - at.originY;
        const float cx = static_cast<float>(box.x) + 0.5f - at.originX;
        const float s0 = cx * sdx + cy * sdy, t0 = cx * tdx + cy * tdy;
        float first = 0.0f, last = static_cast<float>(box.w - 1);
        if (!spanWithin(s0, sdx, first, last) || !spanWithin(t0, tdx, first, last)) continue;
        uint32_t* line = out.data() + static_cast<size_t>(row) * static_cast<size_t>(box.w);
        const auto fixed = [](float texels) { return static_cast<int32_t>(texels * 65536.0f); };
        const float fsw = static_cast<float>(sw), fsh = static_cast<float>(sh);
        const int32_t dx = fixed(sdx * fsw), dy = fixed(tdx * fsh);
        for (int col = static_cast<int>(first); col <= static_cast<int>(last); ++col) {
            const float s = s0 + sdx * static_cast<float>(col), t = t0 + tdx * static_cast<float>(col);
            if (s < 0.0f || s >= 1.0f || t < 0.0f || t >= 1.0f) continue;
            // The rest of the row's span inside the quad steps in fixed point.
            int end = col;
            while (end < static_cast<int>(last)) {
                const float sn = s0 + sdx * static_cast<float>(end + 1), tn = t0 + tdx * static_cast<float>(end + 1);
                if (sn < 0.0f || sn >= 1.0f || tn < 0.0f || tn >= 1.0f) break;
                ++end;
            }
            int32_t x = fixed(static_cast<float>(sx) + s * fsw), y = fixed(static_cast<float>(sy) + t * fsh);
            for (int c = col; c <= end; ++c, x += dx, y += dy) line[c] = sample(picture, x0, y0, x1, y1, x, y, tint);
            break;
        }
    }
}

}  // namespace sdl
}  // namespace engine
