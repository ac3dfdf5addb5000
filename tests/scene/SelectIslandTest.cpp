// Island map built from the record: which islands open, their star totals, the three touch zones,
// and the unlock tip with its way to the hutch.
#include "BeginLayer.h"
#include "DialogueUnlock.h"
#include "HutchLayer.h"
#include "LevelSceneFixture.h"
#include "SelectIsland.h"
#include "SelectStage.h"
#include "Taps.h"

#include <set>
#include <string>

namespace {

class IslandMap : public LevelScene {
public:
    SelectIsland* show(int passed, int lastRabbit) {
        TempStore::set("levelpassed", passed);
        TempStore::set("rabbitGetFlag", lastRabbit);
        RabbitManager::purgeInstance();  // the roster reads the flag when it starts
        engine::Director::getInstance()->runWithScene(SelectIsland::scene());
        step(1);
        map = running<SelectIsland>();
        return map;
    }

    engine::PictureButton* slot(int tag) const {
        for (engine::Node* n : map->islandMenu()->getChildren()) {
            auto* item = dynamic_cast<engine::PictureButton*>(n);
            if (item && item->getTag() == tag) return item;
        }
        return nullptr;
    }

    std::set<int> openIslands() const {
        std::set<int> open;
        for (int i = 0; i < SelectIsland::kIslands; ++i) {
            engine::PictureButton* item = slot(i);
            if (item && item->getNormalImage()->textureName() != "selisland/expect.png") open.insert(i);
        }
        return open;
    }

    static std::string starText(engine::Node* island) {
        engine::Sprite* plate = findSprite(island, "background/starbg.png");
        if (!plate) return "";
        for (engine::Node* child : plate->getChildren())
            if (auto* label = dynamic_cast<engine::DigitLabel*>(child)) return label->getString();
        return "?";
    }

    static engine::Vec2 centre(const engine::Node* n) { return taps::centreOf(n); }

    void drag(engine::Vec2 from, engine::Vec2 to, int steps) {
        taps::drag(from, to, steps, [this] { step(1); });
    }

    void tap(const engine::Node* n) {
        taps::tap(n);
        step(1);
    }

    static engine::FadeTransition* fading() {
        return dynamic_cast<engine::FadeTransition*>(engine::Director::getInstance()->getRunningScene());
    }

    SelectIsland* map = nullptr;
};

std::set<int> upTo(int last) {
    std::set<int> s;
    for (int i = 0; i <= last; ++i) s.insert(i);
    return s;
}

TEST_F(IslandMap, IslandsOpenWithTheirLevelsAndTheirRabbit) {
    const struct {
        int passed, lastRabbit;
        std::set<int> open;
    } cases[] = {
        {0, -1, {0}},       // a new player
        {16, -1, {0}},      // the levels are passed, rabbit 0 is not adopted
        {16, 0, {0, 1}},    // ... and adopted
        {15, 0, {0}},       // one level short
        {20, 9, {0, 1}},    // every rabbit opens nothing the levels do not
        {48, 1, upTo(2)},   // island 3 wants rabbit 2
        {160, 4, upTo(5)},  // rabbits hold back the rest
        {160, 9, upTo(9)},  // everything
        {159, 8, upTo(9)},  // the last island needs 144 passed
        {-3, 57, {0}},      // a damaged record opens the first island only
    };
    for (const auto& c : cases) {
        freshDirector();
        TempStore fresh;
        ASSERT_NE(show(c.passed, c.lastRabbit), nullptr);
        EXPECT_EQ(openIslands(), c.open) << "passed " << c.passed << ", rabbit " << c.lastRabbit;
        for (int i = 0; i < SelectIsland::kIslands; ++i) {
            const bool open = c.open.count(i) > 0;
            EXPECT_EQ(findSprite(slot(i), "background/starbg.png") != nullptr, open) << "island " << i;
            EXPECT_EQ(slot(i)->getNormalImage()->textureName(),
                      open ? "selisland/island" + std::to_string(i) + ".png" : "selisland/expect.png");
        }
    }
}

TEST_F(IslandMap, OpenIslandsShowTheirStarTotalOutOf48) {
    for (int level = 1; level <= 16; ++level) TempStore::set("beststar" + std::to_string(level), level % 4);
    TempStore::set("beststar17", 3);
    TempStore::set("beststar32", 2);
    TempStore::set("beststar33", 3);  // island 2: counted there, not on island 1
    show(40, 0);
    EXPECT_EQ(starText(slot(0)), "24/48");  // 1+2+3+0, four times
    EXPECT_EQ(starText(slot(1)), "5/48");
    EXPECT_EQ(starText(slot(2)), "") << "a closed island shows no plate";
    EXPECT_EQ(SelectIsland::starTotal(2), 3);
}

TEST_F(IslandMap, SlotsZigzagUpTheMapWithTheirPathsAndTheLastAnnouncesMore) {
    show(0, -1);
    EXPECT_EQ(map->islandMenu()->getChildrenCount(), 11u);
    for (int i = 0; i < SelectIsland::kIslands; ++i) {
        EXPECT_FLOAT_EQ(slot(i)->getPositionX(), i % 2 == 0 ? 180.0f : 500.0f) << i;
        EXPECT_FLOAT_EQ(slot(i)->getPositionY(), 180.0f + 115.0f * float(i)) << i;
        int dots = 0;
        for (engine::Node* child : slot(i)->getChildren()) {
            auto* s = dynamic_cast<engine::Sprite*>(child);
            if (s && s->textureName() == "selisland/path.png") {
                ++dots;
                EXPECT_EQ(s->getPositionX() > slot(i)->getContentSize().width, i % 2 == 0) << "island " << i;
            }
        }
        EXPECT_EQ(dots, 4) << i;
    }
    engine::Sprite* word = findSprite(map->islandMenu(), "selisland/expect_word.png");
    ASSERT_NE(word, nullptr);
    EXPECT_FLOAT_EQ(word->getParent()->getPositionY(), 180.0f + 115.0f * 10.0f);
    const engine::Size content = map->mapView()->getContainerSize();
    EXPECT_FLOAT_EQ(content.width, 720.0f * 1.3f);
    EXPECT_FLOAT_EQ(content.height, 1280.0f * 1.3f);
}

TEST_F(IslandMap, AnOpenIslandIsRememberedAndLeadsToItsStageSelect) {
    show(16, 0);
    tap(slot(1));
    EXPECT_EQ(TempStore::get("Mode"), 2);
    EXPECT_EQ(countEffects(audio, "sound/unlock.mp3"), 1);
    ASSERT_NE(fading(), nullptr);
    EXPECT_FLOAT_EQ(fading()->getDuration(), 0.5f);
    finishSceneChange();
    SelectStage* stage = running<SelectStage>();
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->islandIndex(), 1);
}

TEST_F(IslandMap, AClosedIslandOpensOneUnlockTipNamingItsRabbit) {
    show(48, 1);
    tap(slot(3));
    DialogueUnlock* tip = map->open_dialogue;
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->getRabbit(), 2);
    EXPECT_NE(findSprite(tip, "rabbitname/rabbitname2.png"), nullptr);
    EXPECT_EQ(TempStore::get("Mode"), 0) << "nothing remembered";
    EXPECT_TRUE(audio->effects.empty());

    map->enterIsland(slot(5));  // the tip takes the touches, so ask the map directly
    EXPECT_EQ(map->open_dialogue, tip) << "no second tip";
    int tips = 0;
    for (engine::Node* child : map->getChildren()) tips += dynamic_cast<DialogueUnlock*>(child) ? 1 : 0;
    EXPECT_EQ(tips, 1);

    tap(slot(2));  // under the tip: the dim layer takes it
    EXPECT_EQ(running<SelectIsland>(), map);
    tap(findItem(tip, "button/close.png"));
    EXPECT_EQ(map->open_dialogue, nullptr);
    tap(slot(2));
    EXPECT_EQ(TempStore::get("Mode"), 3) << "the map works again";
}

TEST_F(IslandMap, TheUnlockTipLeadsToTheHutch) {
    show(0, -1);
    tap(slot(1));
    ASSERT_NE(map->open_dialogue, nullptr);
    EXPECT_EQ(map->open_dialogue->getRabbit(), 0);
    tap(findItem(map->open_dialogue, "button/gohutch.png"));
    EXPECT_EQ(map->open_dialogue, nullptr);
    EXPECT_EQ(countEffects(audio, "sound/unlock.mp3"), 1);
    ASSERT_NE(fading(), nullptr);
    EXPECT_FLOAT_EQ(fading()->getDuration(), 0.5f);
    finishSceneChange();
    EXPECT_NE(running<HutchLayer>(), nullptr);
}

TEST_F(IslandMap, TouchesGoToTheBackButtonTheIslandsOrTheMap) {
    show(16, 0);
    engine::ScrollView* view = map->mapView();

    // The "still to come" slot and the back key do nothing.
    view->setContentOffset(engine::Vec2{0.0f, -400.0f});
    tap(findSprite(map->islandMenu(), "selisland/expect_word.png")->getParent());
    taps::touches()->injectKeyBack();
    step(2);
    EXPECT_EQ(running<SelectIsland>(), map);
    EXPECT_EQ(map->open_dialogue, nullptr);
    view->setContentOffset(engine::Vec2{0.0f, 0.0f});

    // A drag that starts on an island scrolls the map and enters nothing, even back over the island.
    const engine::Vec2 onIsland = centre(slot(1));
    drag(onIsland, onIsland + engine::Vec2{-60.0f, -150.0f}, 6);
    EXPECT_LE(view->getContentOffset().y, -150.0f);
    EXPECT_EQ(TempStore::get("Mode"), 0);
    EXPECT_EQ(map->open_dialogue, nullptr);

    // A drag on the open sea scrolls too.
    view->setContentOffset(engine::Vec2{0.0f, 0.0f});
    drag(engine::Vec2{650.0f, 700.0f}, engine::Vec2{650.0f, 600.0f}, 5);
    EXPECT_LE(view->getContentOffset().y, -100.0f);
    EXPECT_EQ(running<SelectIsland>(), map);
    EXPECT_EQ(TempStore::get("Mode"), 0);

    // A tap on an island enters it.
    step(60);
    view->setContentOffset(engine::Vec2{0.0f, 0.0f});
    tap(slot(0));
    EXPECT_EQ(TempStore::get("Mode"), 1);

    // The back button is served before the map under it, and leads to the main menu.
    freshDirector();
    show(16, 0);
    audio->clear();
    tap(findItem(map, "button/back1.png"));
    EXPECT_EQ(countEffects(audio, "sound/unlock.mp3"), 1);
    ASSERT_NE(fading(), nullptr);
    EXPECT_FLOAT_EQ(fading()->getDuration(), 0.5f);
    finishSceneChange();
    EXPECT_NE(running<BeginLayer>(), nullptr);
}

}  // namespace
