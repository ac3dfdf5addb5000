#include "engine/action/InstantActions.h"

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

template <class T>
T* make() {
    auto* a = new T();
    a->autorelease();
    return a;
}

}  // namespace

Show* Show::create() { return make<Show>(); }

void Show::update(float /*t*/) {
    if (Node* n = getTarget()) n->setVisible(true);
}

Hide* Hide::create() { return make<Hide>(); }

void Hide::update(float /*t*/) {
    if (Node* n = getTarget()) n->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() { return make<ToggleVisibility>(); }

void ToggleVisibility::update(float /*t*/) {
    if (Node* n = getTarget()) n->setVisible(!n->isVisible());
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* a = make<RemoveSelf>();
    a->cleanup_ = cleanup;
    return a;
}

void RemoveSelf::update(float /*t*/) {
    if (Node* n = getTarget()) n->removeFromParentAndCleanup(cleanup_);
}

Place* Place::create(Vec2 p) {
    auto* a = make<Place>();
    a->pos_ = p;
    return a;
}

void Place::update(float /*t*/) {
    if (Node* n = getTarget()) n->setPosition(pos_);
}

Invoke* Invoke::create(std::function<void()> fn) {
    auto* a = make<Invoke>();
    a->fn_ = std::move(fn);
    return a;
}

void Invoke::update(float /*t*/) {
    if (!fn_) return;
    RefPtr<Action> keep(this);  // the call may drop the last other reference to this action
    std::function<void()> fn = fn_;
    fn();
}

InvokeWithNode* InvokeWithNode::create(std::function<void(Node*)> fn) {
    auto* a = make<InvokeWithNode>();
    a->fn_ = std::move(fn);
    return a;
}

void InvokeWithNode::update(float /*t*/) {
    if (!fn_) return;
    RefPtr<Action> keep(this);
    std::function<void(Node*)> fn = fn_;
    fn(getTarget());
}

}  // namespace engine
