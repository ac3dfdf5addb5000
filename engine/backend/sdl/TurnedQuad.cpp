#include "engine/backend/sdl/TurnedQuad.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace engine {
namespace sdl {
namespace {

// Where, along a row, a coordinate that moves by `step` per pixel from `start` lies in [0, 1): the pixels from
// first to last (inclusive); false for none. Widened by a pixel: the caller checks the ends.
bool spanWithin(float start, float step, float& first, float& last) {
    if (step == 0.0f) return start >= 0.0f && start < 1.0f;
    float a = (0.0f - start) / step, b = (1.0f - start) / step;
    if (a > b) std::swap(a, b);
    first = std::max(first, std::floor(a) - 1.0f);
    last = std::min(last, std::ceil(b) + 1.0f);
    return first <= last;
}

uint32_t scaleBy(uint32_t value, uint32_t by) { return (value * by + 127) / 255; }

// One picture texel, straight RGBA bytes, as an ARGB8888 word tinted by `tint`.
struct Tint {
    uint32_t r, g, b, a;

    [[nodiscard]] bool none() const { return r == 255 && g == 255 && b == 255 && a == 255; }
    [[nodiscard]] bool colourless() const { return r == 255 && g == 255 && b == 255; }

    // RGBA bytes read as one little-endian word (R lowest) to ARGB: red and blue trade places.
    static uint32_t untinted(const uint8_t* p) {
        uint32_t word;
        std::memcpy(&word, p, 4);
        return (word & 0xff00ff00u) | ((word & 0xffu) << 16) | ((word >> 16) & 0xffu);
    }
    [[nodiscard]] uint32_t faded(const uint8_t* p) const {
        const uint32_t alpha = scaleBy(p[3], a);
        return alpha == 0 ? 0 : (untinted(p) & 0x00ffffffu) | (alpha << 24);
    }
    [[nodiscard]] uint32_t tinted(const uint8_t* p) const {
        const uint32_t alpha = scaleBy(p[3], a);
        if (alpha == 0) return 0;
        return (alpha << 24) | (scaleBy(p[0], r) << 16) | (scaleBy(p[1], g) << 8) | scaleBy(p[2], b);
    }
};

// The quad in one row's terms: s runs 0..1 along the top edge, t down the left edge, both linear in the column. Each
// pixel's coordinates are worked out from its own window column, never stepped to from the box's edge, so that a
// pixel comes out the same whatever box it is resampled in (a part redrawn alone, a turn kept whole).
struct RowCoordinates {
    float rowS, rowT;  // the row's share of s and t
    float ds, dt;      // per column
    float columnZero;  // the window column of the box's first pixel, less the quad's corner, at the pixel's centre

    [[nodiscard]] float sAt(int col) const { return (columnZero + static_cast<float>(col)) * ds + rowS; }
    [[nodiscard]] float tAt(int col) const { return (columnZero + static_cast<float>(col)) * dt + rowT; }
    [[nodiscard]] bool inside(int col) const {
        const float s = sAt(col), t = tAt(col);
        return s >= 0.0f && s < 1.0f && t >= 0.0f && t < 1.0f;
    }
    // The columns whose centres lie inside the quad: one run, as the quad is convex. False for none.
    bool run(int width, int& first, int& last) const {
        float from = 0.0f, to = static_cast<float>(width - 1);
        if (!spanWithin(sAt(0), ds, from, to) || !spanWithin(tAt(0), dt, from, to)) return false;
        first = static_cast<int>(from), last = static_cast<int>(to);
        while (first <= last && !inside(first)) ++first;
        while (last >= first && !inside(last)) --last;
        return first <= last;
    }
};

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
                    const PixelBox& box, const uint8_t tint[4], uint32_t* out, int pitchWords) {
    const auto clearRow = [&](int row) { std::fill_n(out + static_cast<ptrdiff_t>(row) * pitchWords, box.w, 0u); };
    const float det = at.acrossX * at.downY - at.acrossY * at.downX;
    if (det == 0.0f || sw <= 0 || sh <= 0) {
        for (int row = 0; row < box.h; ++row) clearRow(row);
        return;
    }
    const float sdx = at.downY / det, sdy = -at.downX / det;
    const float tdx = -at.acrossY / det, tdy = at.acrossX / det;
    const Tint by{tint[0], tint[1], tint[2], tint[3]};
    const auto fixed = [](float texels) { return static_cast<int32_t>(texels * 65536.0f); };
    const float fsw = static_cast<float>(sw), fsh = static_cast<float>(sh);
    const int32_t dx = fixed(sdx * fsw), dy = fixed(tdx * fsh);
    const int x1 = sx + sw - 1, y1 = sy + sh - 1;
    const auto within = [](int64_t fixedTexel, int lo, int hi) {
        return (fixedTexel >> 16) >= lo && (fixedTexel >> 16) <= hi;
    };
    const uint8_t* texels = picture.rgba.data();
    const ptrdiff_t stride = static_cast<ptrdiff_t>(picture.width) * 4;
    // Texel coordinates step in 16.16 fixed point from the quad's own corner column, wherever the box starts.
    const int anchor = static_cast<int>(std::floor(std::max(at.originX, -1e6f)));
    for (int row = 0; row < box.h; ++row) {
        const float cy = static_cast<float>(box.y + row) + 0.5f - at.originY;
        const RowCoordinates along{cy * sdy, cy * tdy, sdx, tdx, static_cast<float>(box.x) + 0.5f - at.originX};
        int first = 0, last = -1;
        if (!along.run(box.w, first, last)) {
            clearRow(row);
            continue;
        }
        uint32_t* line = out + static_cast<ptrdiff_t>(row) * pitchWords;
        std::fill(line, line + first, 0u);
        std::fill(line + last + 1, line + box.w, 0u);
        const int anchorCol = anchor - box.x;
        const int64_t fromAnchor = first - anchorCol;
        const int32_t x =
            static_cast<int32_t>(fixed(static_cast<float>(sx) + along.sAt(anchorCol) * fsw) + fromAnchor * dx);
        const int32_t y =
            static_cast<int32_t>(fixed(static_cast<float>(sy) + along.tAt(anchorCol) * fsh) + fromAnchor * dy);
        // Texel coordinates move linearly along the run: when both ends land inside the source rectangle, every
        // pixel between does, and the run needs no clamping.
        const int64_t steps = last - first;
        const bool inside =
            within(x, sx, x1) && within(y, sy, y1) && within(x + steps * dx, sx, x1) && within(y + steps * dy, sy, y1);
        const auto fill = [&](auto colour) {
            int32_t tx = x, ty = y;
            if (inside) {
                for (int c = first; c <= last; ++c, tx += dx, ty += dy)
                    line[c] = colour(texels + (ty >> 16) * stride + static_cast<ptrdiff_t>(tx >> 16) * 4);
                return;
            }
            for (int c = first; c <= last; ++c, tx += dx, ty += dy)
                line[c] = colour(picture.pixel(std::clamp(tx >> 16, sx, x1), std::clamp(ty >> 16, sy, y1)));
        };
        if (by.none()) {
            fill(Tint::untinted);
        } else if (by.colourless()) {
            fill([&](const uint8_t* p) { return by.faded(p); });
        } else {
            fill([&](const uint8_t* p) { return by.tinted(p); });
        }
    }
}

}  // namespace sdl
}  // namespace engine
