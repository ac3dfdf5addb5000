#pragma once
// Actions that happen at once: visibility, placement, removal and call-backs.

#include <functional>

#include "engine/action/Action.h"
#include "engine/core/Geometry.h"

namespace engine {

class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
};

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    void update(float t) override;
};

/// Removes the target from its parent.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    void update(float t) override;

private:
    bool cleanup_ = true;
};

/// Sets the target's position.
class Place : public ActionInstant {
public:
    static Place* create(Vec2 p);
    void update(float t) override;

private:
    Vec2 pos_;
};

/// Calls a function (bind member functions with a lambda).
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    void update(float t) override;

private:
    std::function<void()> fn_;
};

/// Calls a function with the target node.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> fn);
    void update(float t) override;

private:
    std::function<void(Node*)> fn_;
};

}  // namespace engine
