// The pause panel: director and board stopped under it, resume, help, the leave prompt, sound and music switches.
#include "DialogueHelp.h"
#include "LevelSceneFixture.h"
#include "SelectStage.h"
#include "Taps.h"

namespace {

engine::Director* director() { return engine::Director::getInstance(); }

// Fixture for the panel tests. A test opens the panel with pauseLevel first, because panelItem and
// tapPanel reach through layer->pause_menu, and that pointer is null again once the panel is
// resumed away.
class Paused : public LevelScene {
public:
    /// A running level with the pause panel opened through the HUD button.
    void pauseLevel() {
        start(5);
        // The clock has to be running before the pause. Otherwise clockStandsFor would report a
        // stopped clock that had simply not started yet.
        playUntilClockRuns();
        taps::tap(findItem(layer, "play/ui/pause.png"));
        step(1);
        // ASSERT_NE leaves the function it stands in with a plain return, so this helper has to
        // stay void.
        ASSERT_NE(layer->pause_menu, nullptr);
    }

    // Looks the same tag up twice: first for the menu under the panel, then for the button inside
    // that menu. The result is null when the menu is missing or its child is no MenuItem. The
    // panel itself must be open.
    engine::MenuItem* panelItem(int tag) const {
        engine::Node* menu = layer->pause_menu->getChildByTag(tag);
        return menu ? dynamic_cast<engine::MenuItem*>(menu->getChildByTag(tag)) : nullptr;
    }

    /// Taps a panel item by its tag and runs the frame that dispatches it.
    void tapPanel(int tag) {
        taps::tap(panelItem(tag));
        step(1);
    }

    /// The prompt stands on the dialogues' dim: drawn behind it, over the whole window and the panel under it.
    static void expectVeiled(engine::Node* prompt) {
        // The veil is found by its type among the prompt's direct children. If there were several
        // colour layers, the last one would be checked.
        const engine::ColorLayer* veil = nullptr;
        for (engine::Node* child : prompt->getChildren())
            if (auto* c = dynamic_cast<engine::ColorLayer*>(child)) veil = c;
        ASSERT_NE(veil, nullptr) << "no veil";
        EXPECT_LT(veil->getZOrder(), 0) << "drawn behind the prompt";
        EXPECT_EQ(veil->getOpacity(), BaseDialogue::kDim.a);
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        // Both corners are taken to world space, so the check takes in the position and scale of
        // the prompt and of the panel that holds it. Half a unit is allowed for rounding: in a
        // window 720 wide the right edge must reach at least 719.5.
        const engine::Vec2 low = veil->convertToWorldSpace({0.0f, 0.0f});
        const engine::Vec2 high =
            veil->convertToWorldSpace({veil->getContentSize().width, veil->getContentSize().height});
        EXPECT_LE(low.x, 0.5f);
        EXPECT_LE(low.y, 0.5f);
        EXPECT_GE(high.x, win.width - 0.5f);
        EXPECT_GE(high.y, win.height - 0.5f);
    }

    /// Frames pass; true when the level clock stood still all along.
    bool clockStandsFor(int frames) {
        // The two readings are compared exactly, with no tolerance, so even one frame's worth of
        // elapsed time gives false. That lets a test prove a running clock with just a couple of
        // frames.
        const float before = layer->board->time_left;
        step(frames);
        return layer->board->time_left == before;
    }
};

// The tags must stay consecutive from kResume to kMusic, because the prompt test walks all five
// buttons by counting from 100 to 104.
constexpr int kResume = 100, kHelp = 101, kLeave = 102, kSound = 103, kMusic = 104;

TEST_F(Paused, PanelStopsDirectorBoardAndClockAndResumeGivesThemBack) {
    pauseLevel();
    EXPECT_EQ(layer->pause_menu->getZOrder(), 200);
    EXPECT_TRUE(director()->isPaused());
    EXPECT_FALSE(layer->board->isTouchEnabled());
    // The one sound so far belongs to the HUD button. The count runs on through the test, so the
    // tap on resume brings it to 2 below.
    EXPECT_EQ(countEffects(audio, "sound/select_item.mp3"), 1);

    // The five items sit at their percent points of the panel, each alone in a menu of its own tag.
    struct Place {
        int tag;
        const char* picture;
        float x, y, scale;
    };
    const Place places[] = {{kResume, "play/pause/resume.png", 50, 75, 0.9f},
                            {kHelp, "play/pause/help.png", 50, 30, 0.9f},
                            {kLeave, "play/pause/back.png", 50, 60, 0.9f},
                            {kSound, "play/pause/sound.png", 70, 45, 1.0f},
                            {kMusic, "play/pause/music.png", 30, 45, 1.0f}};
    const engine::Size panel = layer->pause_menu->getContentSize();
    for (const Place& p : places) {
        // The cast to PictureButton is needed to read the picture. It also fails the test when the
        // tag leads to some other kind of item.
        auto* item = dynamic_cast<engine::PictureButton*>(panelItem(p.tag));
        ASSERT_NE(item, nullptr) << p.tag;
        EXPECT_EQ(item->getNormalImage()->textureName(), p.picture);
        // The table holds percentages of the panel's content size: x = 70 on a panel 600 wide
        // would mean 420.
        EXPECT_NEAR(item->getPositionX(), panel.width * p.x / 100, 0.01f) << p.picture;
        EXPECT_NEAR(item->getPositionY(), panel.height * p.y / 100, 0.01f) << p.picture;
        EXPECT_FLOAT_EQ(item->getScale(), p.scale) << p.picture;
    }

    EXPECT_TRUE(clockStandsFor(120));

    tapPanel(kResume);
    EXPECT_EQ(layer->pause_menu, nullptr);
    EXPECT_FALSE(director()->isPaused());
    EXPECT_TRUE(layer->board->isTouchEnabled());
    EXPECT_EQ(countEffects(audio, "sound/select_item.mp3"), 2);
    EXPECT_FALSE(clockStandsFor(2)) << "the clock runs again";
}

TEST_F(Paused, PauseButtonDoesNothingWhileTheBoardHasNoTouchesOrTheLevelHasEnded) {
    start(5);
    playUntilClockRuns();
    // Taking the touches away by hand is enough to make the HUD button refuse, so no real
    // animation has to be staged here.
    layer->board->setTouchEnabled(false);  // a board animation or a help page holds them
    taps::tap(findItem(layer, "play/ui/pause.png"));
    step(1);
    EXPECT_EQ(layer->pause_menu, nullptr);

    layer->board->setTouchEnabled(true);
    loseByTime();
    // Touches are switched on once more after the loss, so that the refusal below can only come
    // from the level having ended, not from the touch check tested above.
    layer->board->setTouchEnabled(true);
    // The handler is called directly, so a tap that never arrived cannot pass for a refusal.
    layer->pause_button();
    EXPECT_EQ(layer->pause_menu, nullptr) << "no panel over the result";
    EXPECT_FALSE(director()->isPaused());
    // The count covers both attempts: a refused press makes no select sound either.
    EXPECT_EQ(countEffects(audio, "sound/select_item.mp3"), 0);
}

TEST_F(Paused, LeavePromptFreezesThePanelNoRestoresItYesLeavesForTheStageSelect) {
    pauseLevel();
    tapPanel(kLeave);
    ASSERT_NE(layer->exit_prompt, nullptr);
    EXPECT_EQ(layer->exit_prompt->getParent(), layer->pause_menu);
    EXPECT_NE(findSprite(layer->exit_prompt, "play/pause/exit_word.png"), nullptr);
    // The buttons under the prompt are disabled one by one, and the answer No has to enable the
    // same five again.
    for (int tag = kResume; tag <= kMusic; ++tag) EXPECT_FALSE(panelItem(tag)->isEnabled()) << tag;
    expectVeiled(layer->exit_prompt);

    // The volume is read before the tap, so the check does not depend on what the level started
    // with.
    const float volume = engine::AudioEngine::getInstance()->getEffectsVolume();
    tapPanel(kSound);
    EXPECT_EQ(engine::AudioEngine::getInstance()->getEffectsVolume(), volume) << "items stand still under the prompt";
    // The leave button is disabled by now, so a second request can only be made by calling the
    // method itself.
    layer->exitmenu_init();  // a second prompt is never stacked
    // Six children are the five menus, one for each button, plus the single prompt. A second
    // prompt would make seven.
    EXPECT_EQ(layer->pause_menu->getChildrenCount(), 6u);

    taps::tap(findItem(layer->exit_prompt, "play/pause/no.png"));
    step(1);
    EXPECT_EQ(layer->exit_prompt, nullptr);
    for (int tag = kResume; tag <= kMusic; ++tag) EXPECT_TRUE(panelItem(tag)->isEnabled()) << tag;
    EXPECT_NE(layer->pause_menu, nullptr);
    EXPECT_TRUE(director()->isPaused());

    // Opening the prompt again also shows that No cleared exit_prompt and left the leave button
    // working.
    tapPanel(kLeave);
    taps::tap(findItem(layer->exit_prompt, "play/pause/yes.png"));
    step(1);
    finishSceneChange();
    EXPECT_NE(running<SelectStage>(), nullptr) << "the fade ran although the level was paused";
    EXPECT_EQ(vela_recording::count("VelaClickLevelStar"), 0u) << "leaving is no result";
}

// One row for each switch, so that the same steps test both. The last field points to the
// AudioEngine getter that reads the volume this switch changes.
struct Switch {
    int tag;
    const char* key;
    const char* on;
    const char* off;
    float (engine::AudioEngine::*volume)() const;
};

TEST_F(Paused, SoundAndMusicSwitchesFlipTheVolumeThePictureAndTheStore) {
    const Switch switches[] = {
        {kSound, "soundopen", "play/pause/sound.png", "play/pause/sound_close.png",
         &engine::AudioEngine::getEffectsVolume},
        {kMusic, "musicopen", "play/pause/music.png", "play/pause/music_close.png",
         &engine::AudioEngine::getBackgroundMusicVolume},
    };
    pauseLevel();
    auto* audioEngine = engine::AudioEngine::getInstance();
    for (const Switch& s : switches) {
        // The button is looked up once and used after both taps, so a switch must change the
        // picture on the existing item and not replace the item.
        auto* item = dynamic_cast<engine::PictureButton*>(panelItem(s.tag));
        tapPanel(s.tag);
        EXPECT_EQ((audioEngine->*s.volume)(), 0.0f) << s.key;
        // The fallback of -1 tells a stored 0 from a key that was never written.
        EXPECT_EQ(TempStore::get(s.key, -1), 0) << s.key;
        EXPECT_EQ(item->getNormalImage()->textureName(), s.off);
        tapPanel(s.tag);
        EXPECT_EQ((audioEngine->*s.volume)(), 1.0f) << s.key;
        EXPECT_EQ(TempStore::get(s.key, -1), 1) << s.key;
        EXPECT_EQ(item->getNormalImage()->textureName(), s.on);
    }

    // A panel opened with both switched off shows them off.
    audioEngine->setEffectsVolume(0.0f);
    // The volumes are set on the audio engine itself, not through the switches, and the loop above
    // left both keys stored as 1. The panel is then closed and opened again, so its pictures have
    // to be chosen afresh.
    audioEngine->setBackgroundMusicVolume(0.0f);
    tapPanel(kResume);
    taps::tap(findItem(layer, "play/ui/pause.png"));
    step(1);
    for (const Switch& s : switches) {
        auto* item = dynamic_cast<engine::PictureButton*>(panelItem(s.tag));
        EXPECT_EQ(item->getNormalImage()->textureName(), s.off);
    }
}

TEST_F(Paused, HelpOverThePanelKeepsTheClockStoppedAndClosingLeavesThePanelUp) {
    pauseLevel();
    tapPanel(kHelp);
    DialogueHelp* help = layer->help_dialog;
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->getParent(), layer);
    EXPECT_EQ(help->getZOrder(), 2000);
    EXPECT_EQ(help->getParentType(), PARENT_HELLO_WORLD);
    EXPECT_EQ(countEffects(audio, "sound/unlock.mp3"), 1);
    // With the help open the director runs again, so it no longer holds the clock. What keeps the
    // time still from here on is the board having no touches.
    EXPECT_FALSE(director()->isPaused()) << "the pages slide while the help is read";
    EXPECT_TRUE(clockStandsFor(120)) << "the board still has no touches";

    layer->help_menu();  // the reference is set: no second dialogue
    EXPECT_EQ(layer->help_dialog, help);
    int helps = 0;
    // Each comparison adds 0 or 1, so the sum is the number of help dialogues on the layer.
    for (engine::Node* child : layer->getChildren()) helps += dynamic_cast<DialogueHelp*>(child) != nullptr;
    EXPECT_EQ(helps, 1);

    tapPanel(kResume);  // under the dialogue: nothing
    EXPECT_NE(layer->pause_menu, nullptr);

    taps::tap(findItem(help, "button/back1.png"));
    step(1);
    EXPECT_EQ(layer->help_dialog, nullptr);
    EXPECT_NE(layer->pause_menu, nullptr);
    // Closing the help must not hand the touches back to the board while the panel is still up.
    // Only resume does that.
    EXPECT_TRUE(clockStandsFor(60));

    tapPanel(kResume);
    EXPECT_EQ(layer->pause_menu, nullptr);
    EXPECT_TRUE(layer->board->isTouchEnabled());
}

TEST_F(Paused, BackKeyLeavesFromUnderTheHelpPagesAndFromThePrompt) {
    // The first round leaves from the help pages, the second from the prompt. Each begins with a
    // newly started level, since the round before ended in the stage select.
    for (bool prompt : {false, true}) {
        pauseLevel();
        if (prompt) {
            // Both ways in are called directly, without a tap on the panel, so only the back key
            // is under test.
            layer->exitmenu_init();
            EXPECT_TRUE(director()->isPaused());
        } else {
            layer->help_menu();
        }
        taps::touches()->injectKeyBack();
        step(1);
        finishSceneChange();
        EXPECT_NE(running<SelectStage>(), nullptr) << (prompt ? "prompt" : "help");
        // Leaving has to lift the pause as well, because the director is shared by all scenes and
        // a pause left behind would carry over into the stage select.
        EXPECT_FALSE(director()->isPaused());
    }
}

}  // namespace
