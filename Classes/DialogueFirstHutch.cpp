/*
 * Shows a single tip card over the hutch and, when it is closed, stores a flag that it has been
 * seen.
 */
#include "DialogueFirstHutch.h"
#include "Layout.h"

#include "HutchLayer.h"

DialogueFirstHutch* DialogueFirstHutch::create(PARENT_LAYER_TYPE type) {
    return createDialogue<DialogueFirstHutch>(type);
}

bool DialogueFirstHutch::init() {
    if (!BaseDialogue::init()) return false;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    background = engine::Sprite::create("background/hutchtipbg.png");
    background->setPosition(percentOf(win, 50.0f, 50.0f));
    addChild(background);
    addButton();
    return true;
}

void DialogueFirstHutch::addButton() {
    BaseDialogue::addButton();
    auto* close =
        engine::PictureButton::create("button/close.png", "button/close.png", [this](engine::Ref*) { closeDialoue(); });
    close->setPosition(percentOf(background, 86.0f, 92.0f));
    button_menu->addChild(close);
}

// With another opener type nothing happens: the tip stays and the flag is not written. The hutch's
// pointer goes first, while the parent can still be reached. The store is written after the
// removal, which works because those lines use no member of the dialogue.
void DialogueFirstHutch::closeDialoue() {
    if (parent_type != PARENT_HUTCH_LAYER) return;
    if (auto* hutch = dynamic_cast<HutchLayer*>(getParent())) {
        if (hutch->first_tip == this) hutch->first_tip = nullptr;
    }
    removeDialogue();
    engine::UserStore* store = engine::UserStore::getInstance();
    store->setBoolForKey("firstHutchTip", false);
    store->flush();
}
