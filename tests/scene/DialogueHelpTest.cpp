// The dialogue frame and the help pages: modal touches, dimming, paging by swipes, closing.
#include "DialogueHelp.h"
#include "LevelSceneFixture.h"
#include "Taps.h"

namespace {

// Drives the help dialogue over a running level with injected touches and counted frames, and
// checks its layout, its hold on touches, page turning and closing. open() builds the level and
// attaches the dialogue, drag() sends a whole gesture and runs one frame, and finishSlide() runs
// frames until the page has come to rest. Movement during a slide is ignored, so a test that wants
// another page turn must let the slide finish first. The dialogue last opened is kept in help,
// which the helpers read.
class HelpPages : public LevelScene {
public:
    /// A running level with the help pages opened over it for the given opener.
    DialogueHelp* open(PARENT_LAYER_TYPE type = PARENT_HELLO_WORLD) {
        start(5);
        // The clock must already be running, since one test checks that time_left goes on falling
        // under the dialogue.
        playUntilClockRuns();
        help = DialogueHelp::create(type);
        // Set by hand as an opener would do it, so the closing test can see whether the dialogue
        // clears it.
        layer->help_dialog = help;
        layer->addChild(help, 2000);
        return help;
    }

    /// One finger down at x, moved through the xs, all in the next frame.
    void drag(float x, std::initializer_list<float> xs) {
        taps::touches()->injectTouchBegan(1, engine::Vec2{x, 640.0f});
        for (float to : xs) taps::touches()->injectTouchMoved(1, engine::Vec2{to, 640.0f});
        // The finger lifts at the last point it moved to, or where it went down if the list is
        // empty.
        taps::touches()->injectTouchEnded(1, engine::Vec2{xs.size() ? *(xs.end() - 1) : x, 640.0f});
        step(1);
    }

    void finishSlide() {
        // A slide takes about 18 frames; the limit of 60 ends the loop if a slide never stops.
        for (int i = 0; i < 60 && help->isPageMoving(); ++i) step(1);
    }

    // The pages move as one strip: at rest on page n this is -n times pageWidth().
    [[nodiscard]] float pagesX() const { return help->getPages()->getPositionX(); }
    [[nodiscard]] float pageWidth() const { return help->getBackground()->getContentSize().width; }

    DialogueHelp* help = nullptr;
};

TEST_F(HelpPages, FrameDimsTheWindowAndLaysOutTheFourPages) {
    open();
    auto* dim = dynamic_cast<engine::ColorLayer*>(help->getChildren().front());
    ASSERT_NE(dim, nullptr) << "the dim layer is the first child";
    EXPECT_EQ(dim->getOpacity(), 130);
    EXPECT_EQ(dim->getContentSize().width, 720.0f);
    EXPECT_EQ(dim->getContentSize().height, 1280.0f);
    EXPECT_EQ(help->getButtonMenu()->getParent(), help->getBackground());

    struct Picture {
        const char* file;
        int page;
        float y;
    };
    // The last number is a height in percent of the background: 70 means 0.7 of its height. The
    // sideways place belongs to the page node holding the picture, so page 3 sits three background
    // widths along.
    const Picture pictures[] = {
        {"helplayer/help00.png", 0, 65}, {"helplayer/help01.png", 0, 30}, {"helplayer/help10.png", 1, 70},
        {"helplayer/help11.png", 1, 50}, {"helplayer/help12.png", 1, 35}, {"helplayer/help13.png", 1, 20},
        {"helplayer/help20.png", 2, 49}, {"helplayer/help30.png", 3, 65}, {"helplayer/help31.png", 3, 30}};
    const engine::Size bg = help->getBackground()->getContentSize();
    for (const Picture& p : pictures) {
        engine::Sprite* s = findSprite(help->getPages(), p.file);
        ASSERT_NE(s, nullptr) << p.file;
        EXPECT_FLOAT_EQ(s->getParent()->getPositionX(), p.page * bg.width) << p.file;
        EXPECT_NEAR(s->getPositionY(), bg.height * p.y / 100, 0.01f) << p.file;
    }
    EXPECT_NE(findSprite(help->getBackground(), "title/helptitle.png"), nullptr);
}

TEST_F(HelpPages, NothingUnderneathReactsToTouchesOutsideTheButtons) {
    open();
    const float before = layer->board->time_left;
    taps::tap(findItem(layer, "play/ui/pause.png"));  // the HUD button under the dialogue
    step(1);
    EXPECT_EQ(layer->pause_menu, nullptr);
    EXPECT_EQ(help->getParent(), layer);
    // The help was opened directly here, without pause_init, so the level keeps running.
    EXPECT_LT(layer->board->time_left, before) << "an open help of its own does not stop the clock";

    // A touch that begins off the back button and ends on it does not press it.
    const engine::Vec2 back = taps::centreOf(findItem(help, "button/back1.png"));
    taps::touches()->injectTouchBegan(1, engine::Vec2{360.0f, 100.0f});
    taps::touches()->injectTouchMoved(1, back);
    taps::touches()->injectTouchEnded(1, back);
    step(1);
    EXPECT_EQ(help->getParent(), layer);
}

TEST_F(HelpPages, EachSwipeTurnsOnePageAndTheEdgesStop) {
    open();
    // Rightward means the previous page, and page 0 has none.
    drag(400.0f, {420.0f});  // right on page 0
    EXPECT_EQ(help->getPageIndex(), 0);
    EXPECT_FALSE(help->isPageMoving());

    // A long drag left: one page now, nothing more until the slide has ended.
    taps::touches()->injectTouchBegan(1, engine::Vec2{600.0f, 640.0f});
    // The move to 590 already turns the page; the one to 500 arrives in the same frame, during the
    // slide, and must not turn a second.
    taps::touches()->injectTouchMoved(1, engine::Vec2{590.0f, 640.0f});
    taps::touches()->injectTouchMoved(1, engine::Vec2{500.0f, 640.0f});
    step(1);
    EXPECT_EQ(help->getPageIndex(), 1);
    // Starts at 1 because the step above has already run one frame of the slide.
    int frames = 1;
    while (help->isPageMoving() && frames < 60) {
        // Each point is 5 further left than the last, 495, 490 and so on, so any of them would
        // turn a page if it were not ignored.
        taps::touches()->injectTouchMoved(1, engine::Vec2{500.0f - 5.0f * frames, 640.0f});
        step(1);
        ++frames;
    }
    EXPECT_EQ(help->getPageIndex(), 1) << "movement during the slide is ignored";
    EXPECT_NEAR(frames, 18, 1) << "a slide takes 0.3 s";
    EXPECT_FLOAT_EQ(pagesX(), -pageWidth());
    // The same finger is still down. 300 lies left of every point sent so far, so this is a
    // leftward movement however the earlier ones were recorded.
    taps::touches()->injectTouchMoved(1, engine::Vec2{300.0f, 640.0f});
    taps::touches()->injectTouchEnded(1, engine::Vec2{300.0f, 640.0f});
    step(1);
    EXPECT_EQ(help->getPageIndex(), 2) << "the next movement after the slide turns the next page";
    finishSlide();

    // One unit is enough to turn a page; there is no minimum distance.
    drag(400.0f, {399.0f});
    finishSlide();
    EXPECT_EQ(help->getPageIndex(), 3);
    drag(400.0f, {300.0f});
    EXPECT_EQ(help->getPageIndex(), 3) << "left on the last page";
    EXPECT_FALSE(help->isPageMoving());
    drag(300.0f, {301.0f});
    finishSlide();
    EXPECT_EQ(help->getPageIndex(), 2);
    EXPECT_FLOAT_EQ(pagesX(), -2 * pageWidth());
}

// Past an end the finger's point is not taken as the new start: coming back part of the way is still a swipe
// towards the end, and turns nothing.
TEST_F(HelpPages, AnEdgeSwipeLeavesTheLastTouchPointWhereItWas) {
    open();
    // The finger goes down at 300, and 400 is refused on page 0. The start stays 300, so 350 still
    // reads as rightward. Had 400 become the start, 350 would be leftward and would turn to page
    // 1.
    drag(300.0f, {400.0f, 350.0f});
    EXPECT_EQ(help->getPageIndex(), 0) << "350 is still right of where the finger went down";
    EXPECT_FALSE(help->isPageMoving());
    for (int page = 1; page <= 3; ++page) {
        drag(400.0f, {390.0f});
        finishSlide();
    }
    ASSERT_EQ(help->getPageIndex(), 3);
    // The mirror case on page 3: 200 is refused and 250 is still compared with 300. Compared with
    // 200 it would be rightward and go back to page 2.
    drag(300.0f, {200.0f, 250.0f});
    EXPECT_EQ(help->getPageIndex(), 3) << "250 is still left of where the finger went down";
    EXPECT_FALSE(help->isPageMoving());
}

TEST_F(HelpPages, ADragFromTheBackButtonNeitherTurnsPagesNorCloses) {
    open();
    const engine::Vec2 back = taps::centreOf(findItem(help, "button/back1.png"));
    taps::touches()->injectTouchBegan(1, back);
    taps::touches()->injectTouchMoved(1, engine::Vec2{back.x + 300.0f, back.y + 300.0f});
    // The finger lifts far from where it pressed, so the button must not count this as a click.
    taps::touches()->injectTouchEnded(1, engine::Vec2{back.x + 300.0f, back.y + 300.0f});
    step(1);
    EXPECT_EQ(help->getPageIndex(), 0);
    EXPECT_EQ(help->getParent(), layer);
}

TEST_F(HelpPages, BackClosesForItsOpenersOnlyAndReopeningStartsOnPageZero) {
    const PARENT_LAYER_TYPE served[] = {PARENT_HELLO_WORLD, PARENT_SETTINGS_LAYER};
    for (PARENT_LAYER_TYPE type : served) {
        open(type);
        // Closing takes the dialogue off its parent, which may hold the last reference; this one
        // keeps it valid for the checks until the release below.
        help->retain();
        // Turns to page 1 first, so closing is tried away from the starting page.
        drag(400.0f, {300.0f});
        finishSlide();
        taps::tap(findItem(help, "button/back1.png"));
        step(1);
        EXPECT_EQ(help->getParent(), nullptr) << type;
        if (type == PARENT_HELLO_WORLD) {
            EXPECT_EQ(layer->help_dialog, nullptr);
        }
        help->release();
    }

    open(PARENT_BEGIN_LAYER);  // not an opener of the help pages
    // For an opener it does not serve, the call leaves both the parent and the layer's pointer as
    // they were.
    help->closeDialoue();
    EXPECT_EQ(help->getParent(), layer);
    EXPECT_EQ(layer->help_dialog, help);

    // This dialogue does not close itself, so it is taken down by hand, pointer first, so that the
    // layer is not left pointing at a removed node.
    layer->help_dialog = nullptr;
    help->removeFromParentAndCleanup(true);
    layer->pause_init();
    // Opens through the level's own menu path, which makes the dialogue and sets help_dialog
    // itself.
    layer->help_menu();
    EXPECT_EQ(layer->help_dialog->getPageIndex(), 0);
    EXPECT_FLOAT_EQ(layer->help_dialog->getPages()->getPositionX(), 0.0f);
}

TEST_F(HelpPages, ADialogueOpenedOnADialogueTakesTheTouchesUntilItCloses) {
    open(PARENT_SETTINGS_LAYER);
    DialogueHelp* inner = DialogueHelp::create(PARENT_SETTINGS_LAYER);
    help->addChild(inner);
    step(1);
    drag(400.0f, {300.0f});
    EXPECT_EQ(inner->getPageIndex(), 1);
    EXPECT_EQ(help->getPageIndex(), 0);

    // Only one frame has passed since the drag, so the inner page is still sliding: closing does
    // not wait for a slide to end.
    taps::tap(findItem(inner, "button/back1.png"));
    step(1);
    EXPECT_EQ(help->getChildrenCount(), 2u) << "dim layer and background are left";
    finishSlide();
    // The same gesture as before now reaches the outer dialogue, so closing the inner one must
    // have given up its hold on touches.
    drag(400.0f, {300.0f});
    EXPECT_EQ(help->getPageIndex(), 1) << "the dialogue beneath answers again";
}

}  // namespace
