// Real touches on the level scene: taps and drags at window points, dispatched on the next frame.
#pragma once

#include "engine/Engine.h"

#include <functional>

namespace taps {

inline engine::TouchDispatcher* touches() { return engine::Director::getInstance()->getTouchDispatcher(); }

/// The window point at the middle of a node.
inline engine::Vec2 centreOf(const engine::Node* n) {
    return n->convertToWorldSpace(engine::Vec2{n->getContentSize().width / 2, n->getContentSize().height / 2});
}

inline void tapAt(engine::Vec2 p) { touches()->injectTap(1, p); }

inline void tap(const engine::Node* n) { tapAt(centreOf(n)); }

/// A finger that goes down at `from`, moves in `steps` equal steps to `to` and lifts there, with
/// `frame` run after each event so that every step is its own move.
inline void drag(engine::Vec2 from, engine::Vec2 to, int steps, const std::function<void()>& frame) {
    touches()->injectTouchBegan(1, from);
    frame();
    for (int i = 1; i <= steps; ++i) {
        touches()->injectTouchMoved(1, from + (to - from) * (float(i) / float(steps)));
        frame();
    }
    touches()->injectTouchEnded(1, to);
    frame();
}

}  // namespace taps
