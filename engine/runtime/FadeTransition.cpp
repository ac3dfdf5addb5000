/*
 * Keeps two scenes alive and paints a colour over the one the elapsed time selects. The director
 * sets out_ before onEnter, which enters the new scene; update then counts time and asks for that
 * scene at the end. The director's switch calls onExit, where finishInto retires the old scene.
 */
#include "engine/runtime/FadeTransition.h"

#include <algorithm>
#include <cmath>

#include "engine/input/TouchDispatcher.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Renderer.h"

namespace engine {

FadeTransition* FadeTransition::create(float duration, Scene* next, Color3B color) {
    return createAutoreleased<FadeTransition>(duration, next, color);
}

bool FadeTransition::init(float duration, Scene* next, Color3B color) {
    if (!next || !Scene::init()) return false;
    duration_ = std::max(0.0f, duration);
    in_ = next;
    color_ = color;
    return true;
}

void FadeTransition::onEnter() {
    Scene::onEnter();
    TouchDispatcher* d = Director::getInstance()->getTouchDispatcher();
    // The former setting is kept, so dispatch that was already off stays off after the fade.
    dispatchWasOn_ = d->isDispatchEvents();
    d->setDispatchEvents(false);
    if (out_) out_->onHiding();
    in_->onEnter();
    scheduleUpdate();
}

void FadeTransition::update(float dt) {
    if (finished_) return;
    elapsed_ += dt;
    // The small margin lets a sum that rounding left just short of the duration end on this frame.
    if (elapsed_ + 1e-6f < duration_) return;
    finished_ = true;
    Director::getInstance()->replaceScene(in_.get());
}

void FadeTransition::finishInto(Scene* shown) {
    Director::getInstance()->getTouchDispatcher()->setDispatchEvents(dispatchWasOn_);
    if (out_ && out_->isRunning()) out_->onExit();
    if (out_) out_->cleanup();
    out_.reset();
    // Replaced by something else before the end: the scene we were bringing in leaves too.
    if (shown != in_.get() && in_->isRunning()) {
        in_->onExit();
        in_->cleanup();
    }
}

void FadeTransition::onExit() {
    Scene::onExit();
    // The director keeps its next scene set during this call, which tells finishInto whether the
    // target takes over.
    finishInto(Director::getInstance()->getNextScene());
}

void FadeTransition::cleanup() {
    Scene::cleanup();
    if (out_) out_->cleanup();
}

void FadeTransition::visit(Renderer& r, const AffineTransform& parentToWorld) {
    // With a duration of 1 s, 0.25 s gives k = 0.5 and alpha 128 over the old scene, and 0.75 s
    // the same over the new one. A zero duration shows the new scene with no overlay.
    const float half = duration_ / 2.0f;
    const bool firstHalf = elapsed_ < half;
    Scene* shown = firstHalf ? out_.get() : in_.get();
    if (shown) shown->visit(r, parentToWorld);
    // Overlay alpha rises to full at the midpoint, then falls back.
    float k = half > 0.0f ? (firstHalf ? elapsed_ / half : 1.0f - (elapsed_ - half) / half) : 0.0f;
    k = std::clamp(k, 0.0f, 1.0f);
    const auto alpha = static_cast<uint8_t>(std::lround(k * 255.0f));
    r.drawSolidQuad(parentToWorld, Director::getInstance()->getWinSize(), Color4B(color_, alpha));
}

}  // namespace engine
