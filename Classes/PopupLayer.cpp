/*
 * Gathers a popup's parts first and lays them out only when it is shown. The factories and setters
 * fill the members; the first onEnter builds the tree from them. The order inside onEnter matters:
 * addPanel settles panelSize_, placeButtons and addTexts divide that size up, and popIn comes last
 * because it overwrites the content size that addPanel reads. A pressed button goes through
 * buttonCallback to the listener, and the popup then leaves its parent.
 */
#include "PopupLayer.h"
#include "Layout.h"

namespace {

constexpr uint8_t kCoverOpacity = 200;
constexpr int kPanelTag = 0;
constexpr float kButtonWidthOfWindow = 0.37f;
constexpr float kTitleBelowTop = 35.0f;
constexpr float kPopDuration = 0.06f;
constexpr float kPopOvershoot = 1.05f;

engine::Size winSize() { return engine::Director::getInstance()->getWinSize(); }

// Button captions: "Arial" at 40 on a 1334-point-high window.
float captionSize(engine::Size win) { return win.height / 1334.0f * 40.0f; }

}  // namespace

engine::Scene* PopupLayer::sceneOnScreen() {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getNextScene() ? director->getNextScene() : director->getRunningScene();
    // A fade is itself a scene wrapped around the one it leads to, so the wrapper is swapped for
    // its target. With no scene at all the cast gives null and null is returned.
    if (auto* fade = dynamic_cast<engine::FadeTransition*>(scene)) {
        if (fade->getInScene()) scene = fade->getInScene();
    }
    return scene;
}

PopupLayer* PopupLayer::create() { return engine::createAutoreleased<PopupLayer>(); }

PopupLayer* PopupLayer::create(const char* panelPicture) {
    PopupLayer* popup = create();
    if (!popup) return nullptr;
    // Both kinds of panel are prepared here because the content size, which decides between them
    // in addPanel, may still be set after this call.
    popup->setSpriteBackGround(engine::Sprite::create(panelPicture));
    popup->setSprite9BackGround(engine::NineSliceSprite::create(panelPicture));
    return popup;
}

PopupLayer* PopupLayer::createNotice(const char* text) {
    const engine::Size win = winSize();
    PopupLayer* popup = create("register/register_bg.png");
    if (!popup) return nullptr;
    // A size other than zero selects the stretched panel. If the portrait width is 750 and the
    // window 1334 high, this asks for 600 x 533.6.
    popup->setContentSize(engine::Size{0.8f * portraitWidth(win), 0.4f * win.height});
    popup->setTitle(engine::tr("提示"), 20);
    popup->setContentText(text, static_cast<int>(captionSize(win)), 50, 150);
    popup->addButton("register/btn_blue_small.png", "register/btn_blue_small.png", engine::tr("确定"), 0);
    return popup;
}

bool PopupLayer::init() {
    if (!engine::Layer::init()) return false;
    // Zero in both directions is the mark for "no size asked for" that addPanel tests.
    setContentSize(engine::Size{0.0f, 0.0f});
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0.0f, 0.0f);
    setMenuButton(menu);
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchPriority(engine::kMenuTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    return true;
}

// A button that answers Escape has taken it already; the screen underneath must not hear it.
bool PopupLayer::keyCancelClicked() { return true; }

void PopupLayer::setTitle(const char* title, int fontSize) {
    setLabelTitle(engine::LabelText::create(title, "", static_cast<float>(fontSize)));
}

void PopupLayer::setContentText(const char* text, int fontSize, int sideMargin, int topMargin) {
    engine::LabelText* label = engine::LabelText::create(text, "Arial", static_cast<float>(fontSize));
    label->setColor(engine::Color3B{0, 0, 0});
    setLabelContentText(label);
    // The margins are only kept here; addTexts applies them once the panel size is known.
    sideMargin_ = sideMargin;
    topMargin_ = topMargin;
}

bool PopupLayer::addButton(const char* normalPicture, const char* pressedPicture, const char* title, int tag) {
    const engine::Size win = winSize();
    // The lambda holds a plain pointer to the popup. A retaining one would close a ring from popup
    // to menu to button and back, and none of them would be freed.
    auto* button = engine::PictureButton::create(normalPicture, pressedPicture,
                                                 [this](engine::Ref* sender) { buttonCallback(sender); });
    button->setTag(tag);
    // A provisional place: placeButtons moves the button into the row at the first onEnter. A
    // button added after that stays at the window centre.
    button->setPosition(win.width / 2.0f, win.height / 2.0f);
    button->setScale(stretchRatio(kButtonWidthOfWindow * portraitWidth(win), button->getContentSize().width));

    auto* caption = engine::LabelText::create(title, "Arial", captionSize(win));
    caption->setPosition(percentOf(button, 50.0f, 50.0f));
    fitCaption(caption, button);
    button->addChild(caption);
    menu_->addChild(button);
    return true;
}

void PopupLayer::buttonCallback(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    engine::log("touch tag: %d", button ? button->getTag() : -1);
    // The listener may close the game; the popup still goes first from its parent.
    engine::RefPtr<PopupLayer> keep(this);
    // Without a listener or callback the press simply closes the popup. A sender that is not a
    // node reaches the callback as null.
    if (listener_ && callback_) callback_(button);
    removeFromParentAndCleanup(true);
}

bool PopupLayer::onTouchBegan(engine::Touch*, engine::Event*) {
    engine::log("PopupLayer touch");
    return true;
}

void PopupLayer::onEnter() {
    engine::Layer::onEnter();
    // A second entry must not lay out again: the parts already have a parent, and popIn has set
    // the content size to the window's, which addPanel would take for a size asked for.
    if (laidOut_) return;
    laidOut_ = true;
    const engine::Size win = winSize();
    const engine::Vec2 centre{win.width / 2.0f, win.height / 2.0f};
    addCover();
    addPanel(centre);
    addChild(menu_.get());
    placeButtons(centre);
    addTexts(centre);
    popIn(win);
}

void PopupLayer::onExit() {
    engine::log("popup on exit.");
    engine::Layer::onExit();
}

void PopupLayer::addCover() {
    auto* cover = engine::Sprite::create("background/coverbg.png");
    Stretch::fillWindow(cover);
    cover->setColor(engine::Color3B{0, 0, 0});
    cover->setOpacity(kCoverOpacity);
    addChild(cover, -1);
}

// A popup left at content size (0, 0) shows the plain picture; a size asked for stretches the 9-slice one.
void PopupLayer::addPanel(engine::Vec2 centre) {
    const engine::Size asked = getContentSize();
    // Both sides must be zero; a size with only one zero side still counts as asked for.
    const bool plain = asked.width == 0.0f && asked.height == 0.0f;
    if (plain) {
        if (!panel_) return;
        panel_->setPosition(centre);
        addChild(panel_.get(), 0, kPanelTag);
        panelSize_ = panel_->getContentSize();
        return;
    }
    // Recorded before the null check, so buttons and texts are laid out to the requested size even
    // without a picture.
    panelSize_ = asked;
    if (!panel9_) return;
    panel9_->setPreferredSize(asked);
    panel9_->setPosition(centre);
    addChild(panel9_.get(), 0);
}

// n buttons share the row: step = panel width / (n + 1), spread 1.5 times about the centre line.
void PopupLayer::placeButtons(engine::Vec2 centre) {
    const std::vector<engine::Node*>& buttons = menu_->getChildren();
    const float cw = panelSize_.width;
    // For a panel 600 wide, two buttons give step 200 and stand 150 left and right of the centre;
    // one button gives step 300 and lands on the centre. With no buttons the divisor is 1 and the
    // loop does nothing.
    const float step = cw / static_cast<float>(buttons.size() + 1);
    for (size_t i = 0; i < buttons.size(); ++i) {
        const float x = centre.x - 1.5f * cw / 2.0f + 1.5f * step * static_cast<float>(i + 1);
        buttons[i]->setPosition(x, centre.y - panelSize_.height / 3.0f);
    }
}

void PopupLayer::addTexts(engine::Vec2 centre) {
    if (title_) {
        title_->setPosition(centre.x, centre.y + panelSize_.height / 2.0f - kTitleBelowTop);
        addChild(title_.get());
    }
    if (text_) {
        const float boxWidth = panelSize_.width - 2.0f * static_cast<float>(sideMargin_);
        const float boxHeight = panelSize_.height - static_cast<float>(topMargin_);
        text_->setDimensions(engine::Size{boxWidth, boxHeight});
        text_->setHorizontalAlignment(engine::TextHAlign::Left);
        text_->setVerticalAlignment(engine::TextVAlign::Center);
        text_->setPosition(centre);
        fitText(text_.get(), engine::Size{boxWidth, boxHeight}, engine::TextFit::Paragraph);
        addChild(text_.get());
    }
}

// The popup grows from the window centre: it pivots there for the pop-in.
void PopupLayer::popIn(engine::Size win) {
    // The anchor is a fraction of the content size, so the size must be the window's for 0.5, 0.5
    // to mean the window centre.
    setContentSize(win);
    setAnchorPoint(engine::Vec2{0.5f, 0.5f});
    setScale(0.0f);
    // Two steps of 0.06 s each: from 0 up to 1.05, then back to 1.0, so the popup settles after
    // 0.12 s.
    runAction(engine::Sequence::ofPair(engine::ScaleTo::create(kPopDuration, kPopOvershoot),
                                       engine::ScaleTo::create(kPopDuration, 1.0f)));
}
