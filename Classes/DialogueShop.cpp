/*
 * Builds the shop card with its two tabs and four pack buttons, and grants a pack as soon as its
 * button is pressed. A touch goes to the button menu or the item menu, and two flags remember
 * which one took it so that the later events follow. A press on an item runs through buy to
 * onPurchaseSuccess, which uses the button's tag to pick the pack, adds it to the inventory and
 * has the opening prompt refresh its counter. The opener's type decides which kind of parent is
 * told when the shop closes.
 */
#include "DialogueShop.h"
#include "Layout.h"

#include "DialogueBuyProps.h"
#include "DialogueBuyRadish.h"
#include "DialogueOpener.h"
#include "PropsPackage.h"

#include "engine/audio/AudioEngine.h"

#include <cstdio>
#include <string>

namespace {

/// What each pack grants, by item index (the button's tag), and its name in the congratulation.
struct Pack {
    PROPERTY_TYPE type;
    int amount;
    const char* name;
};
// The position here is the tag of the item button, so the order must match the pictures chosen in
// packPicture. N_ leaves the names as they are; onPurchaseSuccess passes them to tr when the
// message is made.
const Pack kPacks[DialogueShop::kPackCount] = {
    {PROP_HAMMER, 1, N_("锤子")},
    {PROP_BOMB, 1, N_("炸弹")},
    {PROP_TIME, 1, N_("闹钟")},
    {PROP_RADISH, 2, N_("萝卜")},
};

// In the shop list index 1 gives "button/itempack1.png" and index 3 the radish picture; in the
// score wall index 3 gives "button/item_sw3.png".
std::string packPicture(int list, int index) {
    char file[64];
    if (list == SHOP_LIST_SCORE_WALL)
        std::snprintf(file, sizeof file, "button/item_sw%d.png", index);
    else if (index == 3)
        std::snprintf(file, sizeof file, "button/radishpack.png");
    else
        std::snprintf(file, sizeof file, "button/itempack%d.png", index);
    return file;
}

/// The two tabs, shop first: normal picture, pressed and disabled picture, place on the background.
struct Tab {
    const char* normal;
    const char* current;
    // Percent of the background's size; a y of 102 puts the tab's position just beyond the card's
    // edge.
    engine::Vec2 at;
    void (DialogueShop::*enter)(engine::Ref*);
};
// Must stay in the order of SHOP_LIST_TYPE, because tab_buttons is filled from this table and
// indexed with those values.
const Tab kTabs[2] = {
    {"button/shop1.png", "button/shop0.png", {34, 102}, &DialogueShop::enterShop},
    {"button/scorewall1.png", "button/scorewall0.png", {65, 102}, &DialogueShop::enterScoreWall},
};

}  // namespace

DialogueShop* DialogueShop::create(PARENT_LAYER_TYPE type, int list) {
    return createDialogue<DialogueShop>(type, list);
}

// The background has to exist before the buttons and items are added: both are placed by its size,
// and the item menu becomes its child.
bool DialogueShop::init() {
    if (!BaseDialogue::init()) return false;
    selected_item = -1;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    background = engine::Sprite::create("background/shopbg.png");
    background->setPosition(percentOf(win, 50, 50));
    background->setScale(stretchRatio(win.width, background->getContentSize().width));
    addChild(background);
    addButton();
    addItemList(current_list);
    return true;
}

void DialogueShop::addButton() {
    BaseDialogue::addButton();
    const engine::Size bg = background->getContentSize();
    auto* close =
        engine::PictureButton::create("button/close.png", "button/close.png", [this](engine::Ref*) { closeDialoue(); });
    close->setPosition(percentOf(bg, 90.5f, 91));
    button_menu->addChild(close);

    // Starting from an empty vector keeps the list values valid as indexes if the buttons are
    // built again.
    tab_buttons.clear();
    for (const Tab& t : kTabs) {
        auto enter = t.enter;
        auto* tab = engine::PictureButton::create(t.normal, t.current, t.current,
                                                  [this, enter](engine::Ref* sender) { (this->*enter)(sender); });
        tab->setPosition(percentOf(bg, t.at.x, t.at.y));
        button_menu->addChild(tab);
        tab_buttons.emplace_back(tab);
    }
    // The score wall's offers come from a service this configuration does not have.
    tab_buttons[SHOP_LIST_SCORE_WALL]->setVisible(false);
    setRelevantButton(tab_buttons[SHOP_LIST_SHOP].get());
}

void DialogueShop::setRelevantButton(engine::Ref* tab) {
    // Tabs are matched by pointer, so a sender that is neither tab leaves both enabled.
    for (auto& t : tab_buttons) t->setEnabled(t.get() != tab);
}

void DialogueShop::enterShop(engine::Ref* sender) {
    setRelevantButton(sender);
    engine::AudioEngine::getInstance()->playEffect("sound/unlock.mp3");
    addItemList(SHOP_LIST_SHOP);
}

void DialogueShop::enterScoreWall(engine::Ref* sender) {
    setRelevantButton(sender);
    engine::AudioEngine::getInstance()->playEffect("sound/unlock.mp3");
    addItemList(SHOP_LIST_SCORE_WALL);
}

void DialogueShop::addItemList(int list) {
    current_list = list;
    // The old menu goes with any touch it was tracking. Clearing the flag as well keeps endTouch
    // from sending the new menu the end of a touch it never saw begin.
    if (item_menu) item_menu->removeFromParentAndCleanup(true);
    item_menu_touched = false;
    item_menu = engine::Menu::create();
    item_menu->setPosition(0.0f, 0.0f);
    background->addChild(item_menu);
    // An unknown list returns only after the empty menu is in place, so item_menu still points to
    // a live menu.
    if (list != SHOP_LIST_SHOP && list != SHOP_LIST_SCORE_WALL) return;
    const engine::Size bg = background->getContentSize();
    for (int i = 0; i < kPackCount; ++i) {
        const std::string picture = packPicture(list, i);
        auto* item = engine::PictureButton::create(picture, picture, [this](engine::Ref* sender) { buy(sender); });
        // The four buttons stand at 80, 60, 40 and 20 % of the card's height.
        item->setPosition(percentOf(bg, 50, 80.0f - 20.0f * float(i)));
        // The last argument is the tag that buy reads back as the pack index.
        item_menu->addChild(item, 0, i);
    }
}

void DialogueShop::buy(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    // A sender that is not a node selects -1, which onPurchaseSuccess turns away without a grant.
    selected_item = item ? item->getTag() : -1;
    onPurchaseSuccess(sender);
}

void DialogueShop::onPurchaseSuccess(engine::Ref*) {
    // Checked before kPacks is indexed; only 0 to 3 pass.
    if (selected_item < 0 || selected_item >= kPackCount) {
        selected_item = -1;
        return;
    }
    const Pack& pack = kPacks[selected_item];
    // The grant comes before refreshOpener, which reads the totals back from the inventory.
    PropsPackage::shareInstance()->addProp(pack.type, PROP_KIND_BOUGHT, pack.amount);
    // The box's text is what the player reads; the friendly notice is only its heading.
    char got[256];
    // The translated format must keep exactly one %s for the name. A text longer than 255 bytes is
    // cut to fit.
    std::snprintf(got, sizeof got, engine::tr("恭喜你获得%s"), engine::tr(pack.name));
    engine::messageBox(got, engine::tr("温馨提示"));
    refreshOpener();
    // With the selection used up, calling this again without a new buy grants nothing.
    selected_item = -1;
}

// For the main menu neither branch applies, so nothing is refreshed.
void DialogueShop::refreshOpener() {
    if (parent_type == PARENT_BUY_RADISH) {
        if (auto* prompt = dynamic_cast<DialogueBuyRadish*>(getParent()))
            prompt->updateRaddishNum(PropsPackage::shareInstance()->getPropsTotalNum(PROP_RADISH));
    } else if (parent_type == PARENT_BUY_PROPS) {
        if (auto* prompt = dynamic_cast<DialogueBuyProps*>(getParent())) prompt->updatePropsNum();
    }
}

void DialogueShop::closeDialoue() {
    switch (parent_type) {
        case PARENT_BEGIN_LAYER:
            if (auto* menu = dynamic_cast<DialogueOpener*>(getParent())) menu->dialogueClosed(this);
            break;
        case PARENT_BUY_RADISH:
        case PARENT_BUY_PROPS:
            if (auto* prompt = dynamic_cast<DialogueBuyPrompt*>(getParent())) {
                // Cleared only if the prompt still points to this shop, so a reference to another
                // one survives. This happens before removeDialogue, so the prompt is not left with
                // a pointer to a removed shop.
                if (prompt->shop_dialog == this) prompt->shop_dialog = nullptr;
            }
            break;
        default:
            return;
    }
    removeDialogue();
}

// ---- touch routing: the button menu has the first say, the item menu the second ----

bool DialogueShop::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    // The item menu is asked only when the button menu declines the touch.
    if (button_menu->onTouchBegan(touch, event)) {
        menu_touched = true;
    } else if (item_menu && item_menu->onTouchBegan(touch, event) && !item_menu_touched) {
        menu_touched = false;
        item_menu_touched = true;
    }
    return true;
}

void DialogueShop::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    if (menu_touched)
        button_menu->onTouchMoved(touch, event);
    else if (item_menu_touched)
        item_menu->onTouchMoved(touch, event);
}

void DialogueShop::endTouch(engine::Touch* touch, engine::Event* event, bool cancelled) {
    // endMenuTouch gets the first chance; when it reports the touch as handled, the item menu
    // hears nothing.
    if (endMenuTouch(touch, event, cancelled) || !item_menu_touched) return;
    // Reset before the hand-over, because the end of a touch can run buy, and the shop should no
    // longer be tracking the touch by then.
    item_menu_touched = false;
    if (cancelled)
        item_menu->onTouchCancelled(touch, event);
    else
        item_menu->onTouchEnded(touch, event);
}

void DialogueShop::onTouchEnded(engine::Touch* touch, engine::Event* event) { endTouch(touch, event, false); }

void DialogueShop::onTouchCancelled(engine::Touch* touch, engine::Event* event) { endTouch(touch, event, true); }
