#pragma once
// One finger (or the mouse button) on the screen, in window points, y-up.

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class Touch : public Ref {
public:
    /// A touch with an id, starting at p. Autoreleased.
    static Touch* create(int id, Vec2 p);
    /// Sets the id and the starting point (create does it); true.
    bool init(int id, Vec2 p);

    [[nodiscard]] int getId() const { return id_; }
    /// Current location in window points.
    [[nodiscard]] Vec2 getLocation() const { return location_; }
    /// Location before the last move.
    [[nodiscard]] Vec2 getPreviousLocation() const { return previous_; }
    /// Where the touch began.
    [[nodiscard]] Vec2 getStartLocation() const { return start_; }
    /// Movement of the last move.
    [[nodiscard]] Vec2 getDelta() const { return location_ - previous_; }
    /// Moves the touch (previous location follows).
    void moveTo(Vec2 p) {
        previous_ = location_;
        location_ = p;
    }

private:
    Touch() = default;
    friend struct Creation;
    int id_ = 0;
    Vec2 location_, previous_, start_;
};

/// Opaque event passed with touches.
class Event {};

}  // namespace engine
