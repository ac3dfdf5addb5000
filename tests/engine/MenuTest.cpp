// Menus: which gestures fire an item, what the items show, toggles, hit boxes in window space.

#include "EngineFixture.h"

using namespace engine;
using enginetest::EngineTest;
using enginetest::Swatch;

namespace {

// One scripted touch. `expected` holds the letters of the items that fire, in order, and is empty
// when none should. `play` never reads it, so tests that check `fired` themselves pass an empty
// one.
struct Gesture {
    const char* name;
    std::vector<std::pair<char, Vec2>> steps;  // 'b'egan, 'm'oved, 'e'nded, 'c'ancelled
    std::string expected;
};

class MenuTest : public EngineTest {
protected:
    // The base SetUp comes first because it resets the engine; a scene run before it would be
    // lost. With 80 x 40 boxes, A covers x 60 to 140 and B x 260 to 340, both y 80 to 120.
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
        menu = Menu::create();
        scene->addChild(menu);
        a = addItem('A', {100.0f, 100.0f});
        b = addItem('B', {300.0f, 100.0f});
    }
    MenuItem* addItem(char name, Vec2 at) {
        // The red channels 1, 2 and 3 mark the normal, pressed and disabled images, so a test can
        // tell which one shows.
        auto* item = SpriteButton::create(Swatch::create(1, {80.0f, 40.0f}), Swatch::create(2, {80.0f, 40.0f}),
                                          Swatch::create(3, {80.0f, 40.0f}), [this, name](Ref*) { fired += name; });
        item->setPosition(at);
        menu->addChild(item);
        return item;
    }
    // Each step gets a frame of its own. The touch id is 1 in every call, so a gesture may be
    // split over two calls with a change made in between.
    void play(const Gesture& g) {
        TouchDispatcher* d = director()->getTouchDispatcher();
        for (const auto& [kind, p] : g.steps) {
            switch (kind) {
                case 'b':
                    d->injectTouchBegan(1, p);
                    break;
                case 'm':
                    d->injectTouchMoved(1, p);
                    break;
                case 'e':
                    d->injectTouchEnded(1, p);
                    break;
                // Any letter other than b, m or e cancels the touch.
                default:
                    d->injectTouchCancelled(1, p);
                    break;
            }
            frames(1);
        }
    }
    Scene* scene = nullptr;
    Menu* menu = nullptr;
    MenuItem* a = nullptr;
    MenuItem* b = nullptr;
    std::string fired;
};

// Off A's centre by (20, 10), inside its half size of (40, 20).
const Vec2 kOnA{120.0f, 110.0f};
const Vec2 kOnB{300.0f, 100.0f};
const Vec2 kOff{500.0f, 500.0f};

}  // namespace

TEST_F(MenuTest, FiresOnlyWhenTheTouchBeganAndEndedOnTheSameEnabledItem) {
    const Gesture gestures[] = {
        {"tap A", {{'b', kOnA}, {'e', kOnA}}, "A"},
        {"edge of A counts", {{'b', {60.0f, 80.0f}}, {'e', {140.0f, 120.0f}}}, "A"},
        {"A to B", {{'b', kOnA}, {'m', kOnB}, {'e', kOnB}}, ""},
        {"off and back", {{'b', kOnA}, {'m', kOff}, {'m', kOnA}, {'e', kOnA}}, "A"},
        {"released off", {{'b', kOnA}, {'m', kOff}, {'e', kOff}}, ""},
        {"cancelled", {{'b', kOnB}, {'c', kOnB}}, ""},
        {"began on nothing", {{'b', kOff}, {'m', kOnA}, {'e', kOnA}}, ""},
    };
    for (const Gesture& g : gestures) {
        SCOPED_TRACE(g.name);
        fired.clear();
        play(g);
        EXPECT_EQ(fired, g.expected);
        // A press must leave no highlight behind, whichever way it ended.
        EXPECT_FALSE(a->isSelected());
    }
}

TEST_F(MenuTest, DisabledItemsAndMenusClaimNothingSoTheTouchFallsThrough) {
    // Counts the touches that get past the menu; it sits under it at z -1.
    struct Below : Layer {
        int began = 0;
        void onTouchesBegan(const std::vector<Touch*>&, Event*) override { ++began; }
    };
    auto* below = new Below();
    below->init();
    below->autorelease();
    below->setTouchEnabled(true);
    scene->addChild(below, -1);

    a->setEnabled(false);
    play({"", {{'b', kOnA}, {'e', kOnA}}, ""});
    EXPECT_EQ(fired, "");
    EXPECT_EQ(below->began, 1);

    a->setEnabled(true);
    menu->setEnabled(false);
    play({"", {{'b', kOnA}, {'e', kOnA}}, ""});
    menu->setEnabled(true);
    menu->setVisible(false);
    play({"", {{'b', kOnA}, {'e', kOnA}}, ""});
    EXPECT_EQ(fired, "");
    // One touch from the disabled item, one from the disabled menu and one from the hidden menu.
    EXPECT_EQ(below->began, 3);

    menu->setVisible(true);
    play({"", {{'b', kOnA}}, ""});
    // The item has already claimed the touch here, so being enabled must be checked again at the
    // release.
    a->setEnabled(false);  // disabled between press and release
    play({"", {{'e', kOnA}}, ""});
    EXPECT_EQ(fired, "");
}

TEST_F(MenuTest, ItemShowsPressedWhileTheFingerIsOnItAndDisabledWhenOff) {
    auto* item = static_cast<SpriteButton*>(a);
    // Gives the red channel of the first visible image, or 0 when none is. The order matters: a 3
    // also proves that the normal and pressed images are hidden.
    auto shown = [item] {
        for (Node* n : {item->getNormalImage(), item->getSelectedImage(), item->getDisabledImage()}) {
            if (n->isVisible()) return static_cast<int>(n->getColor().r);
        }
        return 0;
    };
    EXPECT_EQ(shown(), 1);
    director()->getTouchDispatcher()->injectTouchBegan(1, kOnA);
    frames(1);
    EXPECT_EQ(shown(), 2);
    director()->getTouchDispatcher()->injectTouchMoved(1, kOff);
    frames(1);
    EXPECT_EQ(shown(), 1);
    director()->getTouchDispatcher()->injectTouchEnded(1, kOff);
    frames(1);
    item->setEnabled(false);
    // No frame runs after the item is disabled, so the image must change at once.
    EXPECT_EQ(shown(), 3);
    EXPECT_EQ(item->getContentSize(), Size(80.0f, 40.0f));
}

TEST_F(MenuTest, DialogueAboveTheMenuSwallowsWhatItClaims) {
    struct Dialogue : Layer {
        bool claim = true;
        bool onTouchBegan(Touch*, Event*) override { return claim; }
    };
    auto* dialogue = new Dialogue();
    dialogue->init();
    dialogue->autorelease();
    dialogue->setTouchMode(TouchMode::OneByOne);
    dialogue->setTouchPriority(-132);
    dialogue->setTouchEnabled(true);
    scene->addChild(dialogue);
    play({"", {{'b', kOnA}, {'e', kOnA}}, ""});
    EXPECT_EQ(fired, "");
    // The same layer now declines the touch, which shows that claiming it, not merely lying above,
    // kept it from the menu.
    dialogue->claim = false;
    play({"", {{'b', kOnA}, {'e', kOnA}}, ""});
    EXPECT_EQ(fired, "A");
}

TEST_F(MenuTest, HitBoxFollowsTheItemInWindowSpace) {
    auto* holder = Node::create();
    holder->setPosition(1000.0f, 0.0f);
    scene->addChild(holder);
    menu->removeFromParentAndCleanup(false);
    holder->addChild(menu);
    // Scaled after the menu is attached, so a hit box remembered from before would be wrong.
    holder->setScale(0.5f);
    // A's centre (100, 100) now sits at (1050, 50) and its box is 40 x 20.
    play({"", {{'b', {1065.0f, 55.0f}}, {'e', {1065.0f, 55.0f}}}, ""});
    EXPECT_EQ(fired, "A");
    fired.clear();
    play({"", {{'b', kOnA}, {'e', kOnA}}, ""});
    // The scaled box ends at x 1070, so 1075 misses; it would hit if the scale were left out, as
    // the box would then reach 1090.
    play({"", {{'b', {1075.0f, 50.0f}}, {'e', {1075.0f, 50.0f}}}, ""});
    EXPECT_EQ(fired, "");
}

TEST_F(MenuTest, ToggleShowsTheNextSubItemBeforeCallingBack) {
    // Starts at -1, which no sub-item has, so a callback that never ran cannot pass for one.
    int seenIndex = -1;
    ToggleButton* toggle =
        ToggleButton::create([&](Ref* sender) { seenIndex = static_cast<ToggleButton*>(sender)->getSelectedIndex(); },
                             {SpriteButton::create(Swatch::create(7, {50.0f, 50.0f}), nullptr, nullptr),
                              SpriteButton::create(Swatch::create(8, {50.0f, 50.0f}), nullptr, nullptr)});
    ASSERT_NE(toggle, nullptr);
    toggle->setPosition(600.0f, 600.0f);
    menu->addChild(toggle);
    const Gesture tap{"", {{'b', {600.0f, 600.0f}}, {'e', {600.0f, 600.0f}}}, ""};
    play(tap);
    EXPECT_EQ(seenIndex, 1);
    // Only the sub-item on show is a child; the other stays out of the tree until its turn.
    EXPECT_EQ(toggle->getChildren().size(), 1u);
    EXPECT_EQ(toggle->getChildren()[0], toggle->selectedItem());
    play(tap);
    // With two sub-items the second tap wraps from 1 back to 0.
    EXPECT_EQ(seenIndex, 0);
    toggle->setSelectedIndex(5);  // ignored
    EXPECT_EQ(toggle->getSelectedIndex(), 0);
}

TEST_F(MenuTest, AlignVerticallyStacksItemsAroundTheOrigin) {
    menu->alignItemsVertically(10.0f);
    // Heights 40 + 10 + 40 make 90, so the stack's top is at 45 and A's centre at 45 - 20 = 25.
    EXPECT_EQ(a->getPosition(), Vec2(0.0f, 25.0f));
    EXPECT_EQ(b->getPosition(), Vec2(0.0f, -25.0f));
    menu->alignItemsHorizontally(20.0f);
    // Widths 80 + 20 + 80 make 180, so the row starts at -90 and A's centre is at -50. The y of 0
    // shows that the vertical layout is replaced, not added to.
    EXPECT_EQ(a->getPosition(), Vec2(-50.0f, 0.0f));
    EXPECT_EQ(b->getPosition(), Vec2(50.0f, 0.0f));
}
