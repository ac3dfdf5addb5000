/*
 * Scrolls a container node inside a view by changing the container's position, driven by finger
 * drags, timed offset animations or a slowing glide. All three go through moveContainer(), which
 * also tells the delegate. onTouchBegan() claims one finger and stops any slide, onTouchMoved()
 * drags, and update() turns each tick's travel into a speed. On release releaseTouch() uses that
 * speed to choose between a glide and a bounce back, which later update() calls carry out.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Touch.h"
#include "engine/scene/Renderer.h"
#include "engine/ui/ShownOnScreen.h"

namespace engine {

ScrollView* ScrollView::create(Size viewSize, Node* container) {
    return createAutoreleased<ScrollView>(&ScrollView::initWithViewSize, viewSize, container);
}

bool ScrollView::initWithViewSize(Size viewSize, Node* container) {
    if (!Layer::init()) return false;
    setContainer(container ? container : Node::create());
    setViewSize(viewSize);
    setTouchMode(TouchMode::OneByOne);
    setSwallowsTouches(false);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setViewSize(Size size) {
    viewSize_ = size;
    // Calls the Node version on purpose: this class's own setContentSize() would resize the
    // container instead of the view.
    Node::setContentSize(size);
}

void ScrollView::setContainer(Node* container) {
    if (!container || container == container_) return;
    if (container_) removeChild(container_, true);
    container_ = container;
    container_->placeByOrigin(false);
    container_->setAnchorPoint({0.0f, 0.0f});
    container_->setPosition(0.0f, 0.0f);
    addChild(container_);
}

void ScrollView::setContentSize(Size size) {
    // Layer::init sizes the layer to the window before there is a container.
    if (!container_) {
        Node::setContentSize(size);
        return;
    }
    container_->setContentSize(size);
}

Size ScrollView::getContainerSize() const { return container_ ? container_->getContentSize() : Size(); }

Vec2 ScrollView::minContainerOffset() const {
    if (!container_) return {};
    const Size c = container_->getContentSize();
    // A 320 wide view on a 1000 wide container at scale 1 gives -680, the offset at which the
    // right edges meet.
    return {viewSize_.width - c.width * container_->getScaleX(), viewSize_.height - c.height * container_->getScaleY()};
}

Vec2 ScrollView::clampOffset(Vec2 offset) const {
    const Vec2 lo = minContainerOffset();
    const Vec2 hi = maxContainerOffset();
    // The upper limit is applied last, so it wins when the container is smaller than the view: 200
    // in 320 gives a lower limit of 120, yet the result is 0.
    return {std::min(std::max(offset.x, lo.x), hi.x), std::min(std::max(offset.y, lo.y), hi.y)};
}

Vec2 ScrollView::restrictToDirection(Vec2 delta) const {
    switch (direction_) {
        case ScrollDirection::None:
            return {0.0f, 0.0f};
        case ScrollDirection::Horizontal:
            return {delta.x, 0.0f};
        case ScrollDirection::Vertical:
            return {0.0f, delta.y};
        case ScrollDirection::Both:
            break;
    }
    return delta;
}

Vec2 ScrollView::getContentOffset() const { return container_ ? container_->getPosition() : Vec2(); }

void ScrollView::moveContainer(Vec2 offset) {
    if (!container_) return;
    container_->setPosition(offset);
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kAnimatedOffsetDuration);
        return;
    }
    // A direct jump cancels any slide, which would otherwise move the container away again on the
    // next tick.
    animating_ = gliding_ = false;
    moveContainer(bounceable_ ? offset : clampOffset(offset));
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, float seconds) {
    const Vec2 target = bounceable_ ? offset : clampOffset(offset);
    gliding_ = false;
    // Jumps at once for a zero or negative time, which also keeps update() from dividing by a zero
    // duration.
    if (seconds <= 0.0f) {
        animating_ = false;
        moveContainer(target);
        return;
    }
    animating_ = true;
    animFrom_ = getContentOffset();
    animTo_ = target;
    animElapsed_ = 0.0f;
    animDuration_ = seconds;
}

void ScrollView::onEnter() {
    Layer::onEnter();
    scheduleUpdate();  // here, not in init: a move to another parent with cleanup stops it
}

void ScrollView::update(float dt) {
    if (touchId_ >= 0) {
        // Rescales the tick's travel to points per 1/60 s: 10 points in a tick of 1/30 s become 5.
        // A finger that rests before lifting brings the speed to zero, so no glide follows.
        const float perFrame = dt > 0.0f ? 1.0f / (60.0f * dt) : 0.0f;
        fingerSpeed_ = movedThisFrame_ * perFrame;
        movedThisFrame_ = {};
    }
    if (gliding_) glide(dt);
    if (!animating_) return;
    animElapsed_ += dt;
    const float t = std::min(1.0f, animElapsed_ / animDuration_);
    // The flag is settled before the move, so a delegate that starts a new animation from its
    // callback doesn't have it switched off here.
    animating_ = t < 1.0f;
    moveContainer(animFrom_ + (animTo_ - animFrom_) * t);
}

bool ScrollView::onTouchBegan(Touch* touch, Event*) {
    // One finger scrolls; a second one is left alone. A repeated id is a touch whose end
    // never arrived, so it starts afresh.
    if ((touchId_ >= 0 && touchId_ != touch->getId()) || !isShownOnScreen(this) || !container_) return false;
    const Vec2 p = convertToNodeSpace(touch->getLocation());
    if (!Rect(0.0f, 0.0f, viewSize_.width, viewSize_.height).containsPoint(p)) return false;
    touchId_ = touch->getId();
    touchStart_ = lastPoint_ = p;
    dragging_ = touchMoved_ = false;
    movedThisFrame_ = fingerSpeed_ = {};
    animating_ = gliding_ = false;  // a finger stops any slide under way
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*) {
    if (touch->getId() != touchId_) return;
    // Measured in the view's space, not the container's, since the container itself moves with the
    // drag.
    const Vec2 p = convertToNodeSpace(touch->getLocation());
    if (!touchMoved_) {
        // lastPoint_ stays at the start point until the threshold is passed, so the first drag
        // step covers the whole travel so far: a finger 12 points away moves the container by 12.
        if ((p - touchStart_).length() < kDragThreshold) return;
        touchMoved_ = dragging_ = true;
    }
    const Vec2 delta = restrictToDirection(p - lastPoint_);
    lastPoint_ = p;
    movedThisFrame_ += delta;
    const Vec2 next = getContentOffset() + delta;
    moveContainer(bounceable_ ? next : clampOffset(next));
}

void ScrollView::bounceBackIfOutside() {
    const Vec2 inside = clampOffset(getContentOffset());
    // Starts an animation only when there is a distance to cover, so a plain tap inside the limits
    // moves nothing.
    if (inside != getContentOffset()) setContentOffsetInDuration(inside, kBounceDuration);
}

void ScrollView::releaseTouch() {
    touchId_ = -1;
    const bool flicked = dragging_ && fingerSpeed_.length() >= kGlideStopSpeed;
    dragging_ = false;
    // Glides only from within the limits; a container pulled past an edge goes to the bounce back,
    // however fast the flick.
    if (flicked && clampOffset(getContentOffset()) == getContentOffset()) {
        gliding_ = true;
        glideSpeed_ = fingerSpeed_;
        return;
    }
    bounceBackIfOutside();
}

void ScrollView::glide(float dt) {
    // Counts in steps of 1/60 s so that the glide hardly depends on the frame rate. A tick of 1/30
    // s is 2 steps: a speed of 10 moves the content 20 points and falls to 9.025.
    const float frames = dt * 60.0f;
    Vec2 next = getContentOffset() + glideSpeed_ * frames;
    const Vec2 inside = clampOffset(next);
    // An edge stops the glide along its axis; the other axis glides on.
    if (inside.x != next.x) glideSpeed_.x = 0.0f;
    if (inside.y != next.y) glideSpeed_.y = 0.0f;
    glideSpeed_ = glideSpeed_ * std::pow(kGlideDecay, frames);
    gliding_ = glideSpeed_.length() >= kGlideStopSpeed;
    moveContainer(inside);
}

void ScrollView::onTouchEnded(Touch* touch, Event*) {
    if (touch->getId() == touchId_) releaseTouch();
}

void ScrollView::onTouchCancelled(Touch* touch, Event*) {
    // A cancelled touch is released like a lifted one, so the container is not left outside its
    // limits.
    if (touch->getId() == touchId_) releaseTouch();
}

void ScrollView::visit(Renderer& r, const AffineTransform& parentToWorld) {
    if (!clipping_ || !isVisible()) {
        Layer::visit(r, parentToWorld);
        return;
    }
    const AffineTransform toWorld = nodeToParentTransform().concat(parentToWorld);
    // The clip rectangle is given in world space, so the view's own transform is joined with its
    // parent's first. Each push needs the pop below, or the clip would also cut nodes drawn later.
    r.pushClip(toWorld.applyRect(Rect(0.0f, 0.0f, viewSize_.width, viewSize_.height)));
    Layer::visit(r, parentToWorld);
    r.popClip();
}

}  // namespace engine
