#pragma once
// A layer of menu items taking touches one at a time (targeted, priority -128, swallowing). An
// item fires when the touch began on it and ends on it while it is enabled; moving off it
// unselects it and moving back selects it again. Hit tests use each item's box in window
// coordinates, topmost item first. Placed at (0, 0) with anchor (0, 0).
//
// Screens that route touches themselves call onTouchBegan/Moved/Ended/Cancelled directly.

#include <initializer_list>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/scene/Layer.h"

namespace engine {

class MenuItem;

constexpr int kMenuTouchPriority = -128;

class Menu : public Layer {
public:
    /// An empty menu. Autoreleased.
    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    static Menu* createWithItem(MenuItem* item);
    bool init() override;
    bool initWithArray(const std::vector<MenuItem*>& items);

    using Layer::addChild;
    /// Only menu items are accepted (anything else is logged and ignored).
    void addChild(Node* child, int z, int tag) override;

    /// A disabled menu claims no touches.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    [[nodiscard]] bool isEnabled() const { return enabled_; }

    /// Stacks the items top to bottom, centred on the menu's origin, padding points apart.
    void alignItemsVertically(float padding = kDefaultPadding);
    /// Lines the items up left to right, centred on the menu's origin.
    void alignItemsHorizontally(float padding = kDefaultPadding);

    /// The enabled, visible item under a window point (topmost first), or null.
    [[nodiscard]] MenuItem* itemForLocation(Vec2 world) const;

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void onExit() override;

    static constexpr float kDefaultPadding = 5.0f;

protected:
    Menu() = default;
    friend struct Creation;

private:
    [[nodiscard]] bool isShownOnScreen() const;
    void endTracking();

    RefPtr<MenuItem> tracked_;  // the item the current touch began on
    bool tracking_ = false;
    bool enabled_ = true;
};

}  // namespace engine
