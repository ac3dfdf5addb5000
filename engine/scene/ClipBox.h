#pragma once
// A node that draws itself and its children only inside its own content box (from its lower-left
// corner to its content size, through its transform). Rotated boxes clip to their axis-aligned
// bounds: the renderer's clip is a window rectangle. Touches are not affected.

#include "engine/scene/Node.h"

namespace engine {

class ClipBox : public Node {
public:
    /// A box of the given content size. Autoreleased.
    static ClipBox* create(Size box);
    bool init(Size box);

    /// Whether clipping is on (default); off, the box draws like a plain node.
    void setClipping(bool on) { clipping_ = on; }
    [[nodiscard]] bool isClipping() const { return clipping_; }

    void visit(Renderer& r, const AffineTransform& parentToWorld) override;

private:
    bool clipping_ = true;
};

}  // namespace engine
