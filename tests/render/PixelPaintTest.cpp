// Painting straight into pixel words: every mix against a per-pixel reference worked out in floating point, on rows
// long enough for the four-at-a-time path and short enough for the one-at-a-time tail, and the linear stretch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/backend/sdl/PixelPaint.h"

using namespace engine::sdl;

namespace {

uint32_t argb(int a, int r, int g, int b) {
    return (uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
}
int channel(uint32_t w, int shift) { return int((w >> shift) & 0xffu); }

// The same pixel as RGBA bytes read as a little-endian word.
uint32_t asRgbaWord(uint32_t w) { return (w & 0xff00ff00u) | ((w & 0xffu) << 16) | ((w >> 16) & 0xffu); }

// A source row of varied pixels: clear, opaque and half-covered ones side by side.
std::vector<uint32_t> sourcePixels(int n) {
    std::vector<uint32_t> px;
    px.reserve(static_cast<size_t>(n));
    const int alphas[] = {0, 255, 128, 30, 255, 255, 0, 200, 255, 90, 0, 0};
    for (int i = 0; i < n; ++i)
        px.push_back(argb(alphas[i % 12], (i * 53) % 256, (i * 97 + 40) % 256, (i * 31 + 200) % 256));
    return px;
}

uint32_t below(int i) { return argb(255, (i * 71 + 10) % 256, (i * 19 + 90) % 256, (i * 113) % 256); }

// What SDL's blend and add modes make of one pixel, tinted, in floating point.
uint32_t reference(uint32_t dst, uint32_t src, PaintTint t, PaintMix mix) {
    const double a = channel(src, 24) / 255.0 * t.a / 255.0;
    const int shifts[3] = {16, 8, 0};
    const double tints[3] = {t.r / 255.0, t.g / 255.0, t.b / 255.0};
    uint32_t out = 0xff000000u;
    for (int c = 0; c < 3; ++c) {
        const double s = channel(src, shifts[c]) * tints[c], d = channel(dst, shifts[c]);
        const double v = mix == PaintMix::Blend ? s * a + d * (1.0 - a) : std::min(255.0, d + s * a);
        out |= uint32_t(std::lround(v)) << shifts[c];
    }
    return out;
}

::testing::AssertionResult sameColour(uint32_t got, uint32_t want, int tolerance) {
    for (int shift : {16, 8, 0})
        if (std::abs(channel(got, shift) - channel(want, shift)) > tolerance)
            return ::testing::AssertionFailure()
                   << std::hex << "got " << (got & 0xffffffu) << " want " << (want & 0xffffffu);
    return ::testing::AssertionSuccess();
}

struct MixCase {
    const char* name;
    PaintTint tint;
    PaintMix mix;
    WordOrder order;
    int stepX;
};

}  // namespace

TEST(PixelPaint, EveryMixMatchesTheReferenceOnLongAndShortRows) {
    const MixCase cases[] = {
        {"plain blend, RGBA picture", {}, PaintMix::Blend, WordOrder::Rgba, 1},
        {"plain blend, ARGB scratch", {}, PaintMix::Blend, WordOrder::Argb, 1},
        {"faded", {255, 255, 255, 100}, PaintMix::Blend, WordOrder::Rgba, 1},
        {"tinted and faded", {40, 200, 255, 180}, PaintMix::Blend, WordOrder::Rgba, 1},
        {"added", {}, PaintMix::Add, WordOrder::Rgba, 1},
        {"added, tinted", {255, 128, 0, 200}, PaintMix::Add, WordOrder::Argb, 1},
        {"mirrored", {}, PaintMix::Blend, WordOrder::Rgba, -1},
        {"mirrored, faded", {255, 255, 255, 77}, PaintMix::Blend, WordOrder::Argb, -1},
    };
    for (const MixCase& c : cases) {
        for (int width : {3, 4, 13, 37}) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(width) + " wide");
            const std::vector<uint32_t> source = sourcePixels(width);
            std::vector<uint32_t> words = source;
            if (c.order == WordOrder::Rgba) std::transform(words.begin(), words.end(), words.begin(), asRgbaWord);
            std::vector<uint32_t> plane(static_cast<size_t>(width) + 2);
            for (size_t i = 0; i < plane.size(); ++i) plane[i] = below(static_cast<int>(i));
            const std::vector<uint32_t> before = plane;
            UprightPaint at{PixelBox{1, 0, width, 1}, c.stepX > 0 ? 0 : width - 1, 0, c.stepX, 1};
            paintPicture(PixelPlane{plane.data(), width + 2, width + 2, 1}, PixelSource{words.data(), width, width, 1},
                         c.order, at, c.tint, c.mix);
            EXPECT_EQ(plane.front(), before.front());  // nothing outside the box
            EXPECT_EQ(plane.back(), before.back());
            for (int i = 0; i < width; ++i) {
                const uint32_t src = source[static_cast<size_t>(c.stepX > 0 ? i : width - 1 - i)];
                EXPECT_TRUE(sameColour(plane[static_cast<size_t>(i) + 1],
                                       reference(before[static_cast<size_t>(i) + 1], src, c.tint, c.mix), 1))
                    << "pixel " << i;
            }
        }
    }
}

TEST(PixelPaint, RowsStepDownOrUpThePicture) {
    // Two rows, opaque: mirrored vertically the plane's first row shows the picture's last.
    const std::vector<uint32_t> picture = {argb(255, 1, 2, 3), argb(255, 4, 5, 6), argb(255, 7, 8, 9),
                                           argb(255, 10, 11, 12)};
    std::vector<uint32_t> plane(4, 0);
    paintPicture(PixelPlane{plane.data(), 2, 2, 2}, PixelSource{picture.data(), 2, 2, 2}, WordOrder::Argb,
                 UprightPaint{PixelBox{0, 0, 2, 2}, 0, 1, 1, -1}, PaintTint{}, PaintMix::Blend);
    EXPECT_EQ(plane, (std::vector<uint32_t>{picture[2], picture[3], picture[0], picture[1]}));
}

TEST(PixelPaint, FillsCoverOrBlendOnlyTheirBox) {
    for (int alpha : {255, 140}) {
        SCOPED_TRACE(alpha);
        const int w = 11, h = 3;
        std::vector<uint32_t> plane(static_cast<size_t>(w * h));
        for (size_t i = 0; i < plane.size(); ++i) plane[i] = below(static_cast<int>(i));
        const std::vector<uint32_t> before = plane;
        const PaintTint colour{200, 30, 90, static_cast<uint8_t>(alpha)};
        fillBox(PixelPlane{plane.data(), w, w, h}, PixelBox{1, 1, 9, 1}, colour);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const size_t i = static_cast<size_t>(y) * w + static_cast<size_t>(x);
                if (y != 1 || x == 0 || x == 10) {
                    EXPECT_EQ(plane[i], before[i]) << x << "," << y;
                    continue;
                }
                const uint32_t over = argb(alpha, colour.r, colour.g, colour.b);
                EXPECT_TRUE(sameColour(plane[i], reference(before[i], over, PaintTint{}, PaintMix::Blend), 1))
                    << x << "," << y;
            }
    }
}

TEST(PixelPaint, StretchSamplesBetweenTexelsAndAPartEqualsTheWhole) {
    // A 2 x 2 picture doubled: the corners keep their texels, the pixels between mix them.
    const std::vector<uint32_t> picture = {argb(255, 0, 0, 0), argb(255, 200, 0, 0), argb(255, 0, 100, 0),
                                           argb(255, 200, 100, 0)};
    const PixelSource src{picture.data(), 2, 2, 2};
    std::vector<uint32_t> whole(16);
    const Stretch doubled{0, 0, 2, 2, 10, 20, 4, 4, false, false};
    stretchLinear(src, doubled, PixelBox{10, 20, 4, 4}, whole.data(), 4);
    EXPECT_EQ(whole[0], picture[0]);
    EXPECT_EQ(whole[15], picture[3]);
    EXPECT_TRUE(sameColour(whole[1], argb(255, 50, 0, 0), 1));    // a quarter of the way across
    EXPECT_TRUE(sameColour(whole[2], argb(255, 150, 0, 0), 1));   // three quarters
    EXPECT_TRUE(sameColour(whole[5], argb(255, 50, 25, 0), 1));   // a quarter across and down
    EXPECT_TRUE(sameColour(whole[12], argb(255, 0, 100, 0), 1));  // the bottom-left texel

    // A box inside the quad is the same pixels as that part of the whole, mirrored or not.
    for (bool flip : {false, true}) {
        SCOPED_TRACE(flip);
        Stretch s = doubled;
        s.flipX = s.flipY = flip;
        std::vector<uint32_t> all(16), part(4);
        stretchLinear(src, s, PixelBox{10, 20, 4, 4}, all.data(), 4);
        stretchLinear(src, s, PixelBox{11, 22, 2, 2}, part.data(), 2);
        EXPECT_EQ(part, (std::vector<uint32_t>{all[9], all[10], all[13], all[14]}));
        if (flip) {
            EXPECT_EQ(all[0], picture[3]);
        }
    }

    // At its own size the stretch is a copy.
    std::vector<uint32_t> same(4);
    stretchLinear(src, Stretch{0, 0, 2, 2, 0, 0, 2, 2, false, false}, PixelBox{0, 0, 2, 2}, same.data(), 2);
    EXPECT_EQ(same, picture);
}

// A picture's row spans only skip what changes nothing: painted with them or without, every pixel comes out the same,
// for every mix, mirrored or not, from any column on.
TEST(PixelPaint, RowSpansChangeNoPixel) {
    // Rows: clear margins of varied width, an opaque run with a half-covered hole, a clear row, an opaque row, short
    // opaque runs between half-covered edges (far from the right end, and at both ends).
    const int w = 23, h = 7;
    std::vector<uint32_t> picture(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int a = y == 4 ? 255 : 0;
            if (y < 3 && x >= 2 + y && x < w - 1 - y) a = (x == 14 || x == 2 + y) ? 120 : 255;
            if (y == 5 && x >= 2 && x < 7) a = x == 4 ? 255 : 40 + x * 5;
            if (y == 6) a = x == 10 ? 255 : 60 + x;
            picture[static_cast<size_t>(y) * w + static_cast<size_t>(x)] =
                argb(a, (x * 37) % 256, (y * 91) % 256, (x * y * 13) % 256);
        }
    const std::vector<RowSpan> spans = rowSpansOf(PixelSource{picture.data(), w, w, h});
    EXPECT_EQ(spans[0].visibleFrom, 2);
    EXPECT_EQ(spans[0].visibleTo, 22);
    EXPECT_EQ(spans[0].opaqueTo, 14);  // the longer of the two opaque runs either side of the hole
    EXPECT_EQ(spans[3].visibleTo - spans[3].visibleFrom, 0);
    EXPECT_EQ(spans[4].opaqueTo - spans[4].opaqueFrom, w);
    const MixCase cases[] = {
        {"plain blend", {}, PaintMix::Blend, WordOrder::Argb, 1},
        {"plain blend, RGBA picture", {}, PaintMix::Blend, WordOrder::Rgba, 1},
        {"mirrored", {}, PaintMix::Blend, WordOrder::Rgba, -1},
        {"faded", {255, 255, 255, 100}, PaintMix::Blend, WordOrder::Argb, 1},
        {"added, mirrored", {}, PaintMix::Add, WordOrder::Argb, -1},
    };
    for (const MixCase& c : cases) {
        for (int first : {0, 3, 11}) {
            SCOPED_TRACE(std::string(c.name) + ", from column " + std::to_string(first));
            const int n = w - first;
            std::vector<uint32_t> words = picture;
            if (c.order == WordOrder::Rgba) std::transform(words.begin(), words.end(), words.begin(), asRgbaWord);
            std::vector<uint32_t> plain(static_cast<size_t>(n * h)), spanned;
            for (size_t i = 0; i < plain.size(); ++i) plain[i] = below(static_cast<int>(i));
            spanned = plain;
            const UprightPaint at{PixelBox{0, 0, n, h}, c.stepX > 0 ? first : w - 1 - first, 0, c.stepX, 1};
            const PixelSource src{words.data(), w, w, h};
            paintPicture(PixelPlane{plain.data(), n, n, h}, src, c.order, at, c.tint, c.mix);
            paintPicture(PixelPlane{spanned.data(), n, n, h}, src, c.order, at, c.tint, c.mix, spans.data());
            for (std::vector<uint32_t>* out : {&plain, &spanned})  // the top byte means nothing
                for (uint32_t& word : *out) word &= 0xffffffu;
            EXPECT_EQ(spanned, plain);
        }
    }
}

// A picture wide enough to be mixed four texels at a time, grown and shrunk: every pixel is the linear mix of the four
// texels around its centre, worked out in floating point.
TEST(PixelPaint, StretchMatchesLinearSamplingOnWidePictures) {
    const int w = 13, h = 5;
    std::vector<uint32_t> picture(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            picture[static_cast<size_t>(y) * w + static_cast<size_t>(x)] =
                argb((x * 40 + y * 30) % 256, (x * 53 + 7) % 256, (y * 61 + x * 5) % 256, (x * y * 17) % 256);
    const PixelSource src{picture.data(), w, w, h};
    const auto texel = [&](int x, int y, int shift) {
        return channel(
            picture[static_cast<size_t>(std::clamp(y, 0, h - 1)) * w + static_cast<size_t>(std::clamp(x, 0, w - 1))],
            shift);
    };
    for (const auto& size : {std::pair<int, int>{29, 11}, std::pair<int, int>{9, 4}}) {
        const int qw = size.first, qh = size.second;
        SCOPED_TRACE(std::to_string(qw) + " x " + std::to_string(qh));
        std::vector<uint32_t> out(static_cast<size_t>(qw * qh));
        stretchLinear(src, Stretch{0, 0, w, h, 0, 0, qw, qh, false, false}, PixelBox{0, 0, qw, qh}, out.data(), qw);
        for (int j = 0; j < qh; ++j)
            for (int i = 0; i < qw; ++i) {
                const double u = std::clamp((i + 0.5) * w / qw - 0.5, 0.0, w - 1.0);
                const double v = std::clamp((j + 0.5) * h / qh - 0.5, 0.0, h - 1.0);
                const int x0 = static_cast<int>(u), y0 = static_cast<int>(v);
                const double fx = u - x0, fy = v - y0;
                for (int shift : {24, 16, 8, 0}) {
                    const double top = texel(x0, y0, shift) * (1 - fx) + texel(x0 + 1, y0, shift) * fx;
                    const double bottom = texel(x0, y0 + 1, shift) * (1 - fx) + texel(x0 + 1, y0 + 1, shift) * fx;
                    const double want = top * (1 - fy) + bottom * fy;
                    EXPECT_NEAR(channel(out[static_cast<size_t>(j) * qw + static_cast<size_t>(i)], shift), want, 2.0)
                        << i << "," << j << " shift " << shift;
                }
            }
    }
}
