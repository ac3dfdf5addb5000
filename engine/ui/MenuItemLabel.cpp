/*
 * Makes a button out of a label node, which grows while pressed and changes colour when disabled.
 * The item takes its content size from the label, at init and again on each visit, so the touch
 * area follows the text.
 */
#include "engine/ui/MenuItemLabel.h"

namespace engine {

namespace {
constexpr float kPressedZoom = 1.2f;
}  // namespace

MenuItemLabel* MenuItemLabel::create(Node* label, Callback cb) {
    auto* item = new MenuItemLabel();
    if (!item->initWithLabel(label, std::move(cb))) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MenuItemLabel::initWithLabel(Node* label, Callback cb) {
    if (!label || !initWithCallback(std::move(cb))) return false;
    label_ = label;
    enabledColor_ = label->getColor();
    label->setAnchorPoint({0.0f, 0.0f});
    label->setPosition(0.0f, 0.0f);
    addChild(label);
    followLabelSize();
    return true;
}

void MenuItemLabel::followLabelSize() {
    if (label_) setContentSize(label_->getContentSize());
}

void MenuItemLabel::selected() {
    if (!isEnabled()) return;
    // Saves the scale only on the first of several calls; otherwise a repeated call would save the
    // zoomed scale and grow the item from 1.2 to 1.44.
    if (!isSelected()) originalScale_ = getScale();
    MenuItem::selected();
    setScale(originalScale_ * kPressedZoom);
}

void MenuItemLabel::unselected() {
    if (!isSelected()) return;
    MenuItem::unselected();
    setScale(originalScale_);
}

void MenuItemLabel::setEnabled(bool enabled) {
    // Without this return, disabling twice would store the disabled colour as the one to restore.
    if (enabled == isEnabled()) return;
    if (!enabled) enabledColor_ = label_->getColor();
    label_->setColor(enabled ? enabledColor_ : disabledColor_);
    MenuItem::setEnabled(enabled);
}

Rect MenuItemLabel::worldBoundingBox() const {
    // Reads the label itself, so a text change counts for hit tests even before the next visit()
    // updates the content size.
    const Size s = label_ ? label_->getContentSize() : getContentSize();
    return nodeToWorldTransform().applyRect({0.0f, 0.0f, s.width, s.height});
}

void MenuItemLabel::visit(Renderer& r, const AffineTransform& parentToWorld) {
    followLabelSize();  // the label's text may have changed since last frame
    MenuItem::visit(r, parentToWorld);
}

}  // namespace engine
