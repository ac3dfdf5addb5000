/*
 * Builds the island map, decides which islands are open and shares each touch out among the back
 * menu, the island buttons and the scrolling map. init fills the rabbit list and the stretch
 * factors first, because the slots and pictures built after it depend on both. The layer takes the
 * touches itself: onTouchBegan raises flags for the parts that accepted, and the later touch
 * handlers forward by those flags until endTouch lowers them. A tapped island comes back to
 * enterIsland through its tag, and openness is judged again there from the stored progress.
 */
#include "SelectIsland.h"
#include "Layout.h"

#include "BeginLayer.h"
#include "DialogueUnlock.h"
#include "HutchLayer.h"
#include "PropsPackage.h"
#include "RabbitManager.h"
#include "SelectStage.h"

#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <cstdio>
#include <string>

using engine::Vec2;

namespace {

constexpr float kFade = 0.5f;
// Measured in map units, not percent: slot 2 stands 230 above slot 0.
constexpr float kSlotRise = 115.0f;  // each slot stands this much higher than the one before
constexpr float kMapGrowth = 1.3f;   // the map is this many windows wide and high
constexpr float kBackX = 47.0f;      // percent of the width: the back button's middle

// (island, rabbit it asks for, -1 for none): island k needs rabbit k - 1.
constexpr int kIslandTable[SelectIsland::kIslands][2] = {{0, -1}, {1, 0}, {2, 1}, {3, 2}, {4, 3},
                                                         {5, 4},  {6, 5}, {7, 6}, {8, 7}, {9, 8}};

// Path dots from a slot towards the next one, in % of the slot's button: even slots lead right,
// odd ones left.
constexpr Vec2 kPathRight[4] = {{110.0f, 50.0f}, {130.0f, 60.0f}, {155.0f, 80.0f}, {175.0f, 100.0f}};
// Mirror of kPathRight about the button's middle, x becoming 100 - x: 110 turns into -10 and 175
// into -75. Values below 0 or above 100 lie outside the button, on the sea between two slots.
constexpr Vec2 kPathLeft[4] = {{-10.0f, 50.0f}, {-30.0f, 60.0f}, {-55.0f, 80.0f}, {-75.0f, 100.0f}};

engine::UserStore* store() { return engine::UserStore::getInstance(); }

// A damaged negative count still leaves the first island open.
int levelsPassed() { return std::max(0, store()->getIntegerForKey("levelpassed", 0)); }

void playUnlock() { engine::AudioEngine::getInstance()->playEffect("sound/unlock.mp3"); }

// Replaces the running scene instead of stacking on it, so coming back to the map builds a new
// layer that reads progress and radishes afresh.
void fadeTo(engine::Scene* next) {
    engine::Director::getInstance()->replaceScene(engine::FadeTransition::create(kFade, next));
}

std::string islandPicture(int island) {
    char name[40];
    std::snprintf(name, sizeof name, "selisland/island%d.png", island);
    return name;
}

}  // namespace

engine::Scene* SelectIsland::scene() {
    engine::Scene* s = engine::Scene::create();
    // When the layer can't be made the caller still gets a scene, only an empty one.
    if (SelectIsland* layer = SelectIsland::create()) s->addChild(layer, -100);
    return s;
}

SelectIsland* SelectIsland::create() { return engine::createAutoreleased<SelectIsland>(); }

SelectIsland::~SelectIsland() { releaseTxtData(); }

void SelectIsland::readTxtData() {
    // Clearing first lets a second call refill the list instead of appending to it. The index in
    // the list is the row's position; the island number in row[0] is not read, so the rows must
    // stay in island order.
    required_rabbit_.clear();
    for (const auto& row : kIslandTable) required_rabbit_.push_back(row[1]);
}

// With the list empty requiredRabbit answers -1 for every island, which counts as no rabbit
// needed, so the list has to stay filled while islands can still be tapped.
void SelectIsland::releaseTxtData() { required_rabbit_.clear(); }

bool SelectIsland::init() {
    if (!engine::Layer::init()) return false;
    // Has to come before initIsland, whose slots ask isIslandOpen and through it this list.
    readTxtData();
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);

    const engine::Size win = engine::Director::getInstance()->getWinSize();
    background_ = engine::Sprite::create("background/gamebg.png");
    const engine::Size bg = background_->getContentSize();
    // Both ratios must be set before anything is added to the background, since keepAspectX and
    // keepAspectY divide by them.
    stretch_x_ = stretchRatio(win.width, bg.width);
    stretch_y_ = stretchRatio(win.height, bg.height);
    background_->setAnchorPoint(Vec2{0.0f, 0.0f});
    background_->setScale(stretch_x_, stretch_y_);
    addChild(background_);

    addRadishPanel();
    initIsland();
    addButton();
    return true;
}

void SelectIsland::addRadishPanel() {
    auto* panel = engine::Sprite::create("background/radishbg.png");
    panel->setPosition(percentOf(background_, 82.0f, 6.0f));
    keepAspectY(panel);
    background_->addChild(panel, 100);

    auto* icon = engine::Sprite::create("mess/radish.png");
    icon->setPosition(percentOf(panel, 20.0f, 50.0f));
    panel->addChild(icon);

    // Read once while the screen is built; the label is not kept, so a later change in the count
    // does not show here.
    const int radishes = PropsPackage::shareInstance()->getPropsTotalNum(PROP_RADISH);
    auto* count = engine::DigitLabel::createWithGlyphCount(std::to_string(radishes), "number/number_num.png", 10, '0');
    // Anchored at its left edge, so the number grows to the right, away from the icon, as it gains
    // digits.
    count->setAnchorPoint(Vec2{0.0f, 0.5f});
    count->setPosition(percentOf(panel, 40.0f, 50.0f));
    panel->addChild(count);
}

void SelectIsland::addButton() {
    back_menu_ = engine::Menu::create();
    back_menu_->setPosition(0.0f, 0.0f);
    background_->addChild(back_menu_);

    auto* backItem = engine::PictureButton::create("button/back1.png", "button/back2.png",
                                                   [this](engine::Ref* sender) { back(sender); });
    backItem->answerKey(engine::GameKey::Cancel);
    // The menu lives in the background's coordinates. Bottom middle, between island 0's star count and the
    // radish counter: further left it covers the count, higher up the island and its number.
    backItem->setPosition(percentOf(background_, kBackX, 5.0f));
    keepAspectX(backItem);
    back_menu_->addChild(backItem);
}

void SelectIsland::initIsland() {
    const engine::Size win = getContentSize();
    map_view_ = engine::ScrollView::create(win);
    map_view_->setPosition(0.0f, 0.0f);
    // The content is larger than the view, which leaves room to scroll: a 1000 by 600 window gets
    // a 1300 by 780 map.
    map_view_->setContentSize(engine::Size{kMapGrowth * win.width, kMapGrowth * win.height});
    map_view_->setDirection(engine::ScrollDirection::Both);
    map_view_->setBounceable(true);
    map_view_->setContentOffset(Vec2{0.0f, 0.0f}, false);
    map_view_->setTouchEnabled(true);
    background_->addChild(map_view_);

    island_menu_ = engine::Menu::create();
    island_menu_->setPosition(0.0f, 0.0f);
    // The menu sits in the scroll view's container, not on the background, so the islands travel
    // with the map.
    map_view_->getContainer()->addChild(island_menu_);

    // One reading serves the whole loop, so all slots are judged against the same progress.
    const int passed = levelsPassed();
    for (int slot = 0; slot < kSlots; ++slot) addSlot(slot, passed);
}

// Slots zigzag up the map: odd ones a quarter of the frame height to the right, each one higher.
void SelectIsland::addSlot(int slot, int passed) {
    const engine::Size frame = engine::Director::getInstance()->getFrameSize();
    // With a 640 by 960 frame slot 0 stands at (160, 160), slot 1 at (400, 275) and slot 2 at
    // (160, 390).
    const Vec2 at{frame.width / 4 + frame.height / 4 * float(slot % 2), frame.width / 4 + kSlotRise * float(slot)};

    engine::PictureButton* button = nullptr;
    // The slot after the last island has no callback, tag, stars or path, so it never leads to
    // enterIsland.
    if (slot == kIslands) {
        button = engine::PictureButton::create("selisland/expect.png", "selisland/expect.png", nullptr);
        auto* word = engine::Sprite::create("selisland/expect_word.png");
        word->setPosition(percentOf(button, 50.0f, 45.0f));
        button->addChild(word);
    } else {
        const bool open = isIslandOpen(slot, passed);
        const std::string picture = open ? islandPicture(slot) : "selisland/expect.png";
        // A closed island gets the callback too, because tapping it has to bring up the unlock
        // tip.
        button = engine::PictureButton::create(picture, picture, [this](engine::Ref* sender) { enterIsland(sender); });
        // enterIsland reads the island number back from this tag.
        button->setTag(slot);
        if (open) addStarPlate(button, slot);
        // Drawn for closed islands as well; the dots of island 9 lead on to the announcement slot.
        addPathDots(button, slot);
    }
    button->setPosition(at);
    keepAspectY(button);
    island_menu_->addChild(button);
}

void SelectIsland::addStarPlate(engine::Node* button, int island) {
    auto* plate = engine::Sprite::create("background/starbg.png");
    plate->setPosition(percentOf(button, 50.0f, 0.0f));
    button->addChild(plate);

    char text[16];
    std::snprintf(text, sizeof text, "%d/%d", starTotal(island), kStarsPerIsland);
    // Eleven glyphs starting at '/', the character just before '0' in ASCII, so one picture strip
    // covers a text such as 12/48.
    auto* stars = engine::DigitLabel::createWithGlyphCount(text, "number/number_collect.png", 11, '/');
    stars->setAnchorPoint(Vec2{0.0f, 0.5f});
    stars->setPosition(percentOf(plate, 30.0f, 40.0f));
    plate->addChild(stars);
}

void SelectIsland::addPathDots(engine::Node* button, int slot) {
    const Vec2* dots = slot % 2 == 0 ? kPathRight : kPathLeft;
    for (int d = 0; d < 4; ++d) {
        auto* dot = engine::Sprite::create("selisland/path.png");
        dot->setPosition(percentOf(button, dots[d].x, dots[d].y));
        button->addChild(dot);
    }
}

// Inside the stretched background a picture shows at the X stretch (or the Y stretch) on both axes.
void SelectIsland::keepAspectY(engine::Node* n) const { n->setScaleY(n->getScaleY() / stretch_y_ * stretch_x_); }
// Example with stretches 2 across and 1.5 up: a local X scale of 1 becomes 0.75, which shows as
// 0.75 * 2 = 1.5, the same as the height.
void SelectIsland::keepAspectX(engine::Node* n) const { n->setScaleX(n->getScaleX() / stretch_x_ * stretch_y_); }

int SelectIsland::requiredRabbit(int island) const {
    // The -1 for an unknown island reads as "no rabbit needed" in enoughRabbitForIsland, so a
    // caller that must refuse such an island has to check the range itself, as isIslandOpen does.
    if (island < 0 || island >= int(required_rabbit_.size())) return -1;
    return required_rabbit_[size_t(island)];
}

bool SelectIsland::enoughRabbitForIsland(int island) const {
    const int rabbit = requiredRabbit(island);
    return rabbit == -1 || RabbitManager::shareInstance()->blnGetRabbit(rabbit);
}

bool SelectIsland::isIslandOpen(int island, int passed) const {
    // Island 2 needs 32 passed levels and rabbit 1. Island 0 needs 0 levels and no rabbit, so it
    // is open for any count that is not negative.
    return island >= 0 && island < kIslands && passed >= kLevelsPerIsland * island && enoughRabbitForIsland(island);
}

int SelectIsland::starTotal(int island) {
    int total = 0;
    // Level numbers in the keys start at 1: island 1 adds up beststar17 to beststar32. A level
    // without a record adds 0.
    for (int level = kLevelsPerIsland * island + 1; level <= kLevelsPerIsland * (island + 1); ++level) {
        char key[32];
        std::snprintf(key, sizeof key, "beststar%d", level);
        total += store()->getIntegerForKey(key, 0);
    }
    return total;
}

void SelectIsland::enterIsland(engine::Ref* button) {
    auto* item = dynamic_cast<engine::Node*>(button);
    if (!item) return;
    const int island = item->getTag();
    if (isIslandOpen(island, levelsPassed())) {
        // Stored as island + 1, which SelectStage turns back by subtracting 1. It must be written
        // before SelectStage::scene() runs below, because that layer reads "Mode" while it is
        // being built.
        store()->setIntegerForKey("Mode", island + 1);
        store()->flush();
        playUnlock();
        fadeTo(SelectStage::scene());
        return;
    }
    // The pointer doubles as the lock against a second tip, so it must be back to null before
    // another closed island can answer.
    if (open_dialogue) return;
    open_dialogue = DialogueUnlock::create(PARENT_SELECT_ISLAND, requiredRabbit(island));
    if (open_dialogue) addChild(open_dialogue);
}

void SelectIsland::back(engine::Ref*) {
    playUnlock();
    fadeTo(BeginLayer::scene());
}

void SelectIsland::goHutch() { fadeTo(HutchLayer::scene()); }

// Touch routing: the back menu first, then the island menu (which shares a drag with the map, so a
// drag that starts on an island scrolls), then the map on its own.
bool SelectIsland::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    // The back button is asked first and keeps the touch to itself, so the map can't scroll under
    // a press on it.
    if (!back_menu_touched_ && back_menu_->onTouchBegan(touch, event)) {
        back_menu_touched_ = true;
        island_menu_touched_ = false;
        map_view_touched_ = false;
    } else if (!island_menu_touched_ && island_menu_->onTouchBegan(touch, event)) {
        back_menu_touched_ = false;
        // The map is offered the same touch, so that endTouch can later tell a tap on an island
        // from a drag.
        if (map_view_->onTouchBegan(touch, event)) map_view_touched_ = true;
        island_menu_touched_ = true;
    } else if (!map_view_touched_ && map_view_->onTouchBegan(touch, event)) {
        back_menu_touched_ = false;
        island_menu_touched_ = false;
        map_view_touched_ = true;
    } else {
        touch_start_ = touch->getLocation();
    }
    // Claimed even when no part accepted it, so the touch does not pass on to anything behind this
    // screen.
    return true;
}

void SelectIsland::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    if (back_menu_touched_) {
        back_menu_->onTouchMoved(touch, event);
        return;
    }
    // Both may hold the same touch, so these are two separate checks: the island tracks its press
    // while the map scrolls.
    if (island_menu_touched_) island_menu_->onTouchMoved(touch, event);
    if (map_view_touched_) map_view_->onTouchMoved(touch, event);
}

void SelectIsland::onTouchEnded(engine::Touch* touch, engine::Event* event) { endTouch(touch, event, false); }

void SelectIsland::onTouchCancelled(engine::Touch* touch, engine::Event* event) { endTouch(touch, event, true); }

// The island under the finger moves with the map, so a drag that scrolled the map is no tap on it.
void SelectIsland::endTouch(engine::Touch* touch, engine::Event* event, bool cancelled) {
    if (back_menu_touched_) {
        back_menu_touched_ = false;
        if (cancelled)
            back_menu_->onTouchCancelled(touch, event);
        else
            back_menu_->onTouchEnded(touch, event);
    } else if (island_menu_touched_) {
        island_menu_touched_ = false;
        // Asked while the map still holds the touch, before it is cancelled below.
        const bool scrolled = map_view_touched_ && map_view_->isTouchMoved();
        // Cancelling releases the pressed island without entering it, so lifting the finger after
        // a scroll opens neither a stage select nor a tip.
        if (cancelled || scrolled)
            island_menu_->onTouchCancelled(touch, event);
        else
            island_menu_->onTouchEnded(touch, event);
        if (map_view_touched_) {
            map_view_touched_ = false;
            // A touch shared with an island ends for the map as a cancel, even when the finger was
            // lifted normally; only a touch the map holds alone gets its real ending.
            map_view_->onTouchCancelled(touch, event);
        }
    } else if (map_view_touched_) {
        map_view_touched_ = false;
        if (cancelled)
            map_view_->onTouchCancelled(touch, event);
        else
            map_view_->onTouchEnded(touch, event);
    }
}
