#pragma once
// A button a Menu can hold: enabled flag, selected (finger over it) state and a callback.
// Anchor (0.5, 0.5).

#include <functional>

#include "engine/scene/Node.h"

namespace engine {

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    /// An item with no picture. Autoreleased.
    static MenuItem* create(Callback cb = nullptr);
    bool initWithCallback(Callback cb);

    /// A disabled item ignores touches and does not fire.
    virtual void setEnabled(bool enabled);
    [[nodiscard]] bool isEnabled() const { return enabled_; }
    /// The finger is on the item.
    virtual void selected();
    /// The finger left the item or was lifted.
    virtual void unselected();
    [[nodiscard]] bool isSelected() const { return selected_; }
    /// Calls the callback with this item as sender (only when enabled).
    virtual void activate();
    void setCallback(Callback cb) { callback_ = std::move(cb); }

    /// The item's content rectangle in window coordinates (what menus hit-test against).
    [[nodiscard]] virtual Rect worldBoundingBox() const;

protected:
    MenuItem();
    friend struct Creation;

private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace engine
