/*
 * Moves a node by set amounts per update rather than by elapsed time, so the duration decides when
 * the motion ends, not how far one step goes. initWithDuration draws the random start drift once;
 * update applies it, adds the fall to it, and removes the node when isDone().
 */
#include "ActionStar.h"

#include "Add_function.h"

using namespace engine;

ActionStar* ActionStar::create(float duration, float x_range, float y_range, float fall_accel, float spin_step,
                               float scale_step) {
    return engine::createAutoreleased<ActionStar>(&ActionStar::initWithDuration, duration, x_range, y_range, fall_accel,
                                                  spin_step, scale_step);
}

ActionStar* ActionStar::actionWithDuration(float duration, float x_range, float y_range, float fall_accel,
                                           float spin_step, float scale_step) {
    return create(duration, x_range, y_range, fall_accel, spin_step, scale_step);
}

bool ActionStar::initWithDuration(float duration, float x_range_, float y_range_, float fall_accel_, float spin_step_,
                                  float scale_step_) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    x_range = x_range_;
    y_range = y_range_;
    fall_accel = fall_accel_;
    spin_step = spin_step_;
    scale_step = scale_step_;
    const double r1 = rand01();
    const double r2 = rand01();
    drift_x = static_cast<float>((r1 - 0.5) * x_range);
    // drift_y is subtracted from y, so a negative draw rises first. With y_range 10 and r2 0.2 it
    // is -3; adding a fall_accel of 0.5 per update brings it to 0 after six rising steps, and then
    // the node falls.
    drift_y = static_cast<float>((r2 - 0.5) * y_range);
    return true;
}

void ActionStar::startWithTarget(Node* target) { ActionInterval::startWithTarget(target); }

void ActionStar::update(float /*t*/) {
    Node* target = getTarget();
    if (target == nullptr) return;
    const Vec2 p = target->getPosition();
    target->setPosition(p.x + drift_x, p.y - drift_y);
    drift_y += fall_accel;
    target->setRotation(target->getRotation() + spin_step);
    // Scaling compounds: a step of 0.9 gives 0.81 after two updates.
    target->setScaleX(target->getScaleX() * scale_step);
    target->setScaleY(target->getScaleY() * scale_step);
    if (isDone()) target->removeFromParentAndCleanup(true);
}
