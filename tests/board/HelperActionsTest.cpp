// Self-removing actions and the time label.
#include "ActionRemove.h"
#include "ActionStar.h"
#include "Add_function.h"
#include "BoardFixture.h"
#include "Effect_function.h"

#include <functional>

using namespace engine;

namespace {

// Runs an action on a bare node, so that its effect on position, scale and parent can be read
// without a board.
class ActionTest : public BoardTest {
protected:
    /// A node in a running scene, with the action started on it.
    Node* run(Action* action) {
        Scene* scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        Node* node = Node::create();
        node->setPosition(100.0f, 200.0f);
        scene->addChild(node);
        node->runAction(action);
        holder = node;
        return node;
    }
    // Keeps the node alive after its action has taken it off the scene, so a test can still ask
    // for its parent. A second run replaces it, and the earlier raw pointer must not be used after
    // that.
    RefPtr<Node> holder;
};

}  // namespace

// 1.3 s is 78 frames of 1/60 s: the node is still there after 77 and gone by 79, which leaves a
// frame for float rounding.
TEST_F(ActionTest, StarWithoutMotionIsATimerThatRemovesItsTarget) {
    Node* node = run(ActionStar::create(1.3f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f));
    step(77);
    EXPECT_NE(node->getParent(), nullptr);
    EXPECT_EQ(node->getPosition(), Vec2(100.0f, 200.0f));
    EXPECT_EQ(node->getScale(), 1.0f);
    step(2);
    EXPECT_EQ(node->getParent(), nullptr);
}

TEST_F(ActionTest, StarDriftsAFixedStepFallsFasterAndSpinsEveryFrame) {
    Node* node = run(ActionStar::create(5.0f, 10.0f, 10.0f, 1.0f, 10.0f, 0.9f));
    std::vector<Vec2> p{node->getPosition()};
    for (int i = 0; i < 3; ++i) {
        step();
        p.push_back(node->getPosition());
    }
    // The sideways step lies in [-5, 5), half of 10 either way, and then repeats, so the second
    // frame must move by the same amount.
    const float drift = p[1].x - p[0].x;
    EXPECT_GE(drift, -5.0f);
    EXPECT_LT(drift, 5.0f);
    EXPECT_FLOAT_EQ(p[2].x - p[1].x, drift);
    EXPECT_NEAR((p[1].y - p[2].y) - (p[0].y - p[1].y), 1.0f, 1e-3f) << "the downward step grows by one";
    EXPECT_FLOAT_EQ(node->getRotation(), 30.0f);
    step(19);
    EXPECT_NEAR(node->getScale(), 0.0985f, 0.001f) << "0.9 per frame for 22 frames";
}

TEST_F(ActionTest, ZeroDurationsRemoveOnTheFirstUpdate) {
    Node* star = run(ActionStar::create(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f));
    step();
    EXPECT_EQ(star->getParent(), nullptr);
    Node* plain = run(ActionRemove::create(0.5f));
    step(29);
    EXPECT_NE(plain->getParent(), nullptr);
    step(2);
    EXPECT_EQ(plain->getParent(), nullptr);
}

TEST(TimeLabel, MinutesAndSecondsWithTheSlashGlyph) {
    const std::pair<float, const char*> cases[] = {
        {0.0f, "00/00"}, {600.0f, "10/00"}, {59.99f, "00/59"}, {75.9f, "01/15"}, {671.0f, "11/11"}};
    // Fractions of a second are cut off, not rounded: 75.9 becomes 75, which is 1 minute and 15
    // seconds.
    for (const auto& [seconds, text] : cases) {
        RefPtr<DigitLabel> label(DigitLabel::create("", "play/ui/level_number.png", 10, 10, '/'));
        Add_function::setTime(label.get(), seconds);
        EXPECT_EQ(label->getString(), text) << seconds;
    }
}

TEST_F(ActionTest, NumberedFramesAndScorePopUpsUseTheShippedPictures) {
    ResourceFinder::getInstance()->setResourceRoot(RADISH_RESOURCE_ROOT);
    // Start 3 with a count of 2 gives pictures 3 and 4; below, a count of 0 gives an animation
    // without frames.
    RefPtr<Animation> pair(Add_function::createWithFileNameFrist("play/break/", 0.05f, 3, 2, 1, false));
    ASSERT_EQ(pair->getFrames().size(), 2u);
    EXPECT_EQ(pair->getFrames()[0]->getTexture()->path(), "play/break/3.png");
    EXPECT_EQ(pair->getFrames()[1]->getTexture()->path(), "play/break/4.png");
    EXPECT_TRUE(
        RefPtr<Animation>(Add_function::createWithFileName("play/break/", 0.05f, 0, 1, false))->getFrames().empty());

    Node* layer = run(ActionRemove::create(10.0f));
    RefPtr<Effect_function> effects(new Effect_function());
    // RefPtr takes its own reference, so the one from new is dropped and effects becomes the sole
    // owner.
    effects->release();
    // Two digits are 60 pixels wide. 100 points shift the label left by 60 / 2 = 30 to x = 170, 99
    // points by 60 / 3 = 20 to x = 180.
    const float two_digits = 2.0f * (300.0f / 10.0f);  // "00" in the 300-pixel score atlas
    for (const auto& [points, shift] : {std::pair{100, two_digits / 2.0f}, std::pair{99, two_digits / 3.0f}}) {
        effects->initScore(layer, Vec2{200.0f, 100.0f}, points, 2);
        EXPECT_FLOAT_EQ(effects->score_digits->getPositionX(), 200.0f - shift) << points;
        EXPECT_EQ(effects->score_digits->getString(), std::to_string(points));
    }
    step(79);
    EXPECT_TRUE(layer->getChildren().empty()) << "pop-ups remove themselves after 1.3 s";
}

TEST_F(ActionTest, EffectsLeaveOnTimeAndBannersKeepTheirEntrances) {
    ResourceFinder::getInstance()->setResourceRoot(RADISH_RESOURCE_ROOT);
    // The layer's own removal must lie beyond the whole test, which runs 402 frames for the cases,
    // 174 for READY and 207 for GO: 783 frames, or 13.05 s of the 20.
    Node* layer = run(ActionRemove::create(20.0f));
    RefPtr<Effect_function> effects(new Effect_function());
    effects->release();
    const Size win = Director::getInstance()->getWinSize();
    const Vec2 centre{win.width / 2.0f, win.height / 2.0f};
    // Each effect's sprite and the frame on which it is gone.
    struct Case {
        const char* name;
        std::function<Node*()> start;
        int gone_at;
    };
    const Case cases[] = {
        {"score",
         [&] {
             effects->initScore(layer, centre, 50, 1);
             return effects->score_digits;
         },
         78},
        {"word",
         [&] {
             effects->initNomore(layer, centre, 0.0f, "play/word/nomore.png");
             return effects->banner;
         },
         72},
        {"blast",
         [&] {
             effects->explosion(layer, centre);
             return effects->blast;
         },
         36},
        {"go",
         [&] {
             effects->initGo(layer, centre, 2.5f);
             return effects->banner;
         },
         216},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Held here because the effect's removal could otherwise free the sprite before its parent
        // is read.
        RefPtr<Node> sprite(c.start());
        // Pins the exact frame: the score's 1.3 s make 78, so it is present after 77 and gone one
        // step later.
        step(c.gone_at - 1);
        EXPECT_NE(sprite->getParent(), nullptr);
        step();
        EXPECT_EQ(sprite->getParent(), nullptr);
    }
    EXPECT_EQ(played("sound/bomb1.mp3"), 1);

    // READY: in at 1.0 s, slowly across the centre until 2.7 s, off the right edge by 2.9 s.
    effects->initReady(layer, centre, 1.0f);
    RefPtr<Node> ready(effects->banner);
    const float w = ready->getContentSize().width;
    ASSERT_GT(w, 0.0f);
    const std::pair<int, float> xs[] = {
        {60, -w / 2.0f}, {72, centre.x - w / 5.0f}, {162, centre.x + w / 5.0f}, {174, win.width + w / 2.0f}};
    int frame = 0;
    for (const auto& [at_frame, x] : xs) {
        // The table holds frames since initReady, so the steps are the differences: 60, 12, 90 and
        // 12.
        step(at_frame - frame);
        frame = at_frame;
        EXPECT_NEAR(ready->getPositionX(), x, 0.01f) << "frame " << at_frame;
    }

    // GO: on the point at 3.0 s, full size at 3.3 s, then fading.
    effects->initGo(layer, centre, 2.5f);
    RefPtr<Node> go(effects->banner);
    step(180);
    EXPECT_NEAR(go->getPositionY(), centre.y, 0.01f);
    step(18);
    EXPECT_NEAR(go->getScale(), 1.0f, 0.001f);
    EXPECT_EQ(go->getOpacity(), 255);
    // Frame 207, or 3.45 s: between full size at frame 198 and removal at frame 216.
    step(9);
    EXPECT_LT(go->getOpacity(), 255);
}
