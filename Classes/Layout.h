#pragma once

#include <algorithm>

#include "engine/Engine.h"

// Screen layout rules shared by every screen: percent points and picture stretches.

/// (a, b) % of a size.
inline engine::Vec2 percentOf(engine::Size s, float a, float b) {
    return engine::Vec2{s.width * a / 100.0f, s.height * b / 100.0f};
}

/// (a, b) % of a node's unscaled content size.
inline engine::Vec2 percentOf(const engine::Node* n, float a, float b) { return percentOf(n->getContentSize(), a, b); }

/// target / size, or 1 when the picture is missing (size 0), so a lost file never gives an infinite scale.
inline float stretchRatio(float target, float size) { return size > 0.0f ? target / size : 1.0f; }

/// The uniform scale at which a picture covers a box (the larger stretch): on any window shape no strip of
/// the box is left bare, and what overflows is cut by the window.
inline float coverRatio(engine::Size box, engine::Size picture) {
    return std::max(stretchRatio(box.width, picture.width), stretchRatio(box.height, picture.height));
}

/// The uniform scale at which a picture fits inside a box (the smaller stretch).
inline float fitRatio(engine::Size box, engine::Size picture) {
    return std::min(stretchRatio(box.width, picture.width), stretchRatio(box.height, picture.height));
}
