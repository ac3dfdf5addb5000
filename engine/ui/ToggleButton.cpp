/*
 * Holds a list of sub-items and keeps the one at index_ attached, centred in an item that takes
 * its size. Activation moves the index on before MenuItem::activate runs, so a callback that asks
 * for the index gets the new one. Press and hover reach just the shown sub-item, while enabling
 * goes to the whole list.
 */
#include "engine/ui/ToggleButton.h"

namespace engine {

ToggleButton* ToggleButton::create(Callback cb, const std::vector<MenuItem*>& items) {
    return createAutoreleased<ToggleButton>(&ToggleButton::initWithItems, std::move(cb), items);
}

bool ToggleButton::initWithItems(Callback cb, const std::vector<MenuItem*>& items) {
    if (!initWithCallback(std::move(cb))) return false;
    for (MenuItem* item : items) {
        if (item) items_.emplace_back(item);
    }
    if (items_.empty()) return false;
    // index_ is still -1 here, so 0 counts as a change and the first sub-item gets attached.
    setSelectedIndex(0);
    return true;
}

void ToggleButton::addSubItem(MenuItem* item) {
    if (item) items_.emplace_back(item);
}

MenuItem* ToggleButton::selectedItem() const {
    return index_ >= 0 && index_ < static_cast<int>(items_.size()) ? items_[static_cast<size_t>(index_)].get()
                                                                   : nullptr;
}

void ToggleButton::setSelectedIndex(int i) {
    if (i < 0 || i >= static_cast<int>(items_.size()) || i == index_) return;
    if (MenuItem* old = selectedItem()) {
        // Hover is cleared before the swap because later setHovered calls no longer reach this
        // sub-item.
        old->setHovered(false);
        removeChild(old, false);
    }
    index_ = i;
    MenuItem* item = selectedItem();
    item->setHovered(isHovered());
    addChild(item);
    const Size s = item->getContentSize();
    setContentSize(s);
    item->setPosition(s.width / 2.0f, s.height / 2.0f);
}

void ToggleButton::activate() {
    if (!isEnabled()) return;
    // Three sub-items go 0, 1, 2 and back to 0; init refuses an empty list, so the divisor is not
    // zero.
    setSelectedIndex((index_ + 1) % static_cast<int>(items_.size()));
    MenuItem::activate();
}

void ToggleButton::selected() {
    MenuItem::selected();
    if (MenuItem* item = selectedItem()) item->selected();
}

void ToggleButton::unselected() {
    MenuItem::unselected();
    if (MenuItem* item = selectedItem()) item->unselected();
}

void ToggleButton::setHovered(bool hovered) {
    MenuItem::setHovered(hovered);
    if (MenuItem* item = selectedItem()) item->setHovered(hovered);
}

void ToggleButton::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    for (const auto& item : items_) item->setEnabled(enabled);
}

}  // namespace engine
