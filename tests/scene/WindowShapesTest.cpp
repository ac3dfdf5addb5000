// The screens on every window shape the game is played in, tall or wide: the level's background and the
// pause panel cover the window (no bare strips), the board and its frame stay inside it and under the HUD
// row, the help page's back button is whole, and the result panel's values start at one column.
#include "DialogueHelp.h"
#include "HutchLayer.h"
#include "LevelSceneFixture.h"
#include "SelectIsland.h"
#include "engine/testing/EngineReset.h"

namespace {

struct Box {
    float left, bottom, right, top;
};

/// A node's content box in window coordinates.
Box windowBox(const engine::Node* n) {
    const engine::Size s = n->getContentSize();
    const engine::Vec2 a = n->convertToWorldSpace({0.0f, 0.0f}), b = n->convertToWorldSpace({s.width, s.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

constexpr engine::Size kShapes[] = {{720.0f, 1280.0f}, {480.0f, 800.0f}, {1080.0f, 1920.0f}, {600.0f, 1280.0f}};
constexpr float kSlack = 0.5f;  // rounding of the picture scales

class WindowShapes : public LevelScene {
protected:
    HelloWorld* startAt(engine::Size window, int level) {
        engine::test_seam::resetEngine();
        engine::Director::getInstance()->setFrameSize(window);
        TempStore::set("level", level);
        engine::Director::getInstance()->runWithScene(HelloWorld::scene());
        step(1);
        layer = running<HelloWorld>();
        return layer;
    }

    static void expectCovers(const engine::Node* n, engine::Size window, const char* what) {
        ASSERT_NE(n, nullptr) << what;
        const Box b = windowBox(n);
        EXPECT_LE(b.left, kSlack) << what;
        EXPECT_LE(b.bottom, kSlack) << what;
        EXPECT_GE(b.right, window.width - kSlack) << what;
        EXPECT_GE(b.top, window.height - kSlack) << what;
    }

    static void expectInside(const engine::Node* n, engine::Size window, const char* what) {
        ASSERT_NE(n, nullptr) << what;
        const Box b = windowBox(n);
        EXPECT_GE(b.left, -kSlack) << what;
        EXPECT_GE(b.bottom, -kSlack) << what;
        EXPECT_LE(b.right, window.width + kSlack) << what;
        EXPECT_LE(b.top, window.height + kSlack) << what;
    }

    static bool overlap(const Box& a, const Box& b) {
        return a.left < b.right - kSlack && b.left < a.right - kSlack && a.bottom < b.top - kSlack &&
               b.bottom < a.top - kSlack;
    }

    template <typename Screen>
    Screen* show(engine::Size window) {
        engine::test_seam::resetEngine();
        engine::Director::getInstance()->setFrameSize(window);
        TempStore::set("levelpassed", 3);  // island 0 open, with its star count
        TempStore::store()->setBoolForKey("firstHutchTip", false);
        engine::Director::getInstance()->runWithScene(Screen::scene());
        step(1);
        return running<Screen>();
    }
};

TEST_F(WindowShapes, TheLevelFillsTheWindowAndKeepsTheBoardInsideIt) {
    for (const engine::Size window : kShapes) {
        SCOPED_TRACE(std::to_string(int(window.width)) + "x" + std::to_string(int(window.height)));
        ASSERT_NE(startAt(window, 2), nullptr);
        engine::Sprite* background = findSprite(layer, "play/background.png");
        ASSERT_NE(background, nullptr);
        ASSERT_GT(background->getContentSize().width, 0.0f) << "pictures must load for the layout to mean anything";
        expectCovers(background, window, "level background");

        engine::Sprite* frame = findSprite(layer->board, "play/matrix_side.png");
        expectInside(frame, window, "board frame");
        engine::Sprite* scoreBox = findSprite(layer, "play/ui/score_back.png");
        ASSERT_NE(scoreBox, nullptr);
        EXPECT_LT(windowBox(frame).top, windowBox(scoreBox).bottom) << "the board runs into the HUD row";

        playUntilClockRuns();
        layer->pause_button();
        step(1);
        expectCovers(findSprite(layer, "play/pause/background.png"), window, "pause panel");
        layer->help_menu();
        step(1);
        ASSERT_NE(layer->help_dialog, nullptr);
        expectInside(findItem(layer->help_dialog, "button/back1.png"), window, "help back button");
        // The cards of one page stand apart, each whole in the window when its page is shown.
        const engine::Node* pages = layer->help_dialog->getPages();
        for (const engine::Node* page : pages->getChildren()) {
            std::vector<Box> cards;
            for (const engine::Node* card : page->getChildren()) {
                Box b = windowBox(card);
                const float shift = page->getPositionX() * pages->getParent()->getScaleX();
                b.left -= shift;
                b.right -= shift;
                for (const Box& other : cards)
                    EXPECT_TRUE(b.top <= other.bottom + kSlack || b.bottom >= other.top - kSlack)
                        << "help cards overlap: " << b.bottom << ".." << b.top << " and " << other.bottom << ".."
                        << other.top;
                EXPECT_GE(b.left, -kSlack);
                EXPECT_LE(b.right, window.width + kSlack);
                EXPECT_GE(b.bottom, -kSlack);
                EXPECT_LE(b.top, window.height + kSlack);
                cards.push_back(b);
            }
        }
    }
}

// Every island shows its own backdrop over the whole window and its name between the HUD row and the
// board's frame, clear of both, on every window shape.
TEST_F(WindowShapes, EachIslandShowsItsBackdropAndItsNameBetweenTheHudAndTheBoard) {
    for (const engine::Size window : kShapes) {
        for (int island = 0; island < 10; ++island) {
            SCOPED_TRACE(std::to_string(int(window.width)) + "x" + std::to_string(int(window.height)) + ", island " +
                         std::to_string(island));
            ASSERT_NE(startAt(window, island * 16 + 1 + island), nullptr);  // a later level of each island
            const std::string backdrop =
                island == 0 ? "play/background.png" : "play/backdrop/" + std::to_string(island) + ".png";
            expectCovers(findSprite(layer, backdrop), window, "island backdrop");
            for (int other = 1; other < 10; ++other) {
                if (other == island) continue;
                EXPECT_EQ(findSprite(layer, "play/backdrop/" + std::to_string(other) + ".png"), nullptr);
            }

            const engine::Sprite* name = findSprite(layer, "play/ui/island/" + std::to_string(island) + ".png");
            ASSERT_NE(name, nullptr);
            ASSERT_GT(name->getContentSize().width, 0.0f);
            expectInside(name, window, "island name");
            const Box plate = windowBox(name);
            EXPECT_GT(plate.bottom, windowBox(findSprite(layer->board, "play/matrix_side.png")).top)
                << "the name covers the board's frame";
            for (const char* hud : {"play/ui/score_back.png", "play/ui/level.png", "play/ui/luobo.png"})
                EXPECT_LT(plate.top, windowBox(findSprite(layer, hud)).bottom) << "the name runs into " << hud;
        }
    }
}

// The READY banner, the energy slots and the time bar keep their size beside the board on every window:
// pictures drawn at their own pixel size would be a third smaller on 1080 x 1920 and larger on 480 x 800.
TEST_F(WindowShapes, TheLevelsBannerAndBarsGrowWithTheBoard) {
    const char* const kPictures[] = {"play/ui/ready.png", "play/ui/energy_back.png", "play/ui/timebar_back.png"};
    std::vector<float> at720;
    for (const engine::Size window : kShapes) {
        SCOPED_TRACE(std::to_string(int(window.width)) + "x" + std::to_string(int(window.height)));
        ASSERT_NE(startAt(window, 2), nullptr);
        const Box board = windowBox(findSprite(layer->board, "play/matrix_side.png"));
        for (size_t i = 0; i < std::size(kPictures); ++i) {
            engine::Sprite* picture = findSprite(layer, kPictures[i]);
            ASSERT_NE(picture, nullptr) << kPictures[i];
            const Box b = windowBox(picture);
            const float share = (b.top - b.bottom) / (board.top - board.bottom);
            if (at720.size() < std::size(kPictures))
                at720.push_back(share);
            else
                EXPECT_NEAR(share / at720[i], 1.0f, 0.08f) << kPictures[i] << " against the board's height";
        }
    }
}

// The back buttons of the hutch and the island map are whole in the window and cover no counter: not the
// radishes, not island 0's stars (the map as it opens, before any drag).
TEST_F(WindowShapes, TheHutchAndMapBackButtonsAreWholeAndCoverNoCounter) {
    for (const engine::Size window : kShapes) {
        SCOPED_TRACE(std::to_string(int(window.width)) + "x" + std::to_string(int(window.height)));
        HutchLayer* hutch = show<HutchLayer>(window);
        ASSERT_NE(hutch, nullptr);
        expectInside(findItem(hutch, "button/back1.png"), window, "hutch back button");

        SelectIsland* map = show<SelectIsland>(window);
        ASSERT_NE(map, nullptr);
        engine::Node* back = findItem(map, "button/back1.png");
        expectInside(back, window, "map back button");
        const Box backBox = windowBox(back);
        for (const char* counter : {"background/starbg.png", "background/radishbg.png"}) {
            engine::Sprite* plate = findSprite(map, counter);
            ASSERT_NE(plate, nullptr) << counter;
            EXPECT_FALSE(overlap(backBox, windowBox(plate))) << counter;
        }
    }
}

TEST_F(WindowShapes, TheResultPanelsScoreAndTimeStartAtOneColumn) {
    for (const engine::Size window : {kShapes[0], kShapes[1]}) {
        SCOPED_TRACE(std::to_string(int(window.width)) + "x" + std::to_string(int(window.height)));
        ASSERT_NE(startAt(window, 3), nullptr);
        winWithTimeLeft(60.0f);
        step(120);
        engine::Sprite* scoreWord = findSprite(layer->result_panel, "play/over/score_word.png");
        engine::Sprite* timeWord = findSprite(layer->result_panel, "play/over/time_word.png");
        ASSERT_TRUE(scoreWord && timeWord);
        ASSERT_FALSE(scoreWord->getChildren().empty() || timeWord->getChildren().empty());
        EXPECT_NEAR(windowBox(scoreWord->getChildren().front()).left, windowBox(timeWord->getChildren().front()).left,
                    1.0f);
        expectInside(layer->result_panel, window, "result panel");
    }
}

}  // namespace
