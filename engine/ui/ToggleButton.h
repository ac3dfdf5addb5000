#pragma once
// A menu item that cycles through sub-items (e.g. sound on / off): each activation shows the next
// one, then calls the callback. Only the shown sub-item is a child.

#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/ui/MenuItem.h"

namespace engine {

class ToggleButton : public MenuItem {
public:
    /// Null entries are skipped; null when none is left. Autoreleased.
    static ToggleButton* create(Callback cb, const std::vector<MenuItem*>& items);
    bool initWithItems(Callback cb, const std::vector<MenuItem*>& items);

    [[nodiscard]] int getSelectedIndex() const { return index_; }
    /// Shows sub-item i (out-of-range indices are ignored).
    void setSelectedIndex(int i);
    [[nodiscard]] MenuItem* selectedItem() const;
    [[nodiscard]] const std::vector<RefPtr<MenuItem>>& getSubItems() const { return items_; }
    void addSubItem(MenuItem* item);

    void activate() override;
    void selected() override;
    void unselected() override;
    void setHovered(bool hovered) override;
    void setEnabled(bool enabled) override;

protected:
    ToggleButton() = default;
    friend struct Creation;

private:
    std::vector<RefPtr<MenuItem>> items_;
    int index_ = -1;
};

}  // namespace engine
