// Touch routing: priorities, claiming and swallowing, standard delegates, keys.

#include "EngineFixture.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

// A targeted or standard layer that logs what it receives under its name.
class Probe : public Layer {
public:
    // The probe is autoreleased, so a test adds it to a scene or holds it in a RefPtr. It keeps
    // the log pointer, not a copy, which lets several probes write to one string and so record the
    // order between them.
    static Probe* create(std::string name, std::string* log, int priority, bool targeted, bool claims = true) {
        auto* p = new Probe();
        p->init();
        p->name_ = std::move(name);
        p->log_ = log;
        p->claims_ = claims;
        p->setTouchMode(targeted ? TouchMode::OneByOne : TouchMode::AllAtOnce);
        p->setTouchPriority(priority);
        p->setTouchEnabled(true);
        p->autorelease();
        return p;
    }
    bool onTouchBegan(Touch*, Event*) override {
        *log_ += name_ + ".began;";
        // Only a targeted probe is asked this way; false passes the touch on, and this probe then
        // hears nothing more of it.
        return claims_;
    }
    void onTouchMoved(Touch*, Event*) override { *log_ += name_ + ".moved;"; }
    void onTouchEnded(Touch*, Event*) override {
        *log_ += name_ + ".ended;";
        // Comes after the log entry because removal may drop the last reference; no member is used
        // afterwards.
        if (closeOnEnd) removeFromParent();
    }
    // The capital letter tells standard delivery from targeted delivery in the log. A call adds
    // one entry however many touches it carries.
    void onTouchesBegan(const std::vector<Touch*>&, Event*) override { *log_ += name_ + ".Began;"; }
    void onTouchesEnded(const std::vector<Touch*>&, Event*) override { *log_ += name_ + ".Ended;"; }
    void keyBackClicked() override { *log_ += name_ + ".back;"; }

    // Public so that a test can change the answer between taps.
    bool claims_ = true;
    bool closeOnEnd = false;

private:
    std::string name_;
    std::string* log_ = nullptr;
};

class TouchTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
    }
    // Runs a frame after injecting, so the log is read only once the tap has had a full frame to
    // arrive.
    void tap() {
        director()->getTouchDispatcher()->injectTap(1, {50.0f, 50.0f});
        frames(1);
    }
    Scene* scene = nullptr;
    std::string log;
};

}  // namespace

// Lower numbers are asked first: -132, then -128, with the standard layer last although it was
// added first.
TEST_F(TouchTest, DialogueOverMenuOverStandardLayer) {
    auto* board = Probe::create("board", &log, 0, false);
    auto* menu = Probe::create("menu", &log, -128, true);
    auto* dialogue = Probe::create("dialog", &log, -132, true);
    scene->addChild(board);
    scene->addChild(menu);
    scene->addChild(dialogue);

    tap();
    EXPECT_EQ(log, "dialog.began;dialog.ended;");

    log.clear();
    // The refusal holds for the rest of the test, so the dialogue logs a began in the later taps
    // but no ended.
    dialogue->claims_ = false;
    tap();
    EXPECT_EQ(log, "dialog.began;menu.began;menu.ended;");

    log.clear();
    menu->claims_ = false;
    tap();
    EXPECT_EQ(log, "dialog.began;menu.began;board.Began;board.Ended;");

    log.clear();
    menu->setSwallowsTouches(false);
    menu->claims_ = true;
    tap();  // a claim without swallowing still lets the standard layer see the touch
    EXPECT_EQ(log, "dialog.began;menu.began;board.Began;menu.ended;board.Ended;");
}

TEST_F(TouchTest, NewestOfEqualPriorityIsAskedFirstAndMovesGoToTheClaimer) {
    // Nothing from this probe may appear in the log: the later one claims and swallows the touch
    // before it is asked.
    auto* lower = Probe::create("first", &log, -132, true);
    auto* upper = Probe::create("second", &log, -132, true);
    scene->addChild(lower);
    scene->addChild(upper);
    TouchDispatcher* d = director()->getTouchDispatcher();
    d->injectTouchBegan(3, {1.0f, 1.0f});
    d->injectTouchMoved(3, {2.0f, 1.0f});
    d->injectTouchMoved(9, {2.0f, 1.0f});  // never began: dropped
    d->injectTouchEnded(3, {3.0f, 1.0f});
    frames(1);
    EXPECT_EQ(log, "second.began;second.moved;second.ended;");
}

TEST_F(TouchTest, HandlerThatClosesItselfMidTouchIsSafeAndGetsNoMore) {
    // Held here so that the probe can still be inspected after it has removed itself from the
    // scene.
    RefPtr<Probe> dialogue(Probe::create("dialog", &log, -132, true));
    dialogue->closeOnEnd = true;
    auto* below = Probe::create("below", &log, -128, true);
    scene->addChild(below);
    scene->addChild(dialogue.get());
    tap();
    EXPECT_EQ(dialogue->getReferenceCount(), 1u);  // neither the scene nor the dispatcher holds it
    EXPECT_EQ(dialogue->getParent(), nullptr);
    log.clear();
    tap();
    EXPECT_EQ(log, "below.began;below.ended;");
}

// Each key reaches a delegate once, however often it was added; one that leaves and comes back from inside its own
// key handler (a screen rebuilt by the back key) is still there for the next key, and hears this one once.
TEST_F(TouchTest, AKeypadDelegateHearsEachKeyOnceAddedTwiceOrReaddedWhileKeysGo) {
    struct Listener : KeypadDelegate {
        TouchDispatcher* keys = nullptr;
        bool readdOnBack = false;
        int backs = 0;
        void keyBackClicked() override {
            ++backs;
            if (!readdOnBack) return;
            // If the entry added back here were also served for the current key, backs would reach
            // 2 after one key press.
            keys->removeKeypadDelegate(this);
            keys->addKeypadDelegate(this);
        }
    };
    TouchDispatcher* keys = director()->getTouchDispatcher();
    for (bool readd : {false, true}) {
        SCOPED_TRACE(readd ? "re-added while its key goes" : "added twice");
        Listener listener;
        listener.keys = keys;
        listener.readdOnBack = readd;
        keys->addKeypadDelegate(&listener);
        // Both rounds start with this duplicate; one removal at the end must clear it completely.
        keys->addKeypadDelegate(&listener);
        keys->injectKeyBack();
        frames(1);
        EXPECT_EQ(listener.backs, 1);
        keys->injectKeyBack();
        frames(1);
        EXPECT_EQ(listener.backs, 2) << "still registered";
        // The listener lives on the stack and is registered by address, so it has to be removed
        // before the round ends.
        keys->removeKeypadDelegate(&listener);
        keys->injectKeyBack();
        frames(1);
        EXPECT_EQ(listener.backs, 2) << "gone once removed";
    }
}

TEST_F(TouchTest, BackKeyReachesKeypadLayersInTheRunningSceneOnly) {
    auto* a = Probe::create("a", &log, 0, false);
    a->setKeypadEnabled(true);
    scene->addChild(a);
    // Never added to the scene, so enabling its keypad must not be enough to receive the key.
    RefPtr<Probe> offstage(Probe::create("off", &log, 0, false));
    offstage->setKeypadEnabled(true);
    director()->getTouchDispatcher()->injectKeyBack();
    frames(1);
    EXPECT_EQ(log, "a.back;");
    a->removeFromParent();
    director()->getTouchDispatcher()->injectKeyBack();
    frames(1);
    // The log was not cleared, so an unchanged string shows that the second key reached nobody.
    EXPECT_EQ(log, "a.back;");
}
