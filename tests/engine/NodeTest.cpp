// Scene graph: drawing order, appearance that stays local, coordinate spaces.

#include <functional>

#include "EngineFixture.h"

using namespace engine;
using enginetest::drawnIds;
using enginetest::EngineTest;
using enginetest::Swatch;

namespace {

// Builds small node trees and checks what they draw and where they land. Drawing tests send a tree
// through drawOnce, which visits it from an identity transform into a fresh recorder, returns the
// ids in drawing order and leaves the commands in last for checks of size or colour. Tests of
// coordinates draw nothing and compare points or edges within a small tolerance.
class NodeTest : public EngineTest {
protected:
    std::vector<int> drawOnce(Node* root) {
        RecordingRenderer rec;
        root->visit(rec, AffineTransform::identity());
        last = rec;
        return drawnIds(rec);
    }
    RecordingRenderer last;
};

void expectNear(Vec2 got, Vec2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
}

}  // namespace

TEST_F(NodeTest, ChildrenDrawByZThenArrivalWithNegativeZBeforeTheParent) {
    auto* parent = Swatch::create(100);
    parent->addChild(Swatch::create(1), 1);
    parent->addChild(Swatch::create(2), -1);
    parent->addChild(Swatch::create(3), 0);
    parent->addChild(Swatch::create(4), 0);
    parent->addChild(Swatch::create(5), -1);
    // Equal z keeps arrival order, so 2 goes before 5 and 3 before 4; swatch 1 was added first but
    // its z of 1 puts it last.
    EXPECT_EQ(drawOnce(parent), (std::vector<int>{2, 5, 100, 3, 4, 1}));

    parent->reorderChild(parent->getChildren()[0], 0);  // 2 arrives anew among z 0
    EXPECT_EQ(drawOnce(parent), (std::vector<int>{5, 100, 3, 4, 2, 1}));
    // The draw above left the children sorted as 5, 3, 4, 2, 1, so back() is swatch 1.
    parent->getChildren().back()->setZOrder(-5);
    EXPECT_EQ(drawOnce(parent), (std::vector<int>{1, 5, 100, 3, 4, 2}));

    parent->getChildren()[2]->setVisible(false);  // hides it and its subtree only
    parent->getChildren()[2]->addChild(Swatch::create(6));
    EXPECT_EQ(drawOnce(parent), (std::vector<int>{1, 5, 100, 4, 2}));
}

// An opaque picture over the whole window hides what its parent draws before it: that is not drawn at all.
TEST_F(NodeTest, WhatAnOpaquePictureOverTheWholeWindowHidesIsNotDrawn) {
    auto picture = [](uint8_t corner) {
        Image image;
        image.width = image.height = 4;
        image.rgba.assign(64, 255);
        // Byte 3 is the alpha of the first pixel; 0 there leaves one clear pixel among sixteen,
        // enough to stop the picture hiding anything.
        image.rgba[3] = corner;
        return Texture::createWithImage(std::move(image));
    };
    Texture* opaque = picture(255);
    Texture* holed = picture(0);
    struct Case {
        const char* what;
        std::function<void(Sprite*)> shape;
        int coverZ;
        // The cover's own draw is not in these lists. At z 0 it arrives after 2 and hides 1, 100
        // and 2; at z -1 only 1 comes before it. The other cases each break one condition, so all
        // four swatches come back.
        std::vector<int> drawn;
    } const cases[] = {
        {"over it all", [](Sprite*) {}, 0, {9}},
        {"beneath its parent", [](Sprite*) {}, -1, {100, 2, 9}},
        {"faded a little", [](Sprite* c) { c->setOpacity(254); }, 0, {1, 100, 2, 9}},
        {"turned", [](Sprite* c) { c->setRotation(10.0f); }, 0, {1, 100, 2, 9}},
        {"short of an edge", [](Sprite* c) { c->setScale(170.0f, 319.0f); }, 0, {1, 100, 2, 9}},
        {"added on", [](Sprite* c) { c->setBlendAdditive(true); }, 0, {1, 100, 2, 9}},
        {"with a clear pixel", [holed](Sprite* c) { c->setTexture(holed); }, 0, {1, 100, 2, 9}},
        {"hidden", [](Sprite* c) { c->setVisible(false); }, 0, {1, 100, 2, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* parent = Swatch::create(100);
        parent->addChild(Swatch::create(1), -2);
        parent->addChild(Swatch::create(2), 0);
        Sprite* cover = Sprite::createWithTexture(opaque);
        cover->setPosition(360.0f, 640.0f);
        cover->setScale(180.0f, 320.0f);  // 720 x 1280: the window
        parent->addChild(cover, c.coverZ);
        parent->addChild(Swatch::create(9), 1);
        // Runs last so that a case can override the setup above: a scale of 170 by 319 makes the
        // cover 680 x 1276, short of 720 x 1280.
        c.shape(cover);
        EXPECT_EQ(drawOnce(parent), c.drawn);
    }
}

// A bar shows whole texels of its picture: a clock that moves it by less than one draws the same frame again.
TEST_F(NodeTest, ABarStepsByWholeTexelsOfItsPicture) {
    Image image;
    image.width = 100;
    image.height = 10;
    image.rgba.assign(4000, 255);
    ProgressBar* bar = ProgressBar::create(Sprite::createWithTexture(Texture::createWithImage(std::move(image))));
    bar->setMidpoint({1.0f, 0.5f});  // shrinks towards the right
    bar->setBarChangeRate({1.0f, 0.0f});
    // The picture is 100 texels wide, so percent and texels read alike, rounded to the nearest:
    // 50.4 gives 50, 50.6 gives 51, and 0.3 gives 0, which draws nothing.
    const struct {
        float percent, texels;
    } cases[] = {{50.0f, 50.0f}, {50.4f, 50.0f}, {50.6f, 51.0f}, {0.3f, 0.0f}, {99.6f, 100.0f}, {100.0f, 100.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percent);
        bar->setPercentage(c.percent);
        drawOnce(bar);
        if (c.texels == 0.0f) {
            EXPECT_TRUE(last.commands.empty());
            continue;
        }
        ASSERT_EQ(last.commands.size(), 1u);
        EXPECT_FLOAT_EQ(last.commands[0].src.size.width, c.texels);
        // The right edge stays put, so the source starts further right as the bar shrinks: 51
        // texels start at column 49.
        EXPECT_FLOAT_EQ(last.commands[0].src.origin.x, 100.0f - c.texels);
        EXPECT_FLOAT_EQ(last.commands[0].size.width, c.texels);
    }
}

TEST_F(NodeTest, OpacityAndColourDoNotCascade) {
    auto* parent = Swatch::create(1);
    auto* child = Swatch::create(2);
    parent->addChild(child);
    parent->setOpacity(40);
    parent->setColor({1, 9, 9});
    drawOnce(parent);
    ASSERT_EQ(last.commands.size(), 2u);
    EXPECT_EQ(last.commands[0].color, Color4B(1, 9, 9, 40));
    EXPECT_EQ(last.commands[1].color, Color4B(2, 0, 0, 255));
}

TEST_F(NodeTest, ChildPositionsAreMeasuredFromTheParentsLowerLeftCorner) {
    auto* parent = Node::create();
    parent->setContentSize({100.0f, 50.0f});
    parent->setAnchorPoint({0.5f, 0.5f});
    parent->setPosition(200.0f, 300.0f);
    auto* child = Node::create();
    child->setPosition(10.0f, 20.0f);
    parent->addChild(child);
    // The anchor at (200, 300) puts the parent's corner at (150, 275), and the child's (10, 20) is
    // added to that.
    expectNear(child->convertToWorldSpace({}), {160.0f, 295.0f});

    parent->setScale(2.0f);  // scales about the anchor
    expectNear(child->convertToWorldSpace({}), {120.0f, 290.0f});
    expectNear(child->convertToNodeSpace({120.0f, 290.0f}), {0.0f, 0.0f});

    parent->setScale(1.0f);
    parent->setRotation(90.0f);  // clockwise: up turns into right
    // The point lies 10 above the anchor's (50, 25); after the quarter turn it lies 10 to the
    // right of (200, 300).
    expectNear(parent->convertToWorldSpace({50.0f, 35.0f}), {210.0f, 300.0f});
}

TEST_F(NodeTest, BoundingBoxIsTheTransformedContentInParentSpace) {
    auto* n = Node::create();
    n->setContentSize({40.0f, 20.0f});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(100.0f, 100.0f);
    n->setScaleX(2.0f);
    n->setRotation(90.0f);
    // Scaling comes before turning: 40 x 20 becomes 80 x 20, then stands upright as 20 x 80 around
    // (100, 100).
    const Rect bb = n->boundingBox();
    EXPECT_NEAR(bb.getMinX(), 90.0f, 1e-3f);
    EXPECT_NEAR(bb.getMaxX(), 110.0f, 1e-3f);
    EXPECT_NEAR(bb.getMinY(), 60.0f, 1e-3f);
    EXPECT_NEAR(bb.getMaxY(), 140.0f, 1e-3f);
}

TEST_F(NodeTest, LayersAndScenesFillTheWindowFromTheirLowerLeftCorner) {
    director()->setFrameSize({480.0f, 800.0f});
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(480.0f, 800.0f));
    layer->setAnchorPoint({0.5f, 0.5f});
    layer->setPosition(10.0f, 0.0f);
    // The anchor does not shift a layer's position: otherwise the middle anchor would put this
    // corner at (-230, -400).
    expectNear(layer->convertToWorldSpace({}), {10.0f, 0.0f});
    EXPECT_EQ(Scene::create()->getContentSize(), Size(480.0f, 800.0f));
}

TEST_F(NodeTest, EnterAndExitFollowTheRunningSceneThroughTheSubtree) {
    Scene* scene = runScene();
    RefPtr<Node> branch(Node::create());
    auto* leaf = Node::create();
    branch->addChild(leaf);
    EXPECT_FALSE(leaf->isRunning());
    scene->addChild(branch.get());
    EXPECT_TRUE(leaf->isRunning());
    branch->removeFromParentAndCleanup(false);
    EXPECT_FALSE(leaf->isRunning());
    EXPECT_EQ(branch->getParent(), nullptr);
    EXPECT_EQ(leaf->getParent(), branch.get());
}
