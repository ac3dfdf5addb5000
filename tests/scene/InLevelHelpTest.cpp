// The in-level help: level 1's tutorial, the first-time pages of board features and tools, the
// closing page of level 1, and the level flow around the pause panel and the end of a level.
#include "Ball.h"
#include "DialogueHelp.h"
#include "LevelSceneFixture.h"
#include "SelectStage.h"
#include "Taps.h"

namespace {

engine::Director* director() { return engine::Director::getInstance(); }

// The helpers work on `layer`, so a level must be started before they are called. The one
// exception is onlyUnseen, which writes only to the store and is called before the start whose
// pages it decides.
class InLevelHelp : public LevelScene {
public:
    /// Steps until the opening help check has run (the clock's first frame).
    void stepToOpeningCheck() {
        while (layer->board->scene_time < 0.2f) step(1);
    }

    /// Frames pass; true when the level clock stood still all along.
    bool clockStandsFor(int frames) {
        // Compared exactly, with no tolerance: one frame of countdown is enough to make the answer
        // false.
        const float before = layer->board->time_left;
        step(frames);
        return layer->board->time_left == before;
    }

    /// Opens the pause panel through its HUD button.
    void pause() {
        // The tap takes effect in the frame stepped after it, so the panel can't be looked for any
        // earlier.
        taps::tap(findItem(layer, "play/ui/pause.png"));
        step(1);
        // A failed ASSERT leaves only this helper, not the test that called it, so the test
        // carries on without a panel.
        ASSERT_NE(layer->pause_menu, nullptr);
    }

    [[nodiscard]] std::string pagePicture() const {
        return layer->help_page ? layer->help_page->textureName() : std::string("(none)");
    }

    /// Everything a level start shows when the record has seen all pages but `unseen`.
    void onlyUnseen(std::initializer_list<const char*> unseen) {
        // The order matters: everything is marked as seen first and the listed keys are then set
        // back to 0. The other way round, the marking would cover them again.
        markHelpSeen();
        for (const char* key : unseen) TempStore::set(key, 0);
    }
};

TEST_F(InLevelHelp, LevelOneTutorialTurnsOnTapsOnceFadedInWithTheClockHeldEveryTimeItIsPlayed) {
    // The second round runs on the same store, so it would show no tutorial if the first had
    // recorded it as seen.
    for (int play = 0; play < 2; ++play) {
        SCOPED_TRACE(play);
        startFresh(1);
        stepToOpeningCheck();
        ASSERT_TRUE(layer->help_showing);
        engine::Sprite* page = layer->help_page;
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->getParent(), layer);
        EXPECT_EQ(page->getZOrder(), 10000);
        // The page is scaled to 85% of the 720 wide window, which is 612, whatever the size of its
        // picture.
        EXPECT_FLOAT_EQ(page->getScale() * page->getContentSize().width, 720.0f * 0.85f);
        EXPECT_FALSE(layer->board->isTouchEnabled());

        const char* pages[] = {"helplayer/help00.png", "helplayer/help01.png", "helplayer/help10.png"};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(pages[i]);
            EXPECT_EQ(pagePicture(), pages[i]);
            EXPECT_EQ(layer->help_step, i);
            // An opacity below 255 proves the page is still fading in, which gives the next tap
            // its meaning: it has to be ignored.
            EXPECT_LT(layer->help_page->getOpacity(), 255);
            tapWindow();  // during the fade-in: nothing
            step(1);
            EXPECT_EQ(pagePicture(), pages[i]);
            // The 40 frames do two jobs: they show that the clock is held, and they give the cover
            // time to become fully dark before its opacity is read.
            EXPECT_TRUE(clockStandsFor(40));
            EXPECT_EQ(layer->black_cover->getOpacity(), 255);
            // Reading moves to the next of the three pages. After the last one help_step is 3 and
            // no page is left, which the checks below the loop rely on.
            readHelpPage();
        }
        EXPECT_EQ(layer->help_page, nullptr);
        EXPECT_FALSE(layer->help_showing);
        EXPECT_EQ(layer->help_step, 3);
        EXPECT_TRUE(layer->board->isTouchEnabled());
        EXPECT_FALSE(clockStandsFor(2));
        step(30);
        EXPECT_EQ(layer->black_cover->getOpacity(), 0);
    }
    // The default of -1 comes back only for a key that is not stored, so this shows that the
    // tutorial marks no feature page as seen, not even as 0.
    for (const std::string& key : HelloWorld::featurePageKeys()) EXPECT_EQ(TempStore::get(key, -1), -1) << key;
}

TEST_F(InLevelHelp, AFeaturePageShowsOncePerInstallationAndTheFirstCellInOrderWins) {
    // Stone is tested before wood, but the wood sits in an earlier cell.
    auto startWithWoodThenStone = [this] {
        // The pieces are planted between the start and the opening check. Planted after the check,
        // they would come too late to choose the page.
        startFresh(5);
        layer->board->ball_at(0, 2)->colour = BALL_WOOD;
        layer->board->ball_at(0, 5)->colour = BALL_STONE;
        stepToOpeningCheck();
    };
    onlyUnseen({"stone", "wood"});
    startWithWoodThenStone();
    EXPECT_EQ(pagePicture(), "play/help/wood.png");
    EXPECT_EQ(layer->help_page->getZOrder(), 10000);
    EXPECT_FALSE(layer->board->isTouchEnabled());
    EXPECT_TRUE(clockStandsFor(20));
    // The store is reopened while the page is still up, so the key has to be saved when the page
    // is shown, not when it is closed.
    killAndReopenStore();  // the key is on disk at once
    EXPECT_EQ(TempStore::get("wood"), 1);
    // The page that lost is not marked, which is why the next start can still show it.
    EXPECT_EQ(TempStore::get("stone"), 0);
    readHelpPage();
    EXPECT_EQ(layer->help_page, nullptr);
    EXPECT_TRUE(layer->board->isTouchEnabled());
    EXPECT_FALSE(clockStandsFor(2));

    startWithWoodThenStone();
    EXPECT_EQ(pagePicture(), "play/help/stone.png") << "the next start shows the page left over";
    readHelpPage();

    startWithWoodThenStone();
    EXPECT_FALSE(layer->help_showing) << "both seen: no page";
    EXPECT_TRUE(layer->board->isTouchEnabled());
    // Taken just after the opening check, so the single frame that follows must already lower it.
    const float full = layer->board->time_left;
    step(1);
    EXPECT_LT(layer->board->time_left, full) << "the clock starts at 0.2 s";
}

TEST_F(InLevelHelp, FireNetsAndSturdyPiecesEachHaveTheirPage) {
    // Each row pairs a store key with the change that gives a piece the feature and the page
    // expected for it. The lambdas capture nothing, so they convert to plain function pointers.
    const struct {
        const char* key;
        void (*make)(Ball&);
        const char* page;
    } cases[] = {
        {"fire", [](Ball& b) { b.colour = BALL_FIRE; }, "play/help/fire.png"},
        {"net", [](Ball& b) { b.net = true; }, "play/help/net.png"},
        {"sturdy", [](Ball& b) { b.sturdy = true; }, "play/help/sturdy.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        onlyUnseen({c.key});
        startFresh(5);
        // One piece in the middle of the board is enough. It is changed before the opening check
        // so that the check finds it.
        c.make(*layer->board->ball_at(3, 3));
        stepToOpeningCheck();
        EXPECT_EQ(pagePicture(), c.page);
        // Looks the picture up among the resources as well, since a matching name does not prove
        // that the file is there.
        EXPECT_FALSE(engine::ResourceFinder::getInstance()->fullPathForFilename(c.page).empty()) << "drawn";
        readHelpPage();
        EXPECT_EQ(TempStore::get(c.key), 1);
    }
}

TEST_F(InLevelHelp, LevelTwoExplainsItsIceOnceAndNeverAfterARestart) {
    // No piece is planted here: the page has to come from the ice that level 2 brings itself.
    startFresh(2);
    stepToOpeningCheck();
    EXPECT_EQ(pagePicture(), "play/help/ice.png");
    readHelpPage();

    killAndReopenStore();  // a new run of the game
    startFresh(2);
    stepToOpeningCheck();
    EXPECT_FALSE(layer->help_showing);
    EXPECT_TRUE(layer->board->isTouchEnabled());
}

TEST_F(InLevelHelp, AToolPageShowsOnceUnderTheCoverWhenTheBoardFirstMakesThatTool) {
    start(5);
    TempStore::set("toolhelp1", 0);
    playUntilClockRuns();
    // The page is checked with no frame in between, so add_tool has to show it within the call.
    // The numbers differ: tool 3 belongs to toolhelp1 and help11, tool 2 to toolhelp2 and help12.
    layer->board->add_tool(3);  // the hammer piece: tool page 1
    EXPECT_EQ(pagePicture(), "helplayer/help11.png");
    EXPECT_GT(layer->help_page->getZOrder(), layer->black_cover->getZOrder()) << "seen over the darkened level";
    EXPECT_FALSE(layer->board->isTouchEnabled());
    killAndReopenStore();
    EXPECT_EQ(TempStore::get("toolhelp1"), 1);

    TempStore::set("toolhelp2", 0);
    // The second tool neither replaces the open page nor queues its own. Its key stays 0, so only
    // a later tool of that kind brings the page up.
    layer->board->add_tool(2);  // a second tool while the page is up keeps its page for later
    EXPECT_EQ(pagePicture(), "helplayer/help11.png");
    EXPECT_EQ(TempStore::get("toolhelp2"), 0);
    EXPECT_TRUE(clockStandsFor(30));
    readHelpPage();
    EXPECT_EQ(layer->help_page, nullptr);
    EXPECT_TRUE(layer->board->isTouchEnabled());

    layer->board->add_tool(3);
    EXPECT_FALSE(layer->help_showing) << "seen once per installation";
    layer->board->add_tool(2);
    EXPECT_EQ(pagePicture(), "helplayer/help12.png");
}

// A tool made while the pause panel is up (the board runs on under the panel's help pages) shows no page there,
// where the panel would hide it; its page waits for the next tool of that kind.
TEST_F(InLevelHelp, AToolMadeUnderThePausePanelKeepsItsPageForLater) {
    start(5);
    TempStore::set("toolhelp1", 0);
    playUntilClockRuns();
    pause();
    // Opening the help from the panel is what lets the board run on, so a tool can be made while
    // the panel is still up.
    layer->help_menu();
    layer->board->add_tool(3);
    EXPECT_FALSE(layer->help_showing);
    EXPECT_EQ(layer->help_page, nullptr);
    EXPECT_EQ(TempStore::get("toolhelp1"), 0) << "not seen yet";

    // Undone from the top down: first the help pages, then the pause. The board must take touches
    // again before the second tool is made, or the page could be held back for the same reason as
    // before.
    layer->help_dialog->closeDialoue();
    layer->pause_end();
    step(1);
    ASSERT_TRUE(layer->board->isTouchEnabled());
    layer->board->add_tool(3);
    EXPECT_EQ(pagePicture(), "helplayer/help11.png");
}

TEST_F(InLevelHelp, PauseInTheOpeningSecondKeepsTheBoardOffUnderThePanel) {
    struct Way {
        const char* what;
        void (*runUnderPanel)(InLevelHelp&);
    };
    // Two ways to get frames running while the panel is up. The second calls resume on the
    // director directly, as a return to the window would.
    const Way ways[] = {
        {"help opened from the panel", [](InLevelHelp& t) { t.layer->help_menu(); }},
        {"window sent away and back", [](InLevelHelp&) { director()->resume(); }},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.what);
        start(5);
        stepToOpeningCheck();
        // Touches are on before the pause, so finding them off later is the panel's doing and not
        // left over from the start.
        ASSERT_TRUE(layer->board->isTouchEnabled());
        pause();
        w.runUnderPanel(*this);
        EXPECT_TRUE(clockStandsFor(90)) << "through the rest of the opening second";
        EXPECT_FALSE(layer->board->isTouchEnabled());
    }
}

TEST_F(InLevelHelp, ALevelWonUnderThePanelsHelpShowsOnlyTheResult) {
    start(5);
    playUntilClockRuns();
    pause();
    layer->help_menu();
    // The win is set by hand instead of being played, and the next frames have to notice it.
    layer->board->level_won = true;  // the board's cascade ran on under the help pages
    step(2);
    ASSERT_NE(layer->result_panel, nullptr);
    EXPECT_EQ(layer->help_dialog, nullptr);
    EXPECT_EQ(layer->pause_menu, nullptr) << "nothing left to resume";
    EXPECT_FALSE(director()->isPaused());
    EXPECT_FALSE(layer->board->isTouchEnabled());
    int helps = 0;
    // Counts the dialogues really attached to the layer, because a null help_dialog alone would
    // not show that the node has gone.
    for (engine::Node* child : layer->getChildren()) helps += dynamic_cast<DialogueHelp*>(child) != nullptr;
    EXPECT_EQ(helps, 0);

    // A tap on the window must not give the board its touches back while the result is up.
    tapWindow();
    step(10);
    EXPECT_FALSE(layer->board->isTouchEnabled());
    taps::tap(findItem(layer->result_panel, "play/over/gomenu.png"));  // the panel's buttons answer
    step(1);
    finishSceneChange();
    EXPECT_NE(running<SelectStage>(), nullptr);
}

TEST_F(InLevelHelp, ClosingPageOfLevelOneOpensTheResultOnItsButtonAndTheBackKeyKeepsTheWin) {
    for (bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "close button");
        // Each round gets its own store. Otherwise the stars and radishes won in the first round
        // would change what the second one earns.
        TempStore fresh;
        start(1);
        winWithTimeLeft(80.0f);
        engine::Node* page = layer->getChildByTag(157);
        ASSERT_NE(page, nullptr);
        step(30);
        EXPECT_EQ(TempStore::get("levelpassed", -1), -1) << "nothing written before the page closes";
        if (backKey) {
            taps::touches()->injectKeyBack();
            step(1);
        } else {
            taps::tap(findItem(page, "button/close.png"));
            step(1);
            EXPECT_EQ(layer->getChildByTag(157), nullptr);
            ASSERT_NE(layer->result_panel, nullptr);
            EXPECT_NE(layer->result_panel->getParent(), nullptr);
        }
        // Reopened before the scene change is finished, so both ways out must have saved the win
        // by now. With 80 seconds left, a first win gives 3 stars and 3 radishes.
        killAndReopenStore();
        EXPECT_EQ(TempStore::get("levelpassed"), 1);
        EXPECT_EQ(TempStore::get("beststar1"), 3);
        EXPECT_EQ(TempStore::get("pStoreRadish"), 3);
        if (backKey) {
            finishSceneChange();
            EXPECT_NE(running<SelectStage>(), nullptr) << "the back key still leaves";
        }
    }
}

TEST_F(InLevelHelp, DamagedRecordsReadAsTheStageSelectShowsThem) {
    struct Case {
        const char* what;
        int storedStars, storedPassed;
        int radishes, starsAfter, passedAfter;
    };
    // A win pays only for stars above the stored best. A best of -4 counts as 0, so 3 stars pay 3
    // radishes and not 7. A best of 9 pays nothing and is not lowered to 3.
    const Case cases[] = {
        {"negative best stars", -4, 4, 3, 3, 5},
        {"best stars above 3", 9, 4, 0, 9, 5},
        {"negative levels passed", 0, -3, 3, 3, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempStore fresh;
        TempStore::set("beststar5", c.storedStars);
        TempStore::set("levelpassed", c.storedPassed);
        // A negative count reads as no level passed, so level 1 is the next one to play. The other
        // rows have passed 4 levels and play the fifth.
        start(c.storedPassed < 0 ? 1 : 5);
        winWithTimeLeft(80.0f);
        if (c.storedPassed < 0) {
            // Level 1 ends on its closing page and writes nothing until that closes, so it is
            // closed here before the record is read.
            layer->help_close();
            EXPECT_EQ(TempStore::get("levelpassed"), 1) << "level 1 is the next level";
            freshDirector();
            // The win has just replaced the damaged count with 1, so it is put back to see how the
            // stage select reads it.
            TempStore::set("levelpassed", c.storedPassed);
            TempStore::set("Mode", 1);
            director()->runWithScene(SelectStage::scene());
            step(1);
            EXPECT_NE(findItem(running<SelectStage>(), "selstage/radish1.png"), nullptr) << "level 1 is open";
            continue;
        }
        EXPECT_EQ(TempStore::get("pStoreRadish"), c.radishes);
        EXPECT_EQ(TempStore::get("beststar5"), c.starsAfter);
        EXPECT_EQ(TempStore::get("levelpassed"), c.passedAfter);
    }
}

}  // namespace
