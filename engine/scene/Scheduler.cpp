/*
 * Keeps callbacks in a list; each update adds the frame time to the entries that are live and not
 * paused, and fires those that are due. Cancelling only marks an entry, and compact erases the
 * marked ones once no update is running, so the loop's indices and the entry being fired stay
 * valid while callbacks schedule or cancel.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

namespace engine {

namespace {
// Frame times are floats: 60 frames of 1/60 s make one 1 s interval, not a hair less.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

// Removed entries are skipped, so a key cancelled during an update and scheduled again gets a new
// entry at the end of the list.
Scheduler::Entry* Scheduler::find(const void* target, const std::string& key) const {
    for (const auto& e : entries_) {
        if (!e->removed && e->target == target && e->key == key) return e.get();
    }
    return nullptr;
}

void Scheduler::schedule(Callback fn, const void* target, const std::string& key, float interval, unsigned repeat,
                         float delay, bool paused) {
    if (!fn) return;
    paused_.emplace(target, paused);  // a known target keeps its state
    Entry* e = find(target, key);
    if (!e) {
        entries_.push_back(std::make_unique<Entry>());
        e = entries_.back().get();
        e->target = target;
        e->key = key;
    }
    e->fn = std::move(fn);
    e->interval = std::max(0.0f, interval);
    e->elapsed = 0.0;
    e->delay = std::max(0.0f, delay);
    e->remaining = repeat;
    e->waitingDelay = delay > 0.0f;
    e->removed = false;
}

void Scheduler::schedule(Callback fn, const void* target, const std::string& key, float interval, bool paused) {
    schedule(std::move(fn), target, key, interval, kRepeatForever, 0.0f, paused);
}

void Scheduler::unschedule(const void* target, const std::string& key) {
    if (Entry* e = find(target, key)) e->removed = true;
    compact();
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (auto& e : entries_) {
        if (e->target == target) e->removed = true;
    }
    // With its pause state gone, the target counts as new when next scheduled.
    paused_.erase(target);
    compact();
}

void Scheduler::unscheduleAll() {
    for (auto& e : entries_) e->removed = true;
    paused_.clear();
    compact();
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const { return find(target, key) != nullptr; }

void Scheduler::pauseTarget(const void* target) {
    auto it = paused_.find(target);
    if (it != paused_.end()) it->second = true;
}

void Scheduler::resumeTarget(const void* target) {
    auto it = paused_.find(target);
    if (it != paused_.end()) it->second = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    auto it = paused_.find(target);
    return it != paused_.end() && it->second;
}

// The count is settled before the call, so a callback that reschedules its entry is not overruled
// afterwards. A repeat of 2 fires with remaining at 2, 1 and 0: three calls.
void Scheduler::fire(Entry& e, double dt) {
    if (e.remaining == 0)
        e.removed = true;  // last call
    else if (e.remaining != kRepeatForever)
        --e.remaining;
    // The callback may reschedule or cancel this very entry; call a copy.
    Callback fn = e.fn;
    fn(static_cast<float>(dt));
}

void Scheduler::update(float dt) {
    ++updating_;
    // Entries that callbacks append lie beyond this count and wait for the next update.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.removed || isTargetPaused(e.target)) continue;
        e.elapsed += dt;
        if (e.waitingDelay) {
            if (e.elapsed < e.delay - kTimeEpsilon) continue;
            e.waitingDelay = false;
            // The first call after a delay receives the whole time waited, and the interval then
            // starts from zero.
            const double sinceStart = e.elapsed;
            e.elapsed = 0.0;
            fire(e, sinceStart);
            continue;
        }
        if (e.interval <= 0.0) {
            e.elapsed = 0.0;
            fire(e, dt);
            continue;
        }
        if (e.elapsed < e.interval - kTimeEpsilon) continue;
        // With an interval of 1 and 2.5 elapsed, the callback gets 2.5 and 0.999 is carried, not
        // 1.5.
        const double since = e.elapsed;
        // Carry the overshoot so long runs keep their rate, but never owe more than one call.
        e.elapsed = std::clamp(e.elapsed - e.interval, 0.0, e.interval * 0.999);
        fire(e, since);
    }
    --updating_;
    compact();
}

void Scheduler::compact() {
    // A counter rather than a flag, so an update nested in a callback does not erase entries the
    // outer loop still walks.
    if (updating_ > 0) return;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->removed; }),
                   entries_.end());
}

}  // namespace engine
