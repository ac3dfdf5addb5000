#include "SelectStage.h"
#include "Layout.h"

#include "HelloWorld.h"
#include "SelectIsland.h"

#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <cstdio>
#include <string>

using engine::Vec2;

namespace {

constexpr float kFade = 0.5f;
constexpr int kColumns = 4;

// Best stars under a level button, in % of the button: a shallow arc, the middle star lowest.
constexpr Vec2 kStarAt[3] = {{30.0f, 15.0f}, {50.0f, 8.0f}, {70.0f, 15.0f}};

engine::UserStore* store() { return engine::UserStore::getInstance(); }

int readInt(const char* key) { return store()->getIntegerForKey(key, 0); }

int bestStars(int levelNumber) {
    char key[32];
    std::snprintf(key, sizeof key, "beststar%d", levelNumber);
    return std::clamp(readInt(key), 0, 3);
}

// (a, b) % of a size.

// Grid cell i: columns at 16, 38, 60, 82 % of the background's width, rows at 75, 57, 39, 21 % of its
// height, the first row at the top.
Vec2 cellPercent(int i) {
    const int column = i % kColumns, row = i / kColumns;
    return Vec2{22.0f * float(column) + 16.0f, 75.0f - 18.0f * float(row)};
}

void playUnlock() { engine::AudioEngine::getInstance()->playEffect("sound/unlock.mp3"); }

void fadeTo(engine::Scene* next) {
    engine::Director::getInstance()->replaceScene(engine::FadeTransition::create(kFade, next));
}

}  // namespace

engine::Scene* SelectStage::scene() {
    engine::Scene* s = engine::Scene::create();
    if (SelectStage* layer = SelectStage::create()) s->addChild(layer, -100);
    return s;
}

SelectStage* SelectStage::create() { return engine::createAutoreleased<SelectStage>(); }

bool SelectStage::init() {
    if (!engine::Layer::init()) return false;
    const engine::Size win = engine::Director::getInstance()->getWinSize();

    background_ = engine::Sprite::create("background/otherbg.png");
    const engine::Size bg = background_->getContentSize();
    stretchX_ = stretchRatio(win.width, bg.width);
    stretchY_ = stretchRatio(win.height, bg.height);
    background_->setPosition(win.width / 2, win.height / 2);
    background_->setScale(stretchX_, stretchY_);
    addChild(background_);

    auto* title = engine::Sprite::create("title/selstagetitle.png");
    title->setPosition(percentOf(bg, 50.0f, 90.8f));
    keepAspectY(title);
    background_->addChild(title);

    addButton();
    return true;
}

void SelectStage::addButton() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    menu_ = engine::Menu::create();
    menu_->setPosition(0.0f, 0.0f);
    background_->addChild(menu_);

    auto* backItem = engine::PictureButton::create("button/back1.png", "button/back2.png",
                                                   [this](engine::Ref* sender) { back(sender); });
    backItem->answerKey(engine::GameKey::Cancel);
    backItem->setPosition(percentOf(win, 10.0f, 5.0f));
    backItem->setScaleX(backItem->getScaleX() / stretchX_ * stretchY_);
    menu_->addChild(backItem);

    // "Mode" is the island + 1 as the map writes it; a record without it (or out of range) shows the
    // first or last island rather than levels that do not exist.
    island_ = std::clamp(readInt("Mode") - 1, 0, kIslands - 1);
    const int passed = std::max(0, readInt("levelpassed"));  // a damaged record still opens level 1
    const engine::Size bg = background_->getContentSize();
    for (int i = 0; i < kLevelsPerIsland; ++i) {
        const int level = kLevelsPerIsland * island_ + i;
        const Vec2 cell = cellPercent(i);
        const Vec2 at = percentOf(bg, cell.x, cell.y);
        if (level <= passed)
            addOpenLevel(level, at);
        else
            addClosedLevel(at);
    }
}

// An open level: a radish button tagged with the level index, carrying its number and best stars.
void SelectStage::addOpenLevel(int level, Vec2 at) {
    auto* item = engine::PictureButton::create("selstage/radish1.png", "selstage/radish1.png",
                                               [this](engine::Ref* sender) { enterStage(sender); });
    item->setTag(level);
    item->setPosition(at);
    keepAspectY(item);
    menu_->addChild(item);

    const engine::Size size = item->getContentSize();
    const int number = level + 1;
    for (int j = 0; j < bestStars(number); ++j) {
        auto* star = engine::Sprite::create("selstage/star.png");
        star->setPosition(percentOf(size, kStarAt[j].x, kStarAt[j].y));
        item->addChild(star);
    }

    auto* digits = engine::DigitLabel::createWithGlyphCount(std::to_string(number), "play/over/number.png", 11, '/');
    digits->setAnchorPoint(Vec2{0.5f, 0.5f});
    digits->setPosition(percentOf(size, 50.0f, 45.0f));
    if (number > 99) digits->setScaleX(0.8f);
    item->addChild(digits);
}

void SelectStage::addClosedLevel(Vec2 at) {
    auto* closed = engine::Sprite::create("selstage/radish0.png");
    closed->setPosition(at);
    keepAspectY(closed);
    background_->addChild(closed);
}

// Inside the stretched background a picture shows at the X stretch on both axes.
void SelectStage::keepAspectY(engine::Node* n) const { n->setScaleY(n->getScaleY() / stretchY_ * stretchX_); }

void SelectStage::enterStage(engine::Ref* button) {
    auto* item = dynamic_cast<engine::Node*>(button);
    if (!item) return;
    playUnlock();
    store()->setIntegerForKey("level", item->getTag() + 1);
    store()->flush();
    fadeTo(HelloWorld::scene());
}

void SelectStage::back(engine::Ref*) {
    playUnlock();
    fadeTo(SelectIsland::scene());
}
