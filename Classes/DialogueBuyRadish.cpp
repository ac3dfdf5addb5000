/*
 * Fills the shared card with the rabbit's name and the question, and passes new radish totals and
 * its own closing on to the parent node.
 */
#include "DialogueBuyRadish.h"

#include "DialogueOpener.h"

#include <cstdio>

DialogueBuyRadish* DialogueBuyRadish::create(PARENT_LAYER_TYPE type, int rabbit, int lacking) {
    return createDialogue<DialogueBuyRadish>(type, rabbit, lacking);
}

bool DialogueBuyRadish::init() {
    if (!BaseDialogue::init()) return false;
    addCard();
    engine::Sprite* need = addPicture(background, "tipword/getrabbitneed.png", 50, 70);
    char file[64];
    std::snprintf(file, sizeof file, "rabbitname/rabbitname%d.png", rabbit_num);
    // Placed on the message picture, not on the card, so 44 and 51 % are measured on that picture.
    engine::Sprite* name = addPicture(need, file, 44, 51);
    // A fixed factor, not a fit: width 160 stays as it is, 200 becomes 150.
    if (name->getContentSize().width > kNameWidth) name->setScale(0.75f);
    addPicture(background, "tipword/ifbuyradish.png", 50, 40);
    addButton();
    return true;
}

void DialogueBuyRadish::updateRaddishNum(int total) {
    if (parent_type != PARENT_HUTCH_LAYER) return;
    if (auto* hutch = dynamic_cast<DialogueOpener*>(getParent())) hutch->setRaddishNum(total);
}

void DialogueBuyRadish::closeDialoue() {
    if (parent_type != PARENT_HUTCH_LAYER) return;
    if (auto* hutch = dynamic_cast<DialogueOpener*>(getParent())) hutch->dialogueClosed(this);
    removeDialogue();
}
