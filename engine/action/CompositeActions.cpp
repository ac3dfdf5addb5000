/*
 * Composite actions turn their own progress into progress for their children. Sequence, Spawn and
 * Repeat work out a total duration in init, then update scales the progress t to time or rounds
 * and hands each running child its local share through advanceTo; RepeatForever works in seconds
 * through step instead. A child is started before it is advanced and stopped once it has reached
 * 1. A child can end the composite from inside its own advance, so the target is looked at again
 * before further children or state are touched.
 */
#include "engine/action/CompositeActions.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

std::vector<RefPtr<TimedAction>> collect(const std::vector<TimedAction*>& list) {
    std::vector<RefPtr<TimedAction>> out;
    for (TimedAction* a : list) {
        // Dropping nulls here lets the loops below use the entries unchecked, and the RefPtr keeps
        // each child alive as long as the composite holds it.
        if (a) out.emplace_back(a);
    }
    return out;
}

}  // namespace

// ---- sequence -------------------------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<TimedAction*> actions) {
    return create(std::vector<TimedAction*>(actions));
}

Sequence* Sequence::create(const std::vector<TimedAction*>& actions) { return createAutoreleased<Sequence>(actions); }

bool Sequence::init(const std::vector<TimedAction*>& actions) {
    actions_ = collect(actions);
    float total = 0.0f;
    for (const auto& a : actions_) {
        // A start is the sum of the durations before it: children of 1, 2 and 0.5 s start at 0, 1
        // and 3, and the total is 3.5.
        starts_.push_back(total);
        total += a->getDuration();
    }
    return initWithDuration(total);
}

Sequence* Sequence::ofPair(TimedAction* first, TimedAction* second) { return create({first, second}); }

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No child is started here. update starts each one when its turn comes, so it reads the target
    // as the earlier ones left it.
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::update(float t) {
    const float now = t * getDuration();
    // One call may finish several children. With durations 1 and 2, t = 0.5 gives now = 1.5: the
    // first is driven to 1 and stopped, then the second starts and gets (1.5 - 1) / 2 = 0.25.
    while (current_ < actions_.size()) {
        TimedAction* a = actions_[current_].get();
        if (!currentStarted_) {
            a->startWithTarget(getTarget());
            currentStarted_ = true;
        }
        const float d = a->getDuration();
        const float end = starts_[current_] + d;
        // At t = 1 the remaining children finish whatever now says, since float rounding could
        // leave it just below the last end.
        const bool finishes = t >= 1.0f || now >= end;
        if (!finishes) {
            a->advanceTo(d > 0.0f ? (now - starts_[current_]) / d : 1.0f);
            return;
        }
        a->advanceTo(1.0f);
        if (!getTarget()) return;  // the action stopped us (e.g. removed the target)
        a->stop();
        ++current_;
        currentStarted_ = false;
        if (!getTarget()) return;
    }
}

void Sequence::stop() {
    if (current_ < actions_.size() && currentStarted_) {
        // Cleared before the call, so a nested stop does not stop the same child twice.
        currentStarted_ = false;
        actions_[current_]->stop();
    }
    // With the index past the end, a later update does nothing until startWithTarget resets it.
    current_ = actions_.size();
    ActionInterval::stop();
}

// ---- spawn ----------------------------------------------------------------------------------

Spawn* Spawn::create(std::initializer_list<TimedAction*> actions) { return create(std::vector<TimedAction*>(actions)); }

Spawn* Spawn::create(const std::vector<TimedAction*>& actions) { return createAutoreleased<Spawn>(actions); }

bool Spawn::init(const std::vector<TimedAction*>& actions) {
    actions_ = collect(actions);
    float longest = 0.0f;
    for (const auto& a : actions_) longest = std::max(longest, a->getDuration());
    return initWithDuration(longest);
}

Spawn* Spawn::ofPair(TimedAction* first, TimedAction* second) { return create({first, second}); }

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (const auto& a : actions_) a->startWithTarget(target);
}

void Spawn::update(float t) {
    const float now = t * getDuration();
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        TimedAction* a = actions_[i].get();
        const float d = a->getDuration();
        // Each child has its own clock. With children of 1 and 4 s, t = 0.5 is 2 s: the first is
        // capped at 1 and stopped, the second gets 0.5. A zero-length child finishes on the first
        // update without a division by 0.
        const float local = (t >= 1.0f || d <= 0.0f) ? 1.0f : std::min(1.0f, now / d);
        a->advanceTo(local);
        if (!getTarget()) return;
        if (local >= 1.0f) {
            finished_[i] = true;
            a->stop();
        }
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i) {
        // finished_ is empty before the first start, so the size check leaves children alone that
        // never ran.
        if (i < finished_.size() && !finished_[i]) {
            finished_[i] = true;
            actions_[i]->stop();
        }
    }
    ActionInterval::stop();
}

// ---- repeat ---------------------------------------------------------------------------------

Repeat* Repeat::create(TimedAction* action, unsigned times) { return createAutoreleased<Repeat>(action, times); }

bool Repeat::init(TimedAction* action, unsigned times) {
    inner_ = action;
    // A null action forces the count to 0, and the checks against times_ then keep the other
    // methods away from inner_.
    times_ = action ? times : 0;
    return initWithDuration(action ? action->getDuration() * static_cast<float>(times_) : 0.0f);
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::update(float t) {
    if (completed_ >= times_) return;
    // Progress counted in rounds: 4 times at t = 0.6 gives 2.4, so two rounds are completed and
    // the third gets 0.4. At t = 1 the exact count is used, so rounding can't leave the last round
    // open.
    const float loops = t >= 1.0f ? static_cast<float>(times_) : t * static_cast<float>(times_);
    while (completed_ < times_ && loops >= static_cast<float>(completed_ + 1)) {
        inner_->advanceTo(1.0f);
        if (!getTarget()) return;
        inner_->stop();
        ++completed_;
        // The next round starts from the state the last one left on the target; after the final
        // round nothing is started.
        if (completed_ < times_) inner_->startWithTarget(getTarget());
    }
    if (completed_ < times_) inner_->advanceTo(loops - static_cast<float>(completed_));
}

void Repeat::stop() {
    if (completed_ < times_) {
        // Marked complete before the call, so a nested stop or a later update finds nothing left
        // to do.
        completed_ = times_;
        inner_->stop();
    }
    ActionInterval::stop();
}

// ---- repeat forever -------------------------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) { return createAutoreleased<RepeatForever>(action); }

bool RepeatForever::init(ActionInterval* action) {
    inner_ = action;
    return action != nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    inner_->step(dt);
    if (!getTarget() || !inner_->isDone()) return;
    const float d = inner_->getDuration();
    // For an inner action of 2 s, an elapsed time of 2.3 leaves 0.3 for the next round. After a
    // long frame, 7 s leaves 5, and fmod below drops the whole rounds and carries 1.
    const float leftover = std::max(0.0f, inner_->getElapsed() - d);
    inner_->startWithTarget(getTarget());
    // The next round starts now: show its beginning and carry the overshoot (one round per frame).
    if (d > 0.0f) inner_->step(std::fmod(leftover, d));
}

void RepeatForever::stop() {
    if (getTarget()) inner_->stop();
    Action::stop();
}

}  // namespace engine
