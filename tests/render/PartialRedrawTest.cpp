// Through the software renderer, a frame redrawn in parts shows exactly what a whole redraw of it shows.
#include <string>
#include <vector>

#include "RenderFixture.h"

using namespace engine;

namespace {

class PartialRedraw : public RenderFixture {
protected:
    // Runs one frame of the scene through the filter into the software renderer and reads the pixels back.
    Image frameThrough(RepeatFrameFilter& filter) {
        Director* director = Director::getInstance();
        director->setRenderer(&filter);
        director->stepFrame(1.0f / 60.0f);
        Image out;
        EXPECT_TRUE(sdl::readFrame(out));
        return out;
    }
};

TEST_F(PartialRedraw, PartsRedrawnShowWhatAWholeRedrawShows) {
    writePicture("ball.png", makeImage(24, 24, [](int x, int y) {
                     const int dx = x - 12, dy = y - 12;
                     const uint8_t a = dx * dx + dy * dy < 110 ? 255 : 90;  // soft edge: blending shows
                     return Rgba{static_cast<uint8_t>(x * 10), 120, static_cast<uint8_t>(y * 10), a};
                 }));
    writePicture("tile.png", makeImage(170, 130, [](int x, int y) {
                     return Rgba{static_cast<uint8_t>(x * 37), static_cast<uint8_t>(y * 53), 200, 255};
                 }));
    // Clear but for a soft dot in its middle: drawn magnified, only the dot and what filtering carries past it show.
    writePicture("dot.png", makeImage(12, 12, [](int x, int y) {
                     const bool inside = x >= 4 && x < 8 && y >= 5 && y < 8;
                     return Rgba{250, static_cast<uint8_t>(x * 20), 40, static_cast<uint8_t>(inside ? 255 : 0)};
                 }));
    Scene* scene = Scene::create();
    ColorLayer* back = ColorLayer::create(Color4B(30, 60, 90, 255));
    scene->addChild(back);
    // Scaled pictures are resampled; a cut at a part's edge must not shift them (opaque ones are copied, not blended).
    Sprite* big = Sprite::create("tile.png");
    big->setPosition(100.0f, 60.0f);
    big->setScale(0.77f, 0.63f);
    scene->addChild(big, -1);
    std::vector<Sprite*> balls;
    for (int i = 0; i < 6; ++i) {
        Sprite* ball = Sprite::create("ball.png");
        ball->setPosition(20.0f + 30.0f * static_cast<float>(i), 100.0f);
        scene->addChild(ball, i % 2);
        balls.push_back(ball);
    }
    // A box that shows its ball only inside itself, as the board shows its pieces. Above the veil, which then
    // hides no clip: a clip that comes or goes redraws the whole frame.
    ClipBox* box = ClipBox::create(Size(60.0f, 50.0f));
    box->setPosition(120.0f, 130.0f);
    scene->addChild(box, 25);
    Sprite* boxed = Sprite::create("ball.png");
    boxed->setPosition(30.0f, 25.0f);
    box->addChild(boxed);
    Sprite* faded = Sprite::create("ball.png");
    faded->setPosition(150.0f, 60.0f);
    faded->setOpacity(0);
    scene->addChild(faded, 4);
    writePicture("veil.png", makeImage(4, 4, [](int, int) { return Rgba{10, 0, 20, 255}; }));
    RefPtr<Sprite> veil = Sprite::create("veil.png");  // kept until a step adds it
    veil->setPosition(100.0f, 100.0f);
    veil->setScale(1500.0f);
    Sprite* dot = Sprite::create("dot.png");
    dot->setPosition(60.0f, 160.0f);
    dot->setScale(7.0f);
    scene->addChild(dot, 6);
    Director::getInstance()->runWithScene(scene);

    RepeatFrameFilter filter(sdl::renderer());
    struct Step {
        const char* what;
        std::function<void()> change;
        bool redrawn = true;  // false: nothing that shows changed, the frame is held
    } const steps[] = {
        {"moved over its neighbour", [&] { balls[1]->setPosition(45.0f, 104.0f); }},
        {"moved over a scaled picture", [&] { balls[2]->setPosition(83.0f, 61.0f); }},
        {"faded", [&] { balls[3]->setOpacity(100); }},
        {"turned and grown", [&] { balls[4]->setRotation(30.0f), balls[4]->setScale(1.7f); }},
        {"hidden", [&] { balls[5]->setVisible(false); }},
        {"two far apart moved", [&] { balls[0]->setPosition(10.0f, 180.0f), balls[2]->setPosition(180.0f, 20.0f); }},
        {"added on top",
         [&] {
             Sprite* extra = Sprite::create("ball.png");
             extra->setPosition(100.0f, 100.0f);
             scene->addChild(extra, 5);
         }},
        {"a magnified dot moved a little", [&] { dot->setPosition(63.5f, 157.25f); }},
        {"a magnified dot moved over a ball", [&] { dot->setPosition(45.0f, 110.0f); }},
        {"moved half out of its box", [&] { boxed->setPosition(5.0f, 45.0f); }},
        {"moved from half out of its box to wholly out", [&] { boxed->setPosition(-40.0f, 25.0f); }},
        {"moved about wholly out of its box", [&] { boxed->setPosition(-40.0f, 90.0f); }, false},
        {"moved about off the window", [&] { balls[5]->setVisible(true), balls[5]->setPosition(-40.0f, 250.0f); },
         false},
        {"moved unseen", [&] { faded->setPosition(40.0f, 40.0f); }, false},
        {"the back changed colour", [&] { back->setColor(Color3B(200, 100, 0)); }},
        // A few pixels stretched far past the window, as a screen's dimming veil is: a part must cut it, not lose it.
        {"veiled", [&] { scene->addChild(veil.get(), 20); }},
        {"moved beneath the opaque veil", [&] { balls[0]->setPosition(60.0f, 150.0f); }, false},
        {"the veil faded", [&] { veil->setOpacity(200); }},
        {"moved beneath the faded veil", [&] { balls[0]->setPosition(150.0f, 40.0f); }},
    };
    frameThrough(filter);  // the first frame is whole
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        const unsigned long partsBefore = filter.framesInParts();
        const Image inParts = frameThrough(filter);
        EXPECT_EQ(filter.framesInParts(), partsBefore + (s.redrawn ? 1 : 0)) << "redrawn in parts";
        filter.redrawNext();
        const Image whole = frameThrough(filter);
        ASSERT_EQ(inParts.rgba.size(), whole.rgba.size());
        size_t differing = 0;
        for (size_t i = 0; i < whole.rgba.size(); ++i) differing += inParts.rgba[i] != whole.rgba[i];
        EXPECT_EQ(differing, 0u);
    }
    Director::getInstance()->setRenderer(sdl::renderer());
}

TEST_F(PartialRedraw, AVeilOfAFewPixelsScaledPastTheWindowCoversEveryPart) {
    // A few-pixel picture scaled far past the window (a dimming veil) samples less than one of its pixels there. One
    // pixel far from what shows keeps it from being drawn as a plain fill, and its right edge stops short of the
    // window's, so it hides nothing whole: frames under it are redrawn in parts.
    writePicture("veil.png", makeImage(4, 4, [](int x, int y) {
                     return Rgba{0, 0, static_cast<uint8_t>(x + y == 0 ? 9 : 0), 255};
                 }));
    writePicture("ball.png", solidImage(16, 16, Rgba{250, 200, 40, 255}));
    constexpr float kVeiledWidth = kWinW - 10.0f;
    Scene* scene = Scene::create();
    Sprite* ball = Sprite::create("ball.png");
    ball->setPosition(30.0f, 30.0f);
    scene->addChild(ball);
    Sprite* veil = Sprite::create("veil.png");
    veil->setPosition(kVeiledWidth - 3000.0f, kWinH / 2);
    veil->setScale(1500.0f);
    scene->addChild(veil, 1);
    Director::getInstance()->runWithScene(scene);

    RepeatFrameFilter filter(sdl::renderer());
    frameThrough(filter);
    // Each corner of the window, so the part falls on every side of the veil's centre.
    const Vec2 places[] = {{30.0f, 170.0f}, {170.0f, 170.0f}, {170.0f, 30.0f}, {30.0f, 30.0f}};
    for (const Vec2& at : places) {
        SCOPED_TRACE(testing::Message() << "ball moved to " << at.x << ", " << at.y);
        const unsigned long partsBefore = filter.framesInParts();
        ball->setPosition(at);
        const Image frame = frameThrough(filter);
        EXPECT_EQ(filter.framesInParts(), partsBefore + 1) << "redrawn in parts";
        size_t uncovered = 0;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x + 1 < static_cast<int>(kVeiledWidth); ++x) {
                const uint8_t* p = frame.pixel(x, y);
                uncovered += p[0] != 0 || p[1] != 0 || p[2] != 0;
            }
        EXPECT_EQ(uncovered, 0u) << "pixels the veil leaves showing";
    }
    Director::getInstance()->setRenderer(sdl::renderer());
}

}  // namespace
