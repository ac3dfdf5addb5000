/*
 * Puts the buy-a-tool question on the shared card and reaches the level through its parent node,
 * to refresh the board and to close.
 */
#include "DialogueBuyProps.h"

#include "Gamebody.h"
#include "HelloWorld.h"

DialogueBuyProps* DialogueBuyProps::create(PARENT_LAYER_TYPE type) { return createDialogue<DialogueBuyProps>(type); }

bool DialogueBuyProps::init() {
    if (!BaseDialogue::init()) return false;
    addCard();
    addPicture(background, "tipword/ifbuyprops.png", 50, 60);
    addButton();
    return true;
}

void DialogueBuyProps::updatePropsNum() {
    if (parent_type != PARENT_HELLO_WORLD) return;
    auto* level = dynamic_cast<HelloWorld*>(getParent());
    if (level && level->board) level->board->tool_use(0);
}

void DialogueBuyProps::closeDialoue() {
    if (parent_type != PARENT_HELLO_WORLD) return;
    auto* level = dynamic_cast<HelloWorld*>(getParent());
    // Cleared before the removal, while getParent() still finds the level, and just when the
    // pointer names this prompt.
    if (level && level->buy_dialog == this) level->buy_dialog = nullptr;
    removeDialogue();
}
