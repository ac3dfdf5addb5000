#pragma once

#include "engine/Engine.h"

// Removes its target (with cleanup) once its duration has elapsed.
class ActionRemove : public engine::ActionInterval {
public:
    /// New auto-released action.
    static ActionRemove* create(float duration);
    /// Same as create.
    static ActionRemove* actionWithDuration(float duration);

    void startWithTarget(engine::Node* target) override;
    void update(float t) override;
};
