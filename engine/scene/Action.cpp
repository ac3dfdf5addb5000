#include "engine/scene/Action.h"

#include <algorithm>

namespace engine {

namespace {
// Frame times are floats: n frames of 1/60 s must finish an n/60 s action on frame n, not n+1.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() { target_ = nullptr; }

void Action::step(float /*dt*/) {}

void Action::update(float /*t*/) {}

bool Action::isDone() const { return true; }

bool ActionInterval::initWithDuration(float d) {
    setDuration(d);
    elapsed_ = 0.0;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    elapsed_ = 0.0;
}

void ActionInterval::step(float dt) {
    elapsed_ += std::max(0.0f, dt);
    update(progress());
}

bool ActionInterval::isDone() const { return elapsed_ >= duration_ - kTimeEpsilon; }

void ActionInterval::advanceTo(float t) {
    elapsed_ = static_cast<double>(t) * duration_;
    if (t >= 1.0f) elapsed_ = duration_;
    update(t);
}

float ActionInterval::progress() const {
    if (isDone()) return 1.0f;
    return static_cast<float>(std::min(1.0, elapsed_ / duration_));
}

void InstantAction::step(float /*dt*/) { update(1.0f); }

}  // namespace engine
