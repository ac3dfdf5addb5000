// The hutch: adoption from the adopt button, the rabbits' spots and depth, talking on a tap, the
// first-visit tip.
#include "BeginLayer.h"
#include "DialogueBuyRadish.h"
#include "DialogueFirstHutch.h"
#include "HutchLayer.h"
#include "LevelSceneFixture.h"
#include "RabbitManager.h"
#include "Taps.h"

#include <set>
#include <string>
#include <utility>
#include <vector>
#include "engine/testing/EngineReset.h"

namespace {

// Every test starts with show(), which writes the player's record and then builds the scene. The
// hutch pointer belongs to the latest visit only, so sprites or dialogues fetched before another
// enter() must be fetched again.
class Hutch : public LevelScene {
public:
    /// The hutch for a player who has adopted rabbits up to `lastRabbit` and holds `radishes`.
    HutchLayer* show(int lastRabbit, int radishes, bool tipSeen = true) {
        // The flag holds the index of the last adopted rabbit, not a count: -1 means none, 1 means
        // two rabbits (0 and 1), and 9 means all ten.
        TempStore::set("rabbitGetFlag", lastRabbit);
        // The stored flag means that the tip is still due, so it is the opposite of tipSeen.
        TempStore::store()->setBoolForKey("firstHutchTip", !tipSeen);
        TempStore::set("pStoreRadish", radishes);
        // The three values must be written before the restart and the restart must come before
        // enter(), because the scene reads the record while it is being built.
        tmp.restart();
        enter();
        return hutch;
    }

    void enter() {
        // On the first visit no scene is running and the director is used as it is. A later call
        // in the same test finds the old scene still running and needs a new director first, which
        // is what lets enter() stand for the next visit.
        if (engine::Director::getInstance()->getRunningScene()) freshDirector();
        engine::Director::getInstance()->runWithScene(HutchLayer::scene());
        step(1);
        hutch = running<HutchLayer>();
    }

    static RabbitManager* roster() { return RabbitManager::shareInstance(); }

    static std::string nameOnCard(HutchLayer* h) { return h->nextRabbitName()->textureName(); }

    // The extra frame gives work that a tap puts off to the next frame time to happen before the
    // test looks at the result.
    void press(engine::Node* n) {
        taps::tap(n);
        step(1);
    }

    /// A touch that goes down at `from` and moves in `steps` equal steps to `to` before it lifts.
    void drag(engine::Vec2 from, engine::Vec2 to, int steps) {
        taps::drag(from, to, steps, [this] { step(1); });
    }

    HutchLayer* hutch = nullptr;
};

TEST_F(Hutch, ANewPlayerSeesAnEmptyMeadowAndRabbitZerosCard) {
    show(-1, 3);
    ASSERT_NE(hutch, nullptr);
    EXPECT_TRUE(hutch->rabbits().empty());
    ASSERT_NE(hutch->adoptButton(), nullptr);
    EXPECT_EQ(nameOnCard(hutch), "rabbitname/rabbitname0.png");
    EXPECT_FLOAT_EQ(hutch->nextRabbitName()->getScale(), 0.54f) << "a wide name picture";
    // The expected price comes from the roster itself, so a change of prices does not break the
    // test. Only the leading slash of the label is fixed here.
    EXPECT_EQ(hutch->priceLabel()->getString(), "/" + std::to_string(roster()->radishNeed(0)));
    EXPECT_EQ(hutch->radishCounter()->getString(), "3");
    ASSERT_FALSE(audio->music.empty());
    EXPECT_EQ(audio->music.back(), "sound/bgmc.mp3");

    press(findItem(hutch, "button/back1.png"));
    EXPECT_EQ(countEffects(audio, "sound/unlock.mp3"), 1);
    // One frame after the press the running scene is the fade itself, so its length has to be read
    // before finishSceneChange() puts the next scene in place.
    auto* fade = dynamic_cast<engine::FadeTransition*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.2f);
    finishSceneChange();
    EXPECT_NE(running<BeginLayer>(), nullptr);
}

TEST_F(Hutch, AdoptingSpendsTheExactPriceAndShowsTheRabbitAtOnce) {
    // With rabbits 0 and 1 adopted the next one is number 2. Holding exactly its price tests the
    // boundary: the adoption must go through and leave 0.
    const int price = roster()->radishNeed(2);
    show(1, price);
    ASSERT_EQ(hutch->rabbits().size(), 2u);

    press(hutch->adoptButton());
    EXPECT_EQ(countEffects(audio, "sound/unlock.mp3"), 1);
    EXPECT_EQ(hutch->rabbits().size(), 3u);
    // A rabbit's tag on the background is its index, so tag 2 is the rabbit just adopted.
    EXPECT_NE(hutch->background()->getChildByTag(2), nullptr) << "the new rabbit stands on the meadow";
    EXPECT_EQ(hutch->radishCounter()->getString(), "0");
    EXPECT_EQ(nameOnCard(hutch), "rabbitname/rabbitname3.png");
    EXPECT_EQ(hutch->priceLabel()->getString(), "/" + std::to_string(roster()->radishNeed(3)));

    engine::test_seam::closeStoreWithoutFlush();  // killed: nothing more is flushed
    tmp.restart();
    // The default of -1 tells a missing key from a stored value, which matters most for the
    // radishes, where the expected amount is 0.
    EXPECT_EQ(TempStore::get("rabbitGetFlag", -1), 2);
    EXPECT_EQ(TempStore::get("pStoreRadish", -1), 0);
}

TEST_F(Hutch, OneRadishShortOpensTheBuyRadishPromptWithTheShortfall) {
    const int price = roster()->radishNeed(1);
    // The player has rabbit 0 and wants rabbit 1. Holding price - 1 leaves a shortfall of price -
    // (price - 1) = 1, the smallest that must still refuse the adoption.
    show(0, price - 1);
    press(hutch->adoptButton());
    DialogueBuyRadish* prompt = hutch->open_dialogue;
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->getRabbitNum(), 1);
    EXPECT_EQ(prompt->getRadishLacking(), 1);
    // The handler is called directly instead of through a tap, so the check holds whatever the
    // prompt does with touches.
    hutch->getRabbit(nullptr);  // pressed again under the prompt: no second one
    EXPECT_EQ(hutch->open_dialogue, prompt);
    EXPECT_EQ(hutch->rabbits().size(), 1u);
    EXPECT_EQ(TempStore::get("rabbitGetFlag", -1), 0);
    EXPECT_EQ(TempStore::get("pStoreRadish", -1), price - 1);

    press(findItem(prompt, "button/close.png"));
    EXPECT_EQ(hutch->open_dialogue, nullptr);
    EXPECT_EQ(nameOnCard(hutch), "rabbitname/rabbitname1.png") << "the hutch is as it was";
    TempStore::set("pStoreRadish", price);
    // The balance was changed in the store behind the running scene. Purging the shared package
    // makes the next press go by the new amount instead of the one it already held.
    PropsPackage::purgeInstance();
    press(hutch->adoptButton());
    EXPECT_EQ(hutch->rabbits().size(), 2u) << "the button works again";
}

TEST_F(Hutch, TheTenthRabbitTakesTheAdoptButtonAway) {
    // A flag of 8 means nine rabbits, so one adoption brings the tenth, index 9, and fills the
    // roster.
    show(8, 5000);
    press(hutch->adoptButton());
    EXPECT_EQ(hutch->rabbits().size(), 10u);
    EXPECT_TRUE(roster()->isFull());
    EXPECT_FALSE(hutch->adoptButton()->isVisible());
    // A press on the spot of the hidden button must not adopt again; the flag would otherwise move
    // past 9, the last valid index.
    press(hutch->adoptButton());
    EXPECT_EQ(TempStore::get("rabbitGetFlag", -1), 9);

    enter();  // the next visit
    // Within the visit that fills the hutch the button is only hidden, but a later visit does not
    // create it at all, so callers of adoptButton() must expect null.
    EXPECT_EQ(hutch->adoptButton(), nullptr);
    EXPECT_EQ(findSprite(hutch, "rabbit/getrabbit.png"), nullptr);
    EXPECT_EQ(hutch->rabbits().size(), 10u);
}

TEST_F(Hutch, SpotsAreDrawnWithoutRepetitionAndRabbitsStandInDepthOrder) {
    show(9, 0);
    // Ten rabbits took ten of the twenty spots; the rest are still free and none was given twice.
    EXPECT_EQ(hutch->freePositionCount(), 10);
    // Equal positions collapse into one entry of the set, so a size of 10 proves that no two
    // rabbits share a spot.
    std::set<std::pair<float, float>> taken;
    for (engine::Sprite* rabbit : hutch->rabbits()) taken.insert({rabbit->getPositionX(), rabbit->getPositionY()});
    EXPECT_EQ(taken.size(), 10u);
    // A rabbit stands 40 to the right of and 40 above the candidate point it was given. A free
    // point (100, 200) would thus be looked up as a rabbit at (140, 240).
    for (engine::Vec2 free : hutch->candidatePositions())
        EXPECT_EQ(taken.count({free.x + 40.0f, free.y + 40.0f}), 0u) << "a free spot was also given out";

    hutch->initRabbitPosition();
    // Resetting refills the pool with all twenty points. The copy has to be taken before the
    // draws, since each draw removes its point from the pool.
    const std::vector<engine::Vec2> all = hutch->candidatePositions();
    std::set<std::pair<float, float>> drawn;
    // Exactly as many draws as there are spots: twenty different results and an empty pool
    // together show that each spot came out once.
    for (int i = 0; i < HutchLayer::kPositionCount; ++i) {
        const engine::Vec2 p = hutch->getRandomBirthPos();
        drawn.insert({p.x, p.y});
    }
    EXPECT_EQ(drawn.size(), 20u);
    EXPECT_EQ(hutch->freePositionCount(), 0);
    for (engine::Vec2 p : all) EXPECT_EQ(drawn.count({p.x, p.y}), 1u);

    // Back to front: highest first, and the z-order follows the list.
    const auto& rabbits = hutch->rabbits();
    // A rabbit higher on the screen is further away, so it comes earlier in the list and gets the
    // lower z-order. Equal heights are allowed, hence the comparison with GE.
    for (size_t j = 0; j < rabbits.size(); ++j) {
        EXPECT_EQ(rabbits[j]->getZOrder(), int(j));
        if (j > 0) {
            EXPECT_GE(rabbits[j - 1]->getPositionY(), rabbits[j]->getPositionY());
        }
        // With the anchor at the bottom, a rabbit's y is the height of its feet, which is what
        // makes y usable as depth.
        EXPECT_FLOAT_EQ(rabbits[j]->getAnchorPoint().y, 0.0f) << "standing on its feet";
    }
}

// The twenty spots: a 4 x 5 grid over the meadow less 110 across and 250 up, odd rows half a column to the right,
// each spot shaken by under 15 across and 20 up from its cell's corner; a rabbit stands on its spot moved by
// (40, 40).
TEST_F(Hutch, SpotsLieInTheirCellsOfTheMeadowGridAndRabbitsStandOffTheOrigin) {
    show(9, 0);
    const engine::Size bg = hutch->background()->getContentSize();
    const float cw = (bg.width - 110.0f) / 4, rh = (bg.height - 250.0f) / 5;
    const auto cellOf = [&](engine::Vec2 p) {
        for (int i = 0; i < HutchLayer::kPositionCount; ++i) {
            const int c = i % 4, r = i / 4;
            const float left = cw * float(c) + (r % 2 == 1 ? cw / 2 : 0.0f), bottom = rh * float(r);
            if (p.x >= left && p.x < left + 15.0f && p.y >= bottom && p.y < bottom + 20.0f) return i;
        }
        return -1;
    };
    std::set<int> cells;
    for (engine::Sprite* rabbit : hutch->rabbits()) {
        const int cell = cellOf(rabbit->getPosition() - engine::Vec2{40.0f, 40.0f});
        EXPECT_GE(cell, 0) << "a rabbit off every spot: " << rabbit->getPositionX() << "," << rabbit->getPositionY();
        cells.insert(cell);
    }
    EXPECT_EQ(cells.size(), hutch->rabbits().size());
    for (int round = 0; round < 20; ++round) {
        hutch->initRabbitPosition();
        const std::vector<engine::Vec2>& spots = hutch->candidatePositions();
        ASSERT_EQ(spots.size(), size_t(HutchLayer::kPositionCount));
        for (int i = 0; i < HutchLayer::kPositionCount; ++i)
            EXPECT_EQ(cellOf(spots[size_t(i)]), i)
                << "spot " << i << " at " << spots[size_t(i)].x << "," << spots[size_t(i)].y;
    }
}

TEST_F(Hutch, ATapMakesARabbitTalkASlowDragToo_AFlickDoesNot) {
    show(1, 0);
    engine::Sprite* back = hutch->rabbits()[0];
    engine::Sprite* front = hutch->rabbits()[1];
    // Stand the two rabbits so that they overlap: the one further back answers.
    back->setPosition(300.0f, 400.0f);
    front->setPosition(330.0f, 380.0f);
    // Moving the sprites by hand leaves the list in its old order, and taps are answered in list
    // order. After sorting, the rabbit at y 400 comes before the one at y 380.
    hutch->reorderRabbit();
    ASSERT_EQ(hutch->rabbits()[0], back);

    const engine::Vec2 overlap{320.0f, 450.0f};
    taps::tapAt(overlap);
    step(1);
    ASSERT_NE(hutch->speechBubble(), nullptr);
    EXPECT_EQ(hutch->speechBubble()->getParent(), back);
    EXPECT_EQ(hutch->speechBubble()->textureName().rfind("talk/", 0), 0u);

    // A slow drag (steps of at most 10) still talks on release, and the old bubble goes.
    const engine::RefPtr<engine::Sprite> first(hutch->speechBubble());
    // 60 in 7 steps is about 8.6 a step, under the limit of 10, although the whole way is much
    // longer than 10. The reference taken above keeps the old bubble alive, so its parent can
    // still be read and its address cannot be reused by the new one.
    drag(overlap, overlap + engine::Vec2{0.0f, 60.0f}, 7);
    ASSERT_NE(hutch->speechBubble(), nullptr);
    EXPECT_NE(hutch->speechBubble(), first.get());
    EXPECT_EQ(first->getParent(), nullptr);

    // A flick (one step over 10) does not.
    engine::Sprite* second = hutch->speechBubble();
    // 22 in 2 steps is 11 a step, just over the limit. The way is shorter than that of the slow
    // drag, so it is the step size that decides, not the distance.
    drag(overlap, overlap + engine::Vec2{0.0f, 22.0f}, 2);
    EXPECT_EQ(hutch->speechBubble(), second);

    // The empty meadow says nothing.
    taps::tapAt(engine::Vec2{650.0f, 1000.0f});
    step(1);
    EXPECT_EQ(hutch->speechBubble(), second);

    // A rabbit at the right edge keeps its whole bubble on the meadow.
    front->setPosition(650.0f, 200.0f);
    hutch->rabbitTalk(front);
    const engine::Sprite* edge = hutch->speechBubble();
    // The bubble is a child of the rabbit, so its right edge has to be converted to world
    // coordinates before it can be compared with the 720 wide meadow.
    const float right = edge->convertToWorldSpace(engine::Vec2{edge->getContentSize().width, 0.0f}).x;
    EXPECT_LE(right, 720.0f + 0.01f);
    EXPECT_GT(right, 700.0f) << "moved no further than it had to";
    hutch->rabbitTalk(back);
    // Without a correction at the edge the bubble sits at 0.3 of the rabbit's width, so this value
    // proves that it was not shifted.
    EXPECT_FLOAT_EQ(hutch->speechBubble()->getPositionX(), back->getContentSize().width * 0.3f) << "others stay put";
}

TEST_F(Hutch, RabbitsWiggleFromTimeToTime) {
    show(0, 0);
    engine::Sprite* rabbit = hutch->rabbits()[0];
    int wiggles = 0;
    // 840 frames are 14 seconds of play. The count is of frames that show the second picture, not
    // of separate wiggles: at least 60 and fewer than 420.
    for (int frame = 0; frame < 60 * 14; ++frame) {
        step(1);
        if (rabbit->getTexture() && rabbit->getTexture()->path() == "rabbit/rabbit0_1.png") ++wiggles;
    }
    EXPECT_GE(wiggles, 60) << "at least one full second on the second frame";
    EXPECT_LT(wiggles, 60 * 14 / 2) << "mostly standing";
}

TEST_F(Hutch, TheFirstVisitTipComesBackUntilClosedOnce) {
    show(-1, 0, false);
    ASSERT_NE(hutch->first_tip, nullptr);
    press(hutch->adoptButton());
    EXPECT_EQ(countEffects(audio, "sound/unlock.mp3"), 0) << "the tip takes every touch";

    enter();  // not closed: it shows again
    ASSERT_NE(hutch->first_tip, nullptr);
    press(findItem(hutch->first_tip, "button/close.png"));
    EXPECT_EQ(hutch->first_tip, nullptr);
    EXPECT_EQ(findSprite(hutch, "background/hutchtipbg.png"), nullptr);

    engine::test_seam::closeStoreWithoutFlush();  // killed: nothing more is flushed
    tmp.restart();
    // The default is true, so a missing key would fail here. Only a false that reached the disk
    // when the tip was closed passes.
    EXPECT_FALSE(TempStore::store()->getBoolForKey("firstHutchTip", true));
    enter();
    EXPECT_EQ(hutch->first_tip, nullptr);
}

}  // namespace
