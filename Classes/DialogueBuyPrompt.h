// What the two buy prompts (props and radishes) share: the dialogue card, the close button as the
// only visible control, and the way into the shop that their hidden buttons would lead to.
#pragma once

#include "BaseDialogue.h"

class DialogueShop;

class DialogueBuyPrompt : public BaseDialogue {
public:
    /// Close button at (84, 86) % of the card; the go-shop button built and placed at (50, 20) % but
    /// left off the menu (the shop has no payment step to lead to); the free-items button at
    /// (70, 20) % on the menu but hidden.
    void addButton() override;
    /// Opens the shop's pack list over the prompt.
    void goShop(engine::Ref* sender);
    /// Opens the shop's score wall over the prompt.
    void goScoreWall(engine::Ref* sender);

    /// The shop opened from here, null when none is open.
    DialogueShop* shop_dialog = nullptr;

protected:
    /// `freePicture` names the free-items button; the shop learns of its opener as `shopParent`.
    DialogueBuyPrompt(PARENT_LAYER_TYPE type, const char* freePicture, PARENT_LAYER_TYPE shopParent)
        : BaseDialogue(type), free_picture(freePicture), shop_parent(shopParent) {}

    /// The card "background/dialoguebg.png" at the middle of the window, unscaled.
    void addCard();
    /// A picture at (x, y) % of its parent.
    static engine::Sprite* addPicture(engine::Node* parent, const char* file, float x, float y);

private:
    void openShop(int list);

    const char* free_picture;
    PARENT_LAYER_TYPE shop_parent;
};
