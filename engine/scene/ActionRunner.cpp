/*
 * Keeps a list of actions for each target and steps them in the order the targets came. elements_
 * and order_ change together: addAction adds a target to both, and dropEmpty removes it from both
 * once its list is empty. Starting, stepping or stopping an action may run code that calls back in
 * here, so passes work on copies and look the target up again after such calls.
 */
#include "engine/scene/ActionRunner.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Action.h"
#include "engine/scene/Node.h"

namespace engine {

ActionRunner::ActionRunner() = default;
ActionRunner::~ActionRunner() = default;

// The pointer holds until this target's entry is erased; adding other targets does not move it.
ActionRunner::Element* ActionRunner::element(const Node* target) {
    auto it = elements_.find(target);
    return it == elements_.end() ? nullptr : &it->second;
}

const ActionRunner::Element* ActionRunner::element(const Node* target) const {
    auto it = elements_.find(target);
    return it == elements_.end() ? nullptr : &it->second;
}

bool ActionRunner::contains(const Element& el, const Action* action) {
    return std::any_of(el.actions.begin(), el.actions.end(),
                       [&](const Running& r) { return r.action.get() == action; });
}

void ActionRunner::addAction(Action* action, Node* target, bool paused, bool isSchedule) {
    if (!action || !target) return;
    // An action runs on one node at a time; stop() clears its target, after which it can be added
    // again.
    if (action->getTarget()) {
        log("ActionRunner: action %p already runs on a node", static_cast<void*>(action));
        return;
    }
    Element* el = element(target);
    if (!el) {
        el = &elements_[target];
        el->paused = paused;
        order_.push_back(target);
    }
    // Listed before it starts, so code run by startWithTarget already finds it here.
    el->actions.push_back({RefPtr<Action>(action), isSchedule});
    action->startWithTarget(target);
}

void ActionRunner::eraseAction(Element& el, Action* action) {
    auto it =
        std::find_if(el.actions.begin(), el.actions.end(), [&](const Running& r) { return r.action.get() == action; });
    if (it == el.actions.end()) return;
    RefPtr<Action> keep = it->action;  // stop() may run user code; keep the action alive through it
    // Taken off the list before stop(), so a removal made from inside stop() finds nothing to do
    // twice.
    el.actions.erase(it);
    keep->stop();
}

void ActionRunner::dropEmpty(const Node* target) {
    Element* el = element(target);
    if (!el || !el->actions.empty()) return;
    elements_.erase(target);
    order_.erase(std::remove(order_.begin(), order_.end(), target), order_.end());
}

void ActionRunner::removeAction(Action* action) {
    if (!action) return;
    // The original target outlives stop(), so an action that has already ended is looked up too
    // and simply not found. One that was never started has none, and nothing happens.
    Node* target = action->getOriginalTarget();
    Element* el = element(target);
    if (!el) return;
    eraseAction(*el, action);
    dropEmpty(target);
}

void ActionRunner::removeActionByTag(int tag, Node* target) {
    Element* el = element(target);
    if (!el) return;
    for (const Running& r : el->actions) {
        if (!r.isSchedule && r.action->getTag() == tag) {
            eraseAction(*el, r.action.get());
            // The loop must end here, since eraseAction has changed the list it walks.
            break;
        }
    }
    dropEmpty(target);
}

void ActionRunner::removeAllActionsFromTarget(Node* target, bool withSchedules) {
    Element* el = element(target);
    if (!el) return;
    // The actions are gathered first and stopped last, when list and entry are already settled, so
    // stop() may add or remove actions freely.
    std::vector<RefPtr<Action>> stopped;
    auto& list = el->actions;
    for (auto it = list.begin(); it != list.end();) {
        if (withSchedules || !it->isSchedule) {
            stopped.push_back(it->action);
            it = list.erase(it);
        } else {
            ++it;
        }
    }
    dropEmpty(target);
    for (const RefPtr<Action>& a : stopped) a->stop();
}

void ActionRunner::forgetTarget(Node* target) {
    Element* el = element(target);
    if (!el) return;
    std::vector<Running> actions;
    actions.swap(el->actions);
    dropEmpty(target);
    // The target is cleared directly because stop() could reach into a node that is being
    // destroyed. The action counts as not running and may be started on another node.
    for (const Running& r : actions) r.action->target_ = nullptr;
}

void ActionRunner::removeAllActions() {
    // Works on a copy, since each removal takes its target out of order_.
    std::vector<Node*> targets = order_;
    for (Node* t : targets) removeAllActionsFromTarget(t, true);
}

Action* ActionRunner::getActionByTag(int tag, const Node* target) const {
    const Element* el = element(target);
    if (!el) return nullptr;
    for (const Running& r : el->actions) {
        // Schedule actions are passed over even when their tag matches.
        if (!r.isSchedule && r.action->getTag() == tag) return r.action.get();
    }
    return nullptr;
}

unsigned ActionRunner::numberOfRunningActionsInTarget(const Node* target) const {
    const Element* el = element(target);
    if (!el) return 0u;
    return static_cast<unsigned>(
        std::count_if(el->actions.begin(), el->actions.end(), [](const Running& r) { return !r.isSchedule; }));
}

void ActionRunner::pauseTarget(Node* target) {
    if (Element* el = element(target)) el->paused = true;
}

void ActionRunner::resumeTarget(Node* target) {
    if (Element* el = element(target)) el->paused = false;
}

bool ActionRunner::isTargetPaused(const Node* target) const {
    const Element* el = element(target);
    // A target without an entry counts as not paused.
    return el && el->paused;
}

void ActionRunner::stepTarget(Node* target, float dt) {
    Element* el = element(target);
    if (!el || el->paused) return;
    // Actions started during this pass take their first step next frame. The list reuses the last one's room (a
    // pass started from inside this one makes its own).
    std::vector<RefPtr<Action>> snapshot;
    snapshot.swap(spareActions_);
    snapshot.clear();
    for (const Running& r : el->actions) snapshot.push_back(r.action);
    bool whole = true;  // the pass was not cut short by the target going or pausing
    for (const RefPtr<Action>& action : snapshot) {
        // The step before may have erased or paused the target, so the earlier pointer can't be
        // reused. If it is gone or paused, the remaining actions are not stepped.
        el = element(target);
        if (!el || el->paused) {
            whole = false;
            break;
        }
        // With actions a and b, if a's step removes b, b is still in the snapshot but is skipped
        // here.
        if (!contains(*el, action.get())) continue;
        action->step(dt);
        el = element(target);
        if (!el) {
            whole = false;
            break;
        }
        // The step may have removed its own action; then it has been stopped already and must not
        // be stopped again.
        if (contains(*el, action.get()) && action->isDone()) eraseAction(*el, action.get());
    }
    // Releases the actions before the empty list goes back as spare room, so the spare keeps none
    // of them alive.
    snapshot.clear();
    spareActions_.swap(snapshot);
    if (whole) dropEmpty(target);
}

void ActionRunner::update(float dt) {
    // Keep every target alive for the pass: an action may remove and free any node.
    std::vector<RefPtr<Node>> targets;
    targets.swap(spareTargets_);
    // A target added during the pass waits for the next update; one whose actions were all removed
    // is still in this list, but stepTarget finds no entry and returns.
    targets.assign(order_.begin(), order_.end());
    for (const RefPtr<Node>& t : targets) stepTarget(t.get(), dt);
    targets.clear();
    spareTargets_.swap(targets);
}

}  // namespace engine
