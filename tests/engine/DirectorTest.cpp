// Frame order, pause, scene hand-over through a fade, and object ownership.

#include "EngineFixture.h"

using namespace engine;
using enginetest::EngineTest;
using enginetest::kFrame;

namespace {

// Records its life-cycle steps into a shared log.
class StepScene : public Scene {
public:
    static StepScene* create(std::string name, std::string* log) {
        auto* s = new StepScene();
        s->init();
        s->name_ = std::move(name);
        s->log_ = log;
        s->autorelease();
        return s;
    }
    // These overrides call the base class first and then write to the log, so an entry means that
    // the step has been carried out.
    void onEnter() override {
        Scene::onEnter();
        *log_ += name_ + ".enter;";
    }
    void onShown() override {
        Scene::onShown();
        *log_ += name_ + ".shown;";
    }
    void onExit() override {
        Scene::onExit();
        *log_ += name_ + ".exit;";
    }

private:
    std::string name_;
    std::string* log_ = nullptr;
};

class TapLayer : public Layer {
public:
    static TapLayer* create() {
        auto* l = new TapLayer();
        l->init();
        l->autorelease();
        return l;
    }
    // Counts touches rather than calls: two fingers reported together add 2.
    void onTouchesBegan(const std::vector<Touch*>& t, Event*) override { began += static_cast<int>(t.size()); }
    int began = 0;
};

// The log outlives TearDown, where the running scene exits.
class DirectorTest : public EngineTest {
protected:
    std::string log;
};

}  // namespace

TEST_F(EngineTest, PausedDirectorStopsTicksAndActionsButNotInputOrDrawing) {
    Scene* scene = runScene();
    auto* layer = TapLayer::create();
    layer->setTouchEnabled(true);
    scene->addChild(layer);
    auto* mover = Node::create();
    scene->addChild(mover);
    mover->runAction(MoveBy::create(1.0f, {60.0f, 0.0f}));
    int ticks = 0;
    mover->schedule([&ticks](float) { ++ticks; }, "count");
    RecordingRenderer rec;
    director()->setRenderer(&rec);

    director()->pause();
    // The tap is injected while paused and must still reach the layer, exactly once over the ten
    // frames.
    director()->getTouchDispatcher()->injectTap(1, {5.0f, 5.0f});
    frames(10);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(mover->getPositionX(), 0.0f);
    EXPECT_EQ(layer->began, 1);
    EXPECT_EQ(rec.frames, 10);

    director()->resume();
    frames(10);
    EXPECT_EQ(ticks, 10);
    // Only the 10 frames after resuming count: 10/60 s at 60 units per second is 10. Time spent
    // paused is not caught up.
    EXPECT_NEAR(mover->getPositionX(), 10.0f, 1e-3f);
}

TEST_F(EngineTest, SelectorsRunInOrderOfFirstSchedulingAndIntervalsKeepTheirRate) {
    Scene* scene = runScene();
    std::string log;
    scene->schedule([&log](float) { log += "b"; }, "b");
    scene->schedule([&log](float) { log += "a"; }, "a");
    // The same name replaces the old call-back instead of adding one, so "b" no longer appears in
    // the log. The result "b2a" also shows that the order does not follow the names.
    scene->schedule([&log](float) { log += "b2"; }, "b");  // rescheduled: keeps its place
    frames(1);
    EXPECT_EQ(log, "b2a");

    int seconds = 0;
    scene->schedule([&seconds](float) { ++seconds; }, "second", 1.0f);
    // 599 frames are just short of 10 seconds. An interval that fired early or drifted over many
    // frames would miss either this count or the one after the next frame.
    frames(60 * 10 - 1);
    EXPECT_EQ(seconds, 9);
    frames(1);
    EXPECT_EQ(seconds, 10);
}

TEST_F(DirectorTest, FadeTransitionReplacesTheSceneAfterItsDuration) {
    auto* first = StepScene::create("old", &log);
    director()->runWithScene(first);
    EXPECT_EQ(log, "old.enter;old.shown;");
    log.clear();

    auto* second = StepScene::create("new", &log);
    RefPtr<Scene> keepSecond(second);
    // The fade is itself a scene and becomes the running one until it is over.
    director()->replaceScene(FadeTransition::create(0.5f, second));
    RecordingRenderer rec;
    director()->setRenderer(&rec);
    frames(1);
    // The new scene has entered, but the old one has not left and "shown" is still to come: both
    // take part while the fade runs.
    EXPECT_EQ(log, "new.enter;");
    EXPECT_NE(director()->getRunningScene(), second);

    // A tap during the fade reaches nobody.
    auto* layer = TapLayer::create();
    layer->setTouchEnabled(true);
    second->addChild(layer);
    director()->getTouchDispatcher()->injectTap(1, {1.0f, 1.0f});
    // This is 14 frames after the fade was first shown, 0.233 s out of the 0.25 s to the midpoint.
    // A linear fade then has an alpha of about 238 of 255, above the limit of 230.
    frames(14);
    // The overlay is the last command because it has to cover the scenes. It is copied, as later
    // frames record new commands.
    const auto overlay = rec.commands.back();
    EXPECT_EQ(overlay.kind, RecordingRenderer::Kind::SolidQuad);
    EXPECT_GT(overlay.color.a, 230);  // near black at the midpoint
    frames(15);
    EXPECT_NE(director()->getRunningScene(), second);
    frames(1);  // 0.5 s after the fade was first shown
    EXPECT_EQ(director()->getRunningScene(), second);
    // At the end the old scene exits before the new one is told that it is shown. The new scene
    // does not enter a second time.
    EXPECT_EQ(log, "new.enter;old.exit;new.shown;");
    EXPECT_EQ(layer->began, 0);
    // Input works again once the fade is over, which shows that the earlier tap was held back by
    // the fade and not by the layer.
    director()->getTouchDispatcher()->injectTap(1, {1.0f, 1.0f});
    frames(1);
    EXPECT_EQ(layer->began, 1);
}

TEST_F(DirectorTest, ReplaceSceneSwitchesBeforeDrawingAndCleansTheOldSceneUp) {
    director()->runWithScene(StepScene::create("a", &log));
    Scene* a = director()->getRunningScene();
    int oldTicks = 0;
    a->schedule([&oldTicks](float) { ++oldTicks; }, "t");
    auto* b = StepScene::create("b", &log);
    director()->replaceScene(b);
    frames(1);  // the old scene still ticks in the frame of the switch
    EXPECT_EQ(director()->getRunningScene(), b);
    // Without a transition the scenes do not overlap: the old one exits before the new one enters,
    // and "shown" follows at once.
    EXPECT_EQ(log, "a.enter;a.shown;a.exit;b.enter;b.shown;");
    frames(5);
    // The single tick is from the frame of the switch. The five frames after it add none.
    EXPECT_EQ(oldTicks, 1);
}

TEST_F(EngineTest, AutoreleasedObjectsLiveUntilTheFrameEndsUnlessOwned) {
    struct Probe : Node {
        explicit Probe(int* d) : deleted(d) {}
        ~Probe() override { ++*deleted; }
        int* deleted;
    };
    int deleted = 0;
    Scene* scene = runScene();
    auto* loose = new Probe(&deleted);
    // autorelease() hands the reference from new to the pool and leaves the count at 1. The object
    // goes when the pool is drained at the end of the frame.
    loose->autorelease();
    auto* child = new Probe(&deleted);
    child->autorelease();
    scene->addChild(child);
    RefPtr<Node> held(new Probe(&deleted));
    // new gives one reference and RefPtr adds another. Giving back the first leaves RefPtr as sole
    // owner, so the frame's drain does not touch this object.
    held->release();  // RefPtr keeps the only reference
    EXPECT_EQ(loose->getReferenceCount(), 1u);
    frames(1);
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(child->getReferenceCount(), 1u);
    // After the frame only the scene's reference is left, so removal deletes the child at once
    // without waiting for another frame.
    child->removeFromParent();
    EXPECT_EQ(deleted, 2);
    held.reset();
    EXPECT_EQ(deleted, 3);
}

TEST_F(DirectorTest, StoppedDirectorRunsNoFramesAndEndTearsTheSceneDown) {
    director()->runWithScene(StepScene::create("s", &log));
    int ticks = 0;
    director()->getRunningScene()->schedule([&ticks](float) { ++ticks; }, "t");
    // Unlike pause(), which goes on drawing and taking input, this stops the frames themselves.
    director()->stopAnimation();
    frames(5);
    EXPECT_EQ(ticks, 0);
    director()->startAnimation();
    frames(1);
    EXPECT_EQ(ticks, 1);
    // end() sets the ending flag; a further frame is run before the scene is checked to be gone.
    director()->end();
    EXPECT_TRUE(director()->isEnding());
    frames(1);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(log, "s.enter;s.shown;s.exit;");
}

// The host's way out: the scene exits and is freed, the teardown steps run after it, and the next
// director starts from the defaults.
TEST_F(DirectorTest, DestroyInstanceTearsTheSceneDownRunsTheStepsAndFreesTheDirector) {
    // The step is a lambda without captures, so it reaches the log through a static pointer. That
    // pointer is cleared at the end of the test because the log belongs to the fixture and would
    // otherwise be left dangling.
    static std::string* stepLog = nullptr;
    stepLog = &log;
    // A static initializer runs once per process, so repeating the test does not register the step
    // again.
    static const bool added = (Director::addTeardownStep([] {
                                   if (stepLog) *stepLog += "step;";
                               }),
                               true);
    (void)added;
    RefPtr<Scene> scene = StepScene::create("s", &log);
    director()->runWithScene(scene.get());
    // The frame size and the pause are moved away from their defaults, so the checks below can
    // tell a fresh director from the old one.
    director()->setFrameSize({300.0f, 400.0f});
    director()->pause();
    frames(1);
    // Read after a frame, when the pool has dropped its reference from create(). Otherwise the
    // difference below could include more than the director's share.
    const unsigned referencesWhileShown = scene->getReferenceCount();

    Director::destroyInstance();
    EXPECT_EQ(log, "s.enter;s.shown;s.exit;step;");
    EXPECT_EQ(scene->getReferenceCount(), referencesWhileShown - 1) << "the director let go of its scene";
    EXPECT_FALSE(scene->isRunning());
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_FALSE(director()->isPaused());
    EXPECT_EQ(director()->getWinSize().width, 720.0f);
    EXPECT_EQ(Layer::create()->getContentSize().height, 1280.0f) << "new layers take the default window";
    stepLog = nullptr;
}

TEST_F(EngineTest, NodeThatRemovesItselfInItsOwnTickStaysValidUntilTheTickReturns) {
    struct SelfRemover : Node {
        int* seenTag = nullptr;
        void update(float) override {
            removeFromParent();
            *seenTag = getTag();  // still a live object here
        }
    };
    Scene* scene = runScene();
    int seen = 0;
    auto* n = new SelfRemover();
    n->autorelease();
    n->seenTag = &seen;
    n->setTag(42);
    scene->addChild(n);
    // Without this drain the pool would still hold the node during the first tick, and the test
    // would pass even if nothing protected the node there.
    FramePool::drain();  // the scene holds the only reference
    n->scheduleUpdate();
    // The node removes itself in the first frame. The second runs with the node out of the scene,
    // so a leftover entry in the schedule would be stepped there.
    frames(2);
    EXPECT_EQ(seen, 42);
    EXPECT_TRUE(scene->getChildren().empty());
}
