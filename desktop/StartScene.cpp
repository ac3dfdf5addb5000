// How the desktop host starts the game: through GameApp, or straight into a level picked with
// --level, after the same launch steps (sound switches, first-run record, bridge notice) and with the
// play-time limiter running, as the cover starts it (a player who never registered counts as a guest).
#include <memory>

#include "AutoplayBot.h"
#include "DialogueBuyProps.h"
#include "GameApp.h"
#include "GlobalSchedule.h"
#include "HelloWorld.h"
#include "desktop/DesktopOptions.h"
#include "engine/Engine.h"

namespace {

using namespace engine;

// Starts level n as stage select would, and records its island so leaving the level finds it.
void startLevel(int n) {
    constexpr int kLevelsPerIsland = 16;
    UserStore* store = UserStore::getInstance();
    store->setIntegerForKey("level", n);
    store->setIntegerForKey("Mode", n > 0 ? (n - 1) / kLevelsPerIsland + 1 : 1);
    store->flush();
    Director::getInstance()->runWithScene(HelloWorld::scene());
}

// --autoplay: the bot plays every level scene that runs, for the whole process.
void attachBot(const DesktopOptions& options) {
    static AutoplayBot* bot = nullptr;
    if (bot != nullptr) return;
    BotSettings settings;
    if (options.hasSeed) settings.seed = static_cast<unsigned>(options.seed);
    bot = new AutoplayBot(settings);  // never deleted: it plays until the process ends
    bot->attach();
}

// The game's launch, opening on one level instead of the game's first scene.
class LevelStartApp : public GameApp {
public:
    explicit LevelStartApp(int level) : level_(level) {}
    bool applicationDidFinishLaunching() override {
        prepareLaunch();
        GlobalSchedule::start(1.0f, 0.0f);
        startLevel(level_);
        return true;
    }

private:
    int level_;
};

// --shop: no screen shows the shop's button, so this is the way in. The shop opens from the level's
// buy-props prompt, whose counters it refreshes, once the level's opening page (a piece met for the first time) is
// read: the page is modal, a shop opened under it would be covered by it.
void openShop() {
    Scene* scene = Director::getInstance()->getRunningScene();
    auto* level =
        scene && !scene->getChildren().empty() ? dynamic_cast<HelloWorld*>(scene->getChildren().back()) : nullptr;
    if (!level) return;
    level->schedule(
        [level](float) {
            if (level->help_showing) return;
            level->unschedule("desktop-shop");
            level->tool_NotEnough();
            if (level->buy_dialog) level->buy_dialog->goShop(nullptr);
        },
        "desktop-shop");
}

}  // namespace

void startFirstScene(const DesktopOptions& options) {
    if (options.autoplay) attachBot(options);
    // Lives until the process ends: the window's background and foreground notices reach it.
    static std::unique_ptr<GameApp> app;
    if (options.level >= 0)
        app = std::make_unique<LevelStartApp>(options.level);
    else
        app = std::make_unique<GameApp>();
    app->run();
    if (options.shop) openShop();
}
