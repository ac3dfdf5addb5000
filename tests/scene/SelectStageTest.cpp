// Stage select built from the record: which levels open, their numbers and stars, taps, back.
#include "LevelSceneFixture.h"
#include "SelectStage.h"

#include <set>
#include <vector>

namespace {

// Each test writes integers into the temporary store, lets show() run the stage select scene on
// the real director, and then inspects the nodes it built. The helpers recognise open and closed
// levels by texture name and read the stage pointer, so show() has to come first. Button tags
// count from 0 while level numbers count from 1, so tag 17 is level 18. Taps are injected at
// window points and take effect in the frame that follows; once a tap has changed the scene, the
// tests look at the running scene instead of at stage.
class StageSelect : public LevelScene {
public:
    SelectStage* show(int mode, int passed) {
        // Mode 0 leaves the key unwritten, which is how a test reaches the screen's default
        // island.
        if (mode > 0) TempStore::set("Mode", mode);
        TempStore::set("levelpassed", passed);
        engine::Director::getInstance()->runWithScene(SelectStage::scene());
        step(1);
        stage = running<SelectStage>();
        return stage;
    }

    /// The open level buttons, by tag.
    std::vector<engine::PictureButton*> openButtons() const {
        std::vector<engine::PictureButton*> out;
        for (engine::Node* n : stage->menu()->getChildren()) {
            auto* item = dynamic_cast<engine::PictureButton*>(n);
            // The cast drops menu children of other kinds, and the picture then tells an open
            // level from the other buttons.
            if (item && item->getNormalImage()->textureName() == "selstage/radish1.png") out.push_back(item);
        }
        return out;
    }

    std::set<int> openTags() const {
        std::set<int> tags;
        for (auto* item : openButtons()) tags.insert(item->getTag());
        return tags;
    }

    // Returns null when the level is not open, so callers check the result before using it.
    engine::PictureButton* button(int tag) const {
        for (auto* item : openButtons())
            if (item->getTag() == tag) return item;
        return nullptr;
    }

    // Looks at direct children only: closed levels are counted on the background and stars on a
    // level's own button.
    static int countPictures(engine::Node* root, const std::string& picture) {
        int n = 0;
        for (engine::Node* child : root->getChildren()) {
            auto* s = dynamic_cast<engine::Sprite*>(child);
            if (s && s->textureName() == picture) ++n;
        }
        return n;
    }

    static engine::DigitLabel* numberOf(engine::Node* item) {
        for (engine::Node* child : item->getChildren())
            if (auto* label = dynamic_cast<engine::DigitLabel*>(child)) return label;
        return nullptr;
    }

    void tapCentreOf(engine::Node* n) {
        const engine::Size s = n->getContentSize();
        // The middle is taken in the node's own space and then converted, so the scale and
        // position of its parents are included.
        tapAt(n->convertToWorldSpace(engine::Vec2{s.width / 2, s.height / 2}));
    }

    void tapAt(engine::Vec2 at) {
        auto* touches = engine::Director::getInstance()->getTouchDispatcher();
        // Both events carry touch id 1 and the same point, so they form one press and release.
        touches->injectTouchBegan(1, at);
        touches->injectTouchEnded(1, at);
        step(1);
    }

    // While a fade runs, the transition itself is the running scene; at other times the cast gives
    // null.
    static engine::FadeTransition* fading() {
        return dynamic_cast<engine::FadeTransition*>(engine::Director::getInstance()->getRunningScene());
    }

    SelectStage* stage = nullptr;
};

struct OpenCase {
    int mode;  // 0: never written
    int passed;
    int island;
    std::set<int> open;
};

// Both ends are included, and from greater than to gives an empty set.
std::set<int> range(int from, int to) {
    std::set<int> s;
    for (int i = from; i <= to; ++i) s.insert(i);
    return s;
}

// An island holds 16 levels and the tag of the highest open level equals the number passed. Mode 2
// covers tags 16 to 31, so 16 passed opens just tag 16 there, and 3 passed opens nothing.
TEST_F(StageSelect, LevelsOpenUpToOnePastTheHighestPassed) {
    const OpenCase cases[] = {
        {1, 0, 0, {0}},
        {1, 5, 0, range(0, 5)},
        {1, 16, 0, range(0, 15)},
        {2, 16, 1, {16}},
        {2, 3, 1, {}},
        {10, 200, 9, range(144, 159)},
        {0, 0, 0, {0}},                 // no island chosen yet: the first island, not levels below 1
        {14, 200, 9, range(144, 159)},  // beyond the last island: the last one
    };
    for (const OpenCase& c : cases) {
        freshDirector();
        // A new store for each row keeps the last row's values out. Without it the row with mode 0
        // would still find the Mode 10 written just before it.
        TempStore fresh;
        ASSERT_NE(show(c.mode, c.passed), nullptr);
        EXPECT_EQ(stage->islandIndex(), c.island) << "Mode " << c.mode;
        EXPECT_EQ(openTags(), c.open) << "Mode " << c.mode << ", passed " << c.passed;
        // Closed levels are plain sprites on the background, and open and closed must add up to
        // 16: with 5 passed, 6 are open and 10 closed.
        EXPECT_EQ(countPictures(stage->background(), "selstage/radish0.png"), 16 - int(c.open.size()))
            << "Mode " << c.mode << ", passed " << c.passed;
    }
}

TEST_F(StageSelect, OpenLevelsShowTheirNumberAndBestStars) {
    TempStore::set("beststar1", 2);
    TempStore::set("beststar2", 3);
    TempStore::set("beststar4", 1);
    show(1, 3);
    // Indexed by tag, so entry 0 belongs to beststar1. Level 3 has no record and shows 0 stars;
    // level 4 is open although only 3 are passed.
    const int expectedStars[] = {2, 3, 0, 1};
    for (int tag = 0; tag < 4; ++tag) {
        engine::PictureButton* item = button(tag);
        ASSERT_NE(item, nullptr) << tag;
        EXPECT_EQ(countPictures(item, "selstage/star.png"), expectedStars[tag]) << "level " << tag + 1;
        engine::DigitLabel* number = numberOf(item);
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->getString(), std::to_string(tag + 1));
        EXPECT_EQ(number->getAnchorPoint().x, 0.5f);
    }
    // Two stars: the left one and the lower middle one.
    const engine::Size size = button(0)->getContentSize();
    // Collected in child order, so the checks below also fix the order in which the two stars are
    // added.
    std::vector<engine::Vec2> at;
    for (engine::Node* child : button(0)->getChildren()) {
        auto* s = dynamic_cast<engine::Sprite*>(child);
        if (s && s->textureName() == "selstage/star.png") at.push_back(s->getPosition());
    }
    ASSERT_EQ(at.size(), 2u);
    EXPECT_FLOAT_EQ(at[0].x, size.width * 0.30f);
    EXPECT_FLOAT_EQ(at[0].y, size.height * 0.15f);
    EXPECT_FLOAT_EQ(at[1].x, size.width * 0.50f);
    EXPECT_FLOAT_EQ(at[1].y, size.height * 0.08f);
}

TEST_F(StageSelect, ThreeDigitNumbersAreNarrowed) {
    TempStore::set("beststar100", 9);  // a damaged record still draws at most three stars
    // Island 7 holds levels 97 to 112, so one screen shows both widths: 97 to 99 keep full scale
    // and 100 onwards get 0.8.
    show(7, 200);
    for (int number = 97; number <= 112; ++number) {
        engine::PictureButton* item = button(number - 1);
        ASSERT_NE(item, nullptr) << number;
        EXPECT_EQ(numberOf(item)->getString(), std::to_string(number));
        EXPECT_FLOAT_EQ(numberOf(item)->getScaleX(), number > 99 ? 0.8f : 1.0f) << number;
    }
    EXPECT_EQ(countPictures(button(99), "selstage/star.png"), 3);
}

TEST_F(StageSelect, GridSitsInPercentOfTheStretchedBackgroundAndKeepsItsAspect) {
    engine::Director::getInstance()->setFrameSize(engine::Size{640.0f, 1136.0f});
    // Passing 15 opens all 16 cells, so every button looked up below exists. The frame size is set
    // first because the layout is computed from it.
    show(1, 15);
    engine::Sprite* bg = stage->background();
    const engine::Size size = bg->getContentSize();
    const float sx = 640.0f / size.width;
    const float sy = 1136.0f / size.height;
    EXPECT_FLOAT_EQ(bg->getScaleX(), sx);
    EXPECT_FLOAT_EQ(bg->getScaleY(), sy);
    const struct {
        int cell;
        float a, b;
    } cells[] = {{0, 16, 75}, {3, 82, 75}, {5, 38, 57}, {10, 60, 39}, {15, 82, 21}};
    for (const auto& c : cells) {
        engine::PictureButton* item = button(c.cell);
        ASSERT_NE(item, nullptr);
        EXPECT_FLOAT_EQ(item->getPositionX(), size.width * c.a / 100.0f) << c.cell;
        EXPECT_FLOAT_EQ(item->getPositionY(), size.height * c.b / 100.0f) << c.cell;
        EXPECT_FLOAT_EQ(item->getScaleX(), 1.0f);
        // The background stretches its children by sx and sy. A child height scale of sx / sy
        // cancels this: sy times sx / sy is sx, the same as the width.
        EXPECT_FLOAT_EQ(item->getScaleY(), sx / sy);
    }
    engine::Sprite* title = findSprite(bg, "title/selstagetitle.png");
    ASSERT_NE(title, nullptr);
    EXPECT_FLOAT_EQ(title->getPositionY(), size.height * 0.908f);
    EXPECT_FLOAT_EQ(title->getScaleY(), sx / sy);
    engine::PictureButton* back = findItem(stage, "button/back1.png");
    ASSERT_NE(back, nullptr);
    // Here the width is corrected instead of the height, by the inverse ratio.
    EXPECT_FLOAT_EQ(back->getScaleX(), sy / sx);
}

TEST_F(StageSelect, TappingAnOpenLevelStoresItAndStartsItThroughAFade) {
    show(2, 17);
    engine::PictureButton* second = button(17);
    ASSERT_NE(second, nullptr);
    tapCentreOf(second);
    EXPECT_EQ(TempStore::get("level"), 18);
    EXPECT_EQ(countEffects(audio, "sound/unlock.mp3"), 1);
    // The fade has to be checked before finishSceneChange(), after which the level is the running
    // scene.
    ASSERT_NE(fading(), nullptr);
    EXPECT_FLOAT_EQ(fading()->getDuration(), 0.5f);
    finishSceneChange();
    HelloWorld* level = running<HelloWorld>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->board->level, 18);
}

TEST_F(StageSelect, ClosedLevelsAndTheBackKeyDoNothing) {
    show(1, 0);
    // Written after the screen is up, as a marker: a tap that started a level would replace the 7.
    TempStore::set("level", 7);
    engine::Sprite* closed = findSprite(stage->background(), "selstage/radish0.png");
    ASSERT_NE(closed, nullptr);
    tapCentreOf(closed);
    engine::Director::getInstance()->getTouchDispatcher()->injectKeyBack();
    // Gives the key press time to act, so that a late scene change would show up in the checks.
    step(2);
    EXPECT_EQ(TempStore::get("level"), 7);
    EXPECT_TRUE(audio->effects.empty());
    // Compares the object itself, so a second select screen put in its place would not pass.
    EXPECT_EQ(running<SelectStage>(), stage) << "still the same screen";
}

TEST_F(StageSelect, BackLeadsToTheIslandMap) {
    show(3, 40);
    engine::PictureButton* back = findItem(stage, "button/back1.png");
    ASSERT_NE(back, nullptr);
    tapCentreOf(back);
    EXPECT_EQ(countEffects(audio, "sound/unlock.mp3"), 1);
    ASSERT_NE(fading(), nullptr);
    EXPECT_FLOAT_EQ(fading()->getDuration(), 0.5f);
    finishSceneChange();
    EXPECT_NE(running<SelectIsland>(), nullptr);
}

}  // namespace
