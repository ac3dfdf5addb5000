// The tool bar below the board: its slots and counters, arming, the clock, the fire tool, the buy
// prompt for an empty tool, and presses that must do nothing while the board has no touches.
#include "Ball.h"
#include "DialogueBuyProps.h"
#include "Layout.h"
#include "LevelSceneFixture.h"
#include "Matrix.h"
#include "Taps.h"

namespace {

// The tags give the slots their order from left to right and serve as arithmetic input: label()
// subtracts 2 from them, and the slot positions are worked out from them.
constexpr int kFire = 1, kHammer = 2, kBomb = 3, kClock = 4;

// The helpers read through `layer`, so play() has to run before them. Calling it again in the same
// test gives a new level, and node pointers taken from the old one must not be kept.
class ToolBar : public LevelScene {
public:
    /// The picture the time bar fills with.
    [[nodiscard]] std::string barPicture() const { return layer->time_bar->getSprite()->textureName(); }

    /// A fresh inventory with this stored stock, then a level whose clock runs.
    void play(int hammers, int bombs, int clocks) {
        // restart() keeps the same store directory, so values from an earlier round survive it.
        // That is why the three counts are written each time, even when they are zero, and before
        // the level starts.
        tmp.restart();
        TempStore::set("pStoreHammer", hammers);
        TempStore::set("pStoreBomb", bombs);
        TempStore::set("pStoreTime", clocks);
        start(5);
        playUntilClockRuns();
    }

    /// A full energy bar, lit as the player would see it.
    void chargeEnergy(int points) {
        // The bar is full once the points add up to 4. A call with 3 leaves it short, and a
        // further call with 1 fills it. The 90 frames, a second and a half, let the bar catch up
        // on screen.
        layer->energy_add(points);
        step(90);
    }

    // Three nested nodes share one tag: the slot in the bar, a node inside it and the button
    // itself. The lookups are chained, so the tag must be one of the four above.
    [[nodiscard]] engine::Node* item(int tag) const {
        return layer->tool_bar->getChildByTag(tag)->getChildByTag(tag)->getChildByTag(tag);
    }

    void press(int tag) {
        // The tap is queued here and dispatched on the next frame, so without the step the caller
        // would check the state from before the press.
        taps::tap(item(tag));
        step(1);
    }

    // The fire tool has no counter, so the labels begin with the hammer: tag 2 reads index 0 and
    // tag 4 reads index 2. Never call this with kFire, which would give -1.
    [[nodiscard]] std::string label(int tag) const { return layer->board->tool_labels[tag - 2]->getString(); }

    /// The window point of a piece the hammer can strike, once the board has come to rest.
    engine::Vec2 hittablePiece() {
        step(2);  // a strike of the last frame is removed first
        // The wait ends after 600 frames, ten seconds, so a board that never settles cannot hang
        // the test. The search below then runs on the board as it is.
        for (int frames = 0; frames < 600 && !layer->board->check_allstop(); ++frames) step(1);
        for (int x = 2; x < 6; ++x) {
            for (int y = 2; y < 6; ++y) {
                Ball* b = layer->board->ball_at(x, y);
                // The first match in scan order wins, x before y, so the same board gives the same
                // piece.
                if (b->hittable && b->movable && b->is_colour())
                    return layer->board->convertToWorldSpace(layer->board->cell_position(x, y));
            }
        }
        // ADD_FAILURE records the failure without leaving the function, since the fatal macros
        // need a void return. The caller goes on with a default point.
        ADD_FAILURE() << "no piece at rest to strike";
        return {};
    }

    // Counts by type among the layer's children, because `buy_dialog` holds one pointer and could
    // not reveal a second prompt.
    [[nodiscard]] int prompts() const {
        int n = 0;
        for (engine::Node* child : layer->getChildren()) n += dynamic_cast<DialogueBuyProps*>(child) ? 1 : 0;
        return n;
    }
};

TEST_F(ToolBar, FourSlotsSitBelowTheBoardAndCountTheStock) {
    // Three different counts, so that a label wired to the wrong tool shows up, with a zero among
    // them to check that an empty stock is still written out.
    play(2, 0, 5);
    engine::Node* bar = layer->getChildByTag(615);
    ASSERT_EQ(bar, layer->tool_bar);
    EXPECT_FLOAT_EQ(bar->getPositionX(), 720.0f * 0.77f);
    EXPECT_FLOAT_EQ(bar->getPositionY(), findSprite(layer, "play/ui/timebar_back.png")->getPositionY());
    EXPECT_FLOAT_EQ(bar->getScale(), 72.0f / 100.0f) << "a slot is a tenth of the window wide";

    struct Slot {
        int tag;
        const char* picture;
        const char* count;  // null: the fire tool has none
    };
    const Slot slots[] = {{kFire, "play/tool/fire/1.png", nullptr},
                          {kHammer, "play/tool/hammer.png", "2"},
                          {kBomb, "play/tool/bomb.png", "0"},
                          {kClock, "play/tool/clock.png", "5"}};
    for (const Slot& s : slots) {
        engine::Node* slot = bar->getChildByTag(s.tag);
        ASSERT_NE(slot, nullptr) << s.tag;
        // Slots stand 100 units apart, centred on the bar's origin: tags 1 to 4 give -150, -50, 50
        // and 150.
        EXPECT_FLOAT_EQ(slot->getPositionX(), (s.tag - 2.5f) * 100.0f) << s.tag;
        auto* button = dynamic_cast<engine::PictureButton*>(item(s.tag));
        ASSERT_NE(button, nullptr) << s.tag;
        EXPECT_EQ(button->getNormalImage()->textureName(), s.picture);
        EXPECT_FLOAT_EQ(button->getPositionX(), 50.0f);
        if (s.count) {
            EXPECT_EQ(label(s.tag), s.count) << s.picture;
        }
    }
    EXPECT_EQ(layer->fire_item, item(kFire));
    EXPECT_FLOAT_EQ(layer->fire_item->getScale(), 0.5f) << "small until the energy bar is full";
}

TEST_F(ToolBar, HammerAndBombArmOneAtATimeAndASecondPressDisarms) {
    // One of each in stock, since a press on an empty tool would open the buy prompt instead of
    // arming.
    play(1, 1, 0);
    struct Press {
        int tag;
        int armed;
        float hammer, bomb;  // item scales after the press
    };
    // Armed is 0 for none, 1 for the hammer and 2 for the bomb. The fourth press goes from hammer
    // straight to bomb, which must shrink the one and enlarge the other in a single step.
    const Press presses[] = {
        {kHammer, 1, 1.2f, 1.0f}, {kHammer, 0, 1.0f, 1.0f}, {kHammer, 1, 1.2f, 1.0f},
        {kBomb, 2, 1.0f, 1.2f},   {kBomb, 0, 1.0f, 1.0f},
    };
    int n = 0;
    for (const Press& p : presses) {
        press(p.tag);
        EXPECT_EQ(layer->board->tool_armed, p.armed) << "press " << n;
        EXPECT_FLOAT_EQ(item(kHammer)->getScale(), p.hammer) << "press " << n;
        EXPECT_FLOAT_EQ(item(kBomb)->getScale(), p.bomb) << "press " << n;
        ++n;
    }
    EXPECT_EQ(layer->buy_dialog, nullptr);
    EXPECT_EQ(label(kHammer), "1") << "arming spends nothing";
}

TEST_F(ToolBar, NoToolReactsWhileTheBoardHasNoTouches) {
    struct Cause {
        const char* name;
        void (*apply)(HelloWorld*);
    };
    const Cause causes[] = {
        {"board busy", [](HelloWorld* l) { l->board->setTouchEnabled(false); }},
        {"paused", [](HelloWorld* l) { l->pause_button(); }},
        {"level ended", [](HelloWorld* l) { l->win_init(); }},
    };
    for (const Cause& c : causes) {
        // The stock is chosen so that each tool would leave a trace if it reacted: the empty
        // hammer a prompt, the bomb an armed state, the clock a freeze, and the full bar would be
        // used up.
        play(0, 1, 1);
        chargeEnergy(4);
        c.apply(layer);
        step(1);
        for (int tag : {kFire, kHammer, kBomb, kClock}) press(tag);
        EXPECT_EQ(layer->board->tool_armed, 0) << c.name;
        EXPECT_EQ(layer->buy_dialog, nullptr) << c.name << ": no prompt for the empty hammer";
        EXPECT_EQ(layer->board->freeze_time, 0.0f) << c.name;
        EXPECT_TRUE(layer->board->energy_full) << c.name << ": neither fire nor clock used the bar";
        EXPECT_EQ(label(kClock), "1") << c.name;
    }
}

TEST_F(ToolBar, AnEmptyToolOpensTheBuyPromptOnceWhichTakesEveryTouchUntilClosed) {
    play(0, 1, 0);
    press(kHammer);
    ASSERT_NE(layer->buy_dialog, nullptr);
    EXPECT_EQ(layer->buy_dialog->getParent(), layer);
    EXPECT_EQ(layer->buy_dialog->getZOrder(), 2000);
    EXPECT_EQ(layer->board->tool_armed, 0);

    press(kHammer);  // under the prompt
    press(kBomb);
    // A direct call goes round the touch dispatch, so this checks that the handler itself refuses
    // a second prompt. The clock stock is zero, which makes it a real shortage.
    layer->tool_clock(nullptr);  // even called directly, a second shortage opens nothing more
    EXPECT_EQ(prompts(), 1);
    EXPECT_EQ(layer->board->tool_armed, 0) << "the bomb under the prompt did not react";

    // Its message and one visible control; nothing where the go-shop button would be.
    DialogueBuyProps* prompt = layer->buy_dialog;
    engine::Sprite* bg = prompt->getBackground();
    EXPECT_NE(findSprite(bg, "tipword/ifbuyprops.png"), nullptr);
    // Hidden controls stay in the menu as children, so they are filtered out by visibility before
    // counting.
    std::vector<engine::MenuItem*> visible;
    for (engine::Node* n : prompt->getButtonMenu()->getChildren()) {
        auto* i = dynamic_cast<engine::MenuItem*>(n);
        if (i && i->isVisible()) visible.push_back(i);
    }
    // This must be an ASSERT, because front() on an empty vector is undefined.
    ASSERT_EQ(visible.size(), 1u);
    EXPECT_EQ(visible.front(), findItem(prompt, "button/close.png"));
    for (float x : {26.0f, 50.0f, 70.0f}) taps::tapAt(bg->convertToWorldSpace(percentOf(bg, x, 20)));
    step(1);
    EXPECT_EQ(prompt->shop_dialog, nullptr);

    const float before = layer->board->time_left;
    step(30);
    EXPECT_LT(layer->board->time_left, before) << "the clock runs on behind the prompt";

    taps::tap(findItem(prompt, "button/close.png"));
    step(1);
    EXPECT_EQ(layer->buy_dialog, nullptr);
    EXPECT_EQ(prompts(), 0);
    press(kHammer);
    EXPECT_NE(layer->buy_dialog, nullptr) << "the next shortage opens it again";
}

TEST_F(ToolBar, TheClockStandsTheTimeFor60sOr180sWithAFullBar) {
    struct Case {
        int energy;
        float freeze;
        int energyAfter;
        const char* sound;
    };
    // With 3 points the clock holds for 60 seconds and leaves the bar alone. With 4 it holds for
    // 180 and empties the bar.
    const Case cases[] = {{3, 60.0f, 3, "sound/time.mp3"}, {4, 180.0f, 0, "sound/time2.mp3"}};
    for (const Case& c : cases) {
        play(0, 0, 1);
        // One stored and one picked up make two clocks. After the press the label shows 1 and the
        // store still holds 1, which proves that the picked-up one was spent.
        PropsPackage::shareInstance()->addProp(PROP_TIME, PROP_KIND_REWARD, 1);
        chargeEnergy(c.energy);
        // Cleared after charging, so that the count below covers just the sounds of the press.
        audio->clear();
        press(kClock);
        const float freeze = layer->board->freeze_time;
        EXPECT_NEAR(freeze, c.freeze, kFrame + 0.001f) << c.energy << ": the freeze runs from this frame on";
        EXPECT_EQ(layer->board->energy, c.energyAfter) << c.energy;
        EXPECT_EQ(countEffects(audio, c.sound), 1) << c.energy;
        EXPECT_EQ(label(kClock), "1") << "the picked-up clock went first";
        EXPECT_EQ(TempStore::get("pStoreTime"), 1) << c.energy;

        // 120 frames are two seconds, so a freeze near 60 drops to about 58. The time left is
        // compared exactly, because a held clock must not change it at all.
        const float left = layer->board->time_left;
        step(120);
        EXPECT_EQ(layer->board->time_left, left) << c.energy << ": the time bar stands still";
        EXPECT_NEAR(layer->board->freeze_time, freeze - 2.0f, 0.001f) << c.energy;
        EXPECT_EQ(barPicture(), "play/ui/timebar_frozen.png") << c.energy << ": the bar shows the time held";

        // Cutting the freeze to half a frame saves stepping through a minute or more. The first
        // step uses it up, so by the second the time must be falling again.
        layer->board->freeze_time = 0.5f * kFrame;  // the last of the held time
        step(2);
        EXPECT_LT(layer->board->time_left, left) << c.energy;
        EXPECT_EQ(barPicture(), "play/ui/timebar.png") << c.energy << ": the bar thaws with the clock";
    }
}

TEST_F(ToolBar, TheFireToolStrikesFromItsSlotOnlyWithAFullBar) {
    play(1, 0, 0);
    chargeEnergy(3);
    press(kHammer);
    press(kFire);
    EXPECT_EQ(layer->board->tool_armed, 0) << "a bar that is not full only disarms";
    EXPECT_FLOAT_EQ(item(kHammer)->getScale(), 1.0f);
    EXPECT_EQ(layer->board->energy, 3);
    EXPECT_EQ(findSprite(layer->board, "play/effect/heart/1.png"), nullptr);

    chargeEnergy(1);
    ASSERT_TRUE(layer->board->energy_full);
    EXPECT_FLOAT_EQ(layer->fire_item->getScale(), 1.0f) << "the fire tool has grown";
    press(kFire);
    // Counts the cells marked as targets right after the press, while the marks are still set.
    int targets = 0;
    for (const BoardCell* c : layer->board->cells) targets += c->energy_target ? 1 : 0;
    EXPECT_EQ(targets, 8);
    engine::Sprite* heart = findSprite(layer->board, "play/effect/heart/1.png");
    ASSERT_NE(heart, nullptr);
    // The heart and the slot have different parents, so both points are converted to window
    // coordinates before they are compared.
    const engine::Vec2 from = heart->getParent()->convertToWorldSpace(heart->getPosition());
    const engine::Vec2 slot = taps::centreOf(layer->tool_bar->getChildByTag(kFire));
    EXPECT_NEAR(from.x, slot.x, 0.5f);
    EXPECT_NEAR(from.y, slot.y, 0.5f);
    EXPECT_FALSE(layer->board->energy_full);
    EXPECT_EQ(layer->board->energy, 0);
}

TEST_F(ToolBar, ToolsUsedOnTheBoardSpendPickedUpOnesFirstAndRefreshTheirCounters) {
    play(2, 1, 0);
    // Two stored and one picked up make three. The first strike takes the picked-up one, leaving 2
    // in the store, and the second brings the store down to 1.
    layer->board->add_tool(3);  // a hammer piece broke
    EXPECT_EQ(label(kHammer), "3");

    struct Use {
        int tag;
        const char* key;
        int stored;
        const char* count;
    };
    const Use uses[] = {
        {kHammer, "pStoreHammer", 2, "2"}, {kHammer, "pStoreHammer", 1, "1"}, {kBomb, "pStoreBomb", 0, "0"}};
    for (const Use& u : uses) {
        // Looked up again each round, as the last strike changed the board, and before arming,
        // because the search may step many frames.
        const engine::Vec2 piece = hittablePiece();
        press(u.tag);
        taps::tapAt(piece);
        step(1);
        EXPECT_EQ(layer->board->tool_armed, 0) << u.key;
        EXPECT_FLOAT_EQ(item(u.tag)->getScale(), 1.0f) << u.key;
        EXPECT_EQ(TempStore::get(u.key), u.stored) << u.key;
        EXPECT_EQ(label(u.tag), u.count) << u.key;
    }
    press(kBomb);
    EXPECT_NE(layer->buy_dialog, nullptr) << "the last bomb is gone";
}

}  // namespace
