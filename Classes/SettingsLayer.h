// The settings screen: music and sound switches that apply at once and are kept in the record,
// the language (Chinese or English: the screen comes back in it at once, and it is kept), the help pages, and the
// way back to the main menu. The back key does nothing here.
#pragma once

#include "DialogueOpener.h"
#include "Layout.h"

#include "engine/Engine.h"
#include "engine/text/Translation.h"

class DialogueHelp;

class SettingsLayer : public engine::Layer, public DialogueOpener {
public:
    /// A new scene holding one settings screen at z -100.
    static engine::Scene* scene();
    /// Construct, init, autorelease; null when init fails.
    static SettingsLayer* create();
    /// Stretched background, title, then the controls.
    bool init() override;
    /// Back, help and the two switches, each showing the state the record holds.
    void addButton();

    /// Back button: the main menu.
    void back(engine::Ref* button);
    /// Help button: opens the help pages, unless they are open already.
    void help(engine::Ref* button);
    /// Music switch: flips "musicopen" and the music volume.
    void setMusic();
    /// Sound switch: flips "soundopen" and the effects volume; switching off still clicks once.
    void setAudio();

    /// Language button: shows the game in language from now on and keeps the choice; this screen is built again
    /// in it at once. The language already shown does nothing.
    void setLanguage(engine::Language language);

    /// The help pages are closing: forget them.
    void dialogueClosed(BaseDialogue* dialogue) override;

    /// The open help pages, or null; the dialogue clears it when it closes.
    DialogueHelp* help_dialog = nullptr;

    [[nodiscard]] engine::Sprite* getBackground() const { return background; }
    [[nodiscard]] engine::Menu* getMenu() const { return menu; }

private:
    engine::MenuItem* makeSwitch(const char* on, const char* off, const char* key, void (SettingsLayer::*flip)());
    void addLanguageChoice();

    engine::Sprite* background = nullptr;
    Stretch stretch;
    engine::Menu* menu = nullptr;
};
