// What a dialogue asks of a screen that opened it when that screen is not itself a dialogue or the
// level scene (the main menu for its shop, the hutch for its buy-radish prompt). The dialogue finds
// it by a dynamic_cast of its parent node; with none, closing only removes the dialogue.
#pragma once

class BaseDialogue;

class DialogueOpener {
public:
    virtual ~DialogueOpener() = default;

    /// The dialogue is closing: the opener forgets its reference to it.
    virtual void dialogueClosed(BaseDialogue* dialogue) = 0;
    /// A new radish total for the opener's counter; only the hutch shows one.
    virtual void setRaddishNum(int total) { (void)total; }
};
