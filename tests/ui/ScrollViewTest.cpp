/*
 * Drives a scroll view through injected touches and fixed 1/60 s frames and checks where its
 * content offset ends up. The fixture puts one view in a running scene, with a delegate that
 * counts scroll callbacks. Most checks follow the same path: set an offset, press and move, then
 * lift after a still frame or release at full speed, and step until the view rests. Offsets are
 * zero or negative inside the limits, because content larger than the view moves left and down to
 * show its far side.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/scene/RecordingRenderer.h"
#include "engine/ui/ScrollView.h"

using engine::ScrollView;
using engine::Vec2;

namespace {

// Tests set calls back to zero just before the action they measure, since the count otherwise runs
// on from earlier steps.
struct CountingDelegate : engine::ScrollViewDelegate {
    int calls = 0;
    void scrollViewDidScroll(ScrollView*) override { ++calls; }
};

// A 100 x 100 view at (50, 50) onto 300 x 200 of content: offsets run from (-200, -100) to (0, 0).
class ScrollViewTest : public UiFixture {
protected:
    // The base SetUp has to come first: it resets the engine and creates the scene_ that the view
    // is added to.
    void SetUp() override {
        UiFixture::SetUp();
        view_ = ScrollView::create({100.0f, 100.0f});
        view_->setContentSize({300.0f, 200.0f});
        view_->setPosition(50.0f, 50.0f);
        view_->setDelegate(&delegate_);
        scene_->addChild(view_);
        step();
    }
    void expectOffset(Vec2 want) const {
        EXPECT_NEAR(view_->getContentOffset().x, want.x, 0.01f);
        EXPECT_NEAR(view_->getContentOffset().y, want.y, 0.01f);
    }

    ScrollView* view_ = nullptr;
    // The view is given this member's address. TearDown resets the engine before the fixture's
    // members are destroyed, so the delegate outlives that reset.
    CountingDelegate delegate_;
};

TEST_F(ScrollViewTest, DragStaysInLimitsOrBouncesBackToThem) {
    // The lower limit is view size minus content size: 100 - 300 = -200 and 100 - 200 = -100.
    EXPECT_EQ(view_->minContainerOffset(), Vec2(-200.0f, -100.0f));
    struct Case {
        bool bounce;
        Vec2 start, drag, whileHeld, afterRelease;
    };
    // Without bounce the offset is clamped during the drag: -20 - 400 = -420 is held at -200. With
    // bounce it follows the finger past the limit, -20 - 250 = -270, and returns to -200 after the
    // lift. The last case ends inside the limits, so nothing pulls it back.
    const Case cases[] = {
        {false, {0, 0}, {60, 40}, {0, 0}, {0, 0}},
        {false, {-20, -20}, {-400, -300}, {-200, -100}, {-200, -100}},
        {true, {0, 0}, {60, 40}, {60, 40}, {0, 0}},
        {true, {-20, -20}, {-250, -130}, {-270, -150}, {-200, -100}},
        {true, {0, 0}, {-80, -30}, {-80, -30}, {-80, -30}},
    };
    const Vec2 finger(100.0f, 100.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "bounce " << c.bounce << " drag " << c.drag.x << "," << c.drag.y);
        view_->setBounceable(c.bounce);
        view_->setContentOffset(c.start);
        press(finger, finger + c.drag, 5);
        expectOffset(c.whileHeld);
        EXPECT_TRUE(view_->isDragging());
        // lift() holds still for a frame first, so no leftover speed mixes with the bounce.
        lift(finger + c.drag);
        step(20);  // longer than the bounce
        expectOffset(c.afterRelease);
        EXPECT_FALSE(view_->isAnimating());
    }
}

TEST_F(ScrollViewTest, SmallMovesAreTapsAndDragsFollowTheFinger) {
    view_->setContentOffset({-100.0f, -50.0f});
    // Zeroed after the offset is set, so only the touch below can raise the count.
    delegate_.calls = 0;
    press({100, 100}, {106, 103});  // under the drag threshold
    lift({106, 103});
    expectOffset({-100.0f, -50.0f});
    EXPECT_FALSE(view_->isTouchMoved());
    EXPECT_EQ(delegate_.calls, 0);

    press({100, 100}, {75, 100});  // the content moves the whole way, threshold included
    EXPECT_TRUE(view_->isTouchMoved());
    expectOffset({-125.0f, -50.0f});
    lift({75, 100});
    EXPECT_GT(delegate_.calls, 0);

    press({20, 20}, {120, 120});  // starts outside the view: not its touch
    lift({120, 120});
    expectOffset({-125.0f, -50.0f});

    scene_->setVisible(false);  // hidden with its parent: takes no touches
    press({100, 100}, {60, 60});
    lift({60, 60});
    expectOffset({-125.0f, -50.0f});
    scene_->setVisible(true);

    view_->setDirection(engine::ScrollDirection::Horizontal);
    // The finger moves 30 left and 30 down, but only x follows: -125 - 30 = -155.
    press({100, 100}, {70, 70});
    lift({70, 70});
    expectOffset({-155.0f, -50.0f});
}

TEST_F(ScrollViewTest, AnimatedOffsetArrivesOverFramesAndAFingerStopsIt) {
    view_->setBounceable(false);
    delegate_.calls = 0;
    view_->setContentOffset({-150.0f, -60.0f}, true);
    step();
    // One frame in, x must lie strictly between start and target, which shows that the offset
    // neither jumped nor stood still.
    const Vec2 mid = view_->getContentOffset();
    EXPECT_LT(mid.x, 0.0f);
    EXPECT_GT(mid.x, -150.0f);
    step(12);
    expectOffset({-150.0f, -60.0f});
    EXPECT_GE(delegate_.calls, 5);

    view_->setContentOffset({-900.0f, 50.0f}, true);  // clamped without bouncing
    step(12);
    expectOffset({-200.0f, 0.0f});

    view_->setContentOffset({0.0f, 0.0f}, true);
    step();
    // The animation is heading from -200 to 0 when the finger lands. Twelve frames were enough to
    // finish the earlier animations, so an x still below -100 shows that the touch stopped this
    // one.
    touches()->injectTouchBegan(1, {100, 100});
    step(12);
    EXPECT_FALSE(view_->isAnimating());
    EXPECT_LT(view_->getContentOffset().x, -100.0f);
    lift({100, 100});
}

TEST_F(ScrollViewTest, AFlickGlidesOnSlowsDownAndStopsInsideTheLimits) {
    struct Case {
        bool bounce;
        Vec2 drag;  // over four frames, then let go at once
    };
    const Case cases[] = {{true, {-40, 0}}, {false, {-40, 0}}, {true, {-100, -40}}, {false, {-100, -40}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "bounce " << c.bounce << " drag " << c.drag.x);
        view_->setBounceable(c.bounce);
        view_->setContentOffset({-20.0f, -20.0f});
        press({100, 100}, Vec2(100, 100) + c.drag, 4);
        const Vec2 atRelease = view_->getContentOffset();
        // release() instead of lift(): there is no still frame, so the speed of the last move
        // carries on as a glide.
        release(Vec2(100, 100) + c.drag);
        step(3);
        EXPECT_LT(view_->getContentOffset().x, atRelease.x) << "keeps moving the way it was flung";
        EXPECT_TRUE(view_->isAnimating());
        delegate_.calls = 0;
        // 300 frames are five seconds, by which time the glide and any bounce must be over. The
        // further ten frames below must not shift the offset at all.
        step(300);
        EXPECT_FALSE(view_->isAnimating());
        const Vec2 rest = view_->getContentOffset();
        EXPECT_GE(rest.x, -200.0f);
        EXPECT_GE(rest.y, -100.0f);
        EXPECT_LE(rest.y, 0.0f);
        EXPECT_GT(delegate_.calls, 0);
        step(10);
        EXPECT_EQ(view_->getContentOffset(), rest);
    }
    // A slow flick of 10 points a frame travels about 10 / (1 - 0.95) = 200 points: to the edge.
    view_->setContentOffset({0.0f, 0.0f});
    // The loop's last case left bouncing off. The drag itself covers 40 points, so the glide would
    // pass -200 and has to stop there.
    press({100, 100}, {60, 100}, 4);
    release({60, 100});
    step(300);
    EXPECT_NEAR(view_->getContentOffset().x, -200.0f, 0.01f);
}

TEST_F(ScrollViewTest, DrawingIsClippedToTheViewRectangle) {
    struct ClipRecorder : engine::RecordingRenderer {
        std::vector<engine::Rect> clips;
        // Notes the rectangle, then passes it on so that the base class still does its own clip
        // bookkeeping, which the clipDepth check relies on.
        void pushClip(const engine::Rect& r) override {
            clips.push_back(r);
            RecordingRenderer::pushClip(r);
        }
    } renderer;
    view_->getContainer()->addChild(engine::Node::create());
    view_->visit(renderer, engine::AffineTransform::identity());
    ASSERT_EQ(renderer.clips.size(), 1u);
    EXPECT_EQ(renderer.clips[0], engine::Rect(50.0f, 50.0f, 100.0f, 100.0f));
    // Back at zero, so the pushed clip was popped again.
    EXPECT_EQ(renderer.clipDepth, 0);
}

}  // namespace
