/*
 * Shows the launch cover and then chooses the next scene. The timing lives in one action sequence
 * started by init, whose last step calls onFadeFinish to replace the scene.
 */
#include "TipLayer.h"
#include "Layout.h"

#include "BeginLayer.h"
#include "GlobalSchedule.h"
#include "RegisterHandleLayer.h"

engine::Scene* TipLayer::scene() {
    engine::Scene* s = engine::Scene::create();
    if (TipLayer* layer = TipLayer::create()) s->addChild(layer);
    return s;
}

TipLayer* TipLayer::create() { return engine::createAutoreleased<TipLayer>(); }

bool TipLayer::init() {
    if (!engine::Layer::init()) return false;
    auto* cover = engine::Sprite::create("StartCover.jpg");
    Stretch::fillWindow(cover);  // aspect not kept: the cover fills the window exactly
    addChild(cover);
    // The steps run in order, so the callback comes after 4 + 1 = 5 seconds, once the cover is
    // fully transparent.
    cover->runAction(
        engine::Sequence::create({engine::DelayTime::create(kShowTime), engine::FadeTo::create(kFadeTime, 0),
                                  engine::Invoke::create([this] { onFadeFinish(); })}));
    return true;
}

void TipLayer::onFadeFinish() {
    engine::Director* director = engine::Director::getInstance();
    // Level 1 or higher counts as registered; 0 or below goes to registration without starting the
    // schedule.
    if (RegisterHandleLayer::PlayerLevel() > 0) {
        GlobalSchedule::start(1.0f, 0.0f);
        director->replaceScene(BeginLayer::scene());
    } else {
        director->replaceScene(RegisterHandleLayer::scene());
    }
}
