#pragma once
// A full-window node that can take touches and the back/menu keys. Touch delegates are registered
// while the layer is in the running scene and touch is enabled.

#include <vector>

#include "engine/input/TouchDelegate.h"
#include "engine/scene/Node.h"

namespace engine {

enum class TouchMode {
    AllAtOnce,  // standard multi-touch delegate (default)
    OneByOne,   // targeted delegate with priority and swallowing
};

class Layer : public Node, public TouchDelegate, public KeypadDelegate {
public:
    /// An empty layer the size of the window. Autoreleased.
    static Layer* create();
    bool init() override;

    /// Takes touches while running.
    virtual void setTouchEnabled(bool on);
    [[nodiscard]] bool isTouchEnabled() const { return touchEnabled_; }
    /// Standard or targeted delegate (re-registers when running).
    void setTouchMode(TouchMode m);
    [[nodiscard]] TouchMode getTouchMode() const { return touchMode_; }
    /// Priority of the delegate (lower first). Default 0.
    void setTouchPriority(int p);
    [[nodiscard]] int getTouchPriority() const { return touchPriority_; }
    /// Whether a claimed targeted touch is hidden from later delegates. Default true.
    void setSwallowsTouches(bool s);
    [[nodiscard]] bool isSwallowsTouches() const { return swallows_; }
    /// Registers the layer with the dispatcher according to its settings (override to customise).
    virtual void registerWithTouchDispatcher();

    /// Receives the back/menu keys while running.
    void setKeypadEnabled(bool on);
    [[nodiscard]] bool isKeypadEnabled() const { return keypadEnabled_; }
    void keyBackClicked() override {}
    void keyMenuClicked() override {}

    bool onTouchBegan(Touch*, Event*) override { return false; }
    void onTouchMoved(Touch*, Event*) override {}
    void onTouchEnded(Touch*, Event*) override {}
    void onTouchCancelled(Touch*, Event*) override {}
    void onTouchesBegan(const std::vector<Touch*>&, Event*) override {}
    void onTouchesMoved(const std::vector<Touch*>&, Event*) override {}
    void onTouchesEnded(const std::vector<Touch*>&, Event*) override {}
    void onTouchesCancelled(const std::vector<Touch*>&, Event*) override {}

    void onEnter() override;
    void onExit() override;

protected:
    Layer();
    friend struct Creation;
    ~Layer() override;

private:
    void reregister();
    void unregisterTouch();

    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
    bool swallows_ = true;
    bool registered_ = false;
    bool keypadRegistered_ = false;
    TouchMode touchMode_ = TouchMode::AllAtOnce;
    int touchPriority_ = 0;
};

}  // namespace engine
