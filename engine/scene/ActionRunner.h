#pragma once
// Runs actions per target node. Targets are not retained (a node removes its actions when it
// goes); actions are retained while they run. A paused target keeps its actions without
// stepping them.

#include <unordered_map>
#include <vector>

#include "engine/core/RefPtr.h"

namespace engine {

class Action;
class Node;

class ActionRunner {
public:
    ActionRunner();
    ~ActionRunner();
    ActionRunner(const ActionRunner&) = delete;
    ActionRunner& operator=(const ActionRunner&) = delete;

    /// Starts action on target (startWithTarget now, first step next update). paused applies to a
    /// target without running actions; a known target keeps its pause state. A schedule action
    /// (a node's delayed call) is left alone by removeAllActionsFromTarget and not counted.
    void addAction(Action* action, Node* target, bool paused, bool isSchedule = false);
    /// Stops and removes one action.
    void removeAction(Action* action);
    /// Stops and removes the first action of target with the tag.
    void removeActionByTag(int tag, Node* target);
    /// Stops and removes every action of target (schedule actions too when withSchedules).
    void removeAllActionsFromTarget(Node* target, bool withSchedules = false);
    /// Drops every action of a target that is being destroyed, without calling stop().
    void forgetTarget(Node* target);
    /// Stops and removes everything.
    void removeAllActions();

    [[nodiscard]] Action* getActionByTag(int tag, const Node* target) const;
    [[nodiscard]] unsigned numberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    [[nodiscard]] bool isTargetPaused(const Node* target) const;

    /// Steps every action of every unpaused target by dt; finished actions stop and go.
    void update(float dt);

private:
    struct Running {
        RefPtr<Action> action;
        bool isSchedule;
    };
    struct Element {
        std::vector<Running> actions;
        bool paused = false;
    };

    Element* element(const Node* target);
    const Element* element(const Node* target) const;
    void eraseAction(Element& el, Action* action);
    static bool contains(const Element& el, const Action* action);
    void dropEmpty(const Node* target);
    void stepTarget(Node* target, float dt);

    std::unordered_map<const Node*, Element> elements_;
    std::vector<Node*> order_;  // targets in the order they got their first action
    // Room kept for the lists a pass makes, so a frame's pass allocates nothing.
    std::vector<RefPtr<Node>> spareTargets_;
    std::vector<RefPtr<Action>> spareActions_;
};

}  // namespace engine
