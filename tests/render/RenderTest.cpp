// What reaches the pixels: placement, orientation, rotation, opacity, tint, flips, parent
// transforms, bars and colour layers, drawn by the software renderer offscreen.
#include <cmath>
#include <functional>
#include <vector>

#include "RenderFixture.h"
#include "engine/backend/sdl/SdlRenderer.h"

using namespace engine;

namespace {

// Each channel is either 0 or 255, so a tint of {0, 255, 0} leaves green as it is, turns white to
// green and turns red and blue to black, with no rounding to allow for.
constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

// 40x40: red top-left, green top-right, blue bottom-left, white bottom-right.
Image quadrants() {
    // The fill counts y down from the top row while probes count it up. Drawn upright and centred
    // on (100, 100), the red quadrant (x < 20, y < 20) is therefore found at x 80..100, y
    // 100..120.
    return makeImage(40, 40,
                     [](int x, int y) { return y < 20 ? (x < 20 ? kRed : kGreen) : (x < 20 ? kBlue : kWhite); });
}

// The fixture's at() turns a point into a pixel by cutting x to a whole number and taking row 199
// - y, so y 110 reads row 89.
struct Probe {
    float x, y;  // logical, y-up
    Rgba expected;
};

// Holds a scene as a recipe, not as nodes: build runs only once the engine is up and quad.png has
// been written, and fills the empty scene it is given. The probes are then read from the one frame
// drawn.
struct DrawCase {
    const char* name;
    std::function<void(Scene*)> build;
    std::vector<Probe> probes;
};

::testing::AssertionResult near(Rgba got, Rgba want, int tolerance) {
    auto close = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
    // Alpha takes no part, so the fourth number of an expected colour is never checked.
    if (close(got.r, want.r) && close(got.g, want.g) && close(got.b, want.b)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b)
                                         << ") want (" << int(want.r) << "," << int(want.g) << "," << int(want.b)
                                         << ")";
}

// quad.png must have been written by the test before this runs. The sprite handed back is already
// a child of the scene, so a case can go on turning, tinting or fading it until the frame is
// drawn.
Sprite* quadSprite(Scene* s, Vec2 at) {
    Sprite* sp = Sprite::create("quad.png");
    sp->setPosition(at);
    s->addChild(sp);
    return sp;
}

const Rgba kBlack{0, 0, 0, 255};

// Draws its children only inside a world rectangle (what scroll views do).
class ClipNode : public Node {
public:
    // The node comes back autoreleased, so the caller does not delete it but adds it to a parent.
    static ClipNode* create(Rect clip) {
        auto* n = new ClipNode();
        n->init();
        n->clip_ = clip;
        n->autorelease();
        return n;
    }
    // The rectangle is pushed as it stands, without parentToWorld, so it must be given in world
    // coordinates even under a moved or scaled parent. The pop has to follow the children's visit,
    // or whatever is drawn after this node would be cut as well.
    void visit(Renderer& r, const AffineTransform& parentToWorld) override {
        r.pushClip(clip_);
        Node::visit(r, parentToWorld);
        r.popClip();
    }

private:
    Rect clip_;
};

// Building the table touches no engine object, as the lambdas capture nothing and create their
// nodes only when called. In most cases the 40 x 40 picture is centred on (100, 100) and unscaled,
// so it covers 80..120 both ways and 90 and 110 are the middles of its quadrants.
std::vector<DrawCase> drawCases() {
    return {
        {"placed by its centre, picture upright",
         [](Scene* s) {
             // The probes at x 75 and 125 lie 5 points beyond the picture's edges, so a picture
             // drawn too large or off its centre shows up there.
             quadSprite(s, {100.0f, 100.0f});
         },
         {{90, 110, kRed},
          {110, 110, kGreen},
          {90, 90, kBlue},
          {110, 90, kWhite},
          {75, 100, kBlack},
          {125, 100, kBlack}}},
        {"anchor at the lower-left corner",
         [](Scene* s) {
             // With its corner at (10, 10) the picture spans 10..50, which puts (20, 40) in the
             // middle of the red quadrant. Were it still placed by its centre, it would span
             // -10..30 and cover the black probe at (5, 5).
             quadSprite(s, {10.0f, 10.0f})->setAnchorPoint({0.0f, 0.0f});
         },
         {{20, 40, kRed}, {40, 20, kWhite}, {5, 5, kBlack}, {55, 55, kBlack}}},
        {"rotation 90 turns clockwise",
         [](Scene* s) {
             // Red goes from top left to top right and green from top right to bottom right. A
             // turn the other way would put red at (90, 90).
             quadSprite(s, {100.0f, 100.0f})->setRotation(90.0f);
         },
         {{110, 110, kRed}, {110, 90, kGreen}, {90, 110, kBlue}, {90, 90, kWhite}}},
        // Diagonals of 28 points: the quadrants' inner parts, far from their blended seams, and the clear corners.
        {"rotation 45 turns the picture onto its corner",
         [](Scene* s) {
             // The corners now lie about 28 points from the centre along the axes. The point (80,
             // 120) is 20 + 20 = 40 away counted along both axes, so it is outside the turned
             // square although the upright one would touch it.
             quadSprite(s, {100.0f, 100.0f})->setRotation(45.0f);
         },
         {{100, 118, kRed},
          {118, 100, kGreen},
          {82, 100, kBlue},
          {100, 82, kWhite},
          {80, 120, kBlack},
          {121, 79, kBlack}}},
        {"turned and faded",
         [](Scene* s) {
             // Probe (88, 112) is (-12, 12) from the centre. Undoing the turn and the scale gives
             // about (-2.9, 10.9) in the picture's own points, which is inside red and clear of
             // the seams. At opacity 128 over black, 255 becomes 128.
             Sprite* sp = quadSprite(s, {100.0f, 100.0f});
             sp->setRotation(-30.0f);
             sp->setScale(1.5f);
             sp->setOpacity(128);
         },
         {{88, 112, {128, 0, 0, 255}}, {112, 88, {128, 128, 128, 255}}}},
        {"opacity blends over what is below",
         [](Scene* s) {
             quadSprite(s, {100.0f, 100.0f})->setOpacity(128);
         },
         {{90, 110, {128, 0, 0, 255}}, {110, 90, {128, 128, 128, 255}}}},
        {"colour tints the texels",
         [](Scene* s) {
             // A tint multiplies each channel: white keeps only its green, and red, which has
             // none, comes out black rather than see-through.
             quadSprite(s, {100.0f, 100.0f})->setColor({0, 255, 0});
         },
         {{110, 90, kGreen}, {90, 110, kBlack}}},
        {"turned and tinted",
         [](Scene* s) {
             // Same turn and scale as the faded case above, so the probes hit the same texels:
             // white becomes (0, 255, 0) by the tint and then (0, 128, 0) by the opacity.
             Sprite* sp = quadSprite(s, {100.0f, 100.0f});
             sp->setRotation(-30.0f);
             sp->setScale(1.5f);
             sp->setColor({0, 255, 0});
             sp->setOpacity(128);
         },
         {{88, 112, kBlack}, {112, 88, {0, 128, 0, 255}}}},
        {"flips mirror in place",
         [](Scene* s) {
             // Both flips together exchange opposite quadrants, and the picture must still cover
             // 80..120: a flip that mirrored about a corner instead of the centre would move it
             // away from the probes.
             Sprite* sp = quadSprite(s, {100.0f, 100.0f});
             sp->setFlipX(true);
             sp->setFlipY(true);
         },
         {{90, 110, kWhite}, {110, 110, kBlue}, {90, 90, kGreen}, {110, 90, kRed}}},
        {"child placed in the parent's content space through its scale",
         [](Scene* s) {
             Node* parent = Node::create();
             parent->setPosition(20.0f, 20.0f);
             parent->setScale(2.0f);
             s->addChild(parent);
             Sprite* child = Sprite::create("quad.png");
             child->setPosition(30.0f, 30.0f);  // centre at 20 + 2*30 = 80, spans 40..120
             parent->addChild(child);
         },
         {{50, 110, kRed},
          {110, 110, kGreen},
          {50, 50, kBlue},
          {110, 50, kWhite},
          {35, 80, kBlack},
          {125, 80, kBlack}}},
        {"negative z draws under the parent",
         [](Scene* s) {
             // The parent's content starts at world (80, 80), so the child at (20, 20) covers the
             // parent exactly. If it were drawn on top, the red probe would be black. The other
             // child covers x 100..140 and hides the green quadrant.
             Sprite* parent = quadSprite(s, {100.0f, 100.0f});
             Sprite* under = Sprite::create("quad.png");
             under->setColor({0, 0, 0});
             under->setPosition(20.0f, 20.0f);
             parent->addChild(under, -1);
             Sprite* over = Sprite::create("quad.png");
             over->setColor({0, 0, 0});
             over->setPosition(40.0f, 20.0f);  // right half of the parent, black on top
             parent->addChild(over, 1);
         },
         {{90, 110, kRed}, {110, 110, kBlack}}},
        {"bar at half grows from the left",
         [](Scene* s) {
             // Half of 40 points leaves x 80..100 showing. The texels keep their places: red and
             // blue stay at the left, and the picture is cut, not squeezed.
             ProgressBar* bar = ProgressBar::create(Sprite::create("quad.png"));
             bar->setMidpoint({0.0f, 0.5f});
             bar->setBarChangeRate({1.0f, 0.0f});
             bar->setPercentage(50.0f);
             bar->setPosition(100.0f, 100.0f);
             s->addChild(bar);
         },
         {{85, 110, kRed}, {85, 90, kBlue}, {110, 110, kBlack}, {110, 90, kBlack}}},
        {"vertical bar at a quarter grows from the bottom",
         [](Scene* s) {
             // A quarter of 40 points leaves y 80..90 showing, so the probes at 85 see the bottom
             // row's blue and white and the one at 95 already sees the background.
             ProgressBar* bar = ProgressBar::create(Sprite::create("quad.png"));
             bar->setMidpoint({0.5f, 0.0f});
             bar->setBarChangeRate({0.0f, 1.0f});
             bar->setPercentage(25.0f);
             bar->setPosition(100.0f, 100.0f);
             s->addChild(bar);
         },
         {{90, 85, kBlue}, {110, 85, kWhite}, {90, 95, kBlack}, {90, 110, kBlack}}},
        {"clips nest and end with their node",
         [](Scene* s) {
             // The point (110, 115) is inside the inner rectangle but above the outer one, and
             // (90, 95) is inside the outer one only; both stay black only if the two are
             // intersected. The green layer at the window's corner would vanish if either clip
             // were left in force.
             ClipNode* outer = ClipNode::create(Rect(80, 80, 40, 30));  // x 80..120, y 80..110
             s->addChild(outer);
             ClipNode* inner = ClipNode::create(Rect(100, 60, 40, 60));  // leaves x 100..120, y 80..110
             outer->addChild(inner);
             inner->addChild(ColorLayer::create(Color4B(0, 0, 255, 255)));
             ColorLayer* after = ColorLayer::create(Color4B(0, 255, 0, 255), 20.0f, 20.0f);
             s->addChild(after);  // drawn after the clips: unclipped
         },
         {{110, 95, kBlue},
          {90, 95, kBlack},
          {110, 115, kBlack},
          {110, 75, kBlack},
          {130, 95, kBlack},
          {10, 10, kGreen}}},
        {"a clip box keeps its children inside its own box, through its parent's transform",
         [](Scene* s) {
             // The fill reaches from 100 - 40 = 60 to 60 + 120 = 180 on both axes in the world, so
             // it lies under every probe here. The black ones are black only because the box cuts
             // it.
             Node* parent = Node::create();
             parent->setScale(2.0f);
             s->addChild(parent);
             ClipBox* box = ClipBox::create(Size{20.0f, 10.0f});  // world x 100..140, y 100..120
             box->setPosition(50.0f, 50.0f);
             parent->addChild(box);
             ColorLayer* fill = ColorLayer::create(Color4B(255, 0, 0, 255), 60.0f, 60.0f);
             fill->setPosition(-20.0f, -20.0f);
             box->addChild(fill);
         },
         {{105, 105, kRed},
          {135, 115, kRed},
          {95, 105, kBlack},
          {145, 105, kBlack},
          {120, 95, kBlack},
          {120, 125, kBlack}}},
        {"colour layer fills its rectangle with its opacity",
         [](Scene* s) {
             // The veil adds 255 * 64 / 255 = 64 to each channel and keeps about three quarters of
             // what is below: blue stays at 255 and the black background becomes 64 grey.
             ColorLayer* layer = ColorLayer::create(Color4B(0, 0, 255, 255), 50.0f, 30.0f);
             layer->setPosition(10.0f, 10.0f);
             s->addChild(layer);
             ColorLayer* veil = ColorLayer::create(Color4B(255, 255, 255, 64));
             s->addChild(veil);
         },
         {{30, 20, {64, 64, 255, 255}}, {100, 100, {64, 64, 64, 255}}}},
    };
}

// gtest builds the fixture anew for each test, so each one starts with an empty picture directory
// and must write the pictures it uses.
class DrawTest : public RenderFixture {};

TEST_F(DrawTest, ScenesReachThePixels) {
    // The offscreen window surface is ARGB memory: the table runs through the renderer's own painting.
    ASSERT_TRUE(static_cast<sdl::SdlRenderer*>(sdl::renderer())->paints());
    // Has to come before any build runs, since the sprites load this file by name.
    writePicture("quad.png", quadrants());
    for (const DrawCase& c : drawCases()) {
        SCOPED_TRACE(c.name);
        Scene* scene = Scene::create();
        c.build(scene);
        Image frame = drawFrame(scene);
        // The fixture's at() uses logical points directly as pixel positions, which holds only
        // while the frame has one pixel per point.
        ASSERT_EQ(frame.width, 200);
        for (const Probe& p : c.probes)
            EXPECT_TRUE(near(at(frame, p.x, p.y), p.expected, 3)) << "at " << p.x << "," << p.y;
    }
}

// Red adds up to 100 + 100 = 200, where an ordinary blend of the opaque picture would give 100.
// The sums stay below 255, so clamping cannot hide a wrong one. The second probe is outside the
// glow's 40..60 and shows the layer alone.
TEST_F(DrawTest, AdditiveBlendAddsToWhatIsBelow) {
    writePicture("grey.png", solidImage(20, 20, {100, 100, 100, 255}));
    Scene* scene = Scene::create();
    scene->addChild(ColorLayer::create(Color4B(100, 0, 0, 255)));
    Sprite* glow = Sprite::create("grey.png");
    glow->setBlendAdditive(true);
    glow->setPosition(50.0f, 50.0f);
    scene->addChild(glow);
    Image frame = drawFrame(scene);
    EXPECT_TRUE(near(at(frame, 50, 50), {200, 100, 100, 255}, 3));
    EXPECT_TRUE(near(at(frame, 150, 150), {100, 0, 0, 255}, 3));
}

// Particles thrown off the board fall thousands of points below the window; the software rasteriser spends time and
// scratch memory in proportion to how far off a quad lies, so the renderer drops what cannot show before SDL sees it.
TEST_F(DrawTest, QuadsThatCannotShowAreDroppedBeforeTheyReachSdl) {
    // Each sprite needs a picture of its own: the upload is checked on the texture, and a shared
    // one would be uploaded for the sprite that does show.
    writePicture("grey.png", solidImage(20, 20, {100, 100, 100, 255}));
    writePicture("far.png", solidImage(20, 20, {250, 0, 0, 255}));
    writePicture("nan.png", solidImage(20, 20, {0, 250, 0, 255}));
    Scene* scene = Scene::create();
    Sprite* huge = Sprite::create("grey.png");  // far larger than the window, centred on it: shows
    huge->setPosition(100.0f, 100.0f);
    // 20 * 400 = 8000 points wide, so all four corners lie outside the window. A check that kept
    // only quads with a corner in view would drop it wrongly.
    huge->setScale(400.0f);
    scene->addChild(huge);
    Sprite* far = Sprite::create("far.png");
    far->setPosition(100.0f, -20000.0f);
    scene->addChild(far);
    Sprite* broken = Sprite::create("nan.png");
    broken->setPosition(100.0f, 100.0f);
    // Comparisons with NaN come out false, so a check that asks only whether a quad lies outside
    // would let this one through.
    broken->setScale(std::nanf(""));
    scene->addChild(broken);
    Image frame = drawFrame(scene);
    EXPECT_TRUE(near(at(frame, 100, 100), {100, 100, 100, 255}, 3));
    EXPECT_TRUE(near(at(frame, 5, 195), {100, 100, 100, 255}, 3));
    // The pixels alone cannot tell a dropped quad from one drawn out of sight, so the texture's
    // backend data is looked at as well.
    EXPECT_EQ(far->getTexture()->backendData(), nullptr) << "never uploaded";
    EXPECT_EQ(broken->getTexture()->backendData(), nullptr) << "never uploaded";
    EXPECT_NE(huge->getTexture()->backendData(), nullptr);
}

// The software renderer keeps a picture drawn at one scale frame after frame as a resampled copy; the copy must show
// what resampling it as it is drawn showed, in place, for a part of a picture too.
TEST_F(DrawTest, AScaledPictureLooksTheSameFrameAfterFrame) {
    // The right half is partly transparent, so a kept copy has to carry coverage as well as
    // colour. The ramps stop at 236 and 234 and do not wrap in a byte.
    writePicture("ramp.png", makeImage(60, 40, [](int x, int y) {
                     return Rgba{static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 6), 90,
                                 static_cast<uint8_t>(x < 30 ? 255 : 160)};
                 }));
    Scene* scene = Scene::create();
    scene->addChild(ColorLayer::create(Color4B(20, 40, 60, 255)));
    Sprite* whole = Sprite::create("ramp.png");
    whole->setPosition(50.3f, 140.6f);
    whole->setScale(1.37f, 0.81f);
    scene->addChild(whole);
    // The cut runs from column 10 to 50 and so crosses the change of alpha at column 30. The two
    // sprites do not overlap on screen, so a difference comes from one of them alone.
    Sprite* part = Sprite::create("ramp.png", Rect(10.0f, 5.0f, 40.0f, 30.0f));
    part->setPosition(130.5f, 60.2f);
    part->setScale(1.6f, 2.1f);
    part->setOpacity(180);
    scene->addChild(part);
    const Image first = drawFrame(scene);
    // The same scene is passed again, so drawFrame steps it without replacing it and the sprites
    // keep their textures from frame to frame.
    for (int frame = 2; frame <= 4; ++frame) {
        SCOPED_TRACE(frame);
        const Image again = drawFrame(scene);
        ASSERT_EQ(again.rgba.size(), first.rgba.size());
        size_t differing = 0;
        for (size_t i = 0; i < first.rgba.size(); ++i) differing += std::abs(again.rgba[i] - first.rgba[i]) > 2;
        EXPECT_EQ(differing, 0u);
    }
}

// A turned picture is resampled only over the texels that are not clear: it must show exactly where and as the whole
// picture would, for a part of a picture too.
TEST_F(DrawTest, ATurnedPictureShowsItsVisibleTexelsInPlace) {
    // An off-centre block of colour; around it clear (framed) or all but clear (filled, so nothing is left out).
    for (int margin : {0, 1}) {
        // The block is 9 x 8 texels with a constant blue of 200, which the count further down
        // looks for. A margin of alpha 1 changes a pixel by less than one step, hence the
        // tolerance of 1 when the two pictures are compared.
        writePicture(margin == 0 ? "framed.png" : "filled.png", makeImage(20, 16, [margin](int x, int y) {
                         const bool block = x >= 3 && x < 12 && y >= 2 && y < 10;
                         return block ? Rgba{static_cast<uint8_t>(x * 20), static_cast<uint8_t>(y * 25), 200, 255}
                                      : Rgba{0, 0, 0, static_cast<uint8_t>(margin)};
                     }));
    }
    auto drawTurned = [&](const char* name, const Rect* part) {
        Scene* scene = Scene::create();
        scene->addChild(ColorLayer::create(Color4B(20, 40, 60, 255)));
        Sprite* turned = part ? Sprite::create(name, *part) : Sprite::create(name);
        turned->setPosition(97.3f, 103.6f);
        turned->setScale(4.3f, 3.1f);
        turned->setRotation(33.0f);
        scene->addChild(turned);
        return drawFrame(scene);
    };
    // The cut starts at column 5, inside the block (columns 3 to 11), and runs on into the margin,
    // so the visible texels touch one side of the part and not the other.
    const Rect cut(5.0f, 1.0f, 13.0f, 7.0f);
    for (const Rect* part : {static_cast<const Rect*>(nullptr), &cut}) {
        SCOPED_TRACE(part ? "a part" : "the whole picture");
        const Image framed = drawTurned("framed.png", part);
        const Image filled = drawTurned("filled.png", part);
        ASSERT_EQ(framed.rgba.size(), filled.rgba.size());
        size_t differing = 0, coloured = 0;
        for (size_t i = 0; i < framed.rgba.size(); ++i) differing += std::abs(framed.rgba[i] - filled.rgba[i]) > 1;
        // Starts at 2 to read the blue bytes. Without this count two frames that both miss the
        // block would pass as equal.
        for (size_t i = 2; i < framed.rgba.size(); i += 4) coloured += framed.rgba[i] == 200;
        EXPECT_EQ(differing, 0u);
        EXPECT_GT(coloured, 200u) << "the block shows";
    }
}

// A picture drawn turned the same way frame after frame is turned once and kept: moved and faded, it must show what
// turning it afresh shows.
TEST_F(DrawTest, ATurnedPictureLooksTheSameFrameAfterFrame) {
    const Image ramp = makeImage(30, 22, [](int x, int y) {
        return Rgba{static_cast<uint8_t>(x * 8), static_cast<uint8_t>(y * 11), 90,
                    static_cast<uint8_t>(x < 25 ? 255 : 0)};
    });
    writePicture("kept.png", ramp);
    for (const char* fresh : {"fresh1.png", "fresh2.png"})
        writePicture(fresh, ramp);  // the same pixels, never drawn before the frame it is compared in
    auto scene = [](const char* name, Vec2 at, uint8_t opacity) {
        Scene* s = Scene::create();
        s->addChild(ColorLayer::create(Color4B(20, 40, 60, 255)));
        Sprite* turned = Sprite::create(name);
        turned->setPosition(at);
        turned->setScale(1.7f, 1.3f);
        turned->setRotation(-27.0f);
        turned->setOpacity(opacity);
        s->addChild(turned);
        return s;
    };
    auto differing = [](const Image& a, const Image& b) {
        size_t n = 0;
        for (size_t i = 0; i < a.rgba.size(); ++i) n += std::abs(a.rgba[i] - b.rgba[i]) > 2;
        return n;
    };
    // The reference keeps this scene alive while the fresh scenes replace it as the running one;
    // the next pass of the loop draws it again.
    RefPtr<Scene> kept = scene("kept.png", Vec2(80.3f, 110.6f), 255);
    const Image first = drawFrame(kept.get());
    for (int frame = 2; frame <= 3; ++frame)
        EXPECT_EQ(differing(drawFrame(kept.get()), first), 0u) << "frame " << frame;
    // The turned sprite is the child added last, after the background. The cast is unchecked, so
    // the helper above must keep that order.
    Sprite* sprite = static_cast<Sprite*>(kept->getChildren().back());
    // The fractions of the positions differ from those of the first one, so a kept copy is also
    // tried at other offsets within a pixel. Each move names a picture of its own, because one
    // drawn before could itself be shown from a kept copy.
    const struct {
        Vec2 at;
        uint8_t opacity;
        const char* fresh;
    } moves[] = {{{121.8f, 64.2f}, 255, "fresh1.png"}, {{37.5f, 150.5f}, 140, "fresh2.png"}};
    for (const auto& m : moves) {
        SCOPED_TRACE(testing::Message() << "at " << m.at.x << ", " << m.at.y);
        sprite->setPosition(m.at);
        sprite->setOpacity(m.opacity);
        const Image moved = drawFrame(kept.get());
        EXPECT_EQ(differing(moved, drawFrame(scene(m.fresh, m.at, m.opacity))), 0u);
    }
}

// The picture sits unscaled on whole pixels and PNG loses nothing, so the colours must match
// exactly. A frame has to be drawn first for there to be anything to save.
TEST_F(DrawTest, ScreenshotIsThePngOfTheFrame) {
    writePicture("quad.png", quadrants());
    Scene* scene = Scene::create();
    quadSprite(scene, {100.0f, 100.0f});
    drawFrame(scene);
    std::string file = dir() + "/shot.png";
    ASSERT_TRUE(sdl::saveScreenshot(file));
    Image shot;
    std::string error;
    ASSERT_TRUE(loadImageFile(file, shot, error)) << error;
    ASSERT_EQ(shot.width, 200);
    ASSERT_EQ(shot.height, 200);
    EXPECT_TRUE(near(at(shot, 90, 110), kRed, 0));
    EXPECT_TRUE(near(at(shot, 5, 5), kBlack, 0));
}

}  // namespace

// An output wider than the window's shape: bars left and right stay black, the window takes the clear colour,
// whether the frame is drawn whole or over a kept underlay.
TEST(Letterbox, BarsStayBlackAroundTheClearColour) {
    // A 200 x 200 window fits the 300 x 200 output at scale 1 and leaves 50 pixels on each side.
    // So x 20 and 280 fall in the bars and 150 in the window.
    SDL_Surface* output = SDL_CreateRGBSurfaceWithFormat(0, 300, 200, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(output, nullptr);
    SDL_Renderer* sdlRenderer = SDL_CreateSoftwareRenderer(output);
    ASSERT_NE(sdlRenderer, nullptr);
    const Color4B clear(40, 90, 200, 255);
    auto pixel = [&](int x, int y) {
        // SDL may queue drawing commands, and the surface's memory is read directly here, so they
        // must be carried out first. The pitch is in bytes, hence the division by 4 to step in
        // words.
        SDL_RenderFlush(sdlRenderer);
        uint32_t word = static_cast<const uint32_t*>(output->pixels)[y * output->pitch / 4 + x];
        return Rgba{static_cast<uint8_t>(word >> 16), static_cast<uint8_t>(word >> 8), static_cast<uint8_t>(word), 255};
    };
    {
        // This block ends the renderer before the surface it draws into is freed. The pixel helper
        // uses that renderer too, so it must not be called after the block.
        sdl::SdlRenderer renderer(sdlRenderer, Size(200.0f, 200.0f));
        // Each entry leaves a frame open for the endFrame in the loop below; the second first
        // finishes an empty underlay and then begins the frame over it.
        const std::function<void()> frames[] = {
            [&] { renderer.beginFrame(clear); },
            [&] {
                renderer.beginUnderlay(clear, nullptr);
                renderer.endFrame();
                renderer.beginFrameOverUnderlay(clear, nullptr);
            },
        };
        for (const auto& begin : frames) {
            // White everywhere first, so the bars are black only if this pass painted them and not
            // because the pass before did.
            SDL_FillRect(output, nullptr, SDL_MapRGB(output->format, 255, 255, 255));
            begin();
            renderer.endFrame();
            EXPECT_TRUE(near(pixel(20, 100), kBlack, 0));
            EXPECT_TRUE(near(pixel(280, 100), kBlack, 0));
            EXPECT_TRUE(near(pixel(150, 100), {40, 90, 200, 255}, 0));
        }
    }  // the renderer goes with the SdlRenderer
    SDL_FreeSurface(output);
}

namespace {

// A nine-slice picture is nine quads side by side; placed on fractional pixels and scaled, the edges they share must
// round alike, or a seam of the background shows between them (a popup drawn in a scaled window).
TEST_F(RenderFixture, ANineSlicePictureShowsNoSeamsOnFractionalPixels) {
    // One opaque colour throughout, so the stretched pieces cannot differ from each other: a blue
    // other than 40 inside the panel means that the background, with its 255, shows through.
    writePicture("panel.png", solidImage(30, 30, Rgba{200, 40, 40, 255}));
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::ColorLayer::create(engine::Color4B(0, 0, 255, 255)));
    for (const float scale : {1.0f, 0.6037f, 1.37f, 0.83f}) {
        SCOPED_TRACE(scale);
        engine::NineSliceSprite* panel = engine::NineSliceSprite::create("panel.png", engine::Rect(10, 10, 10, 10));
        ASSERT_NE(panel, nullptr);
        panel->setPreferredSize(engine::Size(97.3f, 61.7f));
        panel->setPosition(100.35f, 100.6f);
        panel->setScale(scale);
        scene->addChild(panel, 1, 7);
        const engine::Image frame = drawFrame(scene);
        const engine::Rect box = panel->boundingBox();
        int seams = 0;
        // Stays at least a pixel inside the box, as the outer edge may rightly mix with the
        // background. For a side from 51.7 to 148.9 the loop runs from 53 to 146.
        for (int y = int(std::ceil(box.getMinY())) + 1; y < int(std::floor(box.getMaxY())) - 1; ++y)
            for (int x = int(std::ceil(box.getMinX())) + 1; x < int(std::floor(box.getMaxX())) - 1; ++x)
                seams += at(frame, float(x), float(y)).b != 40;
        EXPECT_EQ(seams, 0) << "pixels of the background inside the panel";
        // A panel left in place would lie behind the next, smaller or larger, and hide its seams
        // with the same colour.
        scene->removeChildByTag(7);
    }
}

}  // namespace
