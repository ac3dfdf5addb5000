/*
 * Announces an unlock on the island map and offers two ways out: closing, or going on to the
 * hutch. Both go through detachFromMap(), which clears the map's pointer to this dialogue while
 * the parent is still known, and then remove the dialogue.
 */
#include "DialogueUnlock.h"
#include "Layout.h"

#include "SelectIsland.h"

#include "engine/audio/AudioEngine.h"

#include <cstdio>

DialogueUnlock* DialogueUnlock::create(PARENT_LAYER_TYPE type, int rabbit) {
    return createDialogue<DialogueUnlock>(type, rabbit);
}

bool DialogueUnlock::init() {
    if (!BaseDialogue::init()) return false;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    background = engine::Sprite::create("background/dialoguebg.png");
    background->setPosition(percentOf(win, 50.0f, 50.0f));
    addChild(background);

    auto* tip = engine::Sprite::create("tipword/unlocktip.png");
    tip->setPosition(percentOf(background, 50.0f, 65.0f));
    background->addChild(tip);

    // A rabbit number of -1 means no name plate; the rest of the card is unchanged.
    if (rabbit_ != -1) {
        char name[48];
        std::snprintf(name, sizeof name, "rabbitname/rabbitname%d.png", rabbit_);
        auto* plate = engine::Sprite::create(name);
        plate->setPosition(percentOf(background, 50.0f, 47.0f));
        background->addChild(plate);
    }
    addButton();
    return true;
}

void DialogueUnlock::addButton() {
    BaseDialogue::addButton();
    auto* close =
        engine::PictureButton::create("button/close.png", "button/close.png", [this](engine::Ref*) { closeDialoue(); });
    close->setPosition(percentOf(background, 84.0f, 86.0f));
    button_menu->addChild(close);

    auto* hutch =
        engine::PictureButton::create("button/gohutch.png", "button/gohutch.png", [this](engine::Ref*) { goHutch(); });
    hutch->setPosition(percentOf(background, 50.0f, 25.0f));
    button_menu->addChild(hutch);
}

// Returns null for another opener type or when the parent is not the map. The map is returned even
// if its open_dialogue points elsewhere, and that pointer is then left alone.
SelectIsland* DialogueUnlock::detachFromMap() {
    if (parent_type != PARENT_SELECT_ISLAND) return nullptr;
    auto* map = dynamic_cast<SelectIsland*>(getParent());
    if (map && map->open_dialogue == this) map->open_dialogue = nullptr;
    return map;
}

void DialogueUnlock::closeDialoue() {
    if (parent_type != PARENT_SELECT_ISLAND) return;
    detachFromMap();
    removeDialogue();
}

void DialogueUnlock::goHutch() {
    if (parent_type != PARENT_SELECT_ISLAND) return;
    engine::AudioEngine::getInstance()->playEffect("sound/unlock.mp3");
    // The map must be fetched before the removal, after which getParent() no longer leads to it.
    // The RefPtr keeps it alive until its goHutch() has returned, and being a local it can be used
    // without touching the removed dialogue.
    const engine::RefPtr<SelectIsland> map(detachFromMap());
    removeDialogue();
    if (map) map->goHutch();
}
