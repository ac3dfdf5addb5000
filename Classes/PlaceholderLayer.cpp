/*
 * Shows a notice and one button for a screen chosen by destination, and leads the player on from
 * it. scene wraps the layer, init builds the text and the button, and goOn swaps the scene. On the
 * way to the stage select it first stores the island to show, so that the record is written before
 * that scene is built.
 */
#include "PlaceholderLayer.h"

#include "BeginLayer.h"
#include "SelectStage.h"

#include <algorithm>

namespace {

// Levels count from 0, so the last index is one less than the total.
constexpr int kLastLevelIndex = SelectStage::kIslands * SelectStage::kLevelsPerIsland - 1;

// The island holding the next level to play, as "Mode" (island + 1); past the last level, the last island.
int islandReached() {
    const int passed = engine::UserStore::getInstance()->getIntegerForKey("levelpassed", 0);
    // With, say, 20 levels an island, 45 passed gives 45 / 20 + 1 = island 3. The clamp keeps a
    // finished game on the last island and a negative count on the first.
    return std::clamp(passed, 0, kLastLevelIndex) / SelectStage::kLevelsPerIsland + 1;
}

struct StandIn {
    const char* notice;
    const char* button;
};

// Indexed by Destination, so the rows must keep the enum's order.
const StandIn kStandIns[] = {
    {"岛屿地图即将开放", "继续游戏"},  // ISLAND_MAP
    {"兔子窝即将开放", "返回菜单"},    // HUTCH
};

}  // namespace

engine::Scene* PlaceholderLayer::scene(Destination destination) {
    engine::Scene* s = engine::Scene::create();
    if (PlaceholderLayer* layer = PlaceholderLayer::create(destination)) s->addChild(layer, -100);
    return s;
}

PlaceholderLayer* PlaceholderLayer::create(Destination destination) {
    auto* layer = new PlaceholderLayer(destination);
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    // Not yet autoreleased here, so a failed layer is deleted directly.
    delete layer;
    return nullptr;
}

bool PlaceholderLayer::init() {
    if (!engine::Layer::init()) return false;
    const engine::Size win = engine::Director::getInstance()->getWinSize();

    addChild(engine::ColorLayer::create(engine::Color4B{40, 90, 60, 255}), -1);

    const StandIn& text = kStandIns[destination_];
    auto* notice = engine::LabelText::create(text.notice, "Arial", 48.0f);
    notice->setPosition(win.width / 2, win.height * 0.6f);
    addChild(notice);

    auto* label = engine::LabelText::create(text.button, "Arial", 56.0f);
    auto* item = engine::TextButton::create(label, [this](engine::Ref*) { goOn(); });
    item->setPosition(win.width / 2, win.height * 0.4f);
    auto* menu = engine::Menu::create();
    // With the menu at the origin, the item's position is in window coordinates.
    menu->setPosition(0.0f, 0.0f);
    menu->addChild(item);
    addChild(menu, 1);
    return true;
}

void PlaceholderLayer::goOn() {
    // The fade leaves this layer on screen for a while; the flag stops a second tap from starting
    // another scene change.
    if (leaving_) return;
    leaving_ = true;
    engine::AudioEngine::getInstance()->playEffect("sound/unlock.mp3");
    if (destination_ == HUTCH) {
        engine::Director::getInstance()->replaceScene(
            engine::FadeTransition::create(BeginLayer::kFadeTime, BeginLayer::scene()));
        return;
    }
    engine::UserStore* store = engine::UserStore::getInstance();
    store->setIntegerForKey("Mode", islandReached());
    store->flush();
    engine::Director::getInstance()->replaceScene(engine::FadeTransition::create(0.5f, SelectStage::scene()));
}
