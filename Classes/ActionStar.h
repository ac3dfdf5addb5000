#pragma once

#include "engine/Engine.h"

// A per-frame drift, fall, spin and rescale that removes its target at the end.
// With zero motion and a scale step of 1 it is a plain "remove after t" timer.
class ActionStar : public engine::ActionInterval {
public:
    /// New auto-released action; draws the sideways drift and first fall step now.
    static ActionStar* create(float duration, float x_range, float y_range, float fall_accel, float spin_step,
                              float scale_step);
    /// Same as create.
    static ActionStar* actionWithDuration(float duration, float x_range, float y_range, float fall_accel,
                                          float spin_step, float scale_step);
    /// Stores the parameters and draws drift_x, then drift_y.
    bool initWithDuration(float duration, float x_range, float y_range, float fall_accel, float spin_step,
                          float scale_step);

    void startWithTarget(engine::Node* target) override;
    void update(float t) override;

    float x_range = 0.0f;
    float y_range = 0.0f;
    float fall_accel = 0.0f;
    float spin_step = 0.0f;
    float scale_step = 1.0f;
    float drift_x = 0.0f;
    float drift_y = 0.0f;
};
