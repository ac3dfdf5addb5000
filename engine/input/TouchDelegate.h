#pragma once
// Receivers of touches and of the back/menu keys.

#include <vector>

namespace engine {

class Touch;
class Event;

class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;
    // Targeted (one touch at a time): return true from onTouchBegan to claim the touch.
    virtual bool onTouchBegan(Touch*, Event*) { return false; }
    virtual void onTouchMoved(Touch*, Event*) {}
    virtual void onTouchEnded(Touch*, Event*) {}
    virtual void onTouchCancelled(Touch*, Event*) {}
    // Standard (all touches of one event at once).
    virtual void onTouchesBegan(const std::vector<Touch*>&, Event*) {}
    virtual void onTouchesMoved(const std::vector<Touch*>&, Event*) {}
    virtual void onTouchesEnded(const std::vector<Touch*>&, Event*) {}
    virtual void onTouchesCancelled(const std::vector<Touch*>&, Event*) {}
};

class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    /// The phone's back key.
    virtual void keyBackClicked() {}
    /// Menu key (F1, Menu).
    virtual void keyMenuClicked() {}
    /// The desktop's cancel key (Escape), when nothing on screen answers it; true when taken, so that
    /// the screens underneath do not hear it.
    virtual bool keyCancelClicked() { return false; }
};

}  // namespace engine
