#pragma once
// Per-frame and interval callbacks keyed by (target, key), run in the order they were first
// scheduled. Targets are opaque pointers (nodes, or any object that outlives its schedules);
// each target can be paused as a whole. Nothing here retains a target: nodes unschedule
// themselves when they go.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Scheduler {
public:
    using Callback = std::function<void(float dt)>;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Calls fn every interval seconds (0 = every frame), repeat + 1 times (kRepeatForever = no
    /// end), the first time once delay has passed. Scheduling an existing (target, key) keeps its
    /// place in the order and takes the new callback and timing. paused applies to a target seen
    /// for the first time; a known target keeps its pause state.
    void schedule(Callback fn, const void* target, const std::string& key, float interval, unsigned repeat, float delay,
                  bool paused);
    /// Repeats forever, no initial delay.
    void schedule(Callback fn, const void* target, const std::string& key, float interval, bool paused);
    /// Cancels one callback (no effect if absent; safe inside callbacks).
    void unschedule(const void* target, const std::string& key);
    /// Cancels every callback of a target and forgets its pause state.
    void unscheduleAllForTarget(const void* target);
    /// Cancels everything.
    void unscheduleAll();
    /// Whether (target, key) is scheduled.
    [[nodiscard]] bool isScheduled(const void* target, const std::string& key) const;

    /// Pauses or resumes a target that has (or had) schedules; unknown targets are ignored.
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    [[nodiscard]] bool isTargetPaused(const void* target) const;

    /// Runs due callbacks. Callbacks scheduled while this runs start on the next call.
    void update(float dt);

    static constexpr unsigned kRepeatForever = 0xffffffffu;

private:
    struct Entry {
        const void* target;
        std::string key;
        Callback fn;
        double interval;
        double elapsed;  // since the last call (or since scheduling, against delay)
        double delay;
        unsigned remaining;  // calls left after the next one (kRepeatForever = endless)
        bool waitingDelay;
        bool removed;
    };

    Entry* find(const void* target, const std::string& key) const;
    void fire(Entry& e, double dt);
    void compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<const void*, bool> paused_;  // per known target
    int updating_ = 0;
};

}  // namespace engine
