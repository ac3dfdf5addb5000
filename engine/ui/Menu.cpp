/*
 * Lets the user press one of a set of child items and fires it on release. onTouchBegan()
 * hit-tests the children, keeps the hit item in tracked_ and selects it; onTouchMoved() switches
 * its selected state as the finger leaves and returns; onTouchEnded() tests once more, clears the
 * tracking state and then activates the item. A cancelled touch or leaving the scene goes through
 * the same endTracking(), but without activating anything.
 */
#include "engine/ui/Menu.h"

#include "engine/core/Log.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/runtime/Director.h"
#include "engine/ui/MenuItem.h"

namespace engine {

Menu* Menu::create() { return createWithArray({}); }

Menu* Menu::create(std::initializer_list<MenuItem*> items) { return createWithArray(std::vector<MenuItem*>(items)); }

Menu* Menu::createWithItem(MenuItem* item) { return createWithArray({item}); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    return createAutoreleased<Menu>(&Menu::initWithArray, items);
}

bool Menu::init() { return initWithArray({}); }

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    setAnchorPoint({0.0f, 0.0f});
    setPosition(0.0f, 0.0f);
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kMenuTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    int z = 0;
    for (MenuItem* item : items) {
        // Null entries are skipped without using up a z value: {a, null, b} puts a at 0 and b at
        // 1.
        if (item) addChild(item, z++);
    }
    return true;
}

void Menu::addChild(Node* child, int z, int tag) {
    if (child && !dynamic_cast<MenuItem*>(child)) {
        log("Menu::addChild: only menu items can be added");
        return;
    }
    Layer::addChild(child, z, tag);
}

// ---- layout ---------------------------------------------------------------------------------

void Menu::alignItemsVertically(float padding) {
    // The loop adds one padding per item, but n items have only n - 1 gaps, hence the start at
    // -padding. Three items 40 high with padding 5 give 130, so y starts at 65 and the centres
    // land at 45, 0 and -45.
    float height = -padding;
    for (Node* c : getChildren()) height += c->getContentSize().height * c->getScaleY() + padding;
    float y = height / 2.0f;
    for (Node* c : getChildren()) {
        const float h = c->getContentSize().height * c->getScaleY();
        c->setPosition(0.0f, y - h / 2.0f);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally(float padding) {
    // Widths 100 and 60 with padding 10 give 170: x starts at -85 and the centres land at -35 and
    // 55.
    float width = -padding;
    for (Node* c : getChildren()) width += c->getContentSize().width * c->getScaleX() + padding;
    float x = -width / 2.0f;
    for (Node* c : getChildren()) {
        const float w = c->getContentSize().width * c->getScaleX();
        c->setPosition(x + w / 2.0f, 0.0f);
        x += w + padding;
    }
}

// ---- touches --------------------------------------------------------------------------------

void Menu::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(), isSwallowsTouches());
}

bool Menu::isShownOnScreen() const {
    // A hidden ancestor hides the menu too, so the whole parent chain has to be visible.
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

MenuItem* Menu::itemForLocation(Vec2 world) const {
    const auto& children = getChildren();
    // Walks the children backwards so that where items overlap, the later one wins.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->worldBoundingBox().containsPoint(world))
            return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch, Event* /*event*/) {
    // While tracking_ is set a second finger is refused, so tracked_ can't be replaced in
    // mid-touch.
    if (tracking_ || !enabled_ || !touch || !isShownOnScreen()) return false;
    MenuItem* item = itemForLocation(touch->getLocation());
    if (!item) return false;
    tracked_ = item;
    tracking_ = true;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event* /*event*/) {
    if (!tracking_ || !touch) return;
    // The hit test skips disabled and hidden items, so an item disabled under the finger counts as
    // left and is unselected.
    const bool over = itemForLocation(touch->getLocation()) == tracked_.get();
    if (over && !tracked_->isSelected())
        tracked_->selected();
    else if (!over && tracked_->isSelected())
        tracked_->unselected();
}

void Menu::onTouchEnded(Touch* touch, Event* /*event*/) {
    if (!tracking_ || !touch) return;
    RefPtr<Menu> keep(this);  // the item's callback may take the menu down
    // endTracking() resets tracked_, so the item needs its own reference to survive until
    // activate().
    RefPtr<MenuItem> item = tracked_;
    const bool over = itemForLocation(touch->getLocation()) == item.get() && item->getParent() == this;
    // Tracking ends before the callback runs, so the item is already unselected and the menu can
    // take a new touch if the callback leads to one.
    endTracking();
    if (over) item->activate();
}

void Menu::onTouchCancelled(Touch* /*touch*/, Event* /*event*/) { endTracking(); }

void Menu::endTracking() {
    if (tracked_ && tracked_->isSelected()) tracked_->unselected();
    tracked_.reset();
    tracking_ = false;
}

void Menu::onExit() {
    // If tracking_ stayed set after leaving the scene, onTouchBegan() would refuse touches once
    // the menu came back.
    endTracking();
    Layer::onExit();
}

}  // namespace engine
