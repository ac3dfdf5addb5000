// Action timing across frames: hand-over, easing, repetition, call-backs, life cycle.

#include <cmath>
#include <functional>

#include "EngineFixture.h"

using namespace engine;
using enginetest::EngineTest;
using enginetest::kFrame;

namespace {

class ActionTest : public EngineTest {
protected:
    // The base set-up comes first, then a running scene. The shared node hangs in that scene
    // because actions on a node outside it do not advance.
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
        node = Node::create();
        scene->addChild(node);
    }
    Scene* scene = nullptr;
    Node* node = nullptr;
};

// Removes its target once its time is over, the way the game's timed effects do.
class ExpireAction : public ActionInterval {
public:
    static ExpireAction* create(float d) {
        auto* a = new ExpireAction();
        a->initWithDuration(d);
        a->autorelease();
        return a;
    }
    // Acts on the step in which the time is up, not one frame later. Removing with cleanup also
    // drops this action from the node, so nothing may be done with the target afterwards.
    void update(float /*t*/) override {
        if (isDone() && getTarget()) getTarget()->removeFromParentAndCleanup(true);
    }
};

// Ends at its first step; as it is taken off its node it runs a change of the node's actions.
class StopsWith : public ActionInterval {
public:
    // The zero duration makes the action end in its first step, which brings stop() into the
    // middle of the frame's pass over the node's actions.
    static StopsWith* create(std::function<void(Node*)> onStop) {
        auto* a = new StopsWith();
        a->initWithDuration(0.0f);
        a->onStop_ = std::move(onStop);
        a->autorelease();
        return a;
    }
    void stop() override {
        // The target is read before the base class stops, so the call-back gets its node even if
        // stopping clears the target.
        Node* target = getTarget();
        ActionInterval::stop();
        if (onStop_ && target) onStop_(target);
    }

private:
    std::function<void(Node*)> onStop_;
};

// Counts the frames it is stepped in, for as long as a level lasts.
class CountsSteps : public ActionInterval {
public:
    // Keeps a reference to the caller's counter, so the action must be stopped before that
    // variable goes out of scope.
    static CountsSteps* create(int& count) {
        auto* a = new CountsSteps(count);
        // 1000 seconds are 60000 frames at 60 per second, far beyond the few a test runs, so the
        // counter cannot end by itself.
        a->initWithDuration(1000.0f);
        a->autorelease();
        return a;
    }
    void update(float /*t*/) override { ++count_; }

private:
    explicit CountsSteps(int& count) : count_(count) {}
    int& count_;
};

}  // namespace

TEST_F(ActionTest, ActionsTakenOutDuringAPassAreNotSteppedInIt) {
    // The first action of a node changes the node's actions while the frame's pass runs: from its step, or from its
    // stop once it ends. The node's second action, a counter stepped every frame, must not be stepped after it went.
    struct Case {
        const char* name;
        bool fromStop;
        std::function<void(Node*, Action*)> change;
        int countAfterTwoFrames;
    };
    // The expected 0 also covers the first frame: the changing action was added first and acts
    // before the counter's turn comes. The last case is the control: with no change the counter
    // runs once in each of the two frames, which shows that the zeros come from the change.
    const Case cases[] = {
        {"removes the counter", false, [](Node* n, Action* counter) { n->stopAction(counter); }, 0},
        {"removes the counter as it stops", true, [](Node* n, Action* counter) { n->stopAction(counter); }, 0},
        {"pauses its node", false, [](Node* n, Action*) { n->pauseActivity(); }, 0},
        {"stops everything and leaves", false,
         [](Node* n, Action*) {
             n->stopAllActions();
             n->removeFromParentAndCleanup(true);
         },
         0},
        {"changes nothing", true, [](Node*, Action*) {}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Some cases take the node out of the scene, so the test holds its own reference to keep
        // it valid for the calls below.
        RefPtr<Node> target(Node::create());
        scene->addChild(target.get());
        int count = 0;
        // The call-backs use the counter through a plain pointer. This reference keeps it alive
        // after the node has dropped it.
        RefPtr<Action> counter(CountsSteps::create(count));
        Action* counted = counter.get();
        auto change = [&c, counted](Node* n) { c.change(n, counted); };
        // The cast gives both branches the common type Action*, which the conditional operator
        // needs. The changing action must be added before the counter, or the counter would have
        // its step first.
        target->runAction(c.fromStop ? static_cast<Action*>(StopsWith::create(change))
                                     : InvokeWithNode::create(change));
        target->runAction(counter.get());
        enginetest::EngineTest::frames(2);
        EXPECT_EQ(count, c.countAfterTwoFrames);
        // Cleanup stops the counter before count goes out of scope. In the case that already left,
        // this runs on a node without a parent.
        target->removeFromParentAndCleanup(true);
    }
}

TEST_F(ActionTest, SequenceCarriesLeftoverTimeIntoTheNextAction) {
    node->runAction(Sequence::create({MoveBy::create(0.25f, {100.0f, 0.0f}), MoveBy::create(0.25f, {0.0f, 100.0f})}));
    // Each move covers 400 units per second. The third step ends at 0.3 s: the first move finishes
    // at 0.25 s with x = 100, and the remaining 0.05 s gives y = 20. Without the carry-over y
    // would still be 0 there.
    const Vec2 expected[] = {{40, 0}, {80, 0}, {100, 20}, {100, 60}, {100, 100}};
    for (const Vec2& e : expected) {
        director()->stepFrame(0.1f);
        EXPECT_NEAR(node->getPositionX(), e.x, 1e-3f);
        EXPECT_NEAR(node->getPositionY(), e.y, 1e-3f);
    }
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, EaseCurvesWarpTimeAndEndExactly) {
    struct Case {
        const char* name;
        ActionInterval* (*make)(ActionInterval*);
        float atHalf;
    };
    // Half time is 0.5. EaseIn gives 0.5^2 = 0.25, so x = 25; EaseOut gives 0.5^(1/2) = 0.7071.
    // The exponential curve is scaled to start at exactly 0: (2^5 - 1) / (2^10 - 1) = 31 / 1023,
    // about 3.03 of 100, and ExpOut is its mirror image.
    const Case cases[] = {
        {"EaseIn 2", [](ActionInterval* a) -> ActionInterval* { return EaseIn::create(a, 2.0f); }, 25.0f},
        {"EaseOut 2", [](ActionInterval* a) -> ActionInterval* { return EaseOut::create(a, 2.0f); }, 70.7107f},
        {"ExpIn", [](ActionInterval* a) -> ActionInterval* { return EaseExponentialIn::create(a); }, 3100.0f / 1023.0f},
        {"ExpOut", [](ActionInterval* a) -> ActionInterval* { return EaseExponentialOut::create(a); },
         100.0f - 3100.0f / 1023.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // MoveTo starts from where the node stands, and the case before left it at 100.
        node->setPosition(0.0f, 0.0f);
        node->runAction(c.make(MoveTo::create(1.0f, {100.0f, 0.0f})));
        director()->stepFrame(0.5f);
        EXPECT_NEAR(node->getPositionX(), c.atHalf, 1e-2f);
        director()->stepFrame(0.5f);
        // The end is compared more strictly than the half-way point: a curve that stops just short
        // of its goal must fail.
        EXPECT_FLOAT_EQ(node->getPositionX(), 100.0f);
        EXPECT_EQ(node->numberOfRunningActions(), 0u);
    }
}

TEST_F(ActionTest, RepeatForeverRestartsWithTheOvershootAndNeverEnds) {
    node->runAction(RepeatForever::create(MoveBy::create(0.25f, {100.0f, 0.0f})));
    director()->stepFrame(0.1f);
    director()->stepFrame(0.1f);
    director()->stepFrame(0.1f);  // round one ends at 0.25 s; 0.05 s goes into round two
    // 100 from the full round plus 0.05 s at 400 units per second makes 120.
    EXPECT_NEAR(node->getPositionX(), 120.0f, 1e-3f);
    for (int i = 0; i < 7; ++i) director()->stepFrame(0.1f);
    // Ten steps are 1 second, or four full rounds of 100. The offsets add up because MoveBy starts
    // each round from the current position.
    EXPECT_NEAR(node->getPositionX(), 400.0f, 1e-2f);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

TEST_F(ActionTest, CallbacksFireOnceEachInOrderWhenOneFrameCrossesThemAll) {
    std::string log;
    auto mark = [&log](char c) { return Invoke::create([&log, c] { log += c; }); };
    // The two delays add up to 0.3 s, so one 5 s step crosses the whole sequence. The Repeat gives
    // "rrr", and 'c' has to wait until the Spawn's longer part is over.
    node->runAction(Sequence::create({mark('a'), DelayTime::create(0.1f), mark('b'), Repeat::create(mark('r'), 3),
                                      Spawn::create({mark('s'), DelayTime::create(0.2f)}), mark('c')}));
    // A second action on the same node, stepped after the whole sequence, so 'N' comes last. It
    // also checks that the call-back is given the node it runs on.
    node->runAction(InvokeWithNode::create([&log, this](Node* n) { log += (n == node) ? 'N' : '?'; }));
    director()->stepFrame(5.0f);
    // A further long step shows that finished call-backs do not fire again.
    director()->stepFrame(5.0f);
    EXPECT_EQ(log, "abrrrscN");
}

TEST_F(ActionTest, RemovalWithCleanupStopsActionsForGoodWithoutCleanupTheyResume) {
    int fired = 0;
    // Builds a new action per call, because each node needs its own with its own elapsed time.
    auto delayed = [&fired] {
        return Sequence::create({DelayTime::create(0.5f), Invoke::create([&fired] { ++fired; })});
    };
    RefPtr<Node> kept(Node::create());
    scene->addChild(kept.get());
    kept->runAction(delayed());
    node->runAction(delayed());
    // 10 of the 30 frames that make up the 0.5 s delay pass before both nodes leave.
    enginetest::EngineTest::frames(10);
    node->removeFromParentAndCleanup(true);
    // Without cleanup the action stays on the node with its elapsed time. The test's own reference
    // keeps the node alive, since the scene lets go of it here.
    kept->removeFromParentAndCleanup(false);
    enginetest::EngineTest::frames(60);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(kept->numberOfRunningActions(), 1u);  // paused while out of the scene
    scene->addChild(kept.get());
    // The 10 frames from before and these 20 make up the 30, so the call-back fires now. Had the
    // delay restarted, fired would still be 0.
    enginetest::EngineTest::frames(20);
    EXPECT_EQ(fired, 1);
}

TEST_F(ActionTest, ActionsAndSchedulesOnNodesOutsideTheSceneWaitUntilTheyEnter) {
    RefPtr<Node> later(Node::create());
    int ticks = 0;
    later->runAction(MoveBy::create(1.0f, {60.0f, 0.0f}));
    later->schedule([&ticks](float) { ++ticks; }, "tick");
    // Half a second outside the scene must not be made up for later: after entering, 30 frames
    // give 30 units and 30 ticks, not 60.
    enginetest::EngineTest::frames(30);
    EXPECT_EQ(later->getPositionX(), 0.0f);
    EXPECT_EQ(ticks, 0);
    scene->addChild(later.get());
    enginetest::EngineTest::frames(30);
    EXPECT_NEAR(later->getPositionX(), 30.0f, 1e-3f);
    EXPECT_EQ(ticks, 30);
    later->removeFromParentAndCleanup(false);  // leaving pauses both
    enginetest::EngineTest::frames(10);
    EXPECT_EQ(ticks, 30);
    EXPECT_NEAR(later->getPositionX(), 30.0f, 1e-3f);
}

TEST_F(ActionTest, IntervalSubclassFinishesOnTheExactFrame) {
    struct Case {
        float duration;
        int lastFrameAlive;
    };
    // 1.3 s are 78 frames, so the node is still there after 77 and gone after one more. Likewise
    // 0.2 s are 12 frames. A zero duration ends in the first frame.
    for (const Case c : {Case{1.3f, 77}, Case{0.2f, 11}, Case{0.0f, 0}}) {
        SCOPED_TRACE(c.duration);
        // The parent is read after the node has removed itself, so the test must own a reference.
        RefPtr<Node> fx(Node::create());
        scene->addChild(fx.get());
        fx->runAction(ExpireAction::create(c.duration));
        enginetest::EngineTest::frames(c.lastFrameAlive);
        EXPECT_EQ(fx->getParent(), scene);
        enginetest::EngineTest::frames(1);
        EXPECT_EQ(fx->getParent(), nullptr);
        EXPECT_EQ(fx->numberOfRunningActions(), 0u);
    }
}

TEST_F(ActionTest, ZeroDelayScheduleOnceRunsAtTheStartOfTheNextFrameBeforeTicks) {
    struct Ticker : Node {
        std::string* log = nullptr;
        void update(float) override { *log += "tick;"; }
    };
    std::string log;
    auto* t = new Ticker();
    t->autorelease();
    t->log = &log;
    scene->addChild(t);
    // The update is scheduled before "sel", which puts "tick;" ahead of "sel;" in the first frame.
    t->scheduleUpdate();
    t->schedule(
        [&log, t](float) {
            log += "sel;";
            // "sel" takes itself off while it is running, so it is seen only once in the log.
            t->unschedule("sel");
            t->scheduleOnce([&log](float) { log += "once;"; }, 0.0f, "once");
        },
        "sel");
    director()->stepFrame(kFrame);
    EXPECT_EQ(log, "tick;sel;");
    director()->stepFrame(kFrame);
    // The zero-delay call made in the first frame is held over to the second, where it runs ahead
    // of the update although it was scheduled later.
    EXPECT_EQ(log, "tick;sel;once;tick;");
    EXPECT_FALSE(t->isScheduled("once"));
}

TEST_F(ActionTest, StopAllActionsLeavesPendingDelayedCallsAlone) {
    int fired = 0;
    // 0.1 s are 6 frames, so the 10 frames below are enough for the call to fire.
    node->scheduleOnce([&fired](float) { ++fired; }, 0.1f, "later");
    node->runAction(MoveBy::create(1.0f, {10.0f, 0.0f}));
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    node->stopAllActions();
    enginetest::EngineTest::frames(10);
    EXPECT_EQ(fired, 1);
    // The name is free again after the first call has fired. This time unschedule() cancels the
    // call while it is pending, so the count stays at 1.
    node->scheduleOnce([&fired](float) { ++fired; }, 0.1f, "later");
    node->unschedule("later");
    enginetest::EngineTest::frames(10);
    EXPECT_EQ(fired, 1);
}
