/*
 * Easing actions run an inner action over its own duration but feed it curved progress. The base
 * class forwards start and stop, and its update passes the result of the subclass's ease to the
 * inner action. A null inner action is refused at init, so the other methods use it unchecked.
 */
#include "engine/action/EaseActions.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kExpSpan = 1023.0f;  // 2^10 - 1

}  // namespace

bool EasingAction::initWithAction(ActionInterval* inner) {
    if (!inner) return false;
    inner_ = inner;
    return initWithDuration(inner->getDuration());
}

void EasingAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EasingAction::stop() {
    if (getTarget()) inner_->stop();
    ActionInterval::stop();
}

void EasingAction::update(float t) {
    // The ends bypass the curve, so rounding in pow or exp2 can't leave the inner action just
    // short of 1.
    const float e = t <= 0.0f ? 0.0f : (t >= 1.0f ? 1.0f : ease(t));
    inner_->advanceTo(e);
}

EaseIn* EaseIn::create(ActionInterval* inner, float rate) {
    auto* e = createAutoreleased<EaseIn>(&EaseIn::initWithAction, inner);
    if (e) e->rate_ = rate;
    return e;
}

float EaseIn::ease(float t) const { return std::pow(t, rate_); }

EaseOut* EaseOut::create(ActionInterval* inner, float rate) {
    auto* e = createAutoreleased<EaseOut>(&EaseOut::initWithAction, inner);
    if (e) e->rate_ = rate;
    return e;
}

// With rate 2, t = 0.25 gives 0.5. A rate of 0 falls back to linear progress instead of dividing
// by 0.
float EaseOut::ease(float t) const { return rate_ != 0.0f ? std::pow(t, 1.0f / rate_) : t; }

EaseExponentialIn* EaseExponentialIn::create(ActionInterval* inner) {
    return createAutoreleased<EaseExponentialIn>(&EaseExponentialIn::initWithAction, inner);
}

// Halfway this is (32 - 1) / 1023, about 0.03.
float EaseExponentialIn::ease(float t) const { return (std::exp2(10.0f * t) - 1.0f) / kExpSpan; }

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* inner) {
    return createAutoreleased<EaseExponentialOut>(&EaseExponentialOut::initWithAction, inner);
}

float EaseExponentialOut::ease(float t) const { return 1.0f - (std::exp2(10.0f * (1.0f - t)) - 1.0f) / kExpSpan; }

}  // namespace engine
