/*
 * Keeps up to three picture nodes as children of one menu item and decides which of them is seen.
 * The setters change a slot through swapImage, while the state overrides let MenuItem record the
 * change first; both then run updateShownImage. That step reads the flags back, shows one node,
 * hides the others and passes on to applyLook for scale and position.
 */
#include "engine/ui/SpriteButton.h"

namespace engine {

SpriteButton* SpriteButton::create(Node* normal, Node* selected, Callback cb) {
    return create(normal, selected, nullptr, std::move(cb));
}

SpriteButton* SpriteButton::create(Node* normal, Node* selected, Node* disabled, Callback cb) {
    return createAutoreleased<SpriteButton>(&SpriteButton::initWithNormalSprite, normal, selected, disabled,
                                            std::move(cb));
}

bool SpriteButton::initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Callback cb) {
    if (!normal || !initWithCallback(std::move(cb))) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void SpriteButton::swapImage(RefPtr<Node>& slot, Node* n) {
    if (slot.get() == n) return;
    // The old node leaves the tree while the slot still refers to it, as the assignment below
    // gives that reference up.
    if (slot) removeChild(slot.get(), true);
    slot = n;
    if (n) {
        n->setAnchorPoint({0.0f, 0.0f});
        n->setPosition(0.0f, 0.0f);
        addChild(n);
    }
    updateShownImage();
}

void SpriteButton::setNormalImage(Node* n) {
    swapImage(normal_, n);
    if (n) setContentSize(n->getContentSize());
}

void SpriteButton::setSelectedImage(Node* n) { swapImage(selected_, n); }

void SpriteButton::setDisabledImage(Node* n) { swapImage(disabled_, n); }

void SpriteButton::updateShownImage() {
    Node* shown = normal_.get();
    // Without a disabled picture a disabled item falls back to the normal one, even if it is still
    // selected.
    if (!isEnabled() && disabled_)
        shown = disabled_.get();
    else if (isEnabled() && isSelected() && selected_)
        shown = selected_.get();
    for (Node* n : {normal_.get(), selected_.get(), disabled_.get()}) {
        if (n) n->setVisible(n == shown);
    }
    applyLook(shown);
}

// Scaled about the item's middle, so the picture stays centred on the button. Only the scale: the pictures keep
// the colours the screen gave them.
void SpriteButton::applyLook(Node* shown) const {
    const bool live = isEnabled();
    const float look = live && isSelected() ? kPressedScale : (live && isHovered() ? kHoverScale : 1.0f);
    for (Node* n : {normal_.get(), selected_.get(), disabled_.get()}) {
        if (!n) continue;
        const float k = n == shown ? look : 1.0f;
        const Size s = n->getContentSize();
        n->setScale(k);
        // Scaling from the lower-left corner would shift the picture's middle, so half the size
        // difference is given back: a picture 100 wide moves right by 4 at 0.92 and left by 3 at
        // 1.06.
        n->setPosition(s.width * (1.0f - k) / 2.0f, s.height * (1.0f - k) / 2.0f);
    }
}

void SpriteButton::selected() {
    MenuItem::selected();
    updateShownImage();
}

void SpriteButton::unselected() {
    MenuItem::unselected();
    updateShownImage();
}

void SpriteButton::setHovered(bool hovered) {
    MenuItem::setHovered(hovered);
    updateShownImage();
}

void SpriteButton::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateShownImage();
}

}  // namespace engine
