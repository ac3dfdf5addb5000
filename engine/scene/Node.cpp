/*
 * Implements the scene tree: ownership of children, entering and leaving, transforms, actions,
 * timers and the drawing walk. A node holds one reference to each child and keeps children_ sorted
 * by zOrder_, which visit relies on to draw negative values beneath the node itself. Actions and
 * ticks live in shared objects obtained from stage and are registered under the node's pointer;
 * onEnter resumes them, onExit pauses them, and cleanup or the destructor drops them. Life-cycle
 * calls walk a retained copy of the child list, because a callback may edit the tree.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/Action.h"
#include "engine/scene/ActionRunner.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Stage.h"

namespace engine {

namespace {

const std::string kUpdateKey = "__update";

// Numbers start at 1 and grow with each insertion, reorders included, so of two siblings the
// larger number was inserted later.
unsigned nextArrival() {
    static unsigned counter = 0;
    return ++counter;
}

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

Scheduler* scheduler() { return stage::scheduler(); }
ActionRunner* actions() { return stage::actions(); }

// A scheduleOnce call: waits its delay, then calls once. An action, so it runs in the frame's
// action step (a 0 s delay calls at the start of the next frame).
class DelayedCall : public ActionInterval {
public:
    static DelayedCall* create(float delay, std::function<void()> call) {
        return createAutoreleased<DelayedCall>(delay, std::move(call));
    }
    bool init(float delay, std::function<void()> call) {
        call_ = std::move(call);
        return initWithDuration(delay);
    }
    void update(float t) override {
        // Nothing happens until t reaches 1. called_ is set before the call, so a further update,
        // even one made from inside it, cannot call twice.
        if (t < 1.0f || called_) return;
        called_ = true;
        call_();
    }

private:
    std::function<void()> call_;
    bool called_ = false;
};

}  // namespace

Node* Node::create() { return createAutoreleased<Node>(); }

Node::Node() = default;

Node::~Node() {
    // A child may outlive this node if something else retains it, so its parent pointer is cleared
    // before the reference is given up.
    for (Node* c : children_) {
        c->parent_ = nullptr;
        c->release();
    }
    children_.clear();
    onceActions_.clear();
    // Tick and once closures capture this as a raw pointer, so their entries must go before the
    // node's memory does.
    scheduler()->unscheduleAllForTarget(this);
    actions()->forgetTarget(this);
}

bool Node::init() { return true; }

// ---- children -------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    if (child) addChild(child, child->zOrder_, child->tag_);
}

void Node::addChild(Node* child, int z) {
    if (child) addChild(child, z, child->tag_);
}

void Node::addChild(Node* child, int z, int tag) {
    // A null child, the node itself or a child that already has a parent leaves the tree
    // unchanged; to move a node, remove it from its old parent first.
    if (!child || child == this) return;
    if (child->parent_) {
        log("Node::addChild: node %p already has a parent", static_cast<void*>(child));
        return;
    }
    child->retain();
    child->parent_ = this;
    child->zOrder_ = z;
    child->tag_ = tag;
    // The child is in the list with its parent set before onEnter runs, so its callbacks see its
    // place in the tree. onShown comes after onEnter has gone through the child's subtree.
    insertChildSorted(child);
    if (running_) {
        child->onEnter();
        child->onShown();
    }
    onChildAdded(child);
}

void Node::insertChildSorted(Node* child) {
    child->arrival_ = nextArrival();
    // upper_bound places the child after siblings of equal z: among 0, 0, 1 a new 0 goes to index
    // 2 and is drawn above the other zeros.
    auto pos = std::upper_bound(children_.begin(), children_.end(), child,
                                [](const Node* a, const Node* b) { return a->zOrder_ < b->zOrder_; });
    children_.insert(pos, child);
}

void Node::detachChild(Node* child, bool cleanup) {
    // The callbacks below may drop other references to the child; this one keeps it valid until
    // the function returns.
    RefPtr<Node> keep(child);
    if (running_ && child->running_) {
        child->onHiding();
        child->onExit();
    }
    // Without cleanup, a running child's actions and ticks are only paused by onExit, so it can be
    // added again and carry on.
    if (cleanup) child->cleanup();
    // Searched for only now, because the callbacks may have changed children_ and made an earlier
    // iterator invalid.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;  // someone removed it meanwhile
    children_.erase(it);
    child->parent_ = nullptr;
    // Balances the retain in addChild.
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    const std::vector<Node*> copy = children_;
    // Holds each child so that one removed by another's callback can still be asked for its
    // parent; the check below then skips it.
    std::vector<RefPtr<Node>> keep(copy.begin(), copy.end());
    for (Node* c : copy) {
        if (c->parent_ == this) detachChild(c, cleanup);
    }
}

Node* Node::getChildByTag(int tag) const {
    for (Node* c : children_) {
        if (c->tag_ == tag) return c;
    }
    return nullptr;
}

void Node::reorderChild(Node* child, int z) {
    if (!child || child->parent_ != this) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    // The reference and running state stay untouched, so no exit or enter is sent. The child lands
    // above siblings of equal z even if its z does not change.
    children_.erase(it);
    child->zOrder_ = z;
    insertChildSorted(child);
}

void Node::setZOrder(int z) {
    if (parent_)
        parent_->reorderChild(this, z);
    else
        zOrder_ = z;
}

void Node::forEachChildCopy(const std::function<void(Node*)>& fn) {
    // A child added by fn is not visited in this pass, while one removed by fn still is, and stays
    // alive until the copy goes.
    const std::vector<RefPtr<Node>> copy(children_.begin(), children_.end());
    for (const RefPtr<Node>& c : copy) fn(c.get());
}

// ---- transform ------------------------------------------------------------------------------

Rect Node::boundingBox() const {
    // Covers this node's own content rectangle in parent coordinates; children that stick out are
    // not counted.
    return nodeToParentTransform().applyRect({0.0f, 0.0f, contentSize_.width, contentSize_.height});
}

AffineTransform Node::nodeToParentTransform() const {
    const Vec2 ap = getAnchorPointInPoints();
    // With ignoreAnchor_, position_ means the unrotated, unscaled lower-left corner. Position (10,
    // 0) with anchor point (50, 50) gives pos (60, 50), and the translation below comes back to
    // (10, 0), while rotation and scale still turn about the anchor.
    const Vec2 pos = ignoreAnchor_ ? position_ + ap : position_;
    // Clockwise rotation on a y-up screen.
    const float rad = rotation_ * kDegToRad;
    const float cs = std::cos(rad);
    const float sn = std::sin(rad);
    AffineTransform m;
    // At 90 degrees and scale 1, the point (1, 0) goes to (0, -1), a clockwise turn.
    m.a = cs * scaleX_;
    m.b = -sn * scaleX_;
    m.c = sn * scaleY_;
    m.d = cs * scaleY_;
    // Chosen so that the anchor point lands exactly on pos. With scale 2, no rotation, anchor x 50
    // and pos x 100, tx is 0 and 50 maps to 100.
    m.tx = pos.x - (m.a * ap.x + m.c * ap.y);
    m.ty = pos.y - (m.b * ap.x + m.d * ap.y);
    return m;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform m = nodeToParentTransform();
    // concat applies the left transform first, so the walk goes from the node outwards to the
    // root.
    for (const Node* p = parent_; p; p = p->parent_) m = m.concat(p->nodeToParentTransform());
    return m;
}

AffineTransform Node::worldToNodeTransform() const { return nodeToWorldTransform().invert(); }

Vec2 Node::convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }

Vec2 Node::convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }

Vec2 Node::toAnchorSpace(Vec2 world) const { return convertToNodeSpace(world) - getAnchorPointInPoints(); }

// ---- life cycle -----------------------------------------------------------------------------

void Node::onEnter() {
    // An override has to call this base version, or the node stays marked as not running and its
    // children are not entered.
    running_ = true;
    resumeActivity();
    forEachChildCopy([](Node* c) { c->onEnter(); });
}

void Node::onShown() {
    forEachChildCopy([](Node* c) { c->onShown(); });
}

void Node::onHiding() {
    forEachChildCopy([](Node* c) { c->onHiding(); });
}

void Node::onExit() {
    pauseActivity();
    // Cleared before the children exit, so if one removes itself from within its onExit,
    // detachChild does not send it onHiding and onExit again.
    running_ = false;
    forEachChildCopy([](Node* c) { c->onExit(); });
}

// Drops actions and ticks for the whole subtree without changing running_ or the tree itself.
void Node::cleanup() {
    actions()->removeAllActionsFromTarget(this, true);
    onceActions_.clear();
    scheduler()->unscheduleAllForTarget(this);
    forEachChildCopy([](Node* c) { c->cleanup(); });
}

// ---- actions --------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // Outside the running scene the last argument is true, and the action waits for resumeActivity
    // in onEnter.
    actions()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { actions()->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) {
    // The target check keeps a node from stopping an action that belongs to another one.
    if (action && action->getTarget() == this) actions()->removeAction(action);
}

void Node::stopActionByTag(int tag) { actions()->removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return actions()->getActionByTag(tag, this); }

unsigned Node::numberOfRunningActions() const { return actions()->numberOfRunningActionsInTarget(this); }

// ---- schedules ------------------------------------------------------------------------------

std::function<void(float)> Node::keepingAlive(std::function<void(float)> fn) {
    // A tick may remove its own node from the scene; keep it alive until the call returns.
    return [this, fn = std::move(fn)](float dt) {
        RefPtr<Node> keep(this);
        fn(dt);
    };
}

void Node::scheduleUpdate() {
    scheduler()->schedule(keepingAlive([this](float dt) { update(dt); }), this, kUpdateKey, 0.0f, !running_);
}

void Node::unscheduleUpdate() { scheduler()->unschedule(this, kUpdateKey); }

void Node::update(float /*dt*/) {}

void Node::schedule(std::function<void(float)> fn, const std::string& key, float interval) {
    if (fn) scheduler()->schedule(keepingAlive(std::move(fn)), this, key, interval, !running_);
}

void Node::schedule(std::function<void(float)> fn, const std::string& key, float interval, unsigned repeat,
                    float delay) {
    if (fn) scheduler()->schedule(keepingAlive(std::move(fn)), this, key, interval, repeat, delay, !running_);
}

void Node::scheduleOnce(const std::function<void(float)>& fn, float delay, const std::string& key) {
    if (!fn) return;
    // A second call with the same key replaces the pending one, so its delay starts over.
    stopOnceAction(key);
    auto fire = [this, key, fn, delay]() {
        std::function<void(float)> call = fn;  // the map entry owning this closure goes first
        // Erased before the call so that fn may schedule the same key again; erasing afterwards
        // would lose the new entry. fn receives the requested delay, not a measured time.
        onceActions_.erase(key);
        call(delay);
    };
    Action* call = DelayedCall::create(delay, fire);
    onceActions_[key] = call;
    actions()->addAction(call, this, !running_, true);
}

void Node::stopOnceAction(const std::string& key) {
    auto it = onceActions_.find(key);
    if (it == onceActions_.end()) return;
    // Keeps the action valid between leaving the map and being removed from the runner.
    RefPtr<Action> a = it->second;
    onceActions_.erase(it);
    actions()->removeAction(a.get());
}

void Node::unschedule(const std::string& key) {
    // A key may name a repeating tick, a once call or both, so both places are cleared;
    // isScheduled likewise asks both.
    scheduler()->unschedule(this, key);
    stopOnceAction(key);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler()->isScheduled(this, key) || onceActions_.count(key) > 0;
}

void Node::stopAllTicks() {
    scheduler()->unscheduleAllForTarget(this);
    // Keys are copied first because stopOnceAction erases from the map, which would break a loop
    // running over it.
    std::vector<std::string> keys;
    for (const auto& kv : onceActions_) keys.push_back(kv.first);
    for (const std::string& k : keys) stopOnceAction(k);
}

void Node::pauseActivity() {
    scheduler()->pauseTarget(this);
    actions()->pauseTarget(this);
}

void Node::resumeActivity() {
    scheduler()->resumeTarget(this);
    actions()->resumeTarget(this);
}

void Node::pauseActivityWithin() {
    // running_ is left alone, so nodes in the paused subtree still count as running.
    pauseActivity();
    for (Node* child : children_) child->pauseActivityWithin();
}

// ---- drawing --------------------------------------------------------------------------------

void Node::visit(Renderer& r, const AffineTransform& parentToWorld) {
    if (!visible_) return;
    // Stored before the children and draw are reached, since hidesWindow takes it and draw
    // overrides read it through getDrawTransform.
    drawTransform_ = nodeToParentTransform().concat(parentToWorld);
    // What a child that hides the whole window covers is not drawn (a level beneath an opaque veil).
    size_t cover = children_.size();
    // Searches from the topmost child down, so the first hit hides the most.
    for (size_t k = children_.size(); k-- > 0;) {
        if (children_[k]->hidesWindow(drawTransform_)) {
            cover = k;
            break;
        }
    }
    const bool covered = cover < children_.size();
    // Index loops: a draw that edits the tree must not leave us on a stale iterator.
    size_t i = covered ? cover : 0;
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) children_[i]->visit(r, drawTransform_);
    if (!covered || children_[cover]->zOrder_ < 0) draw(r);
    for (; i < children_.size(); ++i) children_[i]->visit(r, drawTransform_);
}

bool Node::spansWindow(Vec2 a, Vec2 b) {
    const Size window = stage::windowSize();
    // The two points are opposite corners in either order. In an 800 x 600 window (0, 0) and (800,
    // 600) pass, but (1, 0) and (800, 600) do not. Rotation cannot be seen from two corners, so
    // the rectangle has to be upright.
    return std::min(a.x, b.x) <= 0.0f && std::min(a.y, b.y) <= 0.0f && std::max(a.x, b.x) >= window.width &&
           std::max(a.y, b.y) >= window.height;
}

void Node::draw(Renderer& /*r*/) {}

}  // namespace engine
