// The rabbit hutch: every adopted rabbit idles at a random spot on the meadow and says something
// when tapped; the adopt button shows the next rabbit's name and price and adopts it when the
// radishes suffice, or asks for the radishes missing.
#pragma once

#include "DialogueOpener.h"
#include "RabbitManager.h"

#include "engine/Engine.h"

#include <vector>

class DialogueBuyRadish;
class DialogueFirstHutch;

class HutchLayer : public engine::Layer, public DialogueOpener {
public:
    /// Candidate spots on the meadow: 4 columns by 5 rows.
    static constexpr int kPositionCount = 20;
    static constexpr int kPositionColumns = 4;
    static constexpr int kPositionRows = 5;
    /// Steps of a touch longer than this (between two moves) make it a flick, not a tap on a rabbit.
    static constexpr float kTapSlack = 10.0f;

    /// A new scene holding one hutch at z -100.
    static engine::Scene* scene();
    /// Construct, init, autorelease; null when init fails.
    static HutchLayer* create();

    /// Music, meadow, radish counter, buttons, rabbits, and the first-visit tip while it is due.
    bool init() override;
    /// Back button, and the adopt button unless every rabbit is adopted.
    void addButton();
    /// Places every adopted rabbit on a fresh set of spots.
    void initRabbit();
    /// Draws the twenty candidate spots.
    void initRabbitPosition();
    /// A spot not given out before, taken from the candidates.
    engine::Vec2 getRandomBirthPos();
    /// Drops candidate `index`; the later ones move down.
    void removeRabbitPosition(int index);
    /// Rabbits further up the meadow are drawn behind those below.
    void reorderRabbit();
    /// Waits 2-6 s, then wiggles.
    void rabbitStay(engine::Node* rabbit);
    /// Plays the two-frame wiggle, then waits again.
    void rabbitShake(engine::Node* rabbit);
    /// Shows a random speech bubble over the rabbit (replacing the one shown).
    void rabbitTalk(engine::Node* rabbit);
    /// Shows n on the radish counter.
    void setRaddishNum(int n) override;
    /// The buy-radish prompt is closing.
    void dialogueClosed(BaseDialogue* dialogue) override;
    /// Adopt button: adopts the next rabbit, or asks for the radishes missing.
    void getRabbit(engine::Ref* button);
    /// Back button: the main menu.
    void back(engine::Ref* button);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    /// The buy-radish prompt shown, or null; the prompt clears it when it closes.
    DialogueBuyRadish* open_dialogue = nullptr;
    /// The first-visit tip shown, or null; the tip clears it when it closes.
    DialogueFirstHutch* first_tip = nullptr;

    [[nodiscard]] engine::Sprite* background() const { return background_; }
    /// The rabbits, back to front.
    [[nodiscard]] const std::vector<engine::Sprite*>& rabbits() const { return rabbits_; }
    [[nodiscard]] engine::MenuItem* adoptButton() const { return adopt_button_; }
    [[nodiscard]] engine::Sprite* nextRabbitName() const { return next_name_; }
    [[nodiscard]] engine::DigitLabel* priceLabel() const { return price_label_; }
    [[nodiscard]] engine::DigitLabel* radishCounter() const { return radish_counter_; }
    [[nodiscard]] engine::Sprite* speechBubble() const { return speech_bubble_; }
    [[nodiscard]] int freePositionCount() const { return free_positions_; }
    [[nodiscard]] const std::vector<engine::Vec2>& candidatePositions() const { return candidates_; }

private:
    HutchLayer() = default;
    friend struct engine::Creation;

    void addRadishPanel();
    void addAdoptButton();
    void showNextRabbit();
    void placeRabbit(int k);
    void keepBubbleOnMeadow(engine::Node* rabbit);
    void keepAspectY(engine::Node* n) const;

    engine::Sprite* background_ = nullptr;
    float stretch_x_ = 1.0f;
    float stretch_y_ = 1.0f;
    engine::Vec2 last_touch_;
    engine::DigitLabel* radish_counter_ = nullptr;
    engine::Menu* menu_ = nullptr;
    std::vector<engine::Sprite*> rabbits_;
    engine::Vec2 placement_origin_{40.0f, 40.0f};
    int free_positions_ = 0;
    std::vector<engine::Vec2> candidates_;
    RabbitManager* roster_ = nullptr;
    engine::MenuItem* adopt_button_ = nullptr;
    engine::Sprite* next_name_ = nullptr;
    engine::DigitLabel* price_label_ = nullptr;
    engine::Sprite* touched_rabbit_ = nullptr;
    engine::Sprite* speech_bubble_ = nullptr;
};
