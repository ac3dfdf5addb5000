/*
 * Actions that do their whole work in update and ignore the progress value. create stores the
 * arguments, and update applies them to the target or runs the stored function. The node actions
 * do nothing without a target, while the call-back actions depend only on having a function.
 */
#include "engine/action/InstantActions.h"

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

Show* Show::create() { return createAutoreleased<Show>(); }

void Show::update(float /*t*/) {
    if (Node* n = getTarget()) n->setVisible(true);
}

Hide* Hide::create() { return createAutoreleased<Hide>(); }

void Hide::update(float /*t*/) {
    if (Node* n = getTarget()) n->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() { return createAutoreleased<ToggleVisibility>(); }

void ToggleVisibility::update(float /*t*/) {
    // The state is read when the action runs, so two toggles in a row cancel out.
    if (Node* n = getTarget()) n->setVisible(!n->isVisible());
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* a = createAutoreleased<RemoveSelf>();
    a->cleanup_ = cleanup;
    return a;
}

void RemoveSelf::update(float /*t*/) {
    if (Node* n = getTarget()) n->removeFromParentAndCleanup(cleanup_);
}

Place* Place::create(Vec2 p) {
    auto* a = createAutoreleased<Place>();
    a->pos_ = p;
    return a;
}

void Place::update(float /*t*/) {
    if (Node* n = getTarget()) n->setPosition(pos_);
}

Invoke* Invoke::create(std::function<void()> fn) {
    auto* a = createAutoreleased<Invoke>();
    a->fn_ = std::move(fn);
    return a;
}

void Invoke::update(float /*t*/) {
    if (!fn_) return;
    RefPtr<Action> keep(this);  // the call may drop the last other reference to this action
    // A copy is called, so the running function stays intact even if fn_ changes during the call.
    std::function<void()> fn = fn_;
    fn();
}

InvokeWithNode* InvokeWithNode::create(std::function<void(Node*)> fn) {
    auto* a = createAutoreleased<InvokeWithNode>();
    a->fn_ = std::move(fn);
    return a;
}

void InvokeWithNode::update(float /*t*/) {
    if (!fn_) return;
    RefPtr<Action> keep(this);
    std::function<void(Node*)> fn = fn_;
    // The target is passed on unchecked, so the function can receive null.
    fn(getTarget());
}

}  // namespace engine
