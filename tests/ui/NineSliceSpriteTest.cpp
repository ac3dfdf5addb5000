/*
 * Checks how a nine-part sprite cuts up its picture and lays the parts out at a preferred size, by
 * reading slices() and by visiting the sprite with a renderer that records draw commands. Source
 * rectangles count y down from the picture's top, destination rectangles count y up from the
 * content's bottom. Slices run left to right, then bottom to top, so index 4 is the centre. The
 * tests hold raw pointers and drain the frame pool only after the last use.
 */
#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/resources/Image.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/RecordingRenderer.h"

using engine::NineSliceSprite;
using engine::Rect;

namespace {

// Opaque white picture, four bytes per pixel. The cast makes the whole product a size_t; 30 x 60
// gives 7200 bytes.
engine::Texture* picture(int w, int h) {
    engine::Image img;
    img.width = w;
    img.height = h;
    img.rgba.assign(static_cast<size_t>(w) * h * 4, 255);
    return engine::Texture::createWithImage(img, "panel.png");
}

// A 30 x 60 picture with 5 px left, 7 px right, 10 px top and 20 px bottom caps.
TEST(NineSliceSprite, CornersKeepTheirSizeAndEdgesStretch) {
    NineSliceSprite* s = NineSliceSprite::createWithTexture(picture(30, 60), Rect(5, 10, 18, 30));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), engine::Size(30, 60));
    EXPECT_EQ(s->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    // The caps keep their size, so the centre gets 200 - 5 - 7 = 188 by 100 - 20 - 10 = 70.
    s->setPreferredSize({200, 100});
    const auto slices = s->slices();
    ASSERT_EQ(slices.size(), 9u);
    // Bottom-left corner: the picture's bottom band (pixel rows 40-60) at the content's bottom.
    EXPECT_EQ(slices[0].dest, Rect(0, 0, 5, 20));
    EXPECT_EQ(slices[0].src, Rect(0, 40, 5, 20));
    // Centre stretches both ways.
    EXPECT_EQ(slices[4].dest, Rect(5, 20, 188, 70));
    EXPECT_EQ(slices[4].src, Rect(5, 10, 18, 30));
    // Top-right corner.
    EXPECT_EQ(slices[8].dest, Rect(193, 90, 7, 10));
    EXPECT_EQ(slices[8].src, Rect(23, 0, 7, 10));

    engine::RecordingRenderer r;
    s->setOpacity(128);
    s->visit(r, engine::AffineTransform::translation(100, 100));
    ASSERT_EQ(r.commands.size(), 9u);
    EXPECT_EQ(r.commands[4].size, engine::Size(188, 70));
    EXPECT_EQ(r.commands[4].color.a, 128);
    // Anchor (0.5, 0.5): content (5, 20) lands 100 left and 50 below the node's position.
    const engine::Vec2 corner = r.commands[4].transform.apply({0, 0});
    EXPECT_FLOAT_EQ(corner.x, 5.0f);
    EXPECT_FLOAT_EQ(corner.y, 70.0f);
    engine::FramePool::drain();
}

TEST(NineSliceSprite, SmallSizesShrinkTheCapsAndEmptyInsetsMeanThirds) {
    NineSliceSprite* s = NineSliceSprite::createWithTexture(picture(30, 60), Rect(5, 10, 18, 30));
    s->setPreferredSize({6, 15});  // narrower than 5 + 7, lower than 20 + 10
    float width = 0, height = 0;
    for (const auto& slice : s->slices()) {
        EXPECT_GE(slice.dest.size.width, 0.0f);
        // Slices on the bottom edge must add up to the full width and those on the left edge to
        // the full height; the bottom-left one counts in both sums.
        if (slice.dest.origin.y == 0) width += slice.dest.size.width;
        if (slice.dest.origin.x == 0) height += slice.dest.size.height;
    }
    EXPECT_FLOAT_EQ(width, 6.0f);
    EXPECT_FLOAT_EQ(height, 15.0f);
    EXPECT_EQ(s->slices().size(), 4u) << "only the corners are left";

    NineSliceSprite* thirds = NineSliceSprite::createWithTexture(picture(30, 60));
    thirds->setPreferredSize({90, 90});
    // Without insets the 30 x 60 picture is cut into 10 x 20 parts, so at 90 x 90 the centre gets
    // 90 - 20 = 70 by 90 - 40 = 50.
    EXPECT_EQ(thirds->slices()[4].src, Rect(10, 20, 10, 20));
    EXPECT_EQ(thirds->slices()[4].dest, Rect(10, 20, 70, 50));

    // A picture that cannot be found still gives a sprite that can be sized and visited; it just
    // draws nothing.
    NineSliceSprite* missing = NineSliceSprite::create("no/such/panel.png");
    ASSERT_NE(missing, nullptr);
    engine::RecordingRenderer r;
    missing->setPreferredSize({50, 50});
    missing->visit(r, engine::AffineTransform::identity());
    EXPECT_TRUE(r.commands.empty());
    engine::FramePool::drain();
}

}  // namespace
