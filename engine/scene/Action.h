#pragma once
// Base classes of actions. An action runs on one target node: startWithTarget() binds it, the
// action manager calls step(dt) once per frame and stops it once isDone(). Finite-time actions
// map their elapsed time to a progress t in [0, 1] and call update(t).
//
// Time is counted from the first step: an action started during a frame gets that frame's
// successors' dt, all of it, so a 1 s action finishes on the 60th frame at 60 fps.

#include "engine/core/Ref.h"

namespace engine {

class Node;

constexpr int kActionTagInvalid = -1;

class Action : public Ref {
public:
    /// Binds the action to a target and resets its progress. Call the base when overriding.
    virtual void startWithTarget(Node* target);
    /// Ends the action (the target is left where it is). Call the base when overriding.
    virtual void stop();
    /// One frame of dt seconds.
    virtual void step(float dt);
    /// Applies progress t in [0, 1].
    virtual void update(float t);
    /// Whether the action has run its course.
    [[nodiscard]] virtual bool isDone() const;

    /// The node the action runs on (null once stopped).
    [[nodiscard]] Node* getTarget() const { return target_; }
    /// The node it was last started on (kept after stop).
    [[nodiscard]] Node* getOriginalTarget() const { return originalTarget_; }
    void setTag(int tag) { tag_ = tag; }
    [[nodiscard]] int getTag() const { return tag_; }

protected:
    Action() = default;
    ~Action() override = default;

private:
    friend class ActionRunner;
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = kActionTagInvalid;
};

class TimedAction : public Action {
public:
    /// Length in seconds.
    [[nodiscard]] float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d > 0.0f ? d : 0.0f; }
    /// Brings the action to progress t the way an enclosing action drives it (the elapsed time
    /// follows, so isDone() agrees), then calls update(t).
    virtual void advanceTo(float t) { update(t); }

protected:
    TimedAction() = default;
    float duration_ = 0.0f;
};

/// Base of every timed action, and of the game's own ones: override startWithTarget/update.
class ActionInterval : public TimedAction {
public:
    /// Sets the duration (negative counts as 0); true.
    bool initWithDuration(float d);
    /// Seconds since the start.
    [[nodiscard]] float getElapsed() const { return static_cast<float>(elapsed_); }

    void startWithTarget(Node* target) override;
    /// Adds dt to the elapsed time and updates to the new progress.
    void step(float dt) override;
    /// Elapsed time has reached the duration.
    [[nodiscard]] bool isDone() const override;
    void advanceTo(float t) override;

protected:
    ActionInterval() = default;
    /// Progress for the current elapsed time (1 for a zero duration).
    [[nodiscard]] float progress() const;

private:
    double elapsed_ = 0.0;
};

/// An action that happens at once: done after its first step.
class InstantAction : public TimedAction {
public:
    /// Nothing to set up; true (create() fills in the rest).
    bool init() { return true; }
    void step(float dt) override;
    [[nodiscard]] bool isDone() const override { return true; }

protected:
    InstantAction() = default;
};

}  // namespace engine
