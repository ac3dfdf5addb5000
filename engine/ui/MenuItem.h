#pragma once
// A button a Menu can hold: enabled flag, selected (finger over it) and hovered (mouse over it)
// states, a callback, and the game keys that press it. Anchor (0.5, 0.5).

#include <cstdint>
#include <functional>

#include "engine/input/GameKeys.h"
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
    /// The mouse is over the item, no button held.
    virtual void setHovered(bool hovered);
    [[nodiscard]] bool isHovered() const { return hovered_; }
    /// The key presses this item while it is on screen (as a tap on it would); an item may answer several.
    void answerKey(GameKey key) { keys_ |= bitOf(key); }
    [[nodiscard]] bool answersKey(GameKey key) const { return (keys_ & bitOf(key)) != 0; }
    /// Calls the callback with this item as sender (only when enabled).
    virtual void activate();
    void setCallback(Callback cb) { callback_ = std::move(cb); }

    /// The item's content rectangle in window coordinates (what menus hit-test against).
    [[nodiscard]] virtual Rect worldBoundingBox() const;

protected:
    MenuItem();
    friend struct Creation;

private:
    static_assert(kGameKeyCount <= 32, "an item keeps the keys it answers as bits of a 32-bit word");
    static uint32_t bitOf(GameKey key) { return 1u << static_cast<unsigned>(key); }

    Callback callback_;
    uint32_t keys_ = 0;
    bool enabled_ = true;
    bool selected_ = false;
    bool hovered_ = false;
};

}  // namespace engine
