/*
 * Works as a timer: update ignores the progress value and does nothing until isDone() reports the
 * end, then detaches the target with cleanup; a null target is skipped.
 */
#include "ActionRemove.h"

using namespace engine;

ActionRemove* ActionRemove::create(float duration) {
    return engine::createAutoreleased<ActionRemove>(&ActionRemove::initWithDuration, duration);
}

ActionRemove* ActionRemove::actionWithDuration(float duration) { return create(duration); }

void ActionRemove::startWithTarget(Node* target) { ActionInterval::startWithTarget(target); }

void ActionRemove::update(float /*t*/) {
    Node* target = getTarget();
    if (target != nullptr && isDone()) target->removeFromParentAndCleanup(true);
}
