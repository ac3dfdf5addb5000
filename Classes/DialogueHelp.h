// The game's instructions: four pages of pictures flipped by swiping left and right, with a back button.
// Opened from the settings screen and from the level scene's pause panel.
#pragma once

#include "BaseDialogue.h"
#include "Layout.h"

class DialogueHelp : public BaseDialogue {
public:
    static constexpr int kPageCount = 4;
    static constexpr float kSlideTime = 0.3f;

    /// Construct for the opener, init, autorelease; null when init fails.
    static DialogueHelp* create(PARENT_LAYER_TYPE type);

    bool init() override;
    /// Remembers the opener, then init() (create does it).
    bool init(PARENT_LAYER_TYPE type);
    /// The back button, on top of the pages.
    void addButton() override;
    /// Page 0, and the four pages side by side in the pages node.
    void initPages();
    /// A page slide has ended.
    void resetStatus();
    /// Clears the opener's reference and leaves; only for the level scene and the settings screen.
    void closeDialoue() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;

    [[nodiscard]] int getPageIndex() const { return page_index; }
    [[nodiscard]] bool isPageMoving() const { return page_moving; }
    [[nodiscard]] engine::Node* getPages() const { return pages; }

protected:
    DialogueHelp() : BaseDialogue(PARENT_BEGIN_LAYER) {}
    friend struct engine::Creation;

private:
    void slideTo(int page);
    Stretch stretch;
    int page_index = 0;
    engine::Node* pages = nullptr;
    bool page_moving = false;
    engine::Vec2 last_touch;
};
