/*
 * Lays the help pages side by side in one node and turns them by sliding that node one background
 * width at a time. A touch goes to the button menu first; one the menu does not take is followed
 * for sideways movement. page_moving blocks further turns until the slide's last action resets it.
 * Closing clears the opener's reference before the dialogue is removed.
 */
#include "DialogueHelp.h"
#include "Layout.h"

#include "DialogueOpener.h"
#include "HelloWorld.h"

namespace {

struct PagePicture {
    int page;
    const char* file;
    float y;  // percent of the background's height
};

const PagePicture kPictures[] = {
    {0, "helplayer/help00.png", 65}, {0, "helplayer/help01.png", 30}, {1, "helplayer/help10.png", 70},
    {1, "helplayer/help11.png", 50}, {1, "helplayer/help12.png", 35}, {1, "helplayer/help13.png", 20},
    {2, "helplayer/help20.png", 49}, {3, "helplayer/help30.png", 65}, {3, "helplayer/help31.png", 30},
};

}  // namespace

DialogueHelp* DialogueHelp::create(PARENT_LAYER_TYPE type) { return engine::createAutoreleased<DialogueHelp>(type); }

// Replaces the opener type set by the constructor, which closeDialoue() would refuse, leaving the
// dialogue open.
bool DialogueHelp::init(PARENT_LAYER_TYPE type) {
    parent_type = type;
    return init();
}

bool DialogueHelp::init() {
    if (!BaseDialogue::init()) return false;
    // Must come before the next two calls, which measure the background and use stretch.
    background = addTitledBackground(this, "background/otherbg.png", "title/helptitle.png", 90.8f, stretch);

    addButton();
    initPages();
    return true;
}

void DialogueHelp::addButton() {
    BaseDialogue::addButton();
    auto* back =
        engine::PictureButton::create("button/back1.png", "button/back2.png", [this](engine::Ref*) { closeDialoue(); });
    // The menu lives in the background's coordinates, so the window point is that point of the background;
    // 10 % keeps the whole button inside the window.
    back->setPosition(percentOf(background->getContentSize(), 10, 7));
    stretch.keepAspectY(back);
    button_menu->addChild(back, 2048);
}

void DialogueHelp::initPages() {
    page_index = 0;
    const engine::Size bg = background->getContentSize();
    pages = engine::Node::create();
    pages->setPosition(0.0f, 0.0f);
    background->addChild(pages);
    engine::Node* page[kPageCount];
    for (int k = 0; k < kPageCount; ++k) {
        page[k] = engine::Node::create();
        // With a background 640 wide, page 2 sits at x = 1280, and slideTo(2) brings it into view
        // by moving the pages node to -1280.
        page[k]->setPosition(float(k) * bg.width, 0.0f);
        pages->addChild(page[k]);
    }
    for (const PagePicture& p : kPictures) {
        auto* picture = engine::Sprite::create(p.file);
        picture->setPosition(percentOf(bg, 50, p.y));
        stretch.keepAspectWithin(picture);  // cards sized with the width would touch on a wide window
        page[p.page]->addChild(picture);
    }
}

void DialogueHelp::resetStatus() { page_moving = false; }

// page_index changes as the slide starts, so it already names the target page during the movement.
// Callers check the range first; there is no check here.
void DialogueHelp::slideTo(int page) {
    page_moving = true;
    page_index = page;
    const float x = -float(page_index) * background->getContentSize().width;
    pages->runAction(engine::Sequence::ofPair(engine::MoveTo::create(kSlideTime, engine::Vec2{x, 0.0f}),
                                              engine::Invoke::create([this] { resetStatus(); })));
}

void DialogueHelp::closeDialoue() {
    switch (parent_type) {
        case PARENT_HELLO_WORLD:
            if (auto* level = dynamic_cast<HelloWorld*>(getParent())) {
                if (level->help_dialog == this) level->help_dialog = nullptr;
            }
            break;
        case PARENT_SETTINGS_LAYER:
            if (auto* settings = dynamic_cast<DialogueOpener*>(getParent())) settings->dialogueClosed(this);
            break;
        // An opener type not listed keeps the dialogue on screen.
        default:
            return;
    }
    removeDialogue();
}

// Returns true even when no button was hit, so that the moves that turn pages still arrive.
bool DialogueHelp::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    if (!offerToMenu(touch, event)) last_touch = touch->getLocation();
    return true;
}

// Any sideways movement turns one page; movement during a slide is ignored.
void DialogueHelp::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    if (menu_touched) {
        button_menu->onTouchMoved(touch, event);
        return;
    }
    if (page_moving) return;
    const engine::Vec2 at = touch->getLocation();
    if (at.x > last_touch.x) {
        // Leaves last_touch as it was: after moving right from 100 to 150 on page 0, the finger
        // must come back below 100 before a page turns.
        if (page_index == 0) return;
        slideTo(page_index - 1);
    } else if (at.x < last_touch.x) {
        if (page_index == kPageCount - 1) return;
        slideTo(page_index + 1);
    }
    last_touch = at;
}
