#pragma once
// Time curves around an inner timed action: the inner action sees warped progress. Each curve
// maps 0 to 0 and 1 to 1, so the inner action ends exactly where it would without easing.

#include "engine/core/RefPtr.h"
#include "engine/scene/Action.h"

namespace engine {

class EasingAction : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    [[nodiscard]] ActionInterval* getInnerAction() const { return inner_.get(); }

protected:
    /// Takes the inner action and its duration; false for null.
    bool initWithAction(ActionInterval* inner);
    /// The curve.
    [[nodiscard]] virtual float ease(float t) const = 0;

private:
    RefPtr<ActionInterval> inner_;
};

/// t^rate: starts slow.
class EaseIn : public EasingAction {
public:
    static EaseIn* create(ActionInterval* inner, float rate);

protected:
    [[nodiscard]] float ease(float t) const override;
    float rate_ = 1.0f;
};

/// t^(1/rate): ends slow.
class EaseOut : public EaseIn {
public:
    static EaseOut* create(ActionInterval* inner, float rate);

protected:
    [[nodiscard]] float ease(float t) const override;
};

/// (2^(10 t) - 1) / (2^10 - 1): a very slow start, then fast.
class EaseExponentialIn : public EasingAction {
public:
    static EaseExponentialIn* create(ActionInterval* inner);

protected:
    [[nodiscard]] float ease(float t) const override;
};

/// The mirror of EaseExponentialIn: fast, then a very slow end.
class EaseExponentialOut : public EasingAction {
public:
    static EaseExponentialOut* create(ActionInterval* inner);

protected:
    [[nodiscard]] float ease(float t) const override;
};

}  // namespace engine
