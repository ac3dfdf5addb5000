#pragma once
// A window onto a larger container node. Dragging moves the container; with bouncing on it may
// be pulled past its edges and slides back when let go; a flick glides on and slows down. A touch that moves less than
// the drag threshold never scrolls, so buttons inside still get their taps. Drawing is clipped to the view rectangle.
// The position places the view's lower-left corner.
#include "engine/scene/Layer.h"

namespace engine {

class ScrollView;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    // After every change of the content offset (drag, animation or setContentOffset).
    virtual void scrollViewDidScroll(ScrollView* view) = 0;
};

enum class ScrollDirection { None, Horizontal, Vertical, Both };

class ScrollView : public Layer {
public:
    static constexpr float kDragThreshold = 10.0f;   // points, in the view's own space
    static constexpr float kBounceDuration = 0.15f;  // seconds
    static constexpr float kAnimatedOffsetDuration = 0.15f;
    // A flick keeps the content gliding: the speed of the last frame before release, slowed by
    // this factor every 1/60 s until it falls under kGlideStopSpeed (points per 1/60 s).
    static constexpr float kGlideDecay = 0.95f;
    static constexpr float kGlideStopSpeed = 0.5f;

    // The container is retained as the only scrolled child; null makes an empty node.
    static ScrollView* create(Size viewSize, Node* container = nullptr);
    bool initWithViewSize(Size viewSize, Node* container);

    void setViewSize(Size size);
    [[nodiscard]] Size getViewSize() const { return viewSize_; }
    void setContainer(Node* container);
    [[nodiscard]] Node* getContainer() const { return container_; }
    // Sets the scrolled area: the container's content size.
    void setContentSize(Size size) override;
    [[nodiscard]] Size getContainerSize() const;

    void setDirection(ScrollDirection d) { direction_ = d; }
    [[nodiscard]] ScrollDirection getDirection() const { return direction_; }
    void setBounceable(bool on) { bounceable_ = on; }
    [[nodiscard]] bool isBounceable() const { return bounceable_; }
    void setClippingToBounds(bool on) { clipping_ = on; }
    [[nodiscard]] bool isClippingToBounds() const { return clipping_; }
    void setDelegate(ScrollViewDelegate* d) { delegate_ = d; }
    [[nodiscard]] ScrollViewDelegate* getDelegate() const { return delegate_; }

    // The container's position in the view. Without bouncing it is kept within the limits.
    void setContentOffset(Vec2 offset, bool animated = false);
    void setContentOffsetInDuration(Vec2 offset, float seconds);
    [[nodiscard]] Vec2 getContentOffset() const;
    // Offsets that show the container's right/top edge (min) and its left/bottom edge (max);
    // a container smaller than the view stays at its lower-left corner.
    [[nodiscard]] Vec2 minContainerOffset() const;
    [[nodiscard]] Vec2 maxContainerOffset() const { return {0.0f, 0.0f}; }
    [[nodiscard]] bool isDragging() const { return dragging_; }
    // Whether the current (or last) touch moved past the drag threshold.
    [[nodiscard]] bool isTouchMoved() const { return touchMoved_; }
    // Sliding on its own: an animated offset, a bounce back or a glide.
    [[nodiscard]] bool isAnimating() const { return animating_ || gliding_; }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    void onEnter() override;
    void update(float dt) override;
    void visit(Renderer& r, const AffineTransform& parentToWorld) override;

protected:
    ScrollView() = default;
    friend struct Creation;

private:
    [[nodiscard]] Vec2 clampOffset(Vec2 offset) const;
    [[nodiscard]] Vec2 restrictToDirection(Vec2 delta) const;
    void moveContainer(Vec2 offset);
    void releaseTouch();
    void glide(float dt);
    void bounceBackIfOutside();

    Node* container_ = nullptr;  // a child, so owned by the node tree
    ScrollViewDelegate* delegate_ = nullptr;
    Size viewSize_;
    ScrollDirection direction_ = ScrollDirection::Both;
    bool bounceable_ = true;
    bool clipping_ = true;

    int touchId_ = -1;
    Vec2 touchStart_;
    Vec2 lastPoint_;
    bool dragging_ = false;
    bool touchMoved_ = false;
    Vec2 movedThisFrame_;  // finger travel since the last tick
    Vec2 fingerSpeed_;     // travel of the last tick, per 1/60 s

    bool gliding_ = false;
    Vec2 glideSpeed_;

    bool animating_ = false;
    Vec2 animFrom_, animTo_;
    float animElapsed_ = 0.0f;
    float animDuration_ = 0.0f;
};

}  // namespace engine
