/*
 * Builds the settings screen and applies each change as soon as it is tapped. init makes the
 * background first, and addButton then hangs one menu on it with the back and help buttons, the
 * two switches and the language buttons, all placed in percent of that background. The switch
 * handlers flip a 0 or 1 in the user store and set the matching volume, while the language buttons
 * and the back button replace the whole scene. The help dialogue is remembered in help_dialog,
 * which blocks a second one until dialogueClosed clears it.
 */
#include "SettingsLayer.h"

#include "BeginLayer.h"
#include "DialogueHelp.h"
#include "GameLanguage.h"

namespace {

constexpr int kDialogueZ = 10;

engine::UserStore* store() { return engine::UserStore::getInstance(); }
engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }
void playNavigation() { audio()->playEffect("sound/unlock.mp3"); }

// Only a stored 1 is on, as at start-up, so a switch never shows on while its sound is silent.
bool switchedOn(const char* key) { return store()->getIntegerForKey(key, 0) == 1; }

// Writes exactly 1 or 0, the two values switchedOn tells apart, and flushes on each change instead
// of waiting for a later flush.
void store01(const char* key, bool on) {
    store()->setIntegerForKey(key, on ? 1 : 0);
    store()->flush();
}

}  // namespace

engine::Scene* SettingsLayer::scene() {
    engine::Scene* s = engine::Scene::create();
    // When the layer cannot be built, the scene is still returned, only without a child.
    if (SettingsLayer* layer = SettingsLayer::create()) s->addChild(layer, -100);
    return s;
}

SettingsLayer* SettingsLayer::create() { return engine::createAutoreleased<SettingsLayer>(); }

bool SettingsLayer::init() {
    if (!engine::Layer::init()) return false;
    // This has to come before addButton, which hangs its menu on background and adjusts the items
    // through stretch.
    background = addTitledBackground(this, "background/otherbg.png", "title/settingstitle.png", 90.8f, stretch);
    addButton();
    return true;
}

void SettingsLayer::addButton() {
    menu = engine::Menu::create();
    // With the menu at 0, 0 of the background, positions worked out as percentages of the
    // background hold for its items unchanged.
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
    // Index 0 must stay the back button: the Cancel key is tied to the table's first entry.
    controls[0].item->answerKey(engine::GameKey::Cancel);
    addLanguageChoice();
}

namespace {

// Each language is offered in its own words, so a player who reads only one of them finds it.
struct LanguageChoice {
    engine::Language language;
    const char* name;
    float x;  // percent of the background
};
constexpr LanguageChoice kLanguages[] = {
    {engine::Language::Chinese, "中文", 29.0f},
    {engine::Language::English, "English", 71.0f},
};
constexpr float kLanguageHeadingY = 45.0f;
constexpr float kLanguageButtonsY = 39.0f;
// Centred at 29 and 71 percent, buttons 36 percent wide span 11 to 47 and 53 to 89, before
// keepAspectWithin adjusts them.
constexpr float kLanguageButtonWidth = 0.36f;  // of the background
const engine::Color3B kHeadingColour{30, 70, 140};

}  // namespace

// A heading and one button per language; the one shown is blue, the other grey.
void SettingsLayer::addLanguageChoice() {
    const engine::Size bg = background->getContentSize();
    // The font size is 44 for a background 1334 high and follows its height: 667 gives 22.
    auto* heading = engine::LabelText::create(engine::tr("语言"), "Arial", bg.height / 1334.0f * 44.0f);
    heading->setColor(kHeadingColour);
    heading->setPosition(percentOf(background, 50, kLanguageHeadingY));
    stretch.keepAspectX(heading);
    fitText(heading, engine::Size{0.8f * bg.width, 0.0f});
    background->addChild(heading);
    for (const LanguageChoice& choice : kLanguages) {
        const bool shown = choice.language == engine::currentLanguage();
        const char* picture = shown ? "register/btn_blue_big.png" : "register/btn_gray.png";
        // Copied so that the handler, which runs long after this loop, holds its own value.
        const engine::Language language = choice.language;
        auto* button =
            engine::PictureButton::create(picture, picture, [this, language](engine::Ref*) { setLanguage(language); });
        button->setScale(stretchRatio(kLanguageButtonWidth * bg.width, button->getContentSize().width));
        button->setPosition(percentOf(background, choice.x, kLanguageButtonsY));
        stretch.keepAspectWithin(button);
        // The caption is a child of the button and is scaled with it, so the size is divided by
        // that scale: at 0.5, a 32 point caption is made at 64. The button's scale must therefore
        // be final by now.
        auto* caption =
            engine::LabelText::create(choice.name, "Arial", bg.height / 1334.0f * 32.0f / button->getScale());
        caption->setColor(shown ? engine::Color3B{255, 255, 255} : engine::Color3B{0, 0, 0});
        caption->setPosition(percentOf(button, 50, 50));
        fitCaption(caption, button);
        button->addChild(caption);
        menu->addChild(button);
    }
}

void SettingsLayer::setLanguage(engine::Language language) {
    playNavigation();
    if (language == engine::currentLanguage()) return;
    // The choice comes first, because the new screen reads the current language while it is being
    // built.
    GameLanguage::choose(language);
    engine::Director::getInstance()->replaceScene(SettingsLayer::scene());
}

// A two-state switch: sub-item 0 shows on, 1 off; it starts on the state the record holds.
engine::MenuItem* SettingsLayer::makeSwitch(const char* on, const char* off, const char* key,
                                            void (SettingsLayer::*flip)()) {
    auto* toggle = engine::ToggleButton::create(
        [this, flip](engine::Ref*) { (this->*flip)(); },
        {engine::PictureButton::create(on, on, nullptr), engine::PictureButton::create(off, off, nullptr)});
    // The handler flips the stored value and never looks at the toggle's index, so picture and
    // record agree only if both start from the same state.
    toggle->setSelectedIndex(switchedOn(key) ? 0 : 1);
    return toggle;
}

void SettingsLayer::setMusic() {
    // A key that was never stored reads as off, so the first tap switches it on.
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
    // If create gives null, help_dialog stays null and the next tap tries again.
    help_dialog = DialogueHelp::create(PARENT_SETTINGS_LAYER);
    if (help_dialog) addChild(help_dialog, kDialogueZ);
}

void SettingsLayer::dialogueClosed(BaseDialogue* dialogue) {
    // Without this, help would go on refusing to open. A dialogue other than the help pages leaves
    // the pointer alone.
    if (dialogue == help_dialog) help_dialog = nullptr;
}

void SettingsLayer::back(engine::Ref*) {
    playNavigation();
    engine::Director::getInstance()->replaceScene(
        engine::FadeTransition::create(BeginLayer::kFadeTime, BeginLayer::scene()));
}
