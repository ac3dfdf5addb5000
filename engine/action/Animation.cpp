/*
 * Plays a list of sprite frames on a Sprite over a time span. Animate takes its length from the
 * Animation when it is created, remembers the sprite and its current picture at the start, and
 * then maps progress from 0 to 1 onto a frame index on each update. Stopping can put the first
 * picture back. The library shares animations by name.
 */
#include "engine/action/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/resources/SpriteFrame.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace engine {

// ---- animation ------------------------------------------------------------------------------

Animation::Animation() = default;
Animation::~Animation() = default;

Animation* Animation::create() { return createAutoreleased<Animation>(); }

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame) frames_.emplace_back(frame);
}

float Animation::getDuration() const { return static_cast<float>(frames_.size()) * delay_; }

// ---- animate --------------------------------------------------------------------------------

Animate::Animate() = default;
Animate::~Animate() = default;

Animate* Animate::create(Animation* animation) { return createAutoreleased<Animate>(animation); }

bool Animate::init(Animation* animation) {
    if (!animation) return false;
    animation_ = animation;
    // The duration is fixed here, 3 frames at 0.1 s giving 0.3 s; frames or delay changed later do
    // not alter it, though update() reads the frame list live.
    return initWithDuration(animation->getDuration());
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Null for a target that is not a Sprite, which makes update() and stop() leave it alone.
    sprite_ = dynamic_cast<Sprite*>(target);
    original_ = sprite_ ? sprite_->displayFrame() : nullptr;
    shown_ = -1;
}

void Animate::update(float t) {
    const auto& frames = animation_->getFrames();
    if (!sprite_ || frames.empty() || !getTarget()) return;
    // With 4 frames, t = 0.5 gives index 2, and t = 1 would give 4, so it is held at 3.
    const int count = static_cast<int>(frames.size());
    // A frame shows from its start time on; the small bias keeps float steps from landing short.
    const int index = std::min(count - 1, static_cast<int>(std::floor(t * static_cast<float>(count) + 1e-4f)));
    // Touches the sprite only when the frame changes; shown_ starts at -1 so the first update gets
    // through.
    if (index == shown_) return;
    shown_ = index;
    sprite_->setDisplayFrame(frames[static_cast<size_t>(index)].get());
}

void Animate::stop() {
    if (getTarget() && sprite_ && animation_->getRestoreOriginalFrame() && original_) {
        sprite_->setDisplayFrame(original_.get());
    }
    sprite_ = nullptr;
    original_.reset();
    ActionInterval::stop();
}

// ---- cache ----------------------------------------------------------------------------------

AnimationLibrary* AnimationLibrary::getInstance() {
    static AnimationLibrary library;
    return &library;
}

void AnimationLibrary::addAnimation(Animation* animation, const std::string& name) {
    // A name already in use gets the new animation, and the library drops its reference to the old
    // one.
    if (animation) animations_[name] = animation;
}

Animation* AnimationLibrary::getAnimation(const std::string& name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : it->second.get();
}

void AnimationLibrary::removeAllAnimations() { animations_.clear(); }

}  // namespace engine
