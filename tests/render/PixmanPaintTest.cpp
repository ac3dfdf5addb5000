// Painting straight into pixel words through pixman: every mix against a per-pixel reference worked out in floating
// point on straight-alpha pictures, the fill, the stretch and the turn, and that a part of a stretch or a turn is the
// same pixels as that part of the whole (what a part redrawn alone relies on).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/backend/sdl/PixmanPaint.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/SdlSurface.h"

using namespace engine;
using namespace engine::sdl;

namespace {

uint32_t argb(int a, int r, int g, int b) {
    return (uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
}
int channel(uint32_t w, int shift) { return int((w >> shift) & 0xffu); }

// A decoded picture (straight RGBA bytes) of ARGB words, rows of w.
Image pictureOf(const std::vector<uint32_t>& words, int w) {
    Image image;
    image.width = w;
    image.height = static_cast<int>(words.size()) / w;
    for (uint32_t word : words) {
        image.rgba.push_back(static_cast<uint8_t>(channel(word, 16)));
        image.rgba.push_back(static_cast<uint8_t>(channel(word, 8)));
        image.rgba.push_back(static_cast<uint8_t>(channel(word, 0)));
        image.rgba.push_back(static_cast<uint8_t>(channel(word, 24)));
    }
    return image;
}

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

// What SDL's blend and add modes make of one straight-alpha pixel, tinted, in floating point.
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
    int stepX;
};

}  // namespace

TEST(PixmanPaint, EveryMixMatchesTheReferenceOnLongAndShortRows) {
    const MixCase cases[] = {
        {"plain blend", {}, PaintMix::Blend, 1},
        {"faded", {255, 255, 255, 100}, PaintMix::Blend, 1},
        {"tinted and faded", {40, 200, 255, 180}, PaintMix::Blend, 1},
        {"tinted, opaque", {90, 255, 10, 255}, PaintMix::Blend, 1},
        {"added", {}, PaintMix::Add, 1},
        {"added, tinted", {255, 128, 0, 200}, PaintMix::Add, 1},
        {"mirrored", {}, PaintMix::Blend, -1},
        {"mirrored, faded", {255, 255, 255, 77}, PaintMix::Blend, -1},
    };
    for (const MixCase& c : cases) {
        for (int width : {3, 4, 13, 37}) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(width) + " wide");
            const std::vector<uint32_t> source = sourcePixels(width);
            const PixmanPicture picture(pictureOf(source, width));
            std::vector<uint32_t> plane(static_cast<size_t>(width) + 2);
            for (size_t i = 0; i < plane.size(); ++i) plane[i] = below(static_cast<int>(i));
            const std::vector<uint32_t> before = plane;
            UprightPaint at{PixelBox{1, 0, width, 1}, c.stepX > 0 ? 0 : width - 1, 0, c.stepX, 1};
            pixmanPaint(PixelPlane{plane.data(), width + 2, width + 2, 1}, picture.source(), at, c.tint, c.mix);
            EXPECT_EQ(plane.front(), before.front());  // nothing outside the box
            EXPECT_EQ(plane.back(), before.back());
            for (int i = 0; i < width; ++i) {
                const uint32_t src = source[static_cast<size_t>(c.stepX > 0 ? i : width - 1 - i)];
                // Premultiplying the picture rounds once more than the reference does.
                EXPECT_TRUE(sameColour(plane[static_cast<size_t>(i) + 1],
                                       reference(before[static_cast<size_t>(i) + 1], src, c.tint, c.mix), 2))
                    << "pixel " << i;
            }
        }
    }
}

TEST(PixmanPaint, RowsStepDownOrUpThePictureAndOpaqueOnesAreCopied) {
    // Two rows, opaque: mirrored vertically the plane's first row shows the picture's last.
    const std::vector<uint32_t> words = {argb(255, 1, 2, 3), argb(255, 4, 5, 6), argb(255, 7, 8, 9),
                                         argb(255, 10, 11, 12)};
    const PixmanPicture picture(pictureOf(words, 2));
    ASSERT_TRUE(picture.source().opaque);
    for (int stepY : {1, -1}) {
        SCOPED_TRACE(stepY);
        std::vector<uint32_t> plane(4, 0);
        pixmanPaint(PixelPlane{plane.data(), 2, 2, 2}, picture.source(),
                    UprightPaint{PixelBox{0, 0, 2, 2}, 0, stepY > 0 ? 0 : 1, 1, stepY}, PaintTint{}, PaintMix::Blend);
        for (uint32_t& word : plane) word |= 0xff000000u;  // the top byte means nothing
        const std::vector<uint32_t> want =
            stepY > 0 ? words : std::vector<uint32_t>{words[2], words[3], words[0], words[1]};
        EXPECT_EQ(plane, want);
    }
}

TEST(PixmanPaint, FillsCoverOrBlendOnlyTheirBox) {
    for (int alpha : {255, 140}) {
        SCOPED_TRACE(alpha);
        const int w = 11, h = 3;
        std::vector<uint32_t> plane(static_cast<size_t>(w * h));
        for (size_t i = 0; i < plane.size(); ++i) plane[i] = below(static_cast<int>(i));
        const std::vector<uint32_t> before = plane;
        const PaintTint colour{200, 30, 90, static_cast<uint8_t>(alpha)};
        pixmanFill(PixelPlane{plane.data(), w, w, h}, PixelBox{1, 1, 9, 1}, colour);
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

TEST(PixmanPaint, StretchSamplesBetweenTexelsAndAPartEqualsTheWhole) {
    // A 2 x 2 picture doubled: the corners keep their texels, the pixels between mix them.
    const std::vector<uint32_t> words = {argb(255, 0, 0, 0), argb(255, 200, 0, 0), argb(255, 0, 100, 0),
                                         argb(255, 200, 100, 0)};
    const PixmanPicture picture(pictureOf(words, 2));
    std::vector<uint32_t> whole(16);
    const Stretch doubled{0, 0, 2, 2, 10, 20, 4, 4, false, false};
    pixmanStretch(picture.source(), doubled, PixelBox{10, 20, 4, 4}, whole.data(), 4);
    for (uint32_t& word : whole) word |= 0xff000000u;
    EXPECT_EQ(whole[0], words[0]);
    EXPECT_EQ(whole[15], words[3]);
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
        pixmanStretch(picture.source(), s, PixelBox{10, 20, 4, 4}, all.data(), 4);
        pixmanStretch(picture.source(), s, PixelBox{11, 22, 2, 2}, part.data(), 2);
        EXPECT_EQ(part, (std::vector<uint32_t>{all[9], all[10], all[13], all[14]}));
        if (flip) {
            EXPECT_EQ(all[0] | 0xff000000u, words[3]);
        }
    }

    // At its own size the stretch is a copy.
    std::vector<uint32_t> same(4);
    pixmanStretch(picture.source(), Stretch{0, 0, 2, 2, 0, 0, 2, 2, false, false}, PixelBox{0, 0, 2, 2}, same.data(),
                  2);
    for (uint32_t& word : same) word |= 0xff000000u;
    EXPECT_EQ(same, words);
}

// A picture grown and shrunk: every pixel is the linear mix of the four premultiplied texels around its centre,
// worked out in floating point (premultiplied, a clear texel lends a neighbour none of its colour).
TEST(PixmanPaint, StretchMatchesLinearSamplingOfPremultipliedTexels) {
    const int w = 13, h = 5;
    std::vector<uint32_t> words(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            words[static_cast<size_t>(y) * w + static_cast<size_t>(x)] =
                argb((x * 40 + y * 30) % 256, (x * 53 + 7) % 256, (y * 61 + x * 5) % 256, (x * y * 17) % 256);
    const PixmanPicture picture(pictureOf(words, w));
    const auto texel = [&](int x, int y, int shift) {
        const uint32_t word =
            words[static_cast<size_t>(std::clamp(y, 0, h - 1)) * w + static_cast<size_t>(std::clamp(x, 0, w - 1))];
        const double alpha = channel(word, 24);
        return shift == 24 ? alpha : channel(word, shift) * alpha / 255.0;
    };
    for (const auto& size : {std::pair<int, int>{29, 11}, std::pair<int, int>{9, 4}}) {
        const int qw = size.first, qh = size.second;
        SCOPED_TRACE(std::to_string(qw) + " x " + std::to_string(qh));
        std::vector<uint32_t> out(static_cast<size_t>(qw * qh));
        pixmanStretch(picture.source(), Stretch{0, 0, w, h, 0, 0, qw, qh, false, false}, PixelBox{0, 0, qw, qh},
                      out.data(), qw);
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
                    // pixman weighs the texels in 7 bits.
                    EXPECT_NEAR(channel(out[static_cast<size_t>(j) * qw + static_cast<size_t>(i)], shift), want, 3.0)
                        << i << "," << j << " shift " << shift;
                }
            }
    }
}

// A quarter turn of a 3 x 2 picture: each pixel takes the texel under its centre, pixels whose centres fall outside
// the quad stay clear, and a box resampled alone is that part of the whole.
TEST(PixmanPaint, TurnsTakeTheNearestTexelAndAPartEqualsTheWhole) {
    std::vector<uint32_t> words(6);
    for (int i = 0; i < 6; ++i) words[static_cast<size_t>(i)] = argb(255, 40 * i, 200 - 30 * i, 7 * i);
    const PixmanPicture picture(pictureOf(words, 3));
    // Turned a quarter clockwise about its top-left corner placed at (2, 0): its top edge runs down, its left edge
    // runs left, so it covers x 0..2, y 0..3 of a 4 x 4 box.
    const TurnedPlacement at{2.0f, 0.0f, 0.0f, 3.0f, -2.0f, 0.0f};
    const PixelBox all{0, 0, 4, 4};
    std::vector<uint32_t> whole(16);
    pixmanTurn(picture.source(), PixelBox{0, 0, 3, 2}, at, all, whole.data(), 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            const uint32_t got = whole[static_cast<size_t>(y) * 4 + static_cast<size_t>(x)];
            if (x >= 2 || y >= 3) {
                EXPECT_EQ(got, 0u) << "outside the quad";
                continue;
            }
            // Down the window is across the picture; leftwards is down it.
            EXPECT_EQ(got, words[static_cast<size_t>(1 - x) * 3 + static_cast<size_t>(y)]);
        }
    std::vector<uint32_t> part(4);
    pixmanTurn(picture.source(), PixelBox{0, 0, 3, 2}, at, PixelBox{1, 1, 2, 2}, part.data(), 2);
    EXPECT_EQ(part, (std::vector<uint32_t>{whole[5], whole[6], whole[9], whole[10]}));
}

// A software renderer on a surface it cannot paint into (16-bit pixels) turns a quad with pixman and lets SDL blend
// it, which takes straight alpha and tints as it copies: a tinted, soft-edged picture comes out as the painted one
// does, within the 16-bit surface's steps.
TEST(PixmanPaint, ATurnBlendedBySdlMatchesThePaintedTurn) {
    const Image ball = makeImage(20, 20, [](int x, int y) {
        const int dx = x - 10, dy = y - 10, d = dx * dx + dy * dy;
        const uint8_t a = d < 40 ? 255 : d < 90 ? 128 : 0;
        return Rgba{static_cast<uint8_t>(60 + x * 9), 200, static_cast<uint8_t>(250 - y * 9), a};
    });
    RefPtr<Texture> texture = Texture::createWithImage(ball);
    // A quarter turn about the window's middle: every corner on a whole pixel, so that both ways place the quad alike
    // (the painted one places a turn from the whole pixel nearest its corner, SDL's from the corner itself).
    const AffineTransform m{0.0f, 1.0f, -1.0f, 0.0f, 30.0f, 10.0f};
    const auto drawn = [&](Uint32 format) {
        SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, format));
        if (SDL_BITSPERPIXEL(format) == 16) surface.reset(SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 16, format));
        EXPECT_TRUE(surface) << SDL_GetError();
        SdlRenderer renderer(SDL_CreateSoftwareRenderer(surface.get()), Size(40.0f, 40.0f), surface.get());
        EXPECT_EQ(renderer.paints(), SDL_BITSPERPIXEL(format) == 32);
        renderer.beginFrame(Color4B(20, 40, 60, 255));
        renderer.drawTexturedQuad(texture.get(), Rect(0.0f, 0.0f, 20.0f, 20.0f), m, Size(20.0f, 20.0f),
                                  Color4B(255, 160, 90, 200));
        renderer.endFrame();
        Image out;
        EXPECT_TRUE(renderer.readPixels(out));
        return out;
    };
    const Image painted = drawn(SDL_PIXELFORMAT_ARGB8888);
    const Image blended = drawn(SDL_PIXELFORMAT_RGB565);
    ASSERT_EQ(painted.rgba.size(), blended.rgba.size());
    int worst = 0;
    for (size_t i = 0; i < painted.rgba.size(); ++i)
        if (i % 4 != 3) worst = std::max(worst, std::abs(int(painted.rgba[i]) - int(blended.rgba[i])));
    EXPECT_LE(worst, 12) << "the largest difference of one channel (a 5-bit step is 8)";
    size_t turned = 0;  // pixels the quad changed from the clear colour
    for (size_t i = 0; i < painted.rgba.size(); i += 4) turned += painted.rgba[i] != 20;
    EXPECT_GT(turned, 200u);
}
