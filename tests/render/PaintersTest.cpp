// Our painting loops and pixman's draw one scene of every kind of quad the software renderer paints (copies, blends,
// tints, additions, mirrors, stretches both ways, turns, fills, clips) to the same picture, within a level or two
// where their rounding and their filters' weights differ.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "RenderFixture.h"
#include "engine/backend/sdl/SdlRenderer.h"

using namespace engine;

namespace {

class Painters : public RenderFixture {
protected:
    void TearDown() override {
        unsetenv("RADISH_PAINTER");
        RenderFixture::TearDown();
    }

    void paintWith(const char* painter, sdl::Painter expected) {
        setenv("RADISH_PAINTER", painter, 1);
        Director::getInstance()->setRenderer(nullptr);
        sdl::shutdown();
        ASSERT_TRUE(sdl::initHeadless(Size(kWinW, kWinH))) << sdl::lastError();
        auto* renderer = dynamic_cast<sdl::SdlRenderer*>(sdl::renderer());
        ASSERT_TRUE(renderer && renderer->paints());
        ASSERT_EQ(renderer->painter(), expected);
        Director::getInstance()->setRenderer(renderer);
    }

    // A frame of the fixture scene, drawn twice so that kept stretches and turns are painted too.
    Image sceneFrame() {
        Scene* scene = Scene::create();
        scene->addChild(ColorLayer::create(Color4B(30, 60, 90, 255)));
        Sprite* tile = Sprite::create("tile.png");
        tile->setPosition(100.0f, 100.0f);
        tile->setScale(1.13f, 0.87f);
        scene->addChild(tile);
        const auto ball = [&](float x, float y, int z) {
            Sprite* s = Sprite::create("ball.png");
            s->setPosition(x, y);
            scene->addChild(s, z);
            return s;
        };
        ball(20.0f, 20.0f, 1);
        ball(50.0f, 20.0f, 1)->setOpacity(120);
        Sprite* tinted = ball(80.0f, 20.0f, 1);
        tinted->setColor(Color3B(255, 90, 30));
        tinted->setOpacity(200);
        ball(110.0f, 20.0f, 1)->setBlendAdditive(true);
        Sprite* addedTinted = ball(140.0f, 20.0f, 1);
        addedTinted->setBlendAdditive(true);
        addedTinted->setColor(Color3B(40, 255, 120));
        addedTinted->setOpacity(150);
        Sprite* mirrored = ball(170.0f, 20.0f, 1);
        mirrored->setFlipX(true);
        mirrored->setFlipY(true);
        ball(30.0f, 70.0f, 2)->setScale(2.6f);
        ball(80.0f, 60.0f, 2)->setScale(0.55f);
        Sprite* turned = ball(120.0f, 70.0f, 2);
        turned->setRotation(33.0f);
        turned->setScale(1.4f);
        Sprite* turnedAdded = ball(165.0f, 70.0f, 2);
        turnedAdded->setRotation(-71.0f);
        turnedAdded->setBlendAdditive(true);
        ColorLayer* wash = ColorLayer::create(Color4B(250, 240, 10, 90), 90.0f, 40.0f);
        wash->setPosition(10.0f, 120.0f);
        scene->addChild(wash, 3);
        ColorLayer* slab = ColorLayer::create(Color4B(200, 20, 160, 170), 30.0f, 30.0f);
        slab->setPosition(140.0f, 120.0f);
        slab->setRotation(20.0f);
        scene->addChild(slab, 3);
        ClipBox* box = ClipBox::create(Size(40.0f, 30.0f));
        box->setPosition(100.0f, 160.0f);
        scene->addChild(box, 4);
        Sprite* boxed = Sprite::create("ball.png");
        boxed->setPosition(5.0f, 10.0f);
        boxed->setScale(1.8f);
        box->addChild(boxed);
        drawFrame(scene);
        return drawFrame(scene);
    }

    void writeFixturePictures() {
        writePicture("ball.png", makeImage(24, 24, [](int x, int y) {
                         const int dx = x - 12, dy = y - 12, d = dx * dx + dy * dy;
                         const uint8_t a = d < 60 ? 255 : d < 130 ? static_cast<uint8_t>(260 - 2 * d) : 0;
                         return Rgba{static_cast<uint8_t>(x * 10), 120, static_cast<uint8_t>(y * 10), a};
                     }));
        writePicture("tile.png", makeImage(170, 130, [](int x, int y) {
                         return Rgba{static_cast<uint8_t>(x * 37), static_cast<uint8_t>(y * 53), 200, 255};
                     }));
    }
};

TEST_F(Painters, OursAndPixmansDrawTheSameScene) {
    writeFixturePictures();
    paintWith("own", sdl::Painter::Own);
    const Image own = sceneFrame();
    test_seam::resetEngine();
    TextureCache::getInstance()->removeAllTextures();
    paintWith("pixman", sdl::Painter::Pixman);
    const Image pixman = sceneFrame();
    ASSERT_EQ(own.rgba.size(), pixman.rgba.size());
    ASSERT_FALSE(own.rgba.empty());
    size_t apart = 0;
    long total = 0;
    for (size_t i = 0; i < own.rgba.size(); ++i) {
        const int d = std::abs(int(own.rgba[i]) - int(pixman.rgba[i]));
        total += d;
        apart += d > 2;
    }
    // A level or two everywhere (rounding, 7-bit filter weights against our 8); more only at a handful of pixels:
    // a turn's nearest texel picked the other way where a pixel's centre falls on a texel's edge, and a magnified
    // soft edge, where pixman blends premultiplied colour and ours straight colour.
    EXPECT_LE(apart, 12u) << "channels more than two levels apart";
    EXPECT_LT(static_cast<double>(total) / static_cast<double>(own.rgba.size()), 0.3) << "mean difference";
    std::printf("painters: %zu of %zu channels more than 2 apart, mean difference %.4f\n", apart, own.rgba.size(),
                static_cast<double>(total) / static_cast<double>(own.rgba.size()));
}

}  // namespace
