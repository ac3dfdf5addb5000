/*
 * Builds the meadow screen where the player's rabbits stand, wiggle and talk when tapped, and
 * where radishes buy the next one. init() stretches the background, then adds the radish counter,
 * the buttons and one sprite per owned rabbit, at random spots in the background's own
 * coordinates. A press on the adopt card either opens a buy prompt or adds a rabbit and refreshes
 * card and counter. Placing, depth sorting and touch testing share rabbits_, so reorderRabbit()
 * has to follow whenever a rabbit is placed. Ownership and prices come from roster_, the radish
 * stock from PropsPackage.
 */
#include "HutchLayer.h"
#include "Layout.h"

#include "Add_function.h"
#include "BeginLayer.h"
#include "DialogueBuyRadish.h"
#include "DialogueFirstHutch.h"
#include "PropsPackage.h"

#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <cstdio>
#include <string>

using engine::Vec2;

namespace {

constexpr float kFade = 0.2f;
constexpr float kShakeFrameTime = 1.0f;
constexpr int kTalkCount = 10;
// Room kept between the adopt card and the window's left edge.
constexpr float kCardMargin = 8.0f;
// Name pictures wider than this are shown smaller, so long names fit the adopt card.
constexpr float kWideName = 150.0f;

// The meadow's margins: the spots stay clear of the fence on the right and the sky on top.
constexpr float kMeadowMarginX = 110.0f;
// Both margins are in points of the unscaled background picture, since the spots are worked out
// before the stretch applies.
constexpr float kMeadowMarginY = 250.0f;
constexpr float kJitterX = 15.0f;
constexpr float kJitterY = 20.0f;

int radishTotal() { return PropsPackage::shareInstance()->getPropsTotalNum(PROP_RADISH); }

void playUnlock() { engine::AudioEngine::getInstance()->playEffect("sound/unlock.mp3"); }

// The buffer holds 63 characters and the terminator; snprintf cuts longer text off, so keep the
// picture paths short.
template <class... Args>
std::string format(const char* pattern, Args... args) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, args...);
    return text;
}

void scaleNamePicture(engine::Sprite* name) {
    name->setScale(name->getContentSize().width > kWideName ? 0.54f : 0.61f);
}

}  // namespace

// When the layer cannot be created, the caller still gets a scene, just an empty one.
engine::Scene* HutchLayer::scene() {
    engine::Scene* s = engine::Scene::create();
    if (HutchLayer* layer = HutchLayer::create()) s->addChild(layer, -100);
    return s;
}

HutchLayer* HutchLayer::create() { return engine::createAutoreleased<HutchLayer>(); }

bool HutchLayer::init() {
    if (!engine::Layer::init()) return false;
    // Below the menus, so the buttons are served first and the meadow gets the other touches.
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchPriority(0);
    setSwallowsTouches(true);
    setTouchEnabled(true);

    engine::AudioEngine::getInstance()->playBackgroundMusic("sound/bgmc.mp3", true);

    const engine::Size win = engine::Director::getInstance()->getWinSize();
    background_ = engine::Sprite::create("background/hutchbg.png");
    const engine::Size bg = background_->getContentSize();
    // The two axes stretch separately, so whatever is added to background_ is distorted too;
    // keepAspectY() undoes that for the rabbits.
    stretch_x_ = stretchRatio(win.width, bg.width);
    stretch_y_ = stretchRatio(win.height, bg.height);
    background_->setAnchorPoint(Vec2{0.0f, 0.0f});
    background_->setPosition(0.0f, 0.0f);
    background_->setScale(stretch_x_, stretch_y_);
    addChild(background_);

    addRadishPanel();
    // Must be set before addButton() and initRabbit(), which both read it.
    roster_ = RabbitManager::shareInstance();
    addButton();
    initRabbit();

    // The default of true makes the tip appear when the store has no entry yet.
    if (engine::UserStore::getInstance()->getBoolForKey("firstHutchTip", true)) {
        first_tip = DialogueFirstHutch::create(PARENT_HUTCH_LAYER);
        if (first_tip) addChild(first_tip);
    }
    return true;
}

void HutchLayer::addRadishPanel() {
    auto* panel = engine::Sprite::create("background/radishbg.png");
    panel->setPosition(percentOf(getContentSize(), 20.0f, 93.0f));
    addChild(panel);

    auto* icon = engine::Sprite::create("mess/radish.png");
    icon->setPosition(percentOf(panel, 20.0f, 50.0f));
    panel->addChild(icon);

    radish_counter_ = engine::DigitLabel::createWithGlyphCount("0", "number/number_num.png", 10, '0');
    radish_counter_->setAnchorPoint(Vec2{0.0f, 0.5f});
    radish_counter_->setPosition(percentOf(panel, 40.0f, 50.0f));
    panel->addChild(radish_counter_);
    setRaddishNum(radishTotal());
}

void HutchLayer::setRaddishNum(int n) {
    if (radish_counter_) radish_counter_->setString(format("%d", n));
}

void HutchLayer::addButton() {
    const engine::Size win = getContentSize();
    menu_ = engine::Menu::create();
    menu_->setPosition(0.0f, 0.0f);
    addChild(menu_);

    auto* backItem = engine::PictureButton::create("button/back1.png", "button/back2.png",
                                                   [this](engine::Ref* sender) { back(sender); });
    backItem->answerKey(engine::GameKey::Cancel);
    // 10 % keeps the whole button inside the window, as on the help pages; it grows with the window's
    // height, as the island map's does.
    backItem->setPosition(percentOf(win, 10.0f, 5.0f));
    backItem->setScale(stretch_y_);
    menu_->addChild(backItem);

    // With a full roster the card, its price label and its name picture are never created, so
    // these members stay unset.
    if (!roster_->isFull()) addAdoptButton();
}

void HutchLayer::addAdoptButton() {
    adopt_button_ = engine::PictureButton::create("rabbit/getrabbit.png", "rabbit/getrabbit.png",
                                                  [this](engine::Ref* sender) { getRabbit(sender); });
    // At 20 % of the width, but never past the left edge of a window narrower than the 720 points it was placed for.
    engine::Vec2 at = percentOf(getContentSize(), 20.0f, 80.0f);
    // A card 200 points wide keeps its centre at 108 or more: in a 500-point window, where 20 % is
    // 100, it moves 8 points right.
    at.x = std::max(at.x, adopt_button_->getContentSize().width / 2.0f + kCardMargin);
    adopt_button_->setPosition(at);
    menu_->addChild(adopt_button_);

    auto* icon = engine::Sprite::create("mess/radish.png");
    icon->setPosition(percentOf(adopt_button_, 25.0f, 32.0f));
    icon->setScale(0.6f);
    adopt_button_->addChild(icon);

    // The strip has eleven glyphs starting at '/', which directly precedes '0' in ASCII, so '/'
    // and the ten digits share one label.
    price_label_ = engine::DigitLabel::createWithGlyphCount("/", "number/number_radish.png", 11, '/');
    price_label_->setAnchorPoint(Vec2{0.0f, 0.5f});
    price_label_->setPosition(percentOf(adopt_button_, 45.0f, 32.0f));
    adopt_button_->addChild(price_label_);

    next_name_ = engine::Sprite::create("rabbitname/rabbitname0.png");
    next_name_->setPosition(percentOf(adopt_button_, 50.0f, 72.0f));
    adopt_button_->addChild(next_name_);
    showNextRabbit();
}

// The card shows the rabbit after the last adopted one: its name and what it costs.
void HutchLayer::showNextRabbit() {
    // Rabbits count from 0 and nowRabbit() is the last one owned, so this is valid only while the
    // roster is not full.
    const int next = roster_->nowRabbit() + 1;
    Add_function::setTextureByFile(next_name_, format("rabbitname/rabbitname%d.png", next).c_str());
    scaleNamePicture(next_name_);
    price_label_->setString(format("/%d", roster_->radishNeed(next)));
}

// Lays a grid over the meadow and shifts each spot a little so the rows look natural. With a
// picture 710 wide and 5 columns, cw is 120; column 2 of an odd row then starts at 240 + 60 = 300,
// plus the jitter.
void HutchLayer::initRabbitPosition() {
    const engine::Size bg = background_->getContentSize();
    const float cw = (bg.width - kMeadowMarginX) / kPositionColumns;
    const float rh = (bg.height - kMeadowMarginY) / kPositionRows;
    candidates_.clear();
    for (int i = 0; i < kPositionCount; ++i) {
        const int c = i % kPositionColumns;
        const int r = i / kPositionColumns;
        // x is drawn before y; odd rows stand half a column to the right.
        float x = cw * float(c) + kJitterX * float(rand01());
        if (r % 2 == 1) x += cw / 2;
        const float y = rh * float(r) + kJitterY * float(rand01());
        candidates_.emplace_back(Vec2{x, y});
    }
    free_positions_ = kPositionCount;
}

// Draws a spot and takes it off the list, so two rabbits never share one while spots last. With
// none left it returns the zero point, which placeRabbit() turns into placement_origin_.
Vec2 HutchLayer::getRandomBirthPos() {
    if (free_positions_ <= 0) return Vec2{0.0f, 0.0f};
    const int k = rand_below(free_positions_);
    const Vec2 spot = candidates_[size_t(k)];
    removeRabbitPosition(k);
    return spot;
}

// Keeps free_positions_ equal to the size of candidates_, because the random draw uses it as its
// bound.
void HutchLayer::removeRabbitPosition(int index) {
    if (index < 0 || index >= free_positions_) return;
    candidates_.erase(candidates_.begin() + index);
    --free_positions_;
}

void HutchLayer::placeRabbit(int k) {
    auto* rabbit = engine::Sprite::create(format("rabbit/rabbit%d_0.png", k));
    rabbit->setAnchorPoint(Vec2{0.5f, 0.0f});
    // rabbitShake() builds its picture names from this tag, so it must stay the rabbit's number.
    rabbit->setTag(k);
    rabbit->setPosition(getRandomBirthPos() + placement_origin_);
    rabbit->addChild(engine::KeySpot::create(rabbit->getContentSize()));  // the keys tap a rabbit as a finger does
    rabbits_.push_back(rabbit);
    rabbitStay(rabbit);
    background_->addChild(rabbit);
    // Call this once per rabbit: it multiplies the current scale, so a second call would distort
    // the sprite again.
    keepAspectY(rabbit);
}

void HutchLayer::initRabbit() {
    initRabbitPosition();
    rabbits_.clear();
    placement_origin_ = Vec2{40.0f, 40.0f};
    // The bound is inclusive: a nowRabbit() of 3 places four rabbits, 0 to 3.
    for (int k = 0; k <= roster_->nowRabbit(); ++k) placeRabbit(k);
    reorderRabbit();
}

// Sorts by falling y and uses the index as z order, so rabbits lower on the screen are drawn in
// front: y values 300, 100, 200 become 300, 200, 100 with z 0, 1, 2. The strict comparison leaves
// equal heights alone; swapping them would keep the loop running forever.
void HutchLayer::reorderRabbit() {
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (size_t j = 1; j < rabbits_.size(); ++j) {
            if (rabbits_[j - 1]->getPositionY() < rabbits_[j]->getPositionY()) {
                std::swap(rabbits_[j - 1], rabbits_[j]);
                swapped = true;
            }
        }
    }
    for (size_t j = 0; j < rabbits_.size(); ++j) background_->reorderChild(rabbits_[j], int(j));
}

// Waits 2 to 6 seconds, then hands over to rabbitShake(), which calls back here when its animation
// ends. The random wait keeps the rabbits from moving in step.
void HutchLayer::rabbitStay(engine::Node* rabbit) {
    const float wait = 2.0f + 4.0f * float(rand01());
    rabbit->runAction(engine::Sequence::ofPair(
        engine::DelayTime::create(wait), engine::InvokeWithNode::create([this](engine::Node* n) { rabbitShake(n); })));
}

void HutchLayer::rabbitShake(engine::Node* rabbit) {
    const std::string prefix = format("rabbit/rabbit%d_", rabbit->getTag());
    engine::Animation* wiggle = Add_function::createWithFileNameFrist(prefix.c_str(), kShakeFrameTime, 0, 2, 1, true);
    rabbit->runAction(engine::Sequence::ofPair(
        engine::Animate::create(wiggle), engine::InvokeWithNode::create([this](engine::Node* n) { rabbitStay(n); })));
}

void HutchLayer::rabbitTalk(engine::Node* rabbit) {
    // One bubble serves the whole meadow; it stays on its rabbit until the next tap replaces it.
    if (speech_bubble_) speech_bubble_->removeFromParentAndCleanup(true);
    speech_bubble_ = engine::Sprite::create(format("talk/%d.png", rand_below(kTalkCount)));
    speech_bubble_->setAnchorPoint(Vec2{0.0f, 0.0f});
    speech_bubble_->setPosition(percentOf(rabbit, 30.0f, 82.0f));
    rabbit->addChild(speech_bubble_);
    keepBubbleOnMeadow(rabbit);
}

// Rabbits of the rightmost spots stand close to the edge: their bubble moves left until it fits.
void HutchLayer::keepBubbleOnMeadow(engine::Node* rabbit) {
    const float scale = rabbit->getScaleX();
    const float rabbitLeft =
        rabbit->getPositionX() - rabbit->getAnchorPoint().x * rabbit->getContentSize().width * scale;
    // Adding the full width works because the bubble's anchor is its lower left corner. The sum is
    // in the rabbit's space, so scale brings it into the background's.
    const float bubbleRight =
        rabbitLeft + (speech_bubble_->getPositionX() + speech_bubble_->getContentSize().width) * scale;
    const float overflow = bubbleRight - background_->getContentSize().width;
    // The overflow is measured on the background but the bubble moves in the rabbit's space, hence
    // the division: 20 points over at scale 0.5 means a move of 40.
    if (overflow > 0.0f && scale > 0.0f)
        speech_bubble_->setPositionX(speech_bubble_->getPositionX() - overflow / scale);
}

void HutchLayer::getRabbit(engine::Ref*) {
    playUnlock();
    const int next = roster_->nowRabbit() + 1;
    const int have = radishTotal();
    if (!roster_->canGetRabbit(next, have)) {
        // A prompt is already up; dialogueClosed() clears the pointer so that a later press can
        // open another.
        if (open_dialogue) return;
        open_dialogue = DialogueBuyRadish::create(PARENT_HUTCH_LAYER, next, roster_->radishLack(next, have));
        if (open_dialogue) addChild(open_dialogue);
        return;
    }
    // When the roster refuses, the meadow, card and counter stay as they were.
    if (!roster_->getRabbit(next)) return;
    placeRabbit(roster_->nowRabbit());
    reorderRabbit();
    // Past the last rabbit there is no next name or price to show, so the card goes instead of
    // being refreshed.
    if (roster_->isFull()) {
        adopt_button_->setVisible(false);
        adopt_button_->setEnabled(false);
    } else {
        showNextRabbit();
    }
    setRaddishNum(radishTotal());
}

void HutchLayer::dialogueClosed(BaseDialogue* dialogue) {
    if (dialogue == open_dialogue) open_dialogue = nullptr;
}

void HutchLayer::back(engine::Ref*) {
    playUnlock();
    engine::Director::getInstance()->replaceScene(engine::FadeTransition::create(kFade, BeginLayer::scene()));
}

// The parent's vertical stretch cancels out and the horizontal one takes its place. With stretches
// of 1.2 and 1.5 the factor is 0.8, and 0.8 * 1.5 gives 1.2 on both axes.
void HutchLayer::keepAspectY(engine::Node* n) const { n->setScaleY(n->getScaleY() / stretch_y_ * stretch_x_); }

// Rabbits are tested back to front, so where two overlap the one further back answers.
bool HutchLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    last_touch_ = touch->getLocation();
    touched_rabbit_ = nullptr;
    for (engine::Sprite* rabbit : rabbits_) {
        // Converting into the rabbit's own space accounts for its scale and the background's
        // stretch, so the plain content size serves as the hit box.
        const Vec2 local = rabbit->convertToNodeSpace(last_touch_);
        const engine::Size size = rabbit->getContentSize();
        if (engine::Rect{Vec2{0.0f, 0.0f}, size}.containsPoint(local)) {
            touched_rabbit_ = rabbit;
            break;
        }
    }
    // Claims the touch even when it hits no rabbit; with swallowing on, it goes no further.
    return true;
}

// A step longer than the slack between two moves is a flick: the rabbit is let go.
void HutchLayer::onTouchMoved(engine::Touch* touch, engine::Event*) {
    const Vec2 at = touch->getLocation();
    if (at.distance(last_touch_) > kTapSlack) touched_rabbit_ = nullptr;
    // The slack is measured from the previous move, not from the start, so a slow drag still
    // counts as a tap.
    last_touch_ = at;
}

void HutchLayer::onTouchEnded(engine::Touch*, engine::Event*) {
    if (!touched_rabbit_) return;
    rabbitTalk(touched_rabbit_);
    touched_rabbit_ = nullptr;
}

// No rabbit talks after a cancelled touch; the next onTouchBegan() resets touched_rabbit_.
void HutchLayer::onTouchCancelled(engine::Touch*, engine::Event*) {}
