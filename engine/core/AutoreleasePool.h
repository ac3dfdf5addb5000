#pragma once
// The autorelease pool: objects handed to it lose one reference when the pool drains, which the
// director does at the end of every frame.

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

class AutoreleasePool {
public:
    /// Queues one release of obj for the next drain.
    void addObject(Ref* obj);
    /// Releases every queued object (objects autoreleased meanwhile are released too).
    void clear();
    /// Whether obj is queued.
    [[nodiscard]] bool contains(const Ref* obj) const;
    /// Number of queued releases.
    [[nodiscard]] std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

class FramePool {
public:
    /// The process-wide manager.
    static FramePool* getInstance();
    /// The pool autorelease() adds to.
    AutoreleasePool* getCurrentPool() { return &pool_; }
    /// Drains the current pool (end of frame; tests call it directly).
    static void drain();

private:
    AutoreleasePool pool_;
};

}  // namespace engine
