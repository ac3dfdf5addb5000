// Test-only driver: plays level 1 of a fresh store to its win through the real level scene, or, in a
// later process, reads the record back through the game's own readers and prints it.
//   level_driver win DATA_DIR      wins level 1, closes its closing page, presses next, exits
//   level_driver report DATA_DIR   prints key=value lines of the record
//   level_driver shot DATA_DIR LEVEL STATE FILE   draws the level in that state to a PNG; STATE is one of
//   playing|won|lost|menu|paused|help|leave|tutorial|feature|tool|tools|clock|fire|lightning|buy|shop|cursor|ring
//   (tutorial: level 1's first page; feature: the first-time page of the level's obstacle; tool: the page of the
//   first hammer; cursor: the keys' cursor holding a picked piece; ring: the keys' ring on the pause panel)
//   level_driver screen DATA_DIR cover|menu|settings|settings-help|quit FILE   draws a menu screen to a PNG (quit:
//   the prompt Escape opens on the main menu, with the keys' ring)
#include "Ball.h"
#include "BeginLayer.h"
#include "DialogueBuyProps.h"
#include "DialogueHelp.h"
#include "GameLanguage.h"
#include "Gamebody.h"
#include "HelloWorld.h"
#include "PropsPackage.h"
#include "SettingsLayer.h"
#include "TipLayer.h"

#include "engine/Engine.h"
#include "engine/backend/sdl/SdlPlatform.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void step(int frames) {
    for (int i = 0; i < frames; ++i) engine::Director::getInstance()->stepFrame(kFrame);
}

// A key pressed and let go, as the keyboard would send it, and a few frames.
void key(engine::GameKey k) {
    engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
    touches->injectKeyDown(k);
    touches->injectKeyUp(k);
    step(2);
}

// Shows the board's cursor and picks the first piece from the middle that can be picked.
void pickByKeys(HelloWorld* level) {
    key(engine::GameKey::Down);
    engine::KeyGrid* grid = nullptr;
    for (engine::Node* child : level->board->getChildren())
        if (auto* g = dynamic_cast<engine::KeyGrid*>(child)) grid = g;
    if (!grid) return;
    for (int row = 3; row < Gamebody::kSize; ++row) {
        if (!level->board->can_swap(level->board->ball_at(3, row))) continue;
        while (grid->cursorColumn() != 3) key(engine::GameKey::Left);
        while (grid->cursorRow() != row) key(engine::GameKey::Up);
        key(engine::GameKey::Press);
        step(10);
        return;
    }
}

HelloWorld* runningLevel() {
    engine::Scene* s = engine::Director::getInstance()->getRunningScene();
    if (!s) return nullptr;
    for (engine::Node* child : s->getChildren()) {
        if (auto* level = dynamic_cast<HelloWorld*>(child)) return level;
    }
    return nullptr;
}

// Waits for each help page to fade in and taps it away, as a player reads them.
void readHelpPages(HelloWorld* level) {
    for (int page = 0; page < 3 && level->help_showing && level->help_page; ++page) {
        while (level->help_page->getOpacity() < 255) step(1);
        engine::Director::getInstance()->getTouchDispatcher()->injectTap(1, engine::Vec2{360.0f, 640.0f});
        step(1);
    }
}

// A record that has met every obstacle and tool: no first-time page comes up.
void markHelpSeen() {
    engine::UserStore* store = engine::UserStore::getInstance();
    for (const std::string& key : HelloWorld::featurePageKeys()) store->setIntegerForKey(key.c_str(), 1);
    for (const char* key : {"toolhelp1", "toolhelp2", "toolhelp3"}) store->setIntegerForKey(key, 1);
    store->flush();
}

int win() {
    engine::UserStore::getInstance()->setIntegerForKey("level", 1);
    engine::UserStore::getInstance()->flush();
    engine::Director::getInstance()->runWithScene(HelloWorld::scene());
    step(30);  // the first tutorial page comes up
    HelloWorld* level = runningLevel();
    if (level) readHelpPages(level);
    step(30);
    if (!level || !level->board->isTouchEnabled()) {
        std::fprintf(stderr, "level scene did not start\n");
        return 1;
    }
    level->board->score = 1234;
    level->board->level_won = true;  // the radish goal, as the board reports it
    step(30);
    engine::Node* page = level->getChildByTag(157);  // the closing page of the first level
    if (!page) {
        std::fprintf(stderr, "no closing page\n");
        return 1;
    }
    level->help_close();
    step(150);  // the stars grow, the radishes count up
    if (!level->result_panel) {
        std::fprintf(stderr, "no result panel\n");
        return 1;
    }
    level->nextScene();
    step(45);
    return runningLevel() && runningLevel() != level ? 0 : 1;
}

int report() {
    engine::UserStore* store = engine::UserStore::getInstance();
    const char* keys[] = {"level",      "Mode",           "levelpassed",         "beststar1",
                          "bestscore1", "thislevelplay1", "thislevelbeginplay1", "thislevelbeginplay2"};
    for (const char* key : keys) std::printf("%s=%d\n", key, store->getIntegerForKey(key, -1));
    std::printf("radish=%d\n", PropsPackage::shareInstance()->getPropsTotalNum(PROP_RADISH));
    return 0;
}

// Tools in stock and a full energy bar, lit.
void stockAndCharge(HelloWorld* level) {
    PropsPackage* props = PropsPackage::shareInstance();
    props->addProp(PROP_HAMMER, PROP_KIND_BOUGHT, 3);
    props->addProp(PROP_BOMB, PROP_KIND_BOUGHT, 2);
    props->addProp(PROP_TIME, PROP_KIND_BOUGHT, 1);
    level->board->tool_use(0);
    level->energy_add(4);
    step(90);
}

// The energised hammer on the middle of the board, a few hops into its lightning.
void strikeLightning(HelloWorld* level) {
    stockAndCharge(level);
    level->tool_hammer(nullptr);
    for (int x = 3; x < 8; ++x) {
        Ball* b = level->board->ball_at(x, 3);
        if (b->is_colour() && b->hittable && b->movable) {
            const engine::Vec2 at = level->board->convertToWorldSpace(level->board->cell_position(x, 3));
            engine::Director::getInstance()->getTouchDispatcher()->injectTap(1, at);
            break;
        }
    }
    step(40);
}

// Plays a few seconds of the level, then shows it playing, or ends it the way asked.
int shot(int levelNumber, const std::string& state, const std::string& file) {
    if (!engine::sdl::initHeadless(engine::Size{720.0f, 1280.0f})) return 1;
    engine::Director::getInstance()->setRenderer(engine::sdl::renderer());
    const bool helpPage = state == "tutorial" || state == "feature";
    if (!helpPage) markHelpSeen();
    engine::UserStore::getInstance()->setIntegerForKey("level", levelNumber);
    engine::UserStore::getInstance()->flush();
    engine::Director::getInstance()->runWithScene(HelloWorld::scene());
    step(helpPage ? 60 : 20);
    HelloWorld* level = runningLevel();
    if (!level) return 1;
    if (!helpPage) {
        readHelpPages(level);
        step(220);
    }
    if (helpPage) {
        // the page as it stands once faded in
    } else if (state == "won") {
        level->board->score = 2350;
        level->board->luobo_count = level->board->luobo_target;
        level->board->level_won = true;
        step(2);
        if (levelNumber == 1) level->help_close();
        step(150);
    } else if (state == "menu") {
        level->exitbutton();  // the stage select is still a placeholder that says so
        step(45);
    } else if (state == "paused" || state == "help" || state == "leave") {
        level->pause_button();
        if (state == "help") level->help_menu();
        if (state == "leave") level->exitmenu_init();
        step(1);
    } else if (state == "tools") {
        stockAndCharge(level);
    } else if (state == "clock") {  // the time held by the clock tool
        stockAndCharge(level);
        level->tool_clock(nullptr);
        step(30);
    } else if (state == "fire") {
        stockAndCharge(level);
        level->tool_fire(nullptr);
        step(30);
    } else if (state == "lightning") {
        strikeLightning(level);
    } else if (state == "buy" || state == "shop") {
        level->tool_NotEnough();
        if (state == "shop") level->buy_dialog->goShop(nullptr);
        step(2);
    } else if (state == "tool") {  // the first hammer piece matched on this record
        engine::UserStore::getInstance()->setIntegerForKey("toolhelp1", 0);
        level->board->add_tool(3);
        step(40);
    } else if (state == "cursor") {
        pickByKeys(level);
    } else if (state == "ring") {
        key(engine::GameKey::Pause);
        key(engine::GameKey::Down);  // shows the ring on resume
        key(engine::GameKey::Down);
    } else if (state == "lost") {
        level->board->score = 850;
        level->board->time_left = 0.0f;
        step(150);
    } else {
        level->board->score = 1200;
        level->energy_add(2);
        step(90);
    }
    const bool ok = engine::sdl::saveScreenshot(file);
    engine::Director::getInstance()->setRenderer(nullptr);
    engine::sdl::shutdown();
    return ok ? 0 : 1;
}

}  // namespace

// The cover, the main menu, the settings screen, or the help pages opened from it.
int screen(const std::string& which, const std::string& file) {
    if (!engine::sdl::initHeadless(engine::Size{720.0f, 1280.0f})) return 1;
    engine::Director* director = engine::Director::getInstance();
    director->setRenderer(engine::sdl::renderer());
    if (which == "cover") {
        director->runWithScene(TipLayer::scene());
        step(60);
    } else if (which == "menu" || which == "quit") {
        director->runWithScene(BeginLayer::scene());
        step(2);
        if (which == "quit") {
            key(engine::GameKey::Cancel);
            step(20);                    // the prompt pops in
            key(engine::GameKey::Down);  // shows the ring on it
        }
    } else {
        // the switches as a first run seeds them
        engine::UserStore::getInstance()->setIntegerForKey("musicopen", 1);
        engine::UserStore::getInstance()->setIntegerForKey("soundopen", 1);
        director->runWithScene(SettingsLayer::scene());
        step(1);
        engine::Scene* s = director->getRunningScene();
        auto* settings = s ? dynamic_cast<SettingsLayer*>(s->getChildren().front()) : nullptr;
        if (settings && which == "settings-help") settings->help(nullptr);
        step(2);
    }
    const bool ok = engine::sdl::saveScreenshot(file);
    director->setRenderer(nullptr);
    engine::sdl::shutdown();
    return ok ? 0 : 1;
}

int main(int argc, char** argv) {
    const bool shooting = argc == 6 && std::strcmp(argv[1], "shot") == 0;
    const bool screening = argc == 5 && std::strcmp(argv[1], "screen") == 0;
    if (!shooting && !screening &&
        (argc != 3 || (std::strcmp(argv[1], "win") != 0 && std::strcmp(argv[1], "report") != 0))) {
        std::fprintf(
            stderr,
            "usage: %s win|report DATA_DIR | shot DATA_DIR LEVEL "
            "playing|won|lost|menu|paused|help|leave|tutorial|feature|tool|tools|clock|fire|lightning|buy|shop|"
            "cursor|ring FILE | "
            "screen DATA_DIR cover|menu|settings|settings-help|quit FILE\n",
            argv[0]);
        return 2;
    }
    engine::UserStore::setDataDirectory(argv[2]);
    engine::Director::getInstance()->setFrameSize(engine::Size{720.0f, 1280.0f});
    engine::ResourceFinder::getInstance()->setResourceRoot(RADISH_RESOURCE_ROOT);
    engine::ResourceFinder::getInstance()->setResourceDirectory("hd");
    GameLanguage::show(GameLanguage::atLaunch());  // the kept choice, else the locale (LANGUAGE=en for English)
    srand48(1);
    engine::KeyFocus::getInstance()->install();
    if (shooting) return shot(std::atoi(argv[3]), argv[4], argv[5]);
    if (screening) return screen(argv[3], argv[4]);
    return std::strcmp(argv[1], "win") == 0 ? win() : report();
}
