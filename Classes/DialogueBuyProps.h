// The prompt a level shows when the player presses a tool they have none of. Its close button is its
// only visible control; the shop it could lead to refreshes the level's tool counters after a grant.
#pragma once

#include "DialogueBuyPrompt.h"

class DialogueBuyProps : public DialogueBuyPrompt {
public:
    /// Construct for the opener, init, autorelease; null when init fails.
    static DialogueBuyProps* create(PARENT_LAYER_TYPE type);

    bool init() override;
    /// After a grant: the level's board shows the three tool totals again.
    void updatePropsNum();
    /// Clears the level's reference and leaves; only for the level scene.
    void closeDialoue() override;

protected:
    friend class BaseDialogue;
    explicit DialogueBuyProps(PARENT_LAYER_TYPE type)
        : DialogueBuyPrompt(type, "button/freeprops.png", PARENT_BUY_PROPS) {}
};
