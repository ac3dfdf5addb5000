// The in-memory framebuffer draws what the SDL renderer draws: pictures the right way up, node
// transforms, tints, opacity, clips and text sizes, readable as pixels.
#include "engine/Engine.h"
#include "engine/backend/memory/MemoryBackend.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include "engine/testing/EngineReset.h"

namespace {

using engine::Color4B;
using engine::Vec2;

constexpr engine::Size kWindow{40.0f, 40.0f};

// 2 x 2 picture, top row first: red, green / blue, white.
engine::Texture* quadrantPicture() {
    engine::Image image;
    image.width = image.height = 2;
    image.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    return engine::Texture::createWithImage(image, "quadrants");
}

std::array<uint8_t, 3> rgbAt(int x, int yUp) {
    const engine::Image& frame = engine::memory::framebuffer();
    const uint8_t* p = frame.pixel(x, frame.height - 1 - yUp);
    return {p[0], p[1], p[2]};
}

class Framebuffer : public ::testing::Test {
protected:
    void SetUp() override {
        engine::test_seam::resetEngine();
        engine::memory::open(kWindow);
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override {
        engine::test_seam::resetEngine();
        engine::memory::close();
    }
    void drawFrame() { engine::Director::getInstance()->stepFrame(1.0f / 60.0f); }

    engine::Scene* scene = nullptr;
};

// A picture scaled 10x at the window centre, then turned a quarter clockwise: each corner colour
// lands where the window's y-up, clockwise-degrees conventions put it.
TEST_F(Framebuffer, PicturesLandTheRightWayUpAndTurnClockwise) {
    struct Case {
        float rotation;
        std::array<uint8_t, 3> topLeft, topRight, bottomLeft, bottomRight;
    };
    const std::array<uint8_t, 3> red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, white{255, 255, 255};
    const Case cases[] = {{0.0f, red, green, blue, white}, {90.0f, blue, red, white, green}};
    engine::Sprite* sprite = engine::Sprite::createWithTexture(quadrantPicture());
    sprite->setScale(10.0f);
    sprite->setPosition(20.0f, 20.0f);
    scene->addChild(sprite);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        sprite->setRotation(c.rotation);
        drawFrame();
        EXPECT_EQ(rgbAt(15, 24), c.topLeft);
        EXPECT_EQ(rgbAt(24, 24), c.topRight);
        EXPECT_EQ(rgbAt(15, 15), c.bottomLeft);
        EXPECT_EQ(rgbAt(24, 15), c.bottomRight);
        EXPECT_EQ(rgbAt(5, 5), (std::array<uint8_t, 3>{0, 0, 0})) << "outside the picture";
    }
}

// Colour multiplies, opacity blends over what is below, and a clip keeps drawing inside it.
TEST_F(Framebuffer, TintOpacityAndClipsShapeThePixels) {
    engine::Renderer* r = engine::memory::renderer();
    ASSERT_NE(r, nullptr);
    r->beginFrame(Color4B(0, 0, 200, 255));
    r->drawSolidQuad(engine::AffineTransform::translation(0, 0), {20, 40}, Color4B(255, 0, 0, 128));
    r->pushClip(engine::Rect(20, 0, 10, 40));
    r->drawTexturedQuad(quadrantPicture(), engine::Rect(1, 1, 1, 1), engine::AffineTransform::identity(), {40, 40},
                        Color4B(255, 128, 0, 255));
    r->popClip();
    r->endFrame();
    EXPECT_EQ(rgbAt(5, 5), (std::array<uint8_t, 3>{128, 0, 99})) << "half red over blue";
    EXPECT_EQ(rgbAt(25, 5), (std::array<uint8_t, 3>{255, 128, 0})) << "white tinted orange, inside the clip";
    EXPECT_EQ(rgbAt(35, 5), (std::array<uint8_t, 3>{0, 0, 200})) << "outside the clip";
}

// Without fonts the backend still lays text out: wide characters twice as wide as narrow ones,
// and a box wraps the line.
TEST_F(Framebuffer, TextGetsSizesAndWrapsWithoutAFont) {
    engine::TextStyle style;
    style.size = 20.0f;
    const engine::Image narrow = engine::rasterizeText("ab", style);
    const engine::Image wide = engine::rasterizeText("开始", style);
    EXPECT_EQ(narrow.width, 20);
    EXPECT_EQ(wide.width, 40);
    style.box = {50.0f, 0.0f};
    const engine::Image wrapped = engine::rasterizeText("一二三四五", style);
    EXPECT_EQ(wrapped.width, 50);
    EXPECT_EQ(wrapped.height, 3 * wide.height);
}

}  // namespace
