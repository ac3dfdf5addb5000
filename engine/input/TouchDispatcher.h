#pragma once
// Routes touches and keys. Targeted delegates are asked first, by priority (lower first; among
// equal priorities the most recently added first). A targeted delegate that claims a touch gets
// its moves and end; if it swallows, nobody after it sees that touch. Standard delegates then get
// the touches nobody swallowed. Back/menu keys go to every keypad delegate; the cancel key to the
// newest keypad delegate first, until one takes it. Game keys and the hovering pointer go to the key
// listener.
//
// Injected events are queued and dispatched at the start of the next frame; the touches the key
// listener makes for a key are dispatched right after it, in the same frame.

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/input/GameKeys.h"
#include "engine/input/Touch.h"

namespace engine {

class TouchDelegate;
class KeypadDelegate;

class TouchDispatcher {
public:
    TouchDispatcher();
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    /// Registers a one-touch-at-a-time delegate. A delegate that is a Ref is retained while registered.
    void addTargetedDelegate(TouchDelegate* d, int priority, bool swallows);
    /// Registers an all-touches delegate.
    void addStandardDelegate(TouchDelegate* d, int priority);
    /// Unregisters (safe during dispatch: it gets no further calls).
    void removeDelegate(TouchDelegate* d);
    void removeAllDelegates();
    /// Changes a registered delegate's priority.
    void setPriority(int priority, TouchDelegate* d);

    void addKeypadDelegate(KeypadDelegate* d);
    void removeKeypadDelegate(KeypadDelegate* d);
    /// The cancel key, newest keypad delegate first; true once one took it.
    bool dispatchKeyCancel();

    /// Who hears the game keys and the pointer (not owned; null for nobody).
    void setKeyListener(KeyListener* listener) { keyListener_ = listener; }
    [[nodiscard]] KeyListener* keyListener() const { return keyListener_; }

    /// Turns dispatching off (events are dropped), e.g. during a scene transition.
    void setDispatchEvents(bool on) { dispatchEvents_ = on; }
    [[nodiscard]] bool isDispatchEvents() const { return dispatchEvents_; }

    // Injection (desktop host, tests, bot): window points, y-up logical coordinates.
    void injectTouchBegan(int id, Vec2 p);
    void injectTouchMoved(int id, Vec2 p);
    void injectTouchEnded(int id, Vec2 p);
    void injectTouchCancelled(int id, Vec2 p);
    void injectKeyBack();
    void injectKeyMenu();
    void injectKeyDown(GameKey key);
    void injectKeyUp(GameKey key);
    /// The mouse moved with no button held.
    void injectPointerHover(Vec2 p);
    /// Convenience: began and ended at p (dispatched in the same next frame).
    void injectTap(int id, Vec2 p);

    /// Dispatches everything queued (first step of a frame).
    void dispatchQueued();
    /// Drops queued events and active touches (delegates stay).
    void clearEvents();

private:
    enum class Phase { Began, Moved, Ended, Cancelled, KeyBack, KeyMenu, GameKeyDown, GameKeyUp, Hover };
    struct Queued {
        Phase phase;
        int id;  // the touch id, or the game key
        Vec2 point;
    };
    struct Handler {
        TouchDelegate* delegate;
        RefPtr<Ref> keepAlive;  // the delegate, if it is a Ref
        int priority;
        bool swallows;
        bool targeted;
        bool removed;
        std::set<int> claimed;  // touch ids this targeted handler took
    };
    struct KeypadEntry {
        KeypadDelegate* delegate;
        RefPtr<Ref> keepAlive;
        bool removed;
    };

    void addHandler(TouchDelegate* d, int priority, bool swallows, bool targeted);
    void insertSorted(std::unique_ptr<Handler> h);
    Handler* findHandler(const TouchDelegate* d) const;
    void dispatchTouch(Phase phase, Touch* touch);
    void dispatchKey(Phase phase);
    void dispatchOne(const Queued& q);
    /// Game keys and the hover, with the touches the listener makes for them; false when q is a touch.
    bool dispatchToListener(const Queued& q);
    bool dispatchTargeted(Phase phase, Touch* touch);  // true when swallowed
    void dispatchStandard(Phase phase, Touch* touch);
    void purge();
    Touch* touchFor(const Queued& q);

    std::vector<std::unique_ptr<Handler>> handlers_;  // sorted by priority
    std::vector<std::unique_ptr<Handler>> pending_;   // added during a dispatch
    std::vector<KeypadEntry> keypad_;
    std::vector<Queued> queue_;
    std::map<int, RefPtr<Touch>> active_;
    KeyListener* keyListener_ = nullptr;
    int locked_ = 0;
    bool dispatchEvents_ = true;
};

}  // namespace engine
