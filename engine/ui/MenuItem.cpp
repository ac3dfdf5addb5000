/*
 * Holds a button's state flags and its callback. The selected and hovered flags are recorded even
 * while the item is disabled; activate() is where the enabled flag decides whether the callback
 * runs.
 */
#include "engine/ui/MenuItem.h"

#include "engine/core/RefPtr.h"

namespace engine {

MenuItem* MenuItem::create(Callback cb) {
    return createAutoreleased<MenuItem>(&MenuItem::initWithCallback, std::move(cb));
}

MenuItem::MenuItem() { setAnchorPoint({0.5f, 0.5f}); }

bool MenuItem::initWithCallback(Callback cb) {
    callback_ = std::move(cb);
    return Node::init();
}

void MenuItem::setEnabled(bool enabled) { enabled_ = enabled; }

void MenuItem::selected() { selected_ = true; }

void MenuItem::unselected() { selected_ = false; }

void MenuItem::setHovered(bool hovered) { hovered_ = hovered; }

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    RefPtr<MenuItem> keep(this);  // the callback may remove the item (or its whole screen)
    // Runs a copy, so a callback that calls setCallback on this item does not destroy the function
    // still executing.
    Callback cb = callback_;
    cb(this);
}

Rect MenuItem::worldBoundingBox() const {
    const Size s = getContentSize();
    return nodeToWorldTransform().applyRect({0.0f, 0.0f, s.width, s.height});
}

}  // namespace engine
