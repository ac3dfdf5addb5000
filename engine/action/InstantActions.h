#pragma once
// Actions that happen at once: visibility, placement, removal and call-backs.

#include <functional>

#include "engine/core/Geometry.h"
#include "engine/scene/Action.h"

namespace engine {

class Show : public InstantAction {
public:
    static Show* create();
    void update(float t) override;
};

class Hide : public InstantAction {
public:
    static Hide* create();
    void update(float t) override;
};

class ToggleVisibility : public InstantAction {
public:
    static ToggleVisibility* create();
    void update(float t) override;
};

/// Removes the target from its parent.
class RemoveSelf : public InstantAction {
public:
    static RemoveSelf* create(bool cleanup = true);
    void update(float t) override;

private:
    bool cleanup_ = true;
};

/// Sets the target's position.
class Place : public InstantAction {
public:
    static Place* create(Vec2 p);
    void update(float t) override;

private:
    Vec2 pos_;
};

/// Calls a function (bind member functions with a lambda).
class Invoke : public InstantAction {
public:
    static Invoke* create(std::function<void()> fn);
    void update(float t) override;

private:
    std::function<void()> fn_;
};

/// Calls a function with the target node.
class InvokeWithNode : public InstantAction {
public:
    static InvokeWithNode* create(std::function<void(Node*)> fn);
    void update(float t) override;

private:
    std::function<void(Node*)> fn_;
};

}  // namespace engine
