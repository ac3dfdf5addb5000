/*
 * Keeps a layer's touch and keypad registration in step with whether it is running.
 * setTouchEnabled and setKeypadEnabled record what is wanted and reach the dispatcher only while
 * the layer runs; onEnter applies the recorded wish and onExit withdraws it. registered_ and
 * keypadRegistered_ record what the dispatcher holds. registerWithTouchDispatcher does not set
 * registered_, so its callers do that right after, which also covers overrides.
 */
#include "engine/scene/Layer.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Stage.h"

namespace engine {

namespace {
TouchDispatcher* dispatcher() { return stage::touches(); }
}  // namespace

Layer* Layer::create() { return createAutoreleased<Layer>(); }

Layer::Layer() { placeByOrigin(true); }

Layer::~Layer() {
    // Registered layers are retained by the dispatcher, so only stale entries can remain here.
    if (registered_) dispatcher()->removeDelegate(this);
    if (keypadRegistered_) dispatcher()->removeKeypadDelegate(this);
}

bool Layer::init() {
    setContentSize(stage::windowSize());
    return Node::init();
}

void Layer::registerWithTouchDispatcher() {
    if (touchMode_ == TouchMode::OneByOne)
        dispatcher()->addTargetedDelegate(this, touchPriority_, swallows_);
    else
        dispatcher()->addStandardDelegate(this, touchPriority_);
}

void Layer::reregister() {
    // Mode, priority and swallowing are passed on at registration, so a change means leaving and
    // joining again. An unregistered layer uses the new values the next time it registers.
    if (!registered_) return;
    unregisterTouch();
    registerWithTouchDispatcher();
    registered_ = true;
}

void Layer::unregisterTouch() {
    if (!registered_) return;
    // Cleared first, so no member is written after the dispatcher gives up its reference.
    registered_ = false;
    dispatcher()->removeDelegate(this);
}

void Layer::setTouchEnabled(bool on) {
    if (touchEnabled_ == on) return;
    touchEnabled_ = on;
    if (!isRunning()) return;
    if (on) {
        registerWithTouchDispatcher();
        registered_ = true;
    } else {
        unregisterTouch();
    }
}

void Layer::setTouchMode(TouchMode m) {
    if (touchMode_ == m) return;
    touchMode_ = m;
    reregister();
}

void Layer::setTouchPriority(int p) {
    if (touchPriority_ == p) return;
    touchPriority_ = p;
    reregister();
}

void Layer::setSwallowsTouches(bool s) {
    if (swallows_ == s) return;
    swallows_ = s;
    reregister();
}

void Layer::setKeypadEnabled(bool on) {
    if (keypadEnabled_ == on) return;
    keypadEnabled_ = on;
    if (!isRunning()) return;
    if (on && !keypadRegistered_) {
        dispatcher()->addKeypadDelegate(this);
        keypadRegistered_ = true;
    } else if (!on && keypadRegistered_) {
        dispatcher()->removeKeypadDelegate(this);
        keypadRegistered_ = false;
    }
}

void Layer::onEnter() {
    // Registration comes before Node::onEnter, which enters the children, so a parent layer joins
    // the dispatcher ahead of layers below it in the tree.
    if (touchEnabled_ && !registered_) {
        registerWithTouchDispatcher();
        registered_ = true;
    }
    if (keypadEnabled_ && !keypadRegistered_) {
        dispatcher()->addKeypadDelegate(this);
        keypadRegistered_ = true;
    }
    Node::onEnter();
}

void Layer::onExit() {
    unregisterTouch();
    if (keypadRegistered_) {
        dispatcher()->removeKeypadDelegate(this);
        keypadRegistered_ = false;
    }
    Node::onExit();
}

}  // namespace engine
