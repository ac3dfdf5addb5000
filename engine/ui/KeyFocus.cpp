#include "engine/ui/KeyFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/input/TouchDispatcher.h"
#include "engine/runtime/Director.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/KeyGrid.h"
#include "engine/ui/KeySpot.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/ShownOnScreen.h"

namespace engine {

namespace {

constexpr float kRingWidth = 6.0f;
constexpr Color3B kRingColour{255, 204, 0};
constexpr Color3B kHoldingColour{80, 230, 90};  // the cursor sits on the board's chosen cell
constexpr float kEdgeSlack = 0.5f;              // points a window-spanning cover may fall short by
constexpr float kAcrossWeight = 2.0f;           // an arrow prefers what lies straight ahead
constexpr float kSwipeShare = 0.25f;            // of the window's shorter side, how far a key's swipe goes

TouchDispatcher* touches() { return Director::getInstance()->getTouchDispatcher(); }

Vec2 middleOf(const Rect& r) { return {r.getMidX(), r.getMidY()}; }

Rect worldBox(const Node* n) {
    const Size s = n->getContentSize();
    return n->nodeToWorldTransform().applyRect({0.0f, 0.0f, s.width, s.height});
}

bool spansWindow(const Rect& box) {
    const Size w = Director::getInstance()->getWinSize();
    return box.getMinX() <= kEdgeSlack && box.getMinY() <= kEdgeSlack && box.getMaxX() >= w.width - kEdgeSlack &&
           box.getMaxY() >= w.height - kEdgeSlack;
}

// A picture or a colour over the whole window: what was drawn before it is out of reach.
bool coversWindow(const Node* n) {
    const auto* sprite = dynamic_cast<const Sprite*>(n);
    const bool paints = (sprite && sprite->getTexture()) || dynamic_cast<const ColorLayer*>(n);
    return paints && n->getOpacity() > 0 && spansWindow(worldBox(n));
}

ScrollView* scrollViewAbove(const Node* n) {
    for (Node* p = n->getParent(); p; p = p->getParent())
        if (auto* view = dynamic_cast<ScrollView*>(p)) return view;
    return nullptr;
}

bool inWindow(Vec2 p) {
    const Size w = Director::getInstance()->getWinSize();
    return p.x >= 0.0f && p.y >= 0.0f && p.x <= w.width && p.y <= w.height;
}

bool pressable(const MenuItem* item) {
    const auto* menu = dynamic_cast<const Menu*>(item->getParent());
    return item->isEnabled() && menu && menu->isEnabled() && menu->isTouchEnabled() && menu->isRunning();
}

// Whether a node can have the ring, and its box.
bool focusable(const Node* n, Rect& box) {
    if (const auto* item = dynamic_cast<const MenuItem*>(n)) {
        box = item->worldBoundingBox();
        return pressable(item);
    }
    if (const auto* field = dynamic_cast<const EditBox*>(n)) {
        box = worldBox(field);
        return field->isEnabled() && field->isRunning();
    }
    if (dynamic_cast<const KeyGrid*>(n) || dynamic_cast<const KeySpot*>(n)) {
        box = worldBox(n);
        return n->isRunning();
    }
    return false;
}

// The shown nodes in drawing order (a node's place in it is its order), and the last that covers the window.
struct Walk {
    std::vector<Node*> nodes;
    int lastCover = -1;
};

// The children under the node, the node, the children over it.
void walk(Node* n, Walk& w) {
    if (!n->isVisible()) return;
    const std::vector<Node*>& kids = n->getChildren();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->getZOrder() < 0; ++i) walk(kids[i], w);
    if (coversWindow(n)) w.lastCover = static_cast<int>(w.nodes.size());
    w.nodes.push_back(n);
    for (; i < kids.size(); ++i) walk(kids[i], w);
}

// Top row first, each row left to right; a row is what lies within half a box's height of its first.
template <class WithBox>
void sortInReadingOrder(std::vector<WithBox>& items) {
    std::stable_sort(items.begin(), items.end(),
                     [](const WithBox& a, const WithBox& b) { return a.box.getMidY() > b.box.getMidY(); });
    std::vector<std::pair<int, WithBox>> rows;
    Rect first;  // the first box of the row being read
    for (const WithBox& item : items) {
        const Rect& r = item.box;
        const bool sameRow =
            !rows.empty() && first.getMidY() - r.getMidY() <= std::min(first.size.height, r.size.height) / 2.0f;
        if (!sameRow) first = r;
        rows.emplace_back(rows.empty() ? 0 : rows.back().first + (sameRow ? 0 : 1), item);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second.box.getMidX() < b.second.box.getMidX();
    });
    for (size_t i = 0; i < items.size(); ++i) items[i] = rows[i].second;
}

// Brings a node inside a scroll view into the middle of the view when it lies outside it.
void scrollIntoSight(const Node* n) {
    ScrollView* view = scrollViewAbove(n);
    if (!view) return;
    const Size size = view->getViewSize();
    const Vec2 at = view->convertToNodeSpace(middleOf(worldBox(n)));
    if (at.x >= 0.0f && at.y >= 0.0f && at.x <= size.width && at.y <= size.height) return;
    const Vec2 lo = view->minContainerOffset();
    const Vec2 hi = view->maxContainerOffset();
    Vec2 offset = view->getContentOffset() + Vec2{size.width / 2.0f - at.x, size.height / 2.0f - at.y};
    offset.x = std::min(std::max(offset.x, lo.x), hi.x);
    offset.y = std::min(std::max(offset.y, lo.y), hi.y);
    view->setContentOffset(offset, false);
}

struct Arrow {
    GameKey key;
    int dx, dy;
};
constexpr Arrow kArrows[] = {
    {GameKey::Up, 0, 1}, {GameKey::Down, 0, -1}, {GameKey::Left, -1, 0}, {GameKey::Right, 1, 0}};

const Arrow* arrowOf(GameKey key) {
    for (const Arrow& a : kArrows)
        if (a.key == key) return &a;
    return nullptr;
}

bool isShortcut(GameKey key) {
    return key == GameKey::Pause || key == GameKey::Submit || key == GameKey::Tool1 || key == GameKey::Tool2 ||
           key == GameKey::Tool3 || key == GameKey::Tool4;
}

// Four bars round the focused box, drawn over the scene each frame where the box is then.
class FocusRing : public Node {
public:
    bool init() override {
        if (!Node::init()) return false;
        for (auto& bar : bars_) {
            bar = ColorLayer::create(Color4B{255, 255, 255, 255}, 0.0f, 0.0f);
            addChild(bar);
        }
        return true;
    }

    void visit(Renderer& r, const AffineTransform& parentToWorld) override {
        Rect box;
        bool holding = false;
        const bool shown = KeyFocus::getInstance()->ringBox(box, holding);
        setVisible(shown);
        if (shown) place(box, holding ? kHoldingColour : kRingColour);
        Node::visit(r, parentToWorld);
    }

private:
    void place(const Rect& box, Color3B colour) {
        const float w = kRingWidth;
        const Rect sides[4] = {
            {box.getMinX() - w, box.getMaxY(), box.size.width + 2 * w, w},
            {box.getMinX() - w, box.getMinY() - w, box.size.width + 2 * w, w},
            {box.getMinX() - w, box.getMinY(), w, box.size.height},
            {box.getMaxX(), box.getMinY(), w, box.size.height},
        };
        for (int i = 0; i < 4; ++i) {
            bars_[i]->setPosition(sides[i].origin);
            bars_[i]->setContentSize(sides[i].size);
            bars_[i]->setColor(colour);
        }
    }

    ColorLayer* bars_[4] = {};
};

}  // namespace

KeyFocus* KeyFocus::getInstance() {
    static KeyFocus focus;
    return &focus;
}

void KeyFocus::install() {
    uninstall();
    // What it holds goes with the scenes, before the pictures and the stage they need are gone.
    static const bool teardownStepAdded =
        (Director::addTeardownStep([] { KeyFocus::getInstance()->uninstall(); }), true);
    (void)teardownStepAdded;
    installed_ = true;
    touches()->setKeyListener(this);
    attachRing();
}

void KeyFocus::uninstall() {
    if (installed_ && touches()->keyListener() == this) touches()->setKeyListener(nullptr);
    if (ring_ && Director::getInstance()->getOverlay() == ring_.get()) Director::getInstance()->setOverlay(nullptr);
    installed_ = false;
    shown_ = false;
    pressing_ = false;
    landed_ = false;
    earlier_.clear();
    target_.reset();
    hovered_.reset();
    ring_.reset();
}

// A new director (after the old one was destroyed) starts without the ring.
void KeyFocus::attachRing() {
    if (!ring_) ring_ = createAutoreleased<FocusRing>();
    Director* director = Director::getInstance();
    if (director->getOverlay() != ring_.get()) director->setOverlay(ring_.get());
}

std::vector<KeyFocus::Target> KeyFocus::targets() const {
    std::vector<Target> found;
    Node* scene = Director::getInstance()->getRunningScene();
    if (!scene || !touches()->isDispatchEvents()) return found;
    Walk w;
    walk(scene, w);
    for (int order = w.lastCover + 1; order < static_cast<int>(w.nodes.size()); ++order) {
        Node* n = w.nodes[static_cast<size_t>(order)];
        Rect box;
        if (!focusable(n, box) || (!inWindow(middleOf(box)) && !scrollViewAbove(n))) continue;
        found.push_back({n, box, order});
    }
    sortInReadingOrder(found);
    return found;
}

std::vector<Node*> KeyFocus::reachable() const {
    std::vector<Node*> nodes;
    for (const Target& t : targets()) nodes.push_back(t.node);
    return nodes;
}

Node* KeyFocus::focused() {
    std::vector<Target> all = targets();
    if (shown_) settle(all);
    return target_.get();
}

int KeyFocus::indexOf(const std::vector<Target>& all, const Node* node) {
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].node == node) return static_cast<int>(i);
    return -1;
}

// A ring whose button went under a cover (a dialogue opened) goes to what is on top.
bool KeyFocus::ringBox(Rect& box, bool& holding) {
    holding = false;
    if (!shown_) return false;
    std::vector<Target> all = targets();
    if (!settle(all) || !isShownOnScreen(target_.get())) return false;
    if (auto* grid = dynamic_cast<KeyGrid*>(target_.get())) {
        box = grid->cellBox(grid->cursorColumn(), grid->cursorRow());
        int col = 0, row = 0;
        holding = grid->chosenCell(col, row) && col == grid->cursorColumn() && row == grid->cursorRow();
        return true;
    }
    box = all[static_cast<size_t>(indexOf(all, target_.get()))].box;
    return true;
}

EditBox* KeyFocus::editingField(const std::vector<Target>& all) const {
    for (const Target& t : all)
        if (auto* field = dynamic_cast<EditBox*>(t.node); field && field->isEditing()) return field;
    return nullptr;
}

// The ring stays where it is while that is reachable; otherwise it goes back to where it was before, or to the
// grid, or to the first in reading order that is in sight. A field being typed in has the ring.
bool KeyFocus::settle(std::vector<Target>& all) {
    if (all.empty()) {
        target_.reset();
        return false;
    }
    if (EditBox* field = editingField(all)) {
        target_ = field;
        shown_ = true;
        return true;
    }
    if (indexOf(all, target_.get()) >= 0) return true;
    if (target_) {
        landed_ = true;
        landedAt_ = Director::getInstance()->getTotalFrames();
        remember(target_.get());
    }
    // Back where it was when a prompt or dialogue closes; else the board, or the first in sight (a scroll view is
    // not sent off to its far end by a ring that merely arrives).
    for (auto it = earlier_.rbegin(); it != earlier_.rend(); ++it) {
        if (indexOf(all, it->get()) < 0) continue;
        target_ = *it;
        earlier_.erase(std::next(it).base());
        return true;
    }
    const auto inSight =
        std::find_if(all.begin(), all.end(), [](const Target& t) { return inWindow(middleOf(t.box)); });
    target_ = inSight != all.end() ? inSight->node : all.front().node;
    for (const Target& t : all)
        if (dynamic_cast<KeyGrid*>(t.node)) target_ = t.node;
    scrollIntoSight(target_.get());
    return true;
}

void KeyFocus::remember(Node* left) {
    earlier_.erase(std::remove(earlier_.begin(), earlier_.end(), left), earlier_.end());
    earlier_.emplace_back(left);
    if (earlier_.size() > kRemembered) earlier_.erase(earlier_.begin());
}

// Leaving a field ends its typing; coming to one starts it, as a tap on it does.
void KeyFocus::moveTo(Node* node) {
    if (node == target_.get()) return;
    if (auto* field = dynamic_cast<EditBox*>(target_.get()); field && field->isEditing()) field->endEditing();
    target_ = node;
    scrollIntoSight(node);
    // At once rather than by a tap on the next frame: the first letter typed after Tab belongs to the new field.
    if (auto* field = dynamic_cast<EditBox*>(node)) field->beginEditing();
}

void KeyFocus::step(int by, const std::vector<Target>& all) {
    const int n = static_cast<int>(all.size());
    const int i = indexOf(all, target_.get());
    moveTo(all[static_cast<size_t>(((i + by) % n + n) % n)].node);
}

// The nearest in the arrow's direction, straight ahead preferred; with nothing that way, the ring wraps to the
// farthest the other way, as the grid's cursor does.
void KeyFocus::steer(GameKey arrow, const std::vector<Target>& all) {
    const Arrow* a = arrowOf(arrow);
    if (auto* grid = dynamic_cast<KeyGrid*>(target_.get())) {
        steerGrid(grid, a->dx, a->dy);
        return;
    }
    const Vec2 from = middleOf(all[static_cast<size_t>(indexOf(all, target_.get()))].box);
    const Vec2 dir{static_cast<float>(a->dx), static_cast<float>(a->dy)};
    Node* ahead = nullptr;
    Node* wrap = nullptr;
    float bestAhead = std::numeric_limits<float>::max();
    float bestWrap = std::numeric_limits<float>::max();
    for (const Target& t : all) {
        if (t.node == target_.get()) continue;
        const Vec2 v = middleOf(t.box) - from;
        const float along = v.x * dir.x + v.y * dir.y;
        const float across = std::fabs(v.x * dir.y - v.y * dir.x);
        if (along > 1.0f && along + kAcrossWeight * across < bestAhead) {
            bestAhead = along + kAcrossWeight * across;
            ahead = t.node;
        } else if (along < -1.0f && kAcrossWeight * across + along < bestWrap) {
            bestWrap = kAcrossWeight * across + along;
            wrap = t.node;
        }
    }
    if (Node* next = ahead ? ahead : wrap)
        moveTo(next);
    else
        swipe(arrow);
}

// An arrow with nowhere to send the ring swipes the window the way a finger turns a page or scrolls: the finger
// moves against the arrow, so Right shows what lies to the right.
void KeyFocus::swipe(GameKey arrow) {
    const Arrow* a = arrowOf(arrow);
    const Size w = Director::getInstance()->getWinSize();
    const Vec2 from{w.width / 2.0f, w.height / 2.0f};
    const float reach = kSwipeShare * std::min(w.width, w.height);
    const Vec2 to = from - Vec2{static_cast<float>(a->dx), static_cast<float>(a->dy)} * reach;
    touches()->injectTouchBegan(kKeyTouchId, from);
    touches()->injectTouchMoved(kKeyTouchId, to);
    touches()->injectTouchEnded(kKeyTouchId, to);
}

// With the cursor on the board's chosen cell an arrow drags that piece into its neighbour; otherwise it moves.
void KeyFocus::steerGrid(KeyGrid* grid, int dcol, int drow) {
    int col = 0, row = 0;
    const bool holding = grid->chosenCell(col, row) && col == grid->cursorColumn() && row == grid->cursorRow();
    const int toCol = col + dcol, toRow = row + drow;
    const bool inside = toCol >= 0 && toRow >= 0 && toCol < grid->columns() && toRow < grid->rows();
    if (!holding || pressing_) {
        grid->moveCursor(dcol, drow);
        return;
    }
    if (!inside) return;
    const Vec2 from = grid->cellCentre(col, row);
    const Vec2 to = grid->cellCentre(toCol, toRow);
    touches()->injectTouchBegan(kKeyTouchId, from);
    touches()->injectTouchMoved(kKeyTouchId, to);
    touches()->injectTouchEnded(kKeyTouchId, to);
    grid->setCursor(toCol, toRow);
}

// A press whose key was never let go (the window lost the keyboard meanwhile) ends before the next begins.
void KeyFocus::pressDown(GameKey key, Vec2 at) {
    if (pressing_) touches()->injectTouchEnded(kKeyTouchId, pressAt_);
    pressing_ = true;
    pressKey_ = key;
    pressAt_ = at;
    touches()->injectTouchBegan(kKeyTouchId, at);
}

// With nothing on screen to aim at, a press is a tap in the middle of the window (a page that turns on a tap).
void KeyFocus::pressFocused(GameKey key, const std::vector<Target>& all) {
    if (all.empty()) {
        const Size w = Director::getInstance()->getWinSize();
        pressDown(key, {w.width / 2.0f, w.height / 2.0f});
        return;
    }
    if (auto* grid = dynamic_cast<KeyGrid*>(target_.get())) {
        pressDown(key, grid->cellCentre(grid->cursorColumn(), grid->cursorRow()));
        return;
    }
    pressDown(key, middleOf(all[static_cast<size_t>(indexOf(all, target_.get()))].box));
}

// The topmost button on screen that answers the key.
bool KeyFocus::pressAnswering(GameKey key, const std::vector<Target>& all) {
    const Target* best = nullptr;
    for (const Target& t : all) {
        auto* item = dynamic_cast<MenuItem*>(t.node);
        if (item && item->answersKey(key) && (!best || t.order > best->order)) best = &t;
    }
    if (!best) return false;
    pressDown(key, middleOf(best->box));
    return true;
}

// Typing stops first; then the button that answers Cancel; then the screens, newest first.
void KeyFocus::cancel(const std::vector<Target>& all) {
    if (EditBox* field = editingField(all)) {
        field->endEditing();
        return;
    }
    if (!pressAnswering(GameKey::Cancel, all)) touches()->dispatchKeyCancel();
}

void KeyFocus::keyDown(GameKey key) {
    attachRing();
    std::vector<Target> all = targets();
    if (key == GameKey::Cancel) {
        cancel(all);
        return;
    }
    if (isShortcut(key)) {
        pressAnswering(key, all);
        return;
    }
    const bool wasShown = shown_ || editingField(all);
    const bool any = settle(all);
    shown_ = true;
    if (key == GameKey::Press) {
        const unsigned long now = Director::getInstance()->getTotalFrames();
        const bool justLanded = landed_ && now >= landedAt_ && now - landedAt_ < kLandingFrames;
        if ((wasShown && !justLanded) || !any) pressFocused(key, all);
        return;
    }
    if (!any && arrowOf(key)) {
        swipe(key);  // nothing on screen to aim at: a page that turns on a swipe
        return;
    }
    if (!wasShown || !any) return;  // the first key only shows where the ring is
    if (key == GameKey::Next || key == GameKey::Previous)
        step(key == GameKey::Next ? 1 : -1, all);
    else if (arrowOf(key))
        steer(key, all);
}

void KeyFocus::keyUp(GameKey key) {
    if (!pressing_ || key != pressKey_) return;
    pressing_ = false;
    touches()->injectTouchEnded(kKeyTouchId, pressAt_);
}

void KeyFocus::pointerHovers(Vec2 at) {
    shown_ = false;
    MenuItem* under = nullptr;
    int order = -1;
    for (const Target& t : targets()) {
        auto* item = dynamic_cast<MenuItem*>(t.node);
        if (item && t.order > order && t.box.containsPoint(at)) {
            under = item;
            order = t.order;
        }
    }
    if (under == hovered_.get()) return;
    if (hovered_) hovered_->setHovered(false);
    hovered_ = under;
    if (under) under->setHovered(true);
}

void KeyFocus::pointerTouched() { shown_ = false; }

// The ring follows the screen every frame, drawn or not, so the moment it moved by itself is known.
void KeyFocus::frameBegins() {
    if (!shown_) return;
    std::vector<Target> all = targets();
    settle(all);
}

}  // namespace engine
