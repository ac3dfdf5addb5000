// Real touches on the level scene: taps and drags at window points, dispatched on the next frame.
#pragma once

#include "engine/Engine.h"

namespace taps {

inline engine::TouchDispatcher* touches() { return engine::Director::getInstance()->getTouchDispatcher(); }

/// The window point at the middle of a node.
inline engine::Vec2 centreOf(const engine::Node* n) {
    return n->convertToWorldSpace(engine::Vec2{n->getContentSize().width / 2, n->getContentSize().height / 2});
}

inline void tapAt(engine::Vec2 p) { touches()->injectTap(1, p); }

inline void tap(const engine::Node* n) { tapAt(centreOf(n)); }

}  // namespace taps
