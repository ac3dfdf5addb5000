// The tip shown on the island map when a closed island is tapped: the island needs a rabbit, here is
// its name; close, or go to the hutch to adopt it.
#pragma once

#include "BaseDialogue.h"

class SelectIsland;

class DialogueUnlock : public BaseDialogue {
public:
    /// Construct for the opener and the rabbit asked for (-1: none), init, autorelease; null on failure.
    static DialogueUnlock* create(PARENT_LAYER_TYPE type, int rabbit);

    /// Card, tip text and the rabbit's name picture.
    bool init() override;
    /// Close and go-to-hutch buttons.
    void addButton() override;
    /// Clears the island map's reference and leaves.
    void closeDialoue() override;
    /// Leaves, then has the island map change to the hutch.
    void goHutch();

    [[nodiscard]] int getRabbit() const { return rabbit_; }

protected:
    DialogueUnlock(PARENT_LAYER_TYPE type, int rabbit) : BaseDialogue(type), rabbit_(rabbit) {}
    friend class BaseDialogue;

private:
    /// The island map that opened the tip, with its reference cleared; null for another opener.
    SelectIsland* detachFromMap();

    int rabbit_;
};
