// The popup: which panel it shows, where its buttons sit, what a press does, and that it takes
// every touch meant for the screen under it.
#include "RegistrationFixture.h"

namespace {

constexpr const char* kPanel = "register/register_bg.png";
constexpr const char* kButton = "register/btn_blue_small.png";

// Derives from Ref so that it can be the popup's callback target. It notes the tag of the pressed
// button, or -1 for a null one.
struct Listener : engine::Ref {
    std::vector<int> pressed;
    void heard(engine::Node* button) { pressed.push_back(button ? button->getTag() : -1); }
};

class PopupLayerTest : public RegistrationFixture {
public:
    void SetUp() override {
        RegistrationFixture::SetUp();
        scene = runEmptyScene();
    }
    // Set the size, texts and buttons before calling this, because the layout is done during the
    // steps that follow addChild.
    PopupLayer* show(PopupLayer* popup) {
        scene->addChild(popup);
        step(10);  // laid out and popped in
        return popup;
    }
    engine::Scene* scene = nullptr;
};

TEST_F(PopupLayerTest, PanelIsThePictureUnlessASizeIsAsked) {
    // With no size asked, the plain sprite is the child with tag 0 and the stretchable one stays
    // without a parent. Asking for a size swaps the two roles.
    PopupLayer* plain = show(PopupLayer::create(kPanel));
    ASSERT_NE(plain->getChildByTag(0), nullptr);
    EXPECT_EQ(plain->getChildByTag(0), plain->getSpriteBackGround());
    EXPECT_EQ(plain->panelSize().width, 600.0f);
    EXPECT_EQ(plain->panelSize().height, 760.0f);
    EXPECT_EQ(plain->getSprite9BackGround()->getParent(), nullptr);

    PopupLayer* sized = PopupLayer::create(kPanel);
    sized->setContentSize(engine::Size{576.0f, 512.0f});
    show(sized);
    EXPECT_EQ(sized->getSprite9BackGround()->getParent(), sized);
    EXPECT_EQ(sized->getSprite9BackGround()->getPreferredSize().width, 576.0f);
    EXPECT_EQ(sized->getSprite9BackGround()->getPreferredSize().height, 512.0f);
    EXPECT_EQ(sized->getSpriteBackGround()->getParent(), nullptr);
    EXPECT_FLOAT_EQ(sized->getScale(), 1.0f) << "popped in";
}

TEST_F(PopupLayerTest, ButtonsShareTheRowAcrossThePanel) {
    const float cw = 576.0f, ch = 512.0f;
    // Expected centres for one, two and three buttons, around the middle of a 720 wide screen.
    // With a panel 576 wide they are 360, then 216 and 504, then 144, 360 and 576.
    const std::vector<std::vector<float>> rows = {
        {360.0f},
        {360.0f - cw / 4, 360.0f + cw / 4},
        {360.0f - 0.375f * cw, 360.0f, 360.0f + 0.375f * cw},
    };
    for (const std::vector<float>& xs : rows) {
        SCOPED_TRACE(xs.size());
        PopupLayer* popup = PopupLayer::create(kPanel);
        popup->setContentSize(engine::Size{cw, ch});
        for (size_t i = 0; i < xs.size(); ++i) popup->addButton(kButton, kButton, "确定", int(i));
        show(popup);
        for (size_t i = 0; i < xs.size(); ++i) {
            engine::Node* b = popupButton(popup, int(i));
            EXPECT_NEAR(b->getPositionX(), xs[i], 0.01f);
            // A third of the panel's height below the middle of the screen: 640 - 170.67 = 469.33.
            EXPECT_NEAR(b->getPositionY(), 640.0f - ch / 3, 0.01f);
            // The scale is 0.888 however many buttons share the row.
            EXPECT_NEAR(b->getScale(), 0.37f * 720.0f / 300.0f, 1e-4f);
        }
    }
}

TEST_F(PopupLayerTest, TitleAtTheTopAndTextInItsMargins) {
    PopupLayer* popup = PopupLayer::create(kPanel);
    popup->setContentSize(engine::Size{576.0f, 512.0f});
    popup->setTitle("提示", 20);
    popup->setContentText("请输入正确的手机", 38, 50, 150);
    show(popup);
    // The top edge of the panel is 256 above the centre, and the title sits 35 below that edge, at
    // 861.
    EXPECT_EQ(popup->getLabelTitle()->getPosition().y, 640.0f + 256.0f - 35.0f);
    EXPECT_EQ(popup->getLabelTitle()->getFontName(), "");
    engine::LabelText* text = popup->getLabelContentText();
    // The side margin of 50 is taken off twice, 576 - 100, whereas the 150 is taken off the height
    // once, 512 - 150.
    EXPECT_EQ(text->getDimensions().width, 476.0f);
    EXPECT_EQ(text->getDimensions().height, 362.0f);
    EXPECT_EQ(text->getFontName(), "Arial");
    EXPECT_EQ(text->getColor().r, 0);
}

TEST_F(PopupLayerTest, APressTellsTheListenerThenCloses) {
    engine::RefPtr<Listener> listener(new Listener);
    // The smart pointer holds a reference of its own, so the one that came with new is given up
    // here and the listener is freed at the end of the test.
    listener->release();
    for (bool withListener : {true, false}) {
        SCOPED_TRACE(withListener ? "listener" : "no listener");
        PopupLayer* popup = PopupLayer::create(kPanel);
        if (withListener) popup->setCallbackFunc(listener.get(), &Listener::heard);
        popup->addButton(kButton, kButton, "确定", 0);
        // Tag 7 on the second button shows that the listener gets the tag and not the position in
        // the row.
        popup->addButton(kButton, kButton, "取消", 7);
        show(popup);
        // Emptied so that the lines matched below can only come from this press.
        logs.clear();
        tap(popupButton(popup, 7));
        EXPECT_TRUE(logged("touch tag: 7"));
        EXPECT_TRUE(logged("popup on exit."));
        EXPECT_TRUE(findAll<PopupLayer>(scene).empty());
    }
    // One entry after two rounds: the popup without a listener closed just the same and told
    // nobody.
    EXPECT_EQ(listener->pressed, std::vector<int>{7});
}

TEST_F(PopupLayerTest, TouchesAnywhereElseAreSwallowed) {
    int underneath = 0;
    auto* below = engine::PictureButton::create(kButton, kButton, [&](engine::Ref*) { ++underneath; });
    below->setPosition(100.0f, 100.0f);  // outside the panel
    scene->addChild(engine::Menu::create({below}));
    step();
    // Shows that the button works while nothing covers it, so its later silence is due to the
    // popup.
    tap(below);
    ASSERT_EQ(underneath, 1);

    PopupLayer* popup = PopupLayer::create(kPanel);
    popup->addButton(kButton, kButton, "确定", 0);
    scene->addChild(popup);
    step(10);
    logs.clear();
    tap(below);
    EXPECT_EQ(underneath, 1);
    EXPECT_TRUE(logged("PopupLayer touch"));
    // A touch outside the buttons is swallowed but does not close the popup.
    EXPECT_FALSE(findAll<PopupLayer>(scene).empty());
}

}  // namespace
