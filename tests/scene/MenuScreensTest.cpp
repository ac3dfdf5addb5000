// The cover, the main menu and the settings screen, driven through injected taps and keys.
#include "BeginLayer.h"
#include "DialogueHelp.h"
#include "GlobalSchedule.h"
#include "HutchLayer.h"
#include "LevelSceneFixture.h"
#include "RegisterHandleLayer.h"
#include "SelectIsland.h"
#include "SettingsLayer.h"
#include "Taps.h"
#include "TipLayer.h"

namespace {

// Drives the cover, the main menu and the settings as a player would: a screen is run as the first
// scene, taps and the back key are injected, and the frames that dispatch them are stepped. The
// results are read from the running scene, the recorded sounds, the audio volumes and the store.
// Timing is counted in frames of 1/60 s, so a fade of 0.2 s is over after 15 steps. Screens are
// replaced along the way, so a layer pointer should be fetched again after a scene change.
engine::Director* director() { return engine::Director::getInstance(); }

// Builds on the level fixture for its store, recorded audio and search helpers, but starts menu
// screens instead of levels.
class MenuScreens : public LevelScene {
public:
    /// Runs a screen as the first scene and lets one frame pass.
    template <class T>
    T* open() {
        // A new director for each screen lets one test open several in turn, as if the game had
        // just been launched. The store keeps its values, so a record set before open is what the
        // screen reads.
        freshDirector();
        director()->runWithScene(T::scene());
        step(1);
        // Null when the running scene holds no layer of type T, so callers check the result before
        // use.
        return running<T>();
    }

    /// Taps the menu item showing a picture and runs the frame that dispatches it.
    void tapItem(engine::Node* root, const std::string& picture) {
        engine::MenuItem* item = findItem(root, picture);
        if (!item) item = findToggle(root, picture);
        ASSERT_NE(item, nullptr) << picture;
        // The box is taken in world coordinates because injected taps are window positions, while
        // the item may sit inside scaled or moved parents.
        const engine::Rect box = item->worldBoundingBox();
        taps::tapAt(engine::Vec2{box.getMidX(), box.getMidY()});
        step(1);
    }

    /// A two-state switch whose shown state has this picture.
    static engine::ToggleButton* findToggle(engine::Node* root, const std::string& picture) {
        for (engine::Node* child : root->getChildren()) {
            if (auto* t = dynamic_cast<engine::ToggleButton*>(child)) {
                // Matched by the state shown now, so the same switch is found under its \"on\"
                // picture before a tap and under its \"off\" picture after it.
                if (shownPicture(t) == picture) return t;
            }
            if (engine::ToggleButton* found = findToggle(child, picture)) return found;
        }
        return nullptr;
    }

    // Gives an empty name when the selected state is no picture button or has no image, so such a
    // switch matches no picture asked for.
    static std::string shownPicture(engine::ToggleButton* t) {
        auto* shown = dynamic_cast<engine::PictureButton*>(t->selectedItem());
        return shown && shown->getNormalImage() ? shown->getNormalImage()->textureName() : "";
    }

    /// The fade that is running, or null.
    static engine::FadeTransition* fade() {
        // While a transition runs it is itself the running scene. The cast therefore gives null
        // both before a fade and after it has finished.
        return dynamic_cast<engine::FadeTransition*>(director()->getRunningScene());
    }
};

// Five seconds are 300 frames. open has run the first, the loop runs frames 2 to 299, and the
// single step after it is the one that must bring the menu.
TEST_F(MenuScreens, CoverStaysFiveSecondsWhateverIsTappedThenOpensTheMenuAtOnce) {
    TempStore::set("UserAge", 30);
    ASSERT_NE(open<TipLayer>(), nullptr);
    engine::Sprite* cover = findSprite(running<TipLayer>(), "StartCover.jpg");
    ASSERT_NE(cover, nullptr);
    const engine::Size picture = cover->getContentSize();
    EXPECT_FLOAT_EQ(cover->getScaleX() * picture.width, 720.0f) << "fills the window exactly";
    EXPECT_FLOAT_EQ(cover->getScaleY() * picture.height, 1280.0f);
    EXPECT_TRUE(audio->musicPlays.empty()) << "the cover is silent";

    for (int frame = 2; frame < 300; ++frame) {
        // A tap every 40 frames and a back key at frame 120 must neither shorten the cover nor end
        // the game.
        if (frame % 40 == 0) taps::tap(cover);
        if (frame == 120) taps::touches()->injectKeyBack();
        step(1);
        ASSERT_NE(running<TipLayer>(), nullptr) << "frame " << frame;
        if (frame == 239) {
            EXPECT_EQ(cover->getOpacity(), 255) << "four seconds untouched";
        }
        if (frame == 270) {
            // Frame 270 is 4.5 s in, half of the fade from 4 s to 5 s, so the opacity is about 255
            // / 2. One frame changes it by about 4, which the tolerance of 6 allows for.
            EXPECT_NEAR(cover->getOpacity(), 127, 6) << "half way through the one-second fade";
        }
    }
    EXPECT_FALSE(director()->isEnding());
    step(1);
    EXPECT_EQ(fade(), nullptr) << "no transition";
    ASSERT_NE(running<BeginLayer>(), nullptr);
    ASSERT_FALSE(audio->musicPlays.empty());
    EXPECT_EQ(audio->musicPlays.back().file, "sound/bgmb.mp3");
    EXPECT_TRUE(audio->musicPlays.back().loop);
}

// A stored age of 0 counts as unregistered just like a missing one, while 12 and 30 both lead to
// the menu. The limiter object exists only in the cases that reach the menu.
TEST_F(MenuScreens, CoverSendsTheUnregisteredToRegistrationAndStartsTheLimiterForTheRegistered) {
    struct Case {
        int age;  // -1: never registered
        bool menu;
    };
    for (const Case& c : {Case{-1, false}, Case{0, false}, Case{12, true}, Case{30, true}}) {
        SCOPED_TRACE(c.age);
        // The store is local to the round, so the age of one case is not left for the next.
        TempStore record;
        if (c.age >= 0) TempStore::set("UserAge", c.age);
        ASSERT_NE(open<TipLayer>(), nullptr);
        // Together with the frame run by open this makes 301, one past the moment the cover gives
        // way.
        step(300);
        EXPECT_EQ(running<BeginLayer>() != nullptr, c.menu);
        EXPECT_EQ(running<RegisterHandleLayer>() != nullptr, !c.menu);
        EXPECT_EQ(GlobalSchedule::m_pSchedule != nullptr, c.menu) << "the limiter starts on the way to the menu";
    }
}

TEST_F(MenuScreens, MainMenuButtonsLeadOnThroughAShortFade) {
    struct Way {
        const char* button;
        // A plain function pointer, so the lambdas below cannot capture and get the fixture as an
        // argument instead.
        bool (*arrived)(MenuScreens&);
    };
    const Way ways[] = {
        {"button/start.png", [](MenuScreens& t) { return t.running<SelectIsland>() != nullptr; }},
        {"button/hutch.png", [](MenuScreens& t) { return t.running<HutchLayer>() != nullptr; }},
        {"button/settings.png", [](MenuScreens& t) { return t.running<SettingsLayer>() != nullptr; }},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.button);
        BeginLayer* menu = open<BeginLayer>();
        ASSERT_NE(menu, nullptr);
        // Drops the sounds of opening the menu, so the count below belongs to the tap alone.
        audio->clear();
        tapItem(menu, w.button);
        ASSERT_NE(fade(), nullptr);
        EXPECT_FLOAT_EQ(fade()->getDuration(), 0.2f);
        EXPECT_EQ(countEffects(audio, "sound/unlock.mp3"), 1);
        // 15 frames are 0.25 s, a little longer than the fade of 0.2 s, so the new screen is the
        // running scene by then.
        step(15);
        EXPECT_TRUE(w.arrived(*this));
    }
}

TEST_F(MenuScreens, BackKeyOnTheMainMenuEndsTheGameAndDoesNothingOnTheSettings) {
    // The settings come first: the director has not been asked to end yet, so a false here really
    // says that the key did nothing.
    ASSERT_NE(open<SettingsLayer>(), nullptr);
    taps::touches()->injectKeyBack();
    step(1);
    EXPECT_FALSE(director()->isEnding());
    EXPECT_NE(running<SettingsLayer>(), nullptr);

    ASSERT_NE(open<BeginLayer>(), nullptr);
    taps::touches()->injectKeyBack();
    step(1);
    EXPECT_TRUE(director()->isEnding());
}

// Every screen keeps its pictures undistorted in a window of another shape than the phone's.
TEST_F(MenuScreens, PicturesKeepTheirShapeInAStretchedWindow) {
    for (bool settings : {false, true}) {
        SCOPED_TRACE(settings ? "settings" : "main menu");
        // Not done through open, which would set the window back to 720 x 1280. The size must be
        // in place before the scene is built.
        freshDirector();
        director()->setFrameSize(engine::Size{900.0f, 1200.0f});
        director()->runWithScene(settings ? SettingsLayer::scene() : BeginLayer::scene());
        step(1);
        engine::Sprite* background =
            settings ? running<SettingsLayer>()->getBackground() : running<BeginLayer>()->getBackground();
        ASSERT_NE(background, nullptr);
        EXPECT_FLOAT_EQ(background->boundingBox().size.width, 900.0f);
        EXPECT_FLOAT_EQ(background->boundingBox().size.height, 1200.0f);
        int checked = 0;
        for (engine::Node* item : background->getChildren()) {
            // The buttons are two levels down, inside the background's children, so the loop looks
            // at grandchildren and skips what is no menu item.
            for (engine::Node* inner : item->getChildren()) {
                auto* sprite = dynamic_cast<engine::MenuItem*>(inner);
                if (!sprite) continue;
                const engine::Rect box = sprite->worldBoundingBox();
                const engine::Size own = sprite->getContentSize();
                // Compares width to height rather than sizes, so uniform scaling passes: a 200 x
                // 100 button shown at 300 x 150 keeps its ratio of 2.
                EXPECT_NEAR(box.size.width / box.size.height, own.width / own.height, 0.01f);
                ++checked;
            }
        }
        // The count guards the loop itself, which would pass without checking anything if the
        // nesting changed.
        EXPECT_EQ(checked, settings ? 6 : 3);  // settings: back, help, two switches, two languages
    }
}

// Ties a switch to its store key, its two pictures and the volume it controls. The volume is a
// pointer to a getter, so one loop can test both switches through the same engine object.
struct SwitchCase {
    const char* key;
    const char* on;
    const char* off;
    float (engine::AudioEngine::*volume)() const;
};

const SwitchCase kSwitches[] = {
    {"musicopen", "button/music_on.png", "button/music_off.png", &engine::AudioEngine::getBackgroundMusicVolume},
    {"soundopen", "button/audio_on.png", "button/audio_off.png", &engine::AudioEngine::getEffectsVolume},
};

// Exactly 1 means on. A missing key and an unexpected 2 both show the off picture, the same as 0.
TEST_F(MenuScreens, SwitchesShowWhatTheRecordHolds) {
    struct Stored {
        int value;  // -1: absent
        bool on;
    };
    for (const SwitchCase& s : kSwitches) {
        for (const Stored& stored : {Stored{1, true}, Stored{0, false}, Stored{-1, false}, Stored{2, false}}) {
            SCOPED_TRACE(std::string(s.key) + " " + std::to_string(stored.value));
            // A store per round is what makes the absent case possible, since the key of the round
            // before would still be there otherwise.
            TempStore record;
            if (stored.value >= 0) TempStore::set(s.key, stored.value);
            SettingsLayer* settings = open<SettingsLayer>();
            ASSERT_NE(settings, nullptr);
            EXPECT_NE(findToggle(settings, stored.on ? s.on : s.off), nullptr);
        }
    }
}

TEST_F(MenuScreens, SwitchesApplyAtOnceWithoutStoppingTheMusicAndSurviveARestart) {
    TempStore::set("musicopen", 1);
    TempStore::set("soundopen", 1);
    ASSERT_NE(open<BeginLayer>(), nullptr);  // its music plays on into the settings
    tapItem(running<BeginLayer>(), "button/settings.png");
    // Lets the fade finish, as the settings layer is not found while the transition is the running
    // scene.
    step(15);
    SettingsLayer* settings = running<SettingsLayer>();
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(audio->musicOn);
    auto* audioEngine = engine::AudioEngine::getInstance();

    for (const SwitchCase& s : kSwitches) {
        SCOPED_TRACE(s.key);
        // Forgets the plays recorded so far. The later check of musicOn relies on this leaving the
        // state of the music alone.
        audio->clear();
        tapItem(settings, s.on);
        // Off is a volume of 0 while the tune keeps running, so switching back on needs no new
        // start.
        EXPECT_EQ((audioEngine->*s.volume)(), 0.0f);
        EXPECT_NE(findToggle(settings, s.off), nullptr);
        EXPECT_TRUE(audio->musicOn) << "silenced, not stopped";
        // The click is expected when sound is switched off, but not when music is, nor for either
        // switch when it goes back on.
        EXPECT_EQ(countEffects(audio, "sound/button.mp3"), std::string(s.key) == "soundopen" ? 1 : 0)
            << "switching sound off clicks once";

        // Drops whatever was not flushed, so the read after it proves that the switch saved its
        // value at the tap itself.
        killAndReopenStore();  // what a new process would read
        EXPECT_EQ(TempStore::get(s.key, -1), 0);

        audio->clear();
        tapItem(settings, s.off);
        EXPECT_EQ((audioEngine->*s.volume)(), 1.0f);
        EXPECT_NE(findToggle(settings, s.on), nullptr);
        EXPECT_EQ(countEffects(audio, "sound/button.mp3"), 0) << "switching on plays nothing";
        killAndReopenStore();
        EXPECT_EQ(TempStore::get(s.key, -1), 1);
    }
    EXPECT_EQ(audio->musicPlays.size(), 0u) << "the menu tune was never started again";
}

// help_dialog tells whether a dialogue is open: it is set on opening and null again after closing,
// which is what allows the next one to open.
TEST_F(MenuScreens, HelpOpensOneDialogueAtATimeAndBackReturnsToTheMenu) {
    SettingsLayer* settings = open<SettingsLayer>();
    ASSERT_NE(settings, nullptr);
    tapItem(settings, "button/help.png");
    DialogueHelp* help = settings->help_dialog;
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->getParent(), settings);
    EXPECT_EQ(help->getParentType(), PARENT_SETTINGS_LAYER);
    // Called directly because a tap could not reach the covered button. The refused press still
    // makes its sound, which is why two are counted below.
    settings->help(nullptr);  // the button is under the dialogue; a second press opens nothing
    EXPECT_EQ(settings->help_dialog, help);
    EXPECT_EQ(countEffects(audio, "sound/unlock.mp3"), 2);
    int dialogues = 0;
    // Counts the dialogues among the children, since an unchanged pointer alone would not reveal a
    // second one added beside the first.
    for (engine::Node* child : settings->getChildren()) dialogues += dynamic_cast<DialogueHelp*>(child) != nullptr;
    EXPECT_EQ(dialogues, 1);

    // The dialogue is the search root here, as the settings screen has a back button with the same
    // picture.
    tapItem(help, "button/back1.png");
    EXPECT_EQ(settings->help_dialog, nullptr);
    tapItem(settings, "button/help.png");
    ASSERT_NE(settings->help_dialog, nullptr);
    // The reopened dialogue starts at its first page.
    EXPECT_EQ(settings->help_dialog->getPageIndex(), 0);
    // Must be closed before the next tap, which is meant for the back button of the settings and
    // would otherwise find the dialogue in the way.
    tapItem(settings->help_dialog, "button/back1.png");

    tapItem(settings, "button/back1.png");
    ASSERT_NE(fade(), nullptr);
    EXPECT_FLOAT_EQ(fade()->getDuration(), 0.2f);
    step(15);
    EXPECT_NE(running<BeginLayer>(), nullptr);
}

}  // namespace
