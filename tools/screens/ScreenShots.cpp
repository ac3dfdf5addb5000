// Draws the screens a player looks at most, headless, at one window size, into OUTDIR:
//   level-ready.png, level-go.png   the READY and GO banners
//   level-cascade.png  level 2 a moment after a strike: pieces falling in from the board's top edge
//   level-bomb.png     level 129: a time bomb among holes
//   level-holes.png    level 33: a board with a dozen holes
//   level-ice.png      level 16: one and two layers of ice, radishes beside hearts
//   stage-select.png   the first island with stars earned
//   help-1.png .. help-4.png   the help pages
//   result-won.png     the result panel of a won level
//   cover.png, register.png, menu.png, settings.png   the screens before play
//   island-map.png, unlock-tip.png, hutch.png          the map mid-game, a closed island's tip, the hutch
//   level-paused.png, shop.png                         the pause panel and the shop over a level
// usage: radish-screens OUTDIR [WxH] [--lang zh|en] (default 720x1280, the locale's language): WxH is the window's
// shape; the game draws its portrait picture in it as the desktop window does (bars beside a wide one) and each file
// holds the whole window.
#include "BeginLayer.h"
#include "DialogueBuyProps.h"
#include "DialogueHelp.h"
#include "GameLanguage.h"
#include "Gamebody.h"
#include "HelloWorld.h"
#include "HutchLayer.h"
#include "RegisterHandleLayer.h"
#include "SelectIsland.h"
#include "SelectStage.h"
#include "SettingsLayer.h"
#include "TipLayer.h"

#include "desktop/DesktopOptions.h"

#include "engine/Engine.h"
#include "engine/backend/sdl/SdlPlatform.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

engine::Director* director() { return engine::Director::getInstance(); }

void step(int frames) {
    for (int i = 0; i < frames; ++i) director()->stepFrame(1.0f / 60.0f);
}

template <typename T>
T* running() {
    engine::Scene* s = director()->getRunningScene();
    if (!s) return nullptr;
    for (engine::Node* child : s->getChildren())
        if (auto* layer = dynamic_cast<T*>(child)) return layer;
    return nullptr;
}

void setLevel(int level) {
    engine::UserStore::getInstance()->setIntegerForKey("level", level);
    engine::UserStore::getInstance()->flush();
}

/// Level `level` after `frames` frames (240: READY/GO and the first drop are over).
/// A first visit's help page about the level's obstacle is tapped away as soon as it has faded in.
HelloWorld* startLevel(int level, int frames = 240) {
    setLevel(level);
    srand48(7);
    director()->runWithScene(HelloWorld::scene());
    for (int i = 0; i < frames; ++i) {
        step(1);
        HelloWorld* scene = running<HelloWorld>();
        if (scene && scene->help_page && scene->help_page->getOpacity() == 255) scene->help_tap();
    }
    return running<HelloWorld>();
}

using Shot = std::function<bool()>;

struct NamedShot {
    const char* file;
    Shot prepare;  ///< puts the screen in the state to draw; false when it could not
};

bool cascade() {
    HelloWorld* level = startLevel(2);
    if (!level) return false;
    level->board->energy_bomb(3, 5);
    step(40);
    return true;
}

using PieceTest = std::function<bool(const Piece&)>;

/// Level `n` at rest, refused when its board lacks every piece the shot is for (levels get redesigned).
bool plainLevel(int n, std::initializer_list<PieceTest> shows) {
    HelloWorld* level = startLevel(n);
    if (!level) return false;
    level->board->score = 1850;
    step(30);  // the black cover behind a closed help page fades out
    for (const PieceTest& wanted : shows) {
        bool found = false;
        for (int x = 0; x < BoardModel::kSize; ++x)
            for (int y = 0; y < BoardModel::kSize; ++y) found = found || wanted(*level->board->piece_at(x, y));
        if (!found) {
            std::fprintf(stderr, "level %d no longer has what its shot is for\n", n);
            return false;
        }
    }
    return true;
}

bool isHole(const Piece& p) { return p.colour == BALL_NULL; }
bool isTimeBomb(const Piece& p) { return p.is_timebomb; }
bool isRadish(const Piece& p) { return p.colour == BALL_DIAMOND; }
bool isIce(const Piece& p, int layers) { return p.kind == "ice" && p.cover_level == layers; }

bool stageSelect() {
    engine::UserStore* store = engine::UserStore::getInstance();
    store->setIntegerForKey("Mode", 1);
    store->setIntegerForKey("levelpassed", 6);
    for (int i = 1; i <= 6; ++i) store->setIntegerForKey(("beststar" + std::to_string(i)).c_str(), 1 + i % 3);
    store->flush();
    director()->runWithScene(SelectStage::scene());
    step(30);
    return running<SelectStage>() != nullptr;
}

bool helpPage(int page) {
    HelloWorld* level = startLevel(3);
    if (!level) return false;
    level->pause_button();
    level->help_menu();
    step(1);
    if (!level->help_dialog) return false;
    const float width = level->help_dialog->getPages()->getParent()->getContentSize().width;
    level->help_dialog->getPages()->setPosition(-width * float(page), 0.0f);
    step(1);
    return true;
}

bool wonLevel() {
    HelloWorld* level = startLevel(3);
    if (!level) return false;
    level->board->score = 2350;
    level->board->luobo_count = level->board->luobo_target;
    level->board->level_won = true;
    step(180);
    return level->result_panel != nullptr;
}

/// A screen shown as the first scene, after `frames` frames.
template <class Layer>
bool screen(int frames) {
    director()->runWithScene(Layer::scene());
    step(frames);
    return running<Layer>() != nullptr;
}

void registeredAdult() {
    engine::UserStore::getInstance()->setIntegerForKey("UserAge", 30);
    engine::UserStore::getInstance()->flush();
}

// A player four islands in, with stars and radishes.
void midGame() {
    engine::UserStore* store = engine::UserStore::getInstance();
    store->setIntegerForKey("levelpassed", 52);
    for (int level = 1; level <= 52; ++level)
        store->setIntegerForKey(("beststar" + std::to_string(level)).c_str(), 1 + level % 3);
    store->setIntegerForKey("rabbitGetFlag", 2);
    store->setIntegerForKey("pStoreRadish", 37);
    store->setBoolForKey("firstHutchTip", false);
    store->flush();
}

bool islandMap(bool tip) {
    midGame();
    if (!screen<SelectIsland>(2)) return false;
    SelectIsland* map = running<SelectIsland>();
    if (tip) {
        for (engine::Node* n : map->islandMenu()->getChildren())
            if (n->getTag() == 4) map->enterIsland(n);
    }
    step(40);
    return !tip || map->open_dialogue != nullptr;
}

bool hutch() {
    midGame();
    if (!screen<HutchLayer>(2)) return false;
    HutchLayer* layer = running<HutchLayer>();
    if (!layer->rabbits().empty()) layer->rabbitTalk(layer->rabbits().back());
    step(60);
    return true;
}

bool pausedLevel() {
    HelloWorld* level = startLevel(3);
    if (!level) return false;
    level->pause_button();
    step(30);
    return level->pause_menu != nullptr;
}

bool shop() {
    HelloWorld* level = startLevel(3);
    if (!level) return false;
    level->tool_NotEnough();
    if (!level->buy_dialog) return false;
    level->buy_dialog->goShop(nullptr);
    step(30);
    return true;
}

const NamedShot kShots[] = {
    {"cover.png", [] { return screen<TipLayer>(30); }},
    {"register.png", [] { return screen<RegisterHandleLayer>(30); }},
    {"menu.png",
     [] {
         registeredAdult();
         return screen<BeginLayer>(30);
     }},
    {"settings.png", [] { return screen<SettingsLayer>(30); }},
    {"island-map.png", [] { return islandMap(false); }},
    {"unlock-tip.png", [] { return islandMap(true); }},
    {"hutch.png", hutch},
    {"level-paused.png", pausedLevel},
    {"shop.png", shop},
    {"level-ready.png", [] { return startLevel(2, 95) != nullptr; }},
    {"level-go.png", [] { return startLevel(2, 196) != nullptr; }},
    {"level-cascade.png", cascade},
    {"level-bomb.png",
     [] {
         return plainLevel(129, {isTimeBomb, isHole});
     }},
    {"level-holes.png", [] { return plainLevel(33, {isHole}); }},
    {"level-ice.png",
     [] {
         return plainLevel(
             16, {[](const Piece& p) { return isIce(p, 1); }, [](const Piece& p) { return isIce(p, 2); }, isRadish});
     }},
    {"stage-select.png", stageSelect},
    {"help-1.png", [] { return helpPage(0); }},
    {"help-2.png", [] { return helpPage(1); }},
    {"help-3.png", [] { return helpPage(2); }},
    {"help-4.png", [] { return helpPage(3); }},
    {"result-won.png", wonLevel},
};

bool parseSize(const char* text, engine::Size& size) {
    int w = 0, h = 0;
    if (std::sscanf(text, "%dx%d", &w, &h) != 2 || w < 200 || h < 200 || w > 4096 || h > 4096) return false;
    size = engine::Size{float(w), float(h)};
    return true;
}

// One shot in this process: the engine's singletons start fresh for every screen.
int drawOne(const std::string& out, engine::Size size, const NamedShot& shot) {
    const std::string data = out + "/.record-" + shot.file;
    std::filesystem::remove_all(data);
    engine::UserStore::setDataDirectory(data);
    engine::ResourceFinder::getInstance()->setResourceRoot(RADISH_RESOURCE_ROOT);
    engine::ResourceFinder::getInstance()->setResourceDirectory("hd");
    GameLanguage::show(GameLanguage::withoutRecord());
    const engine::Size picture = portraitPictureFor(size);
    director()->setFrameSize(picture);
    if (!engine::sdl::initHeadless(picture, size)) return 1;
    director()->setRenderer(engine::sdl::renderer());
    const bool ok = shot.prepare() && engine::sdl::saveWindowScreenshot(out + "/" + shot.file);
    if (!ok) std::fprintf(stderr, "%s: not drawn\n", shot.file);
    director()->setRenderer(nullptr);
    engine::sdl::shutdown();
    std::filesystem::remove_all(data);
    return ok ? 0 : 1;
}

// "--lang CODE" taken out of the arguments, for this process and the children it starts.
std::string takeLanguage(std::vector<char*>& args) {
    for (size_t i = 1; i + 1 < args.size(); ++i) {
        if (std::string(args[i]) != "--lang") continue;
        std::string code = args[i + 1];
        args.erase(args.begin() + long(i), args.begin() + long(i) + 2);
        return code;
    }
    return "";
}

int runChild(char* self, const char* out, const char* size, const char* file, const std::string& language) {
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> args = {self, const_cast<char*>(out), const_cast<char*>(size), const_cast<char*>(file)};
        std::string code = language;
        if (!code.empty()) args.insert(args.end(), {const_cast<char*>("--lang"), code.data()});
        args.push_back(nullptr);
        execv(self, args.data());
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) < 0) return 1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

int main(int rawCount, char** rawArgs) {
    std::vector<char*> args(rawArgs, rawArgs + rawCount);
    const std::string language = takeLanguage(args);
    engine::Language chosen = engine::Language::Chinese;
    const int argc = int(args.size());
    char** argv = args.data();
    engine::Size size{720.0f, 1280.0f};
    if (argc < 2 || argc > 4 || (argc >= 3 && !parseSize(argv[2], size)) ||
        (!language.empty() && !engine::languageFromCode(language, chosen))) {
        std::fprintf(stderr, "usage: %s OUTDIR [WxH] [--lang zh|en]\n", rawArgs[0]);
        return 2;
    }
    GameLanguage::setRunChoice(language);
    std::filesystem::create_directories(argv[1]);
    if (argc == 4) {
        for (const NamedShot& shot : kShots)
            if (shot.file == std::string(argv[3])) return drawOne(argv[1], size, shot);
        return 2;
    }
    const std::string sizeText = std::to_string(int(size.width)) + "x" + std::to_string(int(size.height));
    int failures = 0;
    for (const NamedShot& shot : kShots)
        failures += runChild(argv[0], argv[1], sizeText.c_str(), shot.file, language) != 0;
    return failures == 0 ? 0 : 1;
}
