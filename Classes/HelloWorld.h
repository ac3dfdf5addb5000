// The level scene's layer: places the board, runs the level clock and the HUD, ends the level with
// its result panel and records, and leaves for the next level, a replay or the menus.
#pragma once

#include "BoardOwner.h"

#include "engine/Engine.h"
#include "engine/audio/AudioEngine.h"

#include <string>
#include <vector>

class Gamebody;
class Effect_function;
class DialogueHelp;
class DialogueBuyProps;

class HelloWorld : public engine::Layer, public BoardOwner {
public:
    /// A new scene holding a new level layer at z -100.
    static engine::Scene* scene();
    /// Construct, init, autorelease; null when init fails.
    static HelloWorld* create();
    ~HelloWorld() override;

    // ---- engine steps (enter and exit only forward) ----
    void onEnter() override;
    void onExit() override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    /// Builds the level: board, background, HUD, tool bar, READY/GO, music, first-start report.
    bool init() override;
    /// Starts the same level afresh (no replay report).
    void replaceScene() override;
    /// Leaves for the stage select.
    virtual void exitbutton();
    /// The hardware back key leaves the level at once, during play too.
    void keyBackClicked() override;
    /// The menu key only logs.
    void keyMenuClicked() override;

    // ---- flow ----
    /// One frame of the level clock, score count-up, end detection and HUD, with a fixed 1/60 s step.
    void tick(float dt);
    /// READY and GO.
    void game_begin();
    /// Starts one of the seven level tunes, drawn at random.
    void playbackgroundmusic();
    /// Replay button: reports the replay, then a new scene of the same level.
    void over_replaceScene();
    /// Next button: the next level, or the island map after the last level of an island.
    void nextScene();

    // ---- HUD ----
    /// Time bar with its three star markers.
    void timebar_init();
    /// The tool bar below the board: fire, hammer, bomb and clock slots, with the three stock counters.
    void down_init();
    /// Level label, pause button and energy bar.
    void lebel_init();
    /// Score and radish counter.
    void score_init();
    /// The island's name, between the HUD row and the board.
    void island_name_init();
    /// Adds energy points (at most 4 in all) and shows them 0.8 s later.
    void energy_add(int n) override;
    /// Lights the slots that are charged, and the fire tool when the bar is full.
    void energy_show();
    /// Empties a full energy bar; a partly charged one is left as it is.
    void energy_clean() override;

    // ---- pause, sound and exit menus ----
    /// Pause button of the HUD: opens the pause panel while the board takes touches and nothing else is up.
    void pause_button();
    /// The panel over the level: director paused, board touches off, its five items.
    void pause_init();
    /// Resume: the panel goes, the director and the board's touches come back.
    void pause_end();
    /// Opens the help pages over the panel (once); the board keeps its touches off, so the clock stands.
    void help_menu();
    /// The leave prompt inside the panel; the panel's items stand still while it is up.
    void exitmenu_init();
    /// No on the leave prompt: back to the panel.
    void exitmenu_no();
    /// Switches the sound effects between volume 1 and 0 and stores the choice under "soundopen".
    void set_sound(engine::Ref* item);
    /// Switches the music between volume 1 and 0 and stores the choice under "musicopen".
    void set_music(engine::Ref* item);
    /// Pauses the engine's director: no ticks and no actions; input and drawing go on.
    void game_pause();

    // ---- tool bar and help slots ----
    /// Fire tool: with a full energy bar, hearts fly from the fire slot onto the board.
    void tool_fire(engine::Ref* item);
    /// Arms the hammer for the next board touch; a second press disarms it.
    void tool_hammer(engine::Ref* item);
    /// Arms the bomb for the next board touch; a second press disarms it.
    void tool_bomb(engine::Ref* item);
    /// Clock tool: the level clock stands for 60 s of play, or 180 s with a full energy bar.
    void tool_clock(engine::Ref* item);
    /// Disarms hammer and bomb.
    void tool_back() override;
    /// Opens the buy-props prompt, unless it is open already.
    void tool_NotEnough();
    /// A tool piece was created on the board; its help page comes with the in-level help.
    void help_tool(int n) override;
    /// Decides the opening help page; true when one is shown.
    bool help_init();
    /// The store keys of the board features' pages, each shown once per installation.
    static std::vector<std::string> featurePageKeys();
    /// Level 1 won: the closing page, whose close button opens the result panel.
    void help_win();
    /// Close button of the closing page of level 1.
    void help_close();
    /// A tap on the level: turns the level-1 tutorial page or closes the help page, once it has faded in.
    void help_tap();

    /// The notice over a level whose files are damaged (its button leads back to the stage select).
    static constexpr int kRefusedLevelTag = 0xbad1;
    static constexpr const char* kRefusedLevelText = N_("这一关的数据已损坏。");
    /// The notice's button: back to the stage select.
    void leaveRefusedLevel(engine::Node* button);

    // ---- results ----
    /// Ends the level: outcome, stars, records, reward, reports, result panel. Once only.
    void win_init() override;
    /// The note that stands in for the reward counter when the record cannot keep it (beside the radish icon).
    static constexpr int kRewardNotKeptTag = 0x5afe;
    /// One more radish on the result panel's reward counter (none when the reward is not kept).
    void coinnumber_add();
    /// The sound of a growing result star.
    void star_sound();
    /// Darkens the screen behind the panel.
    void menu_toblack();

    // ---- fields (plain, zero at start) ----
    Gamebody* board = nullptr;
    engine::Size win_size;
    engine::DigitLabel* score_label = nullptr;
    int shown_score = 0;
    engine::Sprite* time_stars[3] = {nullptr, nullptr, nullptr};
    engine::Node* pause_menu = nullptr;
    engine::Node* result_panel = nullptr;
    engine::Node* exit_prompt = nullptr;
    engine::RefPtr<Effect_function> effects;
    engine::Sprite* black_cover = nullptr;
    engine::ProgressBar* time_bar = nullptr;
    engine::DigitLabel* luobo_label = nullptr;
    int last_warned_second = 0;
    float play_time = 0.0f;
    engine::Node* tool_bar = nullptr;
    engine::Sprite* fire_icon = nullptr;
    engine::MenuItem* fire_item = nullptr;
    DialogueHelp* help_dialog = nullptr;
    DialogueBuyProps* buy_dialog = nullptr;
    bool help_showing = false;
    engine::Sprite* help_page = nullptr;
    int help_step = 0;
    engine::DigitLabel* radish_label = nullptr;
    int radish_shown = 0;

protected:
    HelloWorld() = default;

private:
    struct Outcome {
        bool won = false;
        int stars = 0;
        int gained = 0;
    };
    [[nodiscard]] Outcome judgeOutcome() const;
    void writeProgress();
    void reportPlayCount();
    void addPlayTime(bool won);
    void playEndSound(bool won);
    int writeBestStars(int stars);
    void writeBestScore(int stars);
    void buildResultPanel(const Outcome& outcome);
    void addResultButtons(bool won);
    void addResultTime();
    void addResultScore(bool won);
    void addResultStars(int stars, int gained);
    void slideResultPanelIn();
    void markRewardNotKept();
    void refuseLevel();
    void updateStarMarkers(float percent);
    void showTimeHeld();
    void runClock(float step);
    [[nodiscard]] float timePercent() const;
    void changeScene(engine::Scene* next);
    void openingStep();
    void restBoardUnderResult();
    void showOpeningPage();
    void fadeInHelpPage();
    void closeHelpPage();
    void closePauseForTheEnd();
    void addPauseItems();
    void setPanelItemsEnabled(bool enabled);
    void addToolSlot(int index);
    /// The menu item of the tool-bar slot with this tag, or null.
    [[nodiscard]] engine::Node* toolItem(int tag) const;
    /// Hammer (1) or bomb (2): arm, disarm, or ask to buy.
    void armTool(int armed);

    engine::Sprite* time_back_ = nullptr;
    engine::RefPtr<engine::Node> result_placeholder_;  // level 1: holds result_panel until help_close
    bool board_resting_ = false;                       // paused under the result panel
    bool leaving_ = false;                             // a scene change is under way
    bool opening_done_ = false;                        // the board has had its touches once
    bool reward_kept_ = true;                          // the level's end reached the record
    bool time_held_ = false;                           // the time bar shows the clock tool holding the time
};
