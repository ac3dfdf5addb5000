/*
 * Queues injected touches and keys, then delivers them when dispatchQueued runs. For a touch,
 * dispatchOne gets the Touch object from touchFor, and dispatchTouch offers it to targeted
 * handlers and then, unless one swallowed it, to standard ones. Callbacks may add or remove
 * delegates at any moment, so while locked_ is above zero handlers_ keeps its length and order:
 * additions wait in pending_, and removals only set a flag. purge applies both once locked_ is
 * back at zero, so each path that raises the count must lower it and then call purge.
 */
#include "engine/input/TouchDispatcher.h"

#include <algorithm>

#include "engine/input/TouchDelegate.h"

namespace engine {

namespace {

// One Event serves every callback, and nothing here writes to it, so it tells a delegate nothing
// about the particular touch.
Event* sharedEvent() {
    static Event event;
    return &event;
}

}  // namespace

TouchDispatcher::TouchDispatcher() = default;
TouchDispatcher::~TouchDispatcher() = default;

// ---- registration ---------------------------------------------------------------------------

TouchDispatcher::Handler* TouchDispatcher::findHandler(const TouchDelegate* d) const {
    for (const auto& h : handlers_) {
        // Flagged handlers are skipped, so a delegate removed during a dispatch can be registered
        // again before purge has run.
        if (!h->removed && h->delegate == d) return h.get();
    }
    for (const auto& h : pending_) {
        if (!h->removed && h->delegate == d) return h.get();
    }
    return nullptr;
}

// With priorities -1, 0 and 5 in the list, a new handler of priority 0 lands between -1 and the
// old 0.
void TouchDispatcher::insertSorted(std::unique_ptr<Handler> h) {
    // Before the existing handlers of the same priority: the newest is asked first.
    auto pos = std::find_if(handlers_.begin(), handlers_.end(),
                            [&](const std::unique_ptr<Handler>& o) { return o->priority >= h->priority; });
    handlers_.insert(pos, std::move(h));
}

void TouchDispatcher::addHandler(TouchDelegate* d, int priority, bool swallows, bool targeted) {
    // A second registration of the same delegate is ignored, and its first priority and flags
    // stay; setPriority is the way to change the priority.
    if (!d || findHandler(d)) return;
    auto h = std::make_unique<Handler>();
    h->delegate = d;
    // The cast yields null for a delegate that is not a Ref. Such a delegate is held by raw
    // pointer only, so its owner must remove it before destroying it.
    h->keepAlive = dynamic_cast<Ref*>(d);
    h->priority = priority;
    h->swallows = swallows;
    h->targeted = targeted;
    h->removed = false;
    if (locked_ > 0)
        pending_.push_back(std::move(h));
    else
        insertSorted(std::move(h));
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* d, int priority, bool swallows) {
    addHandler(d, priority, swallows, true);
}

void TouchDispatcher::addStandardDelegate(TouchDelegate* d, int priority) { addHandler(d, priority, false, false); }

void TouchDispatcher::removeDelegate(TouchDelegate* d) {
    if (Handler* h = findHandler(d)) h->removed = true;
    purge();
}

void TouchDispatcher::removeAllDelegates() {
    for (auto& h : handlers_) h->removed = true;
    for (auto& h : pending_) h->removed = true;
    purge();
}

// Moves a delegate by removing it and adding it anew, since a handler's place in the list is fixed
// when it is inserted. During a dispatch the new handler waits in pending_.
void TouchDispatcher::setPriority(int priority, TouchDelegate* d) {
    Handler* h = findHandler(d);
    if (!h || h->priority == priority) return;
    // These are copied out first because removeDelegate may destroy the handler h points to.
    const bool swallows = h->swallows;
    const bool targeted = h->targeted;
    const std::set<int> claimed = h->claimed;
    removeDelegate(d);
    addHandler(d, priority, swallows, targeted);
    // Without the claims, a touch already under way would stop reaching the delegate after the
    // change.
    if (Handler* again = findHandler(d)) again->claimed = claimed;
}

void TouchDispatcher::addKeypadDelegate(KeypadDelegate* d) {
    if (!d) return;
    for (const KeypadEntry& k : keypad_) {
        if (!k.removed && k.delegate == d) return;
    }
    // Unlike touch handlers, keypad entries are appended even during a dispatch. The loops over
    // keypad_ therefore fix their range beforehand and don't reach the new entry.
    keypad_.push_back({d, RefPtr<Ref>(dynamic_cast<Ref*>(d)), false});
}

void TouchDispatcher::removeKeypadDelegate(KeypadDelegate* d) {
    for (KeypadEntry& k : keypad_) {
        if (k.delegate == d) k.removed = true;
    }
    purge();
}

// Runs at once, without the queue. Walking down from the end asks the newest first, and an entry
// appended by a callback lies above i, so it is not asked this time.
bool TouchDispatcher::dispatchKeyCancel() {
    ++locked_;
    bool taken = false;
    for (size_t i = keypad_.size(); i > 0 && !taken; --i) {
        KeypadEntry& k = keypad_[i - 1];
        if (!k.removed) taken = k.delegate->keyCancelClicked();
    }
    --locked_;
    purge();
    return taken;
}

void TouchDispatcher::purge() {
    // Dispatches can nest, which is why locked_ is a count: only the outermost one gets past this
    // line.
    if (locked_ > 0) return;
    // Releasing a delegate may destroy it, and its destructor may call back in: take the dead
    // entries out of the lists first, then let them go.
    std::vector<std::unique_ptr<Handler>> dead;
    for (auto& h : handlers_) {
        if (h->removed) dead.push_back(std::move(h));
    }
    // Handlers moved into dead left null pointers behind, and those are what is erased here.
    handlers_.erase(std::remove(handlers_.begin(), handlers_.end(), nullptr), handlers_.end());
    std::vector<std::unique_ptr<Handler>> adds;
    adds.swap(pending_);
    // pending_ is in order of registration, so inserting one by one leaves the latest first among
    // equals, just as direct registration would.
    for (auto& h : adds) {
        if (h->removed)
            dead.push_back(std::move(h));
        else
            insertSorted(std::move(h));
    }
    std::vector<KeypadEntry> deadKeys;
    for (KeypadEntry& k : keypad_) {
        if (k.removed) deadKeys.push_back(std::move(k));
    }
    // Moving an entry out leaves its removed flag set, so the emptied entries can still be
    // recognised.
    keypad_.erase(std::remove_if(keypad_.begin(), keypad_.end(), [](const KeypadEntry& k) { return k.removed; }),
                  keypad_.end());
    dead.clear();
    deadKeys.clear();
}

// ---- injection ------------------------------------------------------------------------------

void TouchDispatcher::injectTouchBegan(int id, Vec2 p) { queue_.push_back({Phase::Began, id, p}); }
void TouchDispatcher::injectTouchMoved(int id, Vec2 p) { queue_.push_back({Phase::Moved, id, p}); }
void TouchDispatcher::injectTouchEnded(int id, Vec2 p) { queue_.push_back({Phase::Ended, id, p}); }
void TouchDispatcher::injectTouchCancelled(int id, Vec2 p) { queue_.push_back({Phase::Cancelled, id, p}); }
void TouchDispatcher::injectKeyBack() { queue_.push_back({Phase::KeyBack, 0, {}}); }
void TouchDispatcher::injectKeyMenu() { queue_.push_back({Phase::KeyMenu, 0, {}}); }
// The key travels in the id field, and dispatchToListener casts it back.
void TouchDispatcher::injectKeyDown(GameKey key) { queue_.push_back({Phase::GameKeyDown, static_cast<int>(key), {}}); }
void TouchDispatcher::injectKeyUp(GameKey key) { queue_.push_back({Phase::GameKeyUp, static_cast<int>(key), {}}); }
void TouchDispatcher::injectPointerHover(Vec2 p) { queue_.push_back({Phase::Hover, 0, p}); }

void TouchDispatcher::injectTap(int id, Vec2 p) {
    injectTouchBegan(id, p);
    injectTouchEnded(id, p);
}

// Delegates get no end or cancel call for the touches dropped here. Later moves or ends of those
// ids find nothing in active_ and are ignored.
void TouchDispatcher::clearEvents() {
    queue_.clear();
    active_.clear();
    for (auto& h : handlers_) h->claimed.clear();
}

// ---- dispatch -------------------------------------------------------------------------------

Touch* TouchDispatcher::touchFor(const Queued& q) {
    auto it = active_.find(q.id);
    if (q.phase == Phase::Began) {
        // A second Began with an id still active replaces the old Touch. The map keeps the new one
        // alive after this local reference goes.
        RefPtr<Touch> t(Touch::create(q.id, q.point));
        active_[q.id] = t;
        return t.get();
    }
    if (it == active_.end()) return nullptr;  // a move or end of a touch we never saw begin
    it->second->moveTo(q.point);
    return it->second.get();
}

void TouchDispatcher::dispatchQueued() {
    // Called before the queue is taken, so whatever the listener injects here is still dispatched
    // in this frame.
    if (keyListener_ && dispatchEvents_) keyListener_->frameBegins();
    std::vector<Queued> batch;
    batch.swap(queue_);  // events injected by handlers wait for the next frame
    for (const Queued& q : batch) dispatchOne(q);
}

void TouchDispatcher::dispatchOne(const Queued& q) {
    if (q.phase == Phase::KeyBack || q.phase == Phase::KeyMenu) {
        if (dispatchEvents_) dispatchKey(q.phase);
        return;
    }
    if (dispatchToListener(q)) return;
    // This second reference keeps the Touch alive if a delegate calls clearEvents during the
    // dispatch.
    RefPtr<Touch> touch(touchFor(q));
    if (!touch) return;
    // While dispatching is off, touches are still tracked, so one that began in that time has its
    // Touch when dispatching comes back on.
    if (dispatchEvents_) dispatchTouch(q.phase, touch.get());
    if (q.phase == Phase::Ended || q.phase == Phase::Cancelled) {
        active_.erase(q.id);
        // If the end was not delivered, a leftover claim would hand the next touch with this id to
        // a handler that never accepted it.
        for (auto& h : handlers_) h->claimed.erase(q.id);
    }
}

bool TouchDispatcher::dispatchToListener(const Queued& q) {
    const bool keyOrHover = q.phase == Phase::GameKeyDown || q.phase == Phase::GameKeyUp || q.phase == Phase::Hover;
    KeyListener* listener = dispatchEvents_ ? keyListener_ : nullptr;
    // Touches carrying kKeyTouchId are not reported as pointer touches.
    if (listener && q.phase == Phase::Began && q.id != kKeyTouchId) listener->pointerTouched();
    // Keys and hovers count as handled even when nobody listens, so they are dropped here and
    // never reach touchFor.
    if (!keyOrHover || !listener) return keyOrHover;
    // Marks where the listener's own events will start. With 2 events waiting and a tap injected
    // by the listener, entries 2 and 3 are moved to made and the queue shrinks back to 2.
    const size_t before = queue_.size();
    if (q.phase == Phase::Hover)
        listener->pointerHovers(q.point);
    else if (q.phase == Phase::GameKeyDown)
        listener->keyDown(static_cast<GameKey>(q.id));
    else
        listener->keyUp(static_cast<GameKey>(q.id));
    // The touches a key makes land in the key's own frame: a host that sleeps until the next input would
    // otherwise leave them waiting for it.
    std::vector<Queued> made(queue_.begin() + static_cast<std::ptrdiff_t>(before), queue_.end());
    queue_.resize(before);
    // Works on a copy because delegates called from here may inject more events and so reallocate
    // queue_.
    for (const Queued& touch : made) dispatchOne(touch);
    return true;
}

void TouchDispatcher::dispatchTouch(Phase phase, Touch* touch) {
    ++locked_;
    const bool swallowed = dispatchTargeted(phase, touch);
    if (!swallowed) dispatchStandard(phase, touch);
    --locked_;
    purge();
}

bool TouchDispatcher::dispatchTargeted(Phase phase, Touch* touch) {
    const int id = touch->getId();
    const size_t count = handlers_.size();  // handlers added meanwhile wait in pending_
    for (size_t i = 0; i < count; ++i) {
        // The reference holds through the callbacks: additions and purging wait for the lock.
        Handler& h = *handlers_[i];
        if (!h.targeted || h.removed) continue;
        bool claimed = false;
        if (phase == Phase::Began) {
            claimed = h.delegate->onTouchBegan(touch, sharedEvent());
            // A delegate that removed itself inside onTouchBegan gets no claim, yet its answer
            // still counts for swallowing below.
            if (claimed && !h.removed) h.claimed.insert(id);
        } else if (h.claimed.count(id) > 0) {
            claimed = true;
            if (phase != Phase::Moved) h.claimed.erase(id);
            if (phase == Phase::Moved)
                h.delegate->onTouchMoved(touch, sharedEvent());
            else if (phase == Phase::Ended)
                h.delegate->onTouchEnded(touch, sharedEvent());
            else
                h.delegate->onTouchCancelled(touch, sharedEvent());
        }
        // A claim without swallowing lets the loop go on, so several targeted handlers can follow
        // the same touch.
        if (claimed && h.swallows) return true;
    }
    return false;
}

void TouchDispatcher::dispatchStandard(Phase phase, Touch* touch) {
    // Events are dispatched one at a time, so the list holds exactly one touch, even with several
    // fingers down.
    const std::vector<Touch*> touches{touch};
    const size_t count = handlers_.size();
    for (size_t i = 0; i < count; ++i) {
        Handler& h = *handlers_[i];
        if (h.targeted || h.removed) continue;
        switch (phase) {
            case Phase::Began:
                h.delegate->onTouchesBegan(touches, sharedEvent());
                break;
            case Phase::Moved:
                h.delegate->onTouchesMoved(touches, sharedEvent());
                break;
            case Phase::Ended:
                h.delegate->onTouchesEnded(touches, sharedEvent());
                break;
            // Only Cancelled arrives here; keys and hovers are turned aside in dispatchOne.
            default:
                h.delegate->onTouchesCancelled(touches, sharedEvent());
                break;
        }
    }
}

void TouchDispatcher::dispatchKey(Phase phase) {
    ++locked_;
    const size_t count = keypad_.size();
    for (size_t i = 0; i < count; ++i) {
        // Don't use k after the callback: a delegate added there may reallocate keypad_.
        KeypadEntry& k = keypad_[i];
        if (k.removed) continue;
        if (phase == Phase::KeyBack)
            k.delegate->keyBackClicked();
        else
            k.delegate->keyMenuClicked();
    }
    --locked_;
    purge();
}

}  // namespace engine
