#include "SettingsLayer.h"

#include "BeginLayer.h"
#include "DialogueHelp.h"

namespace {

constexpr int kDialogueZ = 10;

engine::UserStore* store() { return engine::UserStore::getInstance(); }
engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }
void playNavigation() { audio()->playEffect("sound/unlock.mp3"); }

// Only a stored 1 is on, as at start-up, so a switch never shows on while its sound is silent.
bool switchedOn(const char* key) { return store()->getIntegerForKey(key, 0) == 1; }

void store01(const char* key, bool on) {
    store()->setIntegerForKey(key, on ? 1 : 0);
    store()->flush();
}

}  // namespace

engine::Scene* SettingsLayer::scene() {
    engine::Scene* s = engine::Scene::create();
    if (SettingsLayer* layer = SettingsLayer::create()) s->addChild(layer, -100);
    return s;
}

SettingsLayer* SettingsLayer::create() { return engine::createAutoreleased<SettingsLayer>(); }

bool SettingsLayer::init() {
    if (!engine::Layer::init()) return false;
    background = addTitledBackground(this, "background/otherbg.png", "title/settingstitle.png", 90.8f, stretch);
    addButton();
    return true;
}

void SettingsLayer::addButton() {
    menu = engine::Menu::create();
    menu->setPosition(0.0f, 0.0f);
    background->addChild(menu);

    struct Control {
        engine::MenuItem* item;
        float x, y;  // percent of the background
    };
    const Control controls[] = {
        {engine::PictureButton::create("button/back1.png", "button/back2.png",
                                       [this](engine::Ref* sender) { back(sender); }),
         10, 8},
        {engine::PictureButton::create("button/help.png", "button/help.png",
                                       [this](engine::Ref* sender) { help(sender); }),
         50, 58},
        {makeSwitch("button/music_on.png", "button/music_off.png", "musicopen", &SettingsLayer::setMusic), 25, 78},
        {makeSwitch("button/audio_on.png", "button/audio_off.png", "soundopen", &SettingsLayer::setAudio), 75, 78},
    };
    for (const Control& c : controls) {
        c.item->setPosition(percentOf(background, c.x, c.y));
        stretch.keepAspectX(c.item);
        menu->addChild(c.item);
    }
    controls[0].item->answerKey(engine::GameKey::Cancel);
}

// A two-state switch: sub-item 0 shows on, 1 off; it starts on the state the record holds.
engine::MenuItem* SettingsLayer::makeSwitch(const char* on, const char* off, const char* key,
                                            void (SettingsLayer::*flip)()) {
    auto* toggle = engine::ToggleButton::create(
        [this, flip](engine::Ref*) { (this->*flip)(); },
        {engine::PictureButton::create(on, on, nullptr), engine::PictureButton::create(off, off, nullptr)});
    toggle->setSelectedIndex(switchedOn(key) ? 0 : 1);
    return toggle;
}

void SettingsLayer::setMusic() {
    const bool on = !switchedOn("musicopen");
    store01("musicopen", on);
    audio()->setBackgroundMusicVolume(on ? 1.0f : 0.0f);
}

void SettingsLayer::setAudio() {
    const bool on = !switchedOn("soundopen");
    if (!on) audio()->playEffect("sound/button.mp3");  // the last sound before the silence
    store01("soundopen", on);
    audio()->setEffectsVolume(on ? 1.0f : 0.0f);
}

void SettingsLayer::help(engine::Ref*) {
    playNavigation();
    if (help_dialog) return;
    help_dialog = DialogueHelp::create(PARENT_SETTINGS_LAYER);
    if (help_dialog) addChild(help_dialog, kDialogueZ);
}

void SettingsLayer::dialogueClosed(BaseDialogue* dialogue) {
    if (dialogue == help_dialog) help_dialog = nullptr;
}

void SettingsLayer::back(engine::Ref*) {
    playNavigation();
    engine::Director::getInstance()->replaceScene(
        engine::FadeTransition::create(BeginLayer::kFadeTime, BeginLayer::scene()));
}
