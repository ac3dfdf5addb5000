// The shop: four packs (hammer, bomb, clock, radishes) granted at once through the props inventory,
// a congratulation in the platform's message box, and a second, hidden list (the score wall).
// Opened from the main menu and from the two buy prompts, whose counters it refreshes after a grant.
#pragma once

#include "BaseDialogue.h"

#include "engine/core/RefPtr.h"

#include <vector>

/// Which list the shop shows.
enum SHOP_LIST_TYPE {
    SHOP_LIST_SHOP = 0,
    SHOP_LIST_SCORE_WALL = 1,
};

class DialogueShop : public BaseDialogue {
public:
    static constexpr int kPackCount = 4;

    /// Construct for the opener with the list to show first, init, autorelease; null when init fails.
    static DialogueShop* create(PARENT_LAYER_TYPE type, int list);

    bool init() override;
    /// Close button and the two tabs (the score-wall tab hidden).
    void addButton() override;
    /// Every tab enabled but the given one, which shows its pressed picture and ignores presses.
    void setRelevantButton(engine::Ref* tab);
    /// Shop tab.
    void enterShop(engine::Ref* sender);
    /// Score-wall tab.
    void enterScoreWall(engine::Ref* sender);
    /// Rebuilds the item menu with the four buttons of a list; any other list leaves it empty.
    void addItemList(int list);
    /// An item button: selects its pack and grants it.
    void buy(engine::Ref* sender);
    /// Grants the selected pack, congratulates, refreshes the opening prompt's counters.
    void onPurchaseSuccess(engine::Ref* sender);
    /// Clears the opener's reference and leaves; only for the main menu and the two buy prompts.
    void closeDialoue() override;

    // Two menus: the buttons first, then the items.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    [[nodiscard]] int getCurrentList() const { return current_list; }
    [[nodiscard]] engine::Menu* getItemMenu() const { return item_menu; }
    [[nodiscard]] engine::MenuItem* getTab(int list) const { return tab_buttons.at(list).get(); }

protected:
    friend class BaseDialogue;
    DialogueShop(PARENT_LAYER_TYPE type, int list) : BaseDialogue(type), current_list(list) {}

private:
    /// Hands a touch the shop tracks to the menu that took it, then forgets it.
    void endTouch(engine::Touch* touch, engine::Event* event, bool cancelled);
    void refreshOpener();

    int selected_item = -1;
    int current_list;
    std::vector<engine::RefPtr<engine::MenuItem>> tab_buttons;
    engine::Menu* item_menu = nullptr;
    bool item_menu_touched = false;
};
