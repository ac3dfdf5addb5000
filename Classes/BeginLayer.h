// The main menu: cover picture, title and three buttons leading to the island map, the hutch and
// the settings screen. The phone's back key ends the game; the desktop's Escape asks first.
#pragma once

#include "DialogueOpener.h"
#include "Layout.h"

#include "engine/Engine.h"

class DialogueShop;

class BeginLayer : public engine::Layer, public DialogueOpener {
public:
    static constexpr float kFadeTime = 0.2f;

    /// A new scene holding one main menu at z -100.
    static engine::Scene* scene();
    /// Construct, init, autorelease; null when init fails.
    static BeginLayer* create();
    /// Menu music, stretched background, title, then the buttons.
    bool init() override;
    /// Start, hutch and settings buttons.
    void addButton();

    /// Start: the island map.
    void startGame(engine::Ref* button);
    /// Hutch: the rabbit hutch.
    void enterHutch(engine::Ref* button);
    /// Settings: the settings screen.
    void settings(engine::Ref* button);
    /// The shop, unless it is open already (no button on the menu leads here).
    void goShop(engine::Ref* button);
    /// The shop is closing: forget it.
    void dialogueClosed(BaseDialogue* dialogue) override;
    /// The phone's back key closes the game.
    void keyBackClicked() override;
    /// The desktop's Escape asks first, on a small prompt.
    bool keyCancelClicked() override;
    /// A button of the quit prompt: quit, or stay on the menu.
    void quitAnswered(engine::Node* button);

    static constexpr int kStayTag = 1;
    static constexpr int kQuitPromptZ = 1000;
    /// The quit prompt while it is up, else null.
    engine::Node* quit_prompt = nullptr;

    /// The shop opened from the menu, null when none is open.
    DialogueShop* shop_dialog = nullptr;

    [[nodiscard]] engine::Sprite* getBackground() const { return background; }
    [[nodiscard]] engine::Menu* getMenu() const { return menu; }

private:
    /// The navigation sound, then a short fade to black into the next screen.
    static void goTo(engine::Scene* next);

    engine::Size win_size;
    engine::Sprite* background = nullptr;
    Stretch stretch;
    engine::Menu* menu = nullptr;
};
