#pragma once
// The scene-graph node: transform, z-ordered children, enter/exit steps, actions and schedules.
//
// Children are kept sorted by z-order, then by arrival (the order they were added or reordered).
// A node draws its children of negative z, then itself, then the rest. Opacity and colour apply to
// this node only; they do not cascade to children.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Types.h"

namespace engine {

class Action;
class Renderer;
class Touch;

constexpr int kNodeTagInvalid = -1;

class Node : public Ref {
public:
    /// A plain node. Autoreleased.
    static Node* create();
    /// Second construction step; subclasses call the base.
    virtual bool init();

    // ---- children -------------------------------------------------------------------------
    /// Adds a child at z 0 with no tag. The parent retains it; joining a running parent enters it.
    void addChild(Node* child);
    /// Adds a child at z-order z.
    void addChild(Node* child, int z);
    /// Adds a child at z-order z with a tag.
    virtual void addChild(Node* child, int z, int tag);
    /// Removes a child; cleanup stops its actions and schedules for good.
    void removeChild(Node* child, bool cleanup = true);
    /// Removes the first child with the tag.
    void removeChildByTag(int tag, bool cleanup = true);
    /// Removes this node from its parent.
    void removeFromParentAndCleanup(bool cleanup);
    /// Removes this node from its parent with cleanup.
    void removeFromParent() { removeFromParentAndCleanup(true); }
    /// Removes every child.
    void removeAllChildrenWithCleanup(bool cleanup);
    /// Removes every child with cleanup.
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    /// First child with the tag, or null.
    [[nodiscard]] Node* getChildByTag(int tag) const;
    /// Children in drawing order (z, then arrival).
    [[nodiscard]] const std::vector<Node*>& getChildren() const { return children_; }
    /// Number of children.
    [[nodiscard]] size_t getChildrenCount() const { return children_.size(); }
    /// The parent, or null.
    [[nodiscard]] Node* getParent() const { return parent_; }
    /// Moves a child to z-order z (it arrives anew: last among equal z).
    void reorderChild(Node* child, int z);
    /// Sets this node's z-order (reorders it in its parent).
    void setZOrder(int z);
    /// This node's z-order.
    [[nodiscard]] int getZOrder() const { return zOrder_; }

    // ---- transform ------------------------------------------------------------------------
    /// Position in the parent's content coordinates (from its lower-left corner).
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    void setPositionX(float x) { position_.x = x; }
    void setPositionY(float y) { position_.y = y; }
    [[nodiscard]] Vec2 getPosition() const { return position_; }
    [[nodiscard]] float getPositionX() const { return position_.x; }
    [[nodiscard]] float getPositionY() const { return position_.y; }
    /// Anchor as a fraction of the content size; the position places this point.
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    [[nodiscard]] Vec2 getAnchorPoint() const { return anchor_; }
    /// Anchor in content points.
    [[nodiscard]] Vec2 getAnchorPointInPoints() const {
        return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    }
    /// When set, the position places the lower-left corner (layers and scenes); rotation and
    /// scale still turn about the anchor.
    void placeByOrigin(bool ignore) { ignoreAnchor_ = ignore; }
    [[nodiscard]] bool isPlacedByOrigin() const { return ignoreAnchor_; }
    /// Unscaled size of the node's own content.
    virtual void setContentSize(Size s) { contentSize_ = s; }
    [[nodiscard]] Size getContentSize() const { return contentSize_; }
    /// The content rectangle mapped into the parent's space (axis-aligned bounds).
    [[nodiscard]] Rect boundingBox() const;
    /// Same scale on both axes.
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) {
        scaleX_ = sx;
        scaleY_ = sy;
    }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    /// The X scale (getScale() assumes both are the same).
    [[nodiscard]] float getScale() const { return scaleX_; }
    [[nodiscard]] float getScaleX() const { return scaleX_; }
    [[nodiscard]] float getScaleY() const { return scaleY_; }
    /// Rotation in degrees, positive clockwise on screen.
    void setRotation(float deg) { rotation_ = deg; }
    [[nodiscard]] float getRotation() const { return rotation_; }

    // ---- appearance -----------------------------------------------------------------------
    /// 0 (transparent) to 255; this node only.
    virtual void setOpacity(uint8_t o) { opacity_ = o; }
    [[nodiscard]] uint8_t getOpacity() const { return opacity_; }
    /// Tint multiplied into this node's own pixels; this node only.
    virtual void setColor(Color3B c) { color_ = c; }
    [[nodiscard]] Color3B getColor() const { return color_; }
    /// A hidden node draws nothing, neither itself nor its children.
    virtual void setVisible(bool v) { visible_ = v; }
    [[nodiscard]] bool isVisible() const { return visible_; }
    void setTag(int tag) { tag_ = tag; }
    [[nodiscard]] int getTag() const { return tag_; }

    // ---- space conversion -----------------------------------------------------------------
    /// Maps this node's content coordinates into the parent's.
    [[nodiscard]] AffineTransform nodeToParentTransform() const;
    /// Maps this node's content coordinates into world (window) coordinates.
    [[nodiscard]] AffineTransform nodeToWorldTransform() const;
    /// Inverse of nodeToWorldTransform.
    [[nodiscard]] AffineTransform worldToNodeTransform() const;
    [[nodiscard]] Vec2 convertToNodeSpace(Vec2 world) const;
    [[nodiscard]] Vec2 convertToWorldSpace(Vec2 local) const;
    /// Like convertToNodeSpace, measured from the anchor point.
    [[nodiscard]] Vec2 toAnchorSpace(Vec2 world) const;

    // ---- life cycle -----------------------------------------------------------------------
    /// Inside the running scene.
    [[nodiscard]] bool isRunning() const { return running_; }
    /// Joins the running scene: resumes actions and schedules, then enters the children. Call the base.
    virtual void onEnter();
    /// After the transition that showed the scene has finished. Call the base.
    virtual void onShown();
    /// When a transition that hides the scene starts. Call the base.
    virtual void onHiding();
    /// Leaves the running scene: pauses actions and schedules, then exits the children. Call the base.
    virtual void onExit();
    /// Stops actions and schedules of this node and its children for good.
    virtual void cleanup();

    // ---- actions --------------------------------------------------------------------------
    /// Starts an action on this node (paused until the node runs). Returns the action.
    /// Pending scheduleOnce calls are schedules, not actions: stopAllActions and
    /// numberOfRunningActions leave them out.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    [[nodiscard]] Action* getActionByTag(int tag) const;
    [[nodiscard]] unsigned numberOfRunningActions() const;

    // ---- schedules ------------------------------------------------------------------------
    /// Calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    /// The per-frame tick (scheduleUpdate).
    virtual void update(float dt);
    /// Calls fn every interval seconds (0 = every frame) under key; rescheduling a key keeps its
    /// place in the order and changes the interval.
    void schedule(std::function<void(float)> fn, const std::string& key, float interval = 0.0f);
    /// Like schedule, with a repeat count (fires repeat+1 times) and an initial delay.
    void schedule(std::function<void(float)> fn, const std::string& key, float interval, unsigned repeat, float delay);
    /// Calls fn once after delay seconds. Runs as an action, so a 0-second delay fires at the
    /// start of the next frame, before that frame's ticks. unschedule(key) cancels it.
    void scheduleOnce(const std::function<void(float)>& fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    [[nodiscard]] bool isScheduled(const std::string& key) const;
    /// Stops every schedule (including update and pending scheduleOnce calls).
    void stopAllTicks();
    void pauseActivity();
    void resumeActivity();
    /// Pauses this node and every node under it as they are now (nodes added later run).
    void pauseActivityWithin();

    // ---- drawing --------------------------------------------------------------------------
    /// Draws this node (if visible) and its children under the parent's world transform.
    virtual void visit(Renderer& r, const AffineTransform& parentToWorld);
    /// Draws this node's own content; use getDrawTransform() for where.
    virtual void draw(Renderer& r);
    /// Whether this node alone hides the whole window when drawn under parentToWorld (an opaque picture over all of
    /// it): nothing its parent draws before it is then drawn at all.
    [[nodiscard]] virtual bool hidesWindow(const AffineTransform& /*parentToWorld*/) const { return false; }
    /// The node-to-world transform of the current visit (valid inside draw()).
    [[nodiscard]] const AffineTransform& getDrawTransform() const { return drawTransform_; }

protected:
    Node();
    friend struct Creation;
    /// Whether the upright world rectangle from a to b reaches every edge of the window.
    [[nodiscard]] static bool spansWindow(Vec2 a, Vec2 b);
    ~Node() override;

    /// Called after a child joins (children list already updated).
    virtual void onChildAdded(Node* /*child*/) {}

private:
    void insertChildSorted(Node* child);
    void detachChild(Node* child, bool cleanup);
    void stopOnceAction(const std::string& key);
    void forEachChildCopy(const std::function<void(Node*)>& fn);
    std::function<void(float)> keepingAlive(std::function<void(float)> fn);

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    uint8_t opacity_ = 255;
    Color3B color_;
    bool visible_ = true;
    bool ignoreAnchor_ = false;
    bool running_ = false;
    int tag_ = kNodeTagInvalid;
    int zOrder_ = 0;
    unsigned arrival_ = 0;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    std::map<std::string, RefPtr<Action>> onceActions_;  // pending scheduleOnce calls by key
    AffineTransform drawTransform_;
};

}  // namespace engine
