/*
 * Cycles through a list of items, showing one at a time as its child. items_ holds them all and
 * index_ names the one shown; each activation moves to the next and then runs the toggle's own
 * callback. Selected state is passed to the shown item, the enabled flag to the whole list.
 */
#include "engine/ui/MenuItemToggle.h"

namespace engine {

MenuItemToggle* MenuItemToggle::create(Callback cb, const std::vector<MenuItem*>& items) {
    auto* t = new MenuItemToggle();
    if (!t->initWithItems(std::move(cb), items)) {
        delete t;
        return nullptr;
    }
    t->autorelease();
    return t;
}

bool MenuItemToggle::initWithItems(Callback cb, const std::vector<MenuItem*>& items) {
    if (!initWithCallback(std::move(cb))) return false;
    for (MenuItem* item : items) {
        if (item) items_.emplace_back(item);
    }
    // At least one item is required: activate() divides by the list's size.
    if (items_.empty()) return false;
    setSelectedIndex(0);
    return true;
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    if (item) items_.emplace_back(item);
}

MenuItem* MenuItemToggle::selectedItem() const {
    return index_ >= 0 && index_ < static_cast<int>(items_.size()) ? items_[static_cast<size_t>(index_)].get()
                                                                    : nullptr;
}

void MenuItemToggle::setSelectedIndex(int i) {
    if (i < 0 || i >= static_cast<int>(items_.size()) || i == index_) return;
    // The old item is only detached; it stays in items_ for its next turn.
    if (MenuItem* old = selectedItem()) removeChild(old, false);
    index_ = i;
    MenuItem* item = selectedItem();
    addChild(item);
    const Size s = item->getContentSize();
    setContentSize(s);
    item->setPosition(s.width / 2.0f, s.height / 2.0f);
}

void MenuItemToggle::activate() {
    if (!isEnabled()) return;
    // Switches before the callback, which therefore sees the new choice. With three items the
    // index runs 0, 1, 2, 0.
    setSelectedIndex((index_ + 1) % static_cast<int>(items_.size()));
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* item = selectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    // Menu unselects before it activates, so this reaches the pressed item before index_ moves on.
    if (MenuItem* item = selectedItem()) item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    for (const auto& item : items_) item->setEnabled(enabled);
}

}  // namespace engine
