/*
 * Builds the main menu and leads from its buttons to the other screens. init creates the
 * background first, because addButton attaches the menu to it and sizes the items with the same
 * stretch. Each row of the button table names a method that hands a new scene to goTo. quit_prompt
 * and shop_dialog allow one prompt and one shop at a time, and each is cleared when its dialogue
 * reports back.
 */
#include "BeginLayer.h"

#include "DialogueShop.h"
#include "HutchLayer.h"
#include "PopupLayer.h"
#include "SelectIsland.h"
#include "SettingsLayer.h"

namespace {

// The callback is a pointer to member, so the constant table holds no layer and addButton binds
// each row to its own instance.
struct MenuButton {
    const char* picture;
    float x, y;      // percent of the background
    bool keepWidth;  // true: keep the aspect by the window's width (Y scale); false: by its height
    void (BeginLayer::*callback)(engine::Ref*);
};

const MenuButton kButtons[] = {
    {"button/start.png", 50, 56, true, &BeginLayer::startGame},
    {"button/hutch.png", 50, 40, true, &BeginLayer::enterHutch},
    {"button/settings.png", 90, 8, false, &BeginLayer::settings},
};

}  // namespace

engine::Scene* BeginLayer::scene() {
    engine::Scene* s = engine::Scene::create();
    // When the layer cannot be created the caller still gets a scene, only an empty one.
    if (BeginLayer* layer = BeginLayer::create()) s->addChild(layer, -100);
    return s;
}

BeginLayer* BeginLayer::create() { return engine::createAutoreleased<BeginLayer>(); }

bool BeginLayer::init() {
    if (!engine::Layer::init()) return false;
    setTouchEnabled(true);
    setKeypadEnabled(true);
    engine::AudioEngine::getInstance()->playBackgroundMusic("sound/bgmb.mp3", true);

    win_size = engine::Director::getInstance()->getWinSize();
    background = addTitledBackground(this, "background/coverbg.png", "title/covertitle.png", 80, stretch);
    // Used only for the log line. It relies on the background having the title as its first child;
    // front() must not be called on an empty list.
    const float titleScale = background->getChildren().front()->getScaleX();
    engine::log("winSize_width = %f,m_scaleX = %f,m_scaleY = %f,title_scale = %f\n", win_size.width, stretch.x,
                stretch.y, titleScale);

    addButton();
    return true;
}

void BeginLayer::addButton() {
    menu = engine::Menu::create();
    menu->setPosition(0.0f, 0.0f);
    background->addChild(menu);
    for (const MenuButton& b : kButtons) {
        // The closure keeps its own copy of the member pointer and a plain this, which is enough
        // because the item sits in a menu below this layer.
        auto callback = b.callback;
        auto* item = engine::PictureButton::create(
            b.picture, b.picture, [this, callback](engine::Ref* sender) { (this->*callback)(sender); });
        item->setPosition(percentOf(background, b.x, b.y));
        if (b.keepWidth)
            stretch.keepAspectY(item);
        else
            stretch.keepAspectX(item);
        menu->addChild(item);
    }
}

void BeginLayer::goTo(engine::Scene* next) {
    engine::AudioEngine::getInstance()->playEffect("sound/unlock.mp3");
    engine::Director::getInstance()->replaceScene(engine::FadeTransition::create(kFadeTime, next));
}

void BeginLayer::startGame(engine::Ref*) { goTo(SelectIsland::scene()); }

void BeginLayer::enterHutch(engine::Ref*) { goTo(HutchLayer::scene()); }

void BeginLayer::settings(engine::Ref*) { goTo(SettingsLayer::scene()); }

void BeginLayer::goShop(engine::Ref*) {
    if (shop_dialog) return;
    shop_dialog = DialogueShop::create(PARENT_BEGIN_LAYER, SHOP_LIST_SHOP);
    if (shop_dialog) addChild(shop_dialog);
}

void BeginLayer::dialogueClosed(BaseDialogue* dialogue) {
    // Compares pointers, so another dialogue closing leaves the shop's entry as it is.
    if (dialogue == shop_dialog) shop_dialog = nullptr;
}

// The game's popup with two buttons: 确定 (tag 0) quits, 取消 (tag 1, and Escape again) stays.
bool BeginLayer::keyCancelClicked() {
    // A repeated Escape must not stack a second prompt over the first.
    if (quit_prompt) return true;
    PopupLayer* prompt = PopupLayer::createNotice(engine::tr("确定要退出游戏吗？"));
    if (!prompt) return true;
    prompt->addButton("register/btn_blue_small.png", "register/btn_blue_small.png", engine::tr("取消"), kStayTag);
    // Ties the cancel key to the stay button, found by its tag; the cast gives null if no such
    // item is there, and the key is then left unbound.
    if (auto* stay = dynamic_cast<engine::MenuItem*>(prompt->getMenuButton()->getChildByTag(kStayTag)))
        stay->answerKey(engine::GameKey::Cancel);
    prompt->setCallbackFunc(this, &BeginLayer::quitAnswered);
    quit_prompt = prompt;
    addChild(prompt, kQuitPromptZ);
    return true;
}

void BeginLayer::quitAnswered(engine::Node* button) {
    // Reset on either answer, so that Escape can open a new prompt later. A null button counts as
    // staying; a button with a tag other than 1 quits.
    quit_prompt = nullptr;
    if (button && button->getTag() != kStayTag) engine::Director::getInstance()->end();
}

void BeginLayer::keyBackClicked() {
    engine::log("Android- keyMenuClicked!");
    engine::Director::getInstance()->end();
}
