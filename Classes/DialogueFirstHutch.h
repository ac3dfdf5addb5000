// The tip shown when the hutch opens, until the player has closed it once.
#pragma once

#include "BaseDialogue.h"

class DialogueFirstHutch : public BaseDialogue {
public:
    /// Construct for the opener, init, autorelease; null on failure.
    static DialogueFirstHutch* create(PARENT_LAYER_TYPE type);

    /// The tip card.
    bool init() override;
    /// The close button.
    void addButton() override;
    /// Clears the hutch's reference, leaves and records that the tip has been seen.
    void closeDialoue() override;

protected:
    explicit DialogueFirstHutch(PARENT_LAYER_TYPE type) : BaseDialogue(type) {}
    friend class BaseDialogue;
};
