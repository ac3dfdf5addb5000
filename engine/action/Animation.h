#pragma once
// Frame animations: an Animation is a list of sprite frames with one delay per frame; Animate
// shows them on a Sprite in turn. AnimationLibrary keeps animations by name.

#include <map>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/scene/Action.h"

namespace engine {

class Sprite;
class SpriteFrame;

class Animation : public Ref {
public:
    /// No frames, 0 s per frame. Autoreleased.
    static Animation* create();
    /// Nothing to set up; true.
    bool init() { return true; }

    void addSpriteFrame(SpriteFrame* frame);
    [[nodiscard]] const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }

    void setDelayPerUnit(float seconds) { delay_ = seconds > 0.0f ? seconds : 0.0f; }
    [[nodiscard]] float getDelayPerUnit() const { return delay_; }
    /// Whether Animate puts back the picture the sprite showed before it started.
    void setRestoreOriginalFrame(bool restore) { restore_ = restore; }
    [[nodiscard]] bool getRestoreOriginalFrame() const { return restore_; }
    /// Frames x delay.
    [[nodiscard]] float getDuration() const;

protected:
    Animation();
    friend struct Creation;
    ~Animation() override;

private:
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delay_ = 0.0f;
    bool restore_ = false;
};

/// Shows an animation's frames on its target (which must be a Sprite; other nodes are left alone).
class Animate : public ActionInterval {
public:
    /// Null when animation is null. Autoreleased.
    static Animate* create(Animation* animation);
    /// Takes the animation (its frames x delay is the duration); false for none.
    bool init(Animation* animation);

    [[nodiscard]] Animation* getAnimation() const { return animation_.get(); }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    Animate();
    friend struct Creation;
    ~Animate() override;

private:
    RefPtr<Animation> animation_;
    RefPtr<SpriteFrame> original_;
    Sprite* sprite_ = nullptr;
    int shown_ = -1;
};

class AnimationLibrary {
public:
    static AnimationLibrary* getInstance();

    void addAnimation(Animation* animation, const std::string& name);
    /// Null when absent.
    [[nodiscard]] Animation* getAnimation(const std::string& name) const;
    void removeAllAnimations();

private:
    AnimationLibrary() = default;
    std::map<std::string, RefPtr<Animation>> animations_;
};

}  // namespace engine
