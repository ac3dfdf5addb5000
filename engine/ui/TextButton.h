#pragma once
// A menu item around a label (any node): grows by a fifth while pressed, greys out when disabled.
// The item follows the label's size.

#include "engine/core/RefPtr.h"
#include "engine/core/Types.h"
#include "engine/ui/MenuItem.h"

namespace engine {

class TextButton : public MenuItem {
public:
    /// Null when label is null. Autoreleased.
    static TextButton* create(Node* label, Callback cb = nullptr);
    bool initWithLabel(Node* label, Callback cb);

    [[nodiscard]] Node* getLabel() const { return label_.get(); }
    void setDisabledColor(Color3B c) { disabledColor_ = c; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    [[nodiscard]] Rect worldBoundingBox() const override;
    void visit(Renderer& r, const AffineTransform& parentToWorld) override;

protected:
    TextButton() = default;
    friend struct Creation;

private:
    void followLabelSize();

    RefPtr<Node> label_;
    Color3B enabledColor_;
    Color3B disabledColor_{126, 126, 126};
    float originalScale_ = 1.0f;
};

}  // namespace engine
