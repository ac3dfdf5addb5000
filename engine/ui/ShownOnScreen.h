#pragma once
#include "engine/scene/Node.h"

namespace engine {

// A node inside a hidden parent is hidden too: it must not take touches.
[[nodiscard]] inline bool isShownOnScreen(const Node* node) {
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

}  // namespace engine
