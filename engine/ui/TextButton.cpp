/*
 * Wraps a label node in a menu item that scales while pressed, swaps the label's colour when
 * enabled or disabled, and copies the label's size on each visit. The scale and the enabled colour
 * are saved just before they are overridden, so releasing or enabling puts back what was there.
 */
#include "engine/ui/TextButton.h"

namespace engine {

namespace {
constexpr float kPressedZoom = 1.2f;
}  // namespace

TextButton* TextButton::create(Node* label, Callback cb) {
    return createAutoreleased<TextButton>(&TextButton::initWithLabel, label, std::move(cb));
}

bool TextButton::initWithLabel(Node* label, Callback cb) {
    if (!label || !initWithCallback(std::move(cb))) return false;
    label_ = label;
    enabledColor_ = label->getColor();
    label->setAnchorPoint({0.0f, 0.0f});
    label->setPosition(0.0f, 0.0f);
    addChild(label);
    followLabelSize();
    return true;
}

void TextButton::followLabelSize() {
    if (label_) setContentSize(label_->getContentSize());
}

void TextButton::selected() {
    if (!isEnabled()) return;
    // A second press before the release must not save the enlarged scale: from 1.0 the item goes
    // to 1.2 and stays there, instead of growing to 1.44.
    if (!isSelected()) originalScale_ = getScale();
    MenuItem::selected();
    setScale(originalScale_ * kPressedZoom);
}

void TextButton::unselected() {
    if (!isSelected()) return;
    MenuItem::unselected();
    setScale(originalScale_);
}

void TextButton::setEnabled(bool enabled) {
    // A repeated disable would otherwise save the disabled colour as the enabled one.
    if (enabled == isEnabled()) return;
    if (!enabled) enabledColor_ = label_->getColor();
    label_->setColor(enabled ? enabledColor_ : disabledColor_);
    MenuItem::setEnabled(enabled);
}

Rect TextButton::worldBoundingBox() const {
    // Read from the label, so the box has its current size even before the next visit copies it.
    const Size s = label_ ? label_->getContentSize() : getContentSize();
    return nodeToWorldTransform().applyRect({0.0f, 0.0f, s.width, s.height});
}

void TextButton::visit(Renderer& r, const AffineTransform& parentToWorld) {
    followLabelSize();  // the label's text may have changed since last frame
    MenuItem::visit(r, parentToWorld);
}

}  // namespace engine
