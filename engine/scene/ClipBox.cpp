/*
 * Pushes a clip before the plain node drawing and pops it after, so the clip covers this node and
 * its children but not its siblings.
 */
#include "engine/scene/ClipBox.h"

#include "engine/core/Ref.h"
#include "engine/scene/Renderer.h"

namespace engine {

ClipBox* ClipBox::create(Size box) { return createAutoreleased<ClipBox>(box); }

bool ClipBox::init(Size box) {
    if (!Node::init()) return false;
    setContentSize(box);
    return true;
}

void ClipBox::visit(Renderer& r, const AffineTransform& parentToWorld) {
    if (!isVisible() || !clipping_) {
        Node::visit(r, parentToWorld);
        return;
    }
    const Size box = getContentSize();
    // The box goes through the node's own transform first, then the parent's, to reach window
    // space.
    r.pushClip(nodeToParentTransform().concat(parentToWorld).applyRect(Rect(0.0f, 0.0f, box.width, box.height)));
    Node::visit(r, parentToWorld);
    r.popClip();
}

}  // namespace engine
