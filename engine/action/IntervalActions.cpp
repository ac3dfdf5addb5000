/*
 * Timed actions that set one property of the target node from progress t. create stores the
 * duration and arguments, startWithTarget captures what the run needs from the node, and update
 * computes the value from that fixed start rather than from the last frame, so rounding errors
 * don't add up. Because the start is captured on each run, a repeated "By" action continues from
 * where the previous run ended. Blink also needs stop, which puts back the visibility it found.
 */
#include "engine/action/IntervalActions.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

namespace {

float lerp(float a, float b, float t) { return a + (b - a) * t; }

uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
    // Rounds to nearest, where a plain cast would cut 254.9 down to 254. For t from 0 to 1 the
    // result lies between a and b and fits a byte; falling values work because the subtraction is
    // in float: 200 to 100 at 0.25 gives 175.
    return static_cast<uint8_t>(std::lround(lerp(static_cast<float>(a), static_cast<float>(b), t)));
}

}  // namespace

DelayTime* DelayTime::create(float d) { return createAutoreleased<DelayTime>(&DelayTime::initWithDuration, d); }

// ---- move -----------------------------------------------------------------------------------

MoveTo* MoveTo::create(float d, Vec2 to) {
    auto* a = createAutoreleased<MoveTo>(&MoveTo::initWithDuration, d);
    a->to_ = to;
    return a;
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
    // update needs only a start and a difference, which lets MoveBy reuse it by replacing delta_.
    delta_ = to_ - start_;
}

void MoveTo::update(float t) {
    if (Node* n = getTarget()) n->setPosition(start_ + delta_ * t);
}

MoveBy* MoveBy::create(float d, Vec2 by) {
    auto* a = createAutoreleased<MoveBy>(&MoveBy::initWithDuration, d);
    a->by_ = by;
    return a;
}

void MoveBy::startWithTarget(Node* target) {
    MoveTo::startWithTarget(target);
    // Must follow the base call, which computes delta_ from to_, a value this class doesn't set.
    delta_ = by_;
}

// ---- scale ----------------------------------------------------------------------------------

ScaleTo* ScaleTo::create(float d, float s) { return create(d, s, s); }

ScaleTo* ScaleTo::create(float d, float sx, float sy) {
    auto* a = createAutoreleased<ScaleTo>(&ScaleTo::initWithDuration, d);
    a->argX_ = sx;
    a->argY_ = sy;
    return a;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    // The ends are kept apart from the arguments so that ScaleBy can store products here and still
    // have its factors for the next run.
    endX_ = argX_;
    endY_ = argY_;
}

void ScaleTo::update(float t) {
    if (Node* n = getTarget()) {
        n->setScaleX(lerp(startX_, endX_, t));
        n->setScaleY(lerp(startY_, endY_, t));
    }
}

ScaleBy* ScaleBy::create(float d, float s) { return create(d, s, s); }

ScaleBy* ScaleBy::create(float d, float sx, float sy) {
    auto* a = createAutoreleased<ScaleBy>(&ScaleBy::initWithDuration, d);
    a->argX_ = sx;
    a->argY_ = sy;
    return a;
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // A scale of 2 with factor 1.5 ends at 3; run again, it goes from 3 to 4.5.
    endX_ = startX_ * argX_;
    endY_ = startY_ * argY_;
}

// ---- rotate ---------------------------------------------------------------------------------

RotateTo* RotateTo::create(float d, float deg) {
    auto* a = createAutoreleased<RotateTo>(&RotateTo::initWithDuration, d);
    a->to_ = deg;
    return a;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Whole turns are dropped, so a node at 730 degrees continues from 10, which looks the same.
    // fmod keeps the sign, so negative angles stay negative.
    start_ = std::fmod(target->getRotation(), 360.0f);
    // The difference lies within one turn either way, so a single correction brings it into -180
    // to 180. From 350 to 10 it is -340, which becomes 20: the node turns forward and ends at 370,
    // not 10.
    diff_ = std::fmod(to_ - start_, 360.0f);
    if (diff_ > 180.0f) diff_ -= 360.0f;
    if (diff_ < -180.0f) diff_ += 360.0f;
}

void RotateTo::update(float t) {
    if (Node* n = getTarget()) n->setRotation(start_ + diff_ * t);
}

RotateBy* RotateBy::create(float d, float deg) {
    auto* a = createAutoreleased<RotateBy>(&RotateBy::initWithDuration, d);
    a->by_ = deg;
    return a;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No wrapping here, unlike RotateTo: 720 degrees makes two full turns, and the sign sets the
    // direction.
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (Node* n = getTarget()) n->setRotation(start_ + by_ * t);
}

// ---- opacity and colour ---------------------------------------------------------------------

FadeTo* FadeTo::create(float d, uint8_t opacity) {
    auto* a = createAutoreleased<FadeTo>(&FadeTo::initWithDuration, d);
    a->to_ = opacity;
    return a;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (Node* n = getTarget()) n->setOpacity(lerpByte(from_, to_, t));
}

FadeIn* FadeIn::create(float d) { return createAutoreleased<FadeIn>(&FadeIn::initWithDuration, d); }

void FadeIn::startWithTarget(Node* target) {
    FadeTo::startWithTarget(target);
    // Replaces the opacity the base call just read, so a node at 200 still fades from 0.
    from_ = 0;
    to_ = 255;
}

FadeOut* FadeOut::create(float d) { return createAutoreleased<FadeOut>(&FadeOut::initWithDuration, d); }

void FadeOut::startWithTarget(Node* target) {
    FadeTo::startWithTarget(target);
    from_ = 255;
    to_ = 0;
}

TintTo* TintTo::create(float d, uint8_t r, uint8_t g, uint8_t b) {
    auto* a = createAutoreleased<TintTo>(&TintTo::initWithDuration, d);
    a->to_ = {r, g, b};
    return a;
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(float t) {
    if (Node* n = getTarget()) {
        n->setColor({lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t), lerpByte(from_.b, to_.b, t)});
    }
}

// ---- blink ----------------------------------------------------------------------------------

Blink* Blink::create(float d, unsigned times) {
    auto* a = createAutoreleased<Blink>(&Blink::initWithDuration, d);
    a->times_ = times;
    return a;
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

void Blink::update(float t) {
    Node* n = getTarget();
    if (!n || times_ == 0) return;
    // Progress is cut into times_ slices, hidden in the first half and shown in the second. With 2
    // blinks a slice is 0.5: t = 0.2 hides the node, t = 0.3 shows it, and t = 1 leaves a
    // remainder of 0 and hides it, so the final state has to come from stop.
    const float slice = 1.0f / static_cast<float>(times_);
    const float m = std::fmod(t, slice);
    n->setVisible(m > slice / 2.0f);
}

void Blink::stop() {
    // Done before the base stop, while the target is still at hand.
    if (Node* n = getTarget()) n->setVisible(originalVisible_);
    ActionInterval::stop();
}

}  // namespace engine
