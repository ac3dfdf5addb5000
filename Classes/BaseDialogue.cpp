/*
 * Claims each touch while the dialogue is on screen and passes on to one button menu those the
 * menu accepts. init builds only the dim layer; a derived dialogue has to set background before
 * calling addButton, which hangs the menu on it. onEnter registers the touch handler and onExit
 * removes it, while menu_touched marks a touch the menu is tracking until it ends or is cancelled.
 */
#include "BaseDialogue.h"

#include <cstdio>

namespace {

engine::TouchDispatcher* dispatcher() { return engine::Director::getInstance()->getTouchDispatcher(); }

}  // namespace

bool BaseDialogue::init() {
    if (!engine::Layer::init()) return false;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    dim_layer = engine::ColorLayer::create(kDim, win.width, win.height);
    dim_layer->setPosition(0.0f, 0.0f);
    addChild(dim_layer);
    setKeypadEnabled(true);
    return true;
}

bool BaseDialogue::keyCancelClicked() {
    closeDialoue();
    return true;
}

void BaseDialogue::addButton() {
    button_menu = engine::Menu::create();
    button_menu->setPosition(0.0f, 0.0f);
    if (background) background->addChild(button_menu);
}

// Reaching the frame's own version means a dialogue forgot its closing step.
void BaseDialogue::closeDialoue() {
    char text[256];
    std::snprintf(text, sizeof text, "%s function:%s line:%d", __FILE__, __func__, __LINE__);
    engine::messageBox(text, "Assert error");
}

void BaseDialogue::removeDialogue() { removeFromParentAndCleanup(true); }

void BaseDialogue::onEnter() {
    engine::Layer::onEnter();
    registerWithTouchDispatcher();
}

void BaseDialogue::onExit() {
    engine::Layer::onExit();
    if (registered_) {
        registered_ = false;
        dispatcher()->removeDelegate(this);
    }
}

void BaseDialogue::registerWithTouchDispatcher() {
    // onEnter calls this on each entry; the flag keeps a further call from adding the same
    // delegate twice.
    if (registered_) return;
    registered_ = true;
    dispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

bool BaseDialogue::offerToMenu(engine::Touch* touch, engine::Event* event) {
    // The flag is tested before the menu is asked, so a second finger is not offered while the
    // menu tracks the first.
    if (!button_menu || menu_touched || !button_menu->onTouchBegan(touch, event)) return false;
    menu_touched = true;
    return true;
}

bool BaseDialogue::endMenuTouch(engine::Touch* touch, engine::Event* event, bool cancelled) {
    if (!menu_touched) return false;
    // Cleared before the menu is told, because a button's action may close this dialogue; nothing
    // in the object is written after that call.
    menu_touched = false;
    if (cancelled)
        button_menu->onTouchCancelled(touch, event);
    else
        button_menu->onTouchEnded(touch, event);
    return true;
}

// Touches outside the background are claimed too: the screen underneath gets none.
bool BaseDialogue::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    offerToMenu(touch, event);
    return true;
}

void BaseDialogue::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    if (menu_touched) button_menu->onTouchMoved(touch, event);
}

void BaseDialogue::onTouchEnded(engine::Touch* touch, engine::Event* event) { endMenuTouch(touch, event, false); }

void BaseDialogue::onTouchCancelled(engine::Touch* touch, engine::Event* event) { endMenuTouch(touch, event, true); }
