// Frame animations on sprites, the animation cache, and picture-file menu items.

#include "EngineFixture.h"
#include "engine/action/Animation.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/Texture.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/EngineReset.h"
#include "engine/ui/PictureButton.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

// Makes an opaque white picture of four bytes per pixel. The name comes back as the texture's
// path(), which lets shown() tell pictures of equal content apart. The cast makes the size product
// run in size_t instead of int.
Texture* solidTexture(int w, int h, const std::string& name) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.assign(static_cast<size_t>(w) * h * 4, 255);
    return Texture::createWithImage(std::move(img), name);
}

class AnimateTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
        // The original is 8 x 8 and the frames are 4 x 2, so the sprite's content size also shows
        // whether the original came back. The test owns the original because the sprite swaps it
        // for the frames.
        original = solidTexture(8, 8, "original");
        sprite = Sprite::createWithTexture(original.get());
        scene->addChild(sprite);
        animation = Animation::create();
        for (const char* name : {"f0", "f1", "f2"})
            animation->addSpriteFrame(SpriteFrame::create(solidTexture(4, 2, name)));
        animation->setDelayPerUnit(0.05f);  // 3 frames of 1/60 s each per picture
    }
    std::string shown() const { return sprite->getTexture() ? sprite->getTexture()->path() : "none"; }

    Scene* scene = nullptr;
    RefPtr<Texture> original;
    Sprite* sprite = nullptr;
    RefPtr<Animation> animation;
};

}  // namespace

TEST_F(AnimateTest, ShowsEachFrameFromItsStartTimeThenKeepsOrRestores) {
    for (bool restore : {false, true}) {
        SCOPED_TRACE(restore);
        // The first round ends on f2, so the original has to be put back for the second round to
        // have something to restore.
        sprite->setTexture(original.get());
        animation->setRestoreOriginalFrame(restore);
        sprite->runAction(Animate::create(animation.get()));
        std::vector<std::string> seen;
        for (int i = 0; i < 9; ++i) {
            frames(1);
            seen.push_back(shown());
        }
        // Frame 3 is at 0.05 s, exactly where f1 starts, so f0 is seen only after frames 1 and 2.
        // f2 starts at frame 6, and frame 9 reaches the end at 0.15 s, where the original returns
        // if asked for.
        EXPECT_EQ(seen, (std::vector<std::string>{"f0", "f0", "f1", "f1", "f1", "f2", "f2", "f2",
                                                  restore ? "original" : "f2"}));
        EXPECT_EQ(sprite->getContentSize(), restore ? Size(8.0f, 8.0f) : Size(4.0f, 2.0f));
        EXPECT_EQ(sprite->numberOfRunningActions(), 0u);
    }
}

TEST_F(AnimateTest, RepeatForeverLoopsTheFramesAndNonSpritesAreLeftAlone) {
    sprite->runAction(RepeatForever::create(Animate::create(animation.get())));
    // One round is 9 frames, so the ninth both ends it and shows the first picture again. Three
    // more frames lead to f1.
    frames(9);
    EXPECT_EQ(shown(), "f0");  // the second round has begun
    frames(3);
    EXPECT_EQ(shown(), "f1");

    auto* plain = Node::create();
    scene->addChild(plain);
    // On a node that is no sprite the action has nothing to show but still runs its 0.15 s and
    // ends within the 10 frames.
    plain->runAction(Animate::create(animation.get()));
    frames(10);
    EXPECT_EQ(plain->numberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, CacheKeepsAnimationsByNameUntilReset) {
    AnimationLibrary::getInstance()->addAnimation(animation.get(), "walk");
    frames(1);  // the pool lets go; the cache still holds it
    ASSERT_EQ(AnimationLibrary::getInstance()->getAnimation("walk"), animation.get());
    EXPECT_EQ(animation->getDuration(), 0.15f);
    EXPECT_EQ(AnimationLibrary::getInstance()->getAnimation("run"), nullptr);
    // The fixture still owns the animation, so the null below means the library dropped its entry.
    engine::test_seam::resetEngine();
    EXPECT_EQ(AnimationLibrary::getInstance()->getAnimation("walk"), nullptr);
}

TEST_F(AnimateTest, PictureButtonSurvivesMissingPictures) {
    // Pictures that cannot be loaded still give image nodes, but without a texture, so code that
    // asks the button for its images gets no null for these two.
    auto* item = PictureButton::create("no/such/normal.png", "no/such/pressed.png", "", nullptr);
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->getNormalImage(), nullptr);
    EXPECT_EQ(item->getNormalImage()->getTexture(), nullptr);
    EXPECT_NE(item->getSelectedImage(), nullptr);
    EXPECT_EQ(item->getDisabledImage(), nullptr);
    // There is no disabled image to switch to, so the normal one must stay visible.
    item->setEnabled(false);
    EXPECT_TRUE(item->getNormalImage()->isVisible());
}
