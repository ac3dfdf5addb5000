// Self-removing actions and the time label.
#include "ActionRemove.h"
#include "ActionStar.h"
#include "Add_function.h"
#include "BoardFixture.h"

using namespace engine;

namespace {

class ActionTest : public BoardTest {
protected:
    /// A node in a running scene, with the action started on it.
    Node* run(Action* action)
    {
        Scene* scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        Node* node = Node::create();
        node->setPosition(100.0f, 200.0f);
        scene->addChild(node);
        node->runAction(action);
        holder = node;
        return node;
    }
    RefPtr<Node> holder;
};

}  // namespace

TEST_F(ActionTest, StarWithoutMotionIsATimerThatRemovesItsTarget)
{
    Node* node = run(ActionStar::create(1.3f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f));
    step(77);
    EXPECT_NE(node->getParent(), nullptr);
    EXPECT_EQ(node->getPosition(), Vec2(100.0f, 200.0f));
    EXPECT_EQ(node->getScale(), 1.0f);
    step(2);
    EXPECT_EQ(node->getParent(), nullptr);
}

TEST_F(ActionTest, StarDriftsAFixedStepFallsFasterAndSpinsEveryFrame)
{
    Node* node = run(ActionStar::create(5.0f, 10.0f, 10.0f, 1.0f, 10.0f, 0.9f));
    std::vector<Vec2> p{node->getPosition()};
    for (int i = 0; i < 3; ++i) {
        step();
        p.push_back(node->getPosition());
    }
    const float drift = p[1].x - p[0].x;
    EXPECT_GE(drift, -5.0f);
    EXPECT_LT(drift, 5.0f);
    EXPECT_FLOAT_EQ(p[2].x - p[1].x, drift);
    EXPECT_NEAR((p[1].y - p[2].y) - (p[0].y - p[1].y), 1.0f, 1e-3f) << "the downward step grows by one";
    EXPECT_FLOAT_EQ(node->getRotation(), 30.0f);
    step(19);
    EXPECT_NEAR(node->getScale(), 0.0985f, 0.001f) << "0.9 per frame for 22 frames";
}

TEST_F(ActionTest, ZeroDurationsRemoveOnTheFirstUpdate)
{
    Node* star = run(ActionStar::create(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f));
    step();
    EXPECT_EQ(star->getParent(), nullptr);
    Node* plain = run(ActionRemove::create(0.5f));
    step(29);
    EXPECT_NE(plain->getParent(), nullptr);
    step(2);
    EXPECT_EQ(plain->getParent(), nullptr);
}

TEST(TimeLabel, MinutesAndSecondsWithTheSlashGlyph)
{
    const std::pair<float, const char*> cases[] = {{0.0f, "00/00"}, {600.0f, "10/00"}, {59.99f, "00/59"},
                                                   {75.9f, "01/15"}, {671.0f, "11/11"}};
    for (const auto& [seconds, text] : cases) {
        RefPtr<LabelAtlas> label(LabelAtlas::create("", "play/ui/level_number.png", 10, 10, '/'));
        Add_function::setTime(label.get(), seconds);
        EXPECT_EQ(label->getString(), text) << seconds;
    }
}
