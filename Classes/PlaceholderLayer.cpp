#include "PlaceholderLayer.h"

#include "HelloWorld.h"

namespace {

const char* noticeFor(PlaceholderLayer::Destination d) {
    return d == PlaceholderLayer::ISLAND_MAP ? "岛屿地图即将开放" : "关卡选择即将开放";
}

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
    delete layer;
    return nullptr;
}

bool PlaceholderLayer::init() {
    if (!engine::Layer::init()) return false;
    const engine::Size win = engine::Director::getInstance()->getWinSize();

    addChild(engine::ColorLayer::create(engine::Color4B{40, 90, 60, 255}), -1);

    auto* notice = engine::LabelText::create(noticeFor(destination_), "Arial", 48.0f);
    notice->setPosition(win.width / 2, win.height * 0.6f);
    addChild(notice);

    auto* label = engine::LabelText::create("继续游戏", "Arial", 56.0f);
    auto* item = engine::MenuItemLabel::create(label, [this](engine::Ref*) { playAgain(); });
    item->setPosition(win.width / 2, win.height * 0.4f);
    auto* menu = engine::Menu::create();
    menu->setPosition(0.0f, 0.0f);
    menu->addChild(item);
    addChild(menu, 1);
    return true;
}

// Plays the level stored under "level" (the one just left, or the next one).
void PlaceholderLayer::playAgain() {
    if (leaving_) return;
    leaving_ = true;
    engine::AudioEngine::getInstance()->playEffect("sound/unlock.mp3");
    engine::Director::getInstance()->replaceScene(engine::FadeTransition::create(0.5f, HelloWorld::scene()));
}
