// The modal frame every dialogue builds on: a dimmed full-window layer that takes every touch while it
// is open (targeted, priority -132, swallowing) and hands the touches to its button menu.
#pragma once

#include "engine/Engine.h"

/// Which screen opened a dialogue; closing uses it to reach back into that screen.
enum PARENT_LAYER_TYPE {
    PARENT_BEGIN_LAYER = 0,
    PARENT_HUTCH_LAYER = 1,
    PARENT_SELECT_ISLAND = 2,
    PARENT_BUY_RADISH = 3,
    PARENT_BUY_PROPS = 4,
    PARENT_HELLO_WORLD = 5,
    PARENT_SETTINGS_LAYER = 6,
};

class BaseDialogue : public engine::Layer {
public:
    /// Above the engine's menus (-128), so nothing underneath reacts while a dialogue is open.
    static constexpr int kTouchPriority = -132;
    /// The dim over everything behind a dialogue; prompts that are not dialogues use it too.
    static constexpr engine::Color4B kDim{0, 0, 0, 130};

    // One-menu forwarding: every touch is claimed; the menu sees those it takes.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    /// The layer and its dim layer; false only when the layer fails.
    bool init() override;
    /// The button menu at (0, 0) inside the background, so button positions are percentages of it.
    virtual void addButton();
    /// Clears the opener's reference and removes the dialogue; each dialogue supplies its own.
    virtual void closeDialoue();
    /// The desktop's Escape closes the dialogue on top (it is the newest keypad delegate).
    bool keyCancelClicked() override;

    void onEnter() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;

    [[nodiscard]] PARENT_LAYER_TYPE getParentType() const { return parent_type; }
    [[nodiscard]] engine::Menu* getButtonMenu() const { return button_menu; }
    [[nodiscard]] engine::Sprite* getBackground() const { return background; }

protected:
    explicit BaseDialogue(PARENT_LAYER_TYPE type) : parent_type(type) {}

    /// The create() pattern for dialogues, which take their values in the constructor: construct,
    /// init, autorelease; null (and the dialogue deleted) when init fails. T names BaseDialogue a friend.
    template <class T, class... Args>
    static T* createDialogue(Args... args) {
        T* dialogue = new T(args...);
        if (dialogue->init()) {
            dialogue->autorelease();
            return dialogue;
        }
        delete dialogue;
        return nullptr;
    }

    /// Offers a touch to the button menu; true when the menu took it (and the flag was clear).
    bool offerToMenu(engine::Touch* touch, engine::Event* event);
    /// Ends a touch the menu is tracking; false when it was not the menu's.
    bool endMenuTouch(engine::Touch* touch, engine::Event* event, bool cancelled);
    /// Removes the dialogue with cleanup; its exit step unregisters the touch handler.
    void removeDialogue();

    engine::ColorLayer* dim_layer = nullptr;
    engine::Sprite* background = nullptr;
    engine::Menu* button_menu = nullptr;
    PARENT_LAYER_TYPE parent_type;
    bool menu_touched = false;

private:
    bool registered_ = false;
};
