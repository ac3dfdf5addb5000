// The prompt the hutch shows when the next rabbit costs more radishes than the player holds: the
// rabbit's name in the message, the close button as its only visible control.
#pragma once

#include "DialogueBuyPrompt.h"

class DialogueBuyRadish : public DialogueBuyPrompt {
public:
    /// Rabbit names wider than this are shown at 0.75.
    static constexpr float kNameWidth = 160.0f;

    /// Construct for the opener with the rabbit's number and the radishes lacking, init, autorelease;
    /// null when init fails.
    static DialogueBuyRadish* create(PARENT_LAYER_TYPE type, int rabbit, int lacking);

    bool init() override;
    /// After a grant: the hutch shows the new radish total.
    void updateRaddishNum(int total);
    /// Clears the hutch's reference and leaves.
    void closeDialoue() override;

    [[nodiscard]] int getRabbitNum() const { return rabbit_num; }
    [[nodiscard]] int getRadishLacking() const { return radish_lacking; }

protected:
    friend class BaseDialogue;
    DialogueBuyRadish(PARENT_LAYER_TYPE type, int rabbit, int lacking)
        : DialogueBuyPrompt(type, "button/freeradish.png", PARENT_BUY_RADISH),
          rabbit_num(rabbit),
          radish_lacking(lacking) {}

private:
    int rabbit_num;
    int radish_lacking;  // kept with the prompt, not shown
};
