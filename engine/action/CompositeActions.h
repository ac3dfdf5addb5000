#pragma once
// Actions made of actions. Children are driven by progress, so time left over when one child of
// a sequence ends goes to the next one in the same frame, and easing a composite warps all of it.

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/scene/Action.h"

namespace engine {

/// Runs its actions one after the other.
class Sequence : public ActionInterval {
public:
    /// Null entries are skipped; an empty list gives an empty sequence.
    static Sequence* create(std::initializer_list<TimedAction*> actions);
    static Sequence* create(const std::vector<TimedAction*>& actions);
    static Sequence* ofPair(TimedAction* first, TimedAction* second);
    /// Takes the steps (create does it).
    bool init(const std::vector<TimedAction*>& actions);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    std::vector<RefPtr<TimedAction>> actions_;
    std::vector<float> starts_;  // start time of each action
    std::size_t current_ = 0;    // first action not yet finished
    bool currentStarted_ = false;
};

/// Runs its actions together; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<TimedAction*> actions);
    static Spawn* create(const std::vector<TimedAction*>& actions);
    static Spawn* ofPair(TimedAction* first, TimedAction* second);
    /// Takes the actions run together (create does it).
    bool init(const std::vector<TimedAction*>& actions);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    std::vector<RefPtr<TimedAction>> actions_;
    std::vector<bool> finished_;
};

/// Runs an action times times in a row.
class Repeat : public ActionInterval {
public:
    static Repeat* create(TimedAction* action, unsigned times);
    /// Takes the action and the count (create does it); a null action repeats nothing.
    bool init(TimedAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    [[nodiscard]] TimedAction* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<TimedAction> inner_;
    unsigned times_ = 0;
    unsigned completed_ = 0;
};

/// Runs an action again and again until stopped; never done.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    /// Takes the action; false for none.
    bool init(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    [[nodiscard]] bool isDone() const override { return false; }
    [[nodiscard]] ActionInterval* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<ActionInterval> inner_;
};

}  // namespace engine
