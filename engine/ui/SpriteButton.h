#pragma once
// A menu item showing one of up to three nodes: normal, selected (pressed) and disabled. The
// nodes become children placed by their lower-left corner; the item takes the normal one's size.
// The shown node grows a little under the mouse and shrinks while pressed, so every button has a
// hover and a pressed look even when both pictures are the same.

#include "engine/core/RefPtr.h"
#include "engine/ui/MenuItem.h"

namespace engine {

class SpriteButton : public MenuItem {
public:
    /// Null when normal is null. Autoreleased.
    static SpriteButton* create(Node* normal, Node* selected, Callback cb);
    static SpriteButton* create(Node* normal, Node* selected, Node* disabled, Callback cb);
    bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Callback cb);

    [[nodiscard]] Node* getNormalImage() const { return normal_.get(); }
    [[nodiscard]] Node* getSelectedImage() const { return selected_.get(); }
    [[nodiscard]] Node* getDisabledImage() const { return disabled_.get(); }
    void setNormalImage(Node* n);
    void setSelectedImage(Node* n);
    void setDisabledImage(Node* n);

    void selected() override;
    void unselected() override;
    void setHovered(bool hovered) override;
    void setEnabled(bool enabled) override;

    static constexpr float kHoverScale = 1.06f;
    static constexpr float kPressedScale = 0.92f;

protected:
    SpriteButton() = default;
    friend struct Creation;

private:
    void swapImage(RefPtr<Node>& slot, Node* n);
    void updateShownImage();
    void applyLook(Node* shown) const;

    RefPtr<Node> normal_;
    RefPtr<Node> selected_;
    RefPtr<Node> disabled_;
};

}  // namespace engine
