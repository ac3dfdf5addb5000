#include "UnsavedProgressNotice.h"

#include "Layout.h"
#include "PopupLayer.h"

namespace {

constexpr const char* kCheckKey = "unsavedProgressCheck";
constexpr const char* kPanel = "register/register_bg.png";
constexpr int kOverEverything = 100000;
constexpr float kFadeSeconds = 0.5f;

UnsavedProgressNotice* g_watch = nullptr;

// The watch goes with the director (on the way out, and between test cases).
void dropOnReset() {
    if (!g_watch) return;
    UnsavedProgressNotice* watch = g_watch;
    g_watch = nullptr;
    watch->release();
}

}  // namespace

void UnsavedProgressNotice::watch() {
    static const bool teardownStepAdded = (engine::Director::addTeardownStep(dropOnReset), true);
    (void)teardownStepAdded;
    if (!g_watch) g_watch = new UnsavedProgressNotice();
}

UnsavedProgressNotice* UnsavedProgressNotice::current() { return g_watch; }

UnsavedProgressNotice::UnsavedProgressNotice() {
    onEnter();  // never in a scene: entered by hand so its schedule runs
    schedule([this](float) { check(); }, kCheckKey, kCheckSeconds);
}

void UnsavedProgressNotice::check() {
    engine::UserStore* store = engine::UserStore::getInstance();
    if (store->flushFailing()) store->flush();  // the lock may have cleared
    if (timesShown_ > 0 || store->keepsProgress()) return;
    if (engine::Scene* scene = PopupLayer::sceneOnScreen()) show(scene);
}

// One line of text on the popup's panel (its title band kept thin) across the top of the screen; it takes no touch.
void UnsavedProgressNotice::show(engine::Scene* scene) {
    ++timesShown_;
    engine::log("shown: %s", kText);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const engine::Size size{0.9f * portraitWidth(win), 0.11f * win.height};
    auto* line = engine::Node::create();
    line->setPosition(win.width / 2.0f, 0.88f * win.height);
    line->setTag(kLineTag);

    auto* panel = engine::Sprite::create(kPanel);
    const engine::Size picture = panel->getContentSize();
    if (picture.width > 0.0f && picture.height > 0.0f) {
        panel->setScaleX(size.width / picture.width);
        panel->setScaleY(size.height / picture.height);
    }
    line->addChild(panel);
    auto* text = engine::LabelText::create(engine::tr(kText), "Arial", win.height / 1334.0f * 28.0f);
    text->setColor(engine::Color3B{0, 0, 0});
    fitText(text, engine::Size{0.92f * size.width, 0.6f * size.height});
    text->setPosition(0.0f, -0.08f * size.height);  // the middle of the panel's white part
    line->addChild(text);
    scene->addChild(line, kOverEverything);

    // Opacity does not pass to children: each part fades, then the line goes.
    for (engine::Node* part : {static_cast<engine::Node*>(panel), static_cast<engine::Node*>(text)})
        part->runAction(engine::Sequence::create(
            {engine::DelayTime::create(kShownSeconds), engine::FadeTo::create(kFadeSeconds, 0)}));
    line->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kShownSeconds + kFadeSeconds), engine::RemoveSelf::create()}));
}
