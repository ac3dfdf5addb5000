/*
 * Builds the parts both buy prompts share and opens the shop over them, keeping at most one shop
 * open through shop_dialog. Positions are percentages of the parent's size, so the card must be
 * added before any picture or button is placed on it.
 */
#include "DialogueBuyPrompt.h"
#include "Layout.h"

#include "DialogueShop.h"

namespace {

engine::PictureButton* makeButton(const char* picture, engine::Size card, float x, float y,
                                  engine::MenuItem::Callback cb) {
    auto* item = engine::PictureButton::create(picture, picture, std::move(cb));
    item->setPosition(percentOf(card, x, y));
    return item;
}

}  // namespace

void DialogueBuyPrompt::addCard() {
    background = engine::Sprite::create("background/dialoguebg.png");
    background->setPosition(percentOf(engine::Director::getInstance()->getWinSize(), 50, 50));
    addChild(background);
}

engine::Sprite* DialogueBuyPrompt::addPicture(engine::Node* parent, const char* file, float x, float y) {
    auto* picture = engine::Sprite::create(file);
    picture->setPosition(percentOf(parent, x, y));
    parent->addChild(picture);
    return picture;
}

void DialogueBuyPrompt::addButton() {
    BaseDialogue::addButton();
    const engine::Size card = background->getContentSize();
    button_menu->addChild(makeButton("button/close.png", card, 84, 86, [this](engine::Ref*) { closeDialoue(); }));
    engine::PictureButton* shop = makeButton("button/goshop.png", card, 26, 20, [this](engine::Ref* s) { goShop(s); });
    engine::PictureButton* free = makeButton(free_picture, card, 70, 20, [this](engine::Ref* s) { goScoreWall(s); });
    button_menu->addChild(free);
    free->setVisible(false);
    shop->setPosition(percentOf(card, 50, 20));
}

void DialogueBuyPrompt::goShop(engine::Ref*) { openShop(SHOP_LIST_SHOP); }

void DialogueBuyPrompt::goScoreWall(engine::Ref*) { openShop(SHOP_LIST_SCORE_WALL); }

// A second press does nothing while shop_dialog is set; the shop clears that pointer as it closes.
// If create() returns null the pointer stays null, so the next press tries again.
void DialogueBuyPrompt::openShop(int list) {
    if (shop_dialog) return;
    shop_dialog = DialogueShop::create(shop_parent, list);
    if (shop_dialog) addChild(shop_dialog);
}
