#pragma once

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
