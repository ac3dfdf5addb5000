// Test-only driver: plays level 1 of a fresh store to its win through the real level scene, or, in a
// later process, reads the record back through the game's own readers and prints it.
//   level_driver win DATA_DIR      wins level 1, closes its closing page, presses next, exits
//   level_driver report DATA_DIR   prints key=value lines of the record
#include "Gamebody.h"
#include "HelloWorld.h"
#include "PropsPackage.h"

#include "engine/Engine.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void step(int frames) {
    for (int i = 0; i < frames; ++i) engine::Director::getInstance()->stepFrame(kFrame);
}

HelloWorld* runningLevel() {
    engine::Scene* s = engine::Director::getInstance()->getRunningScene();
    if (!s) return nullptr;
    for (engine::Node* child : s->getChildren()) {
        if (auto* level = dynamic_cast<HelloWorld*>(child)) return level;
    }
    return nullptr;
}

int win() {
    engine::UserStore::getInstance()->setIntegerForKey("level", 1);
    engine::UserStore::getInstance()->flush();
    engine::Director::getInstance()->runWithScene(HelloWorld::scene());
    step(90);  // READY, then the board takes touches
    HelloWorld* level = runningLevel();
    if (!level || !level->board->isTouchEnabled()) {
        std::fprintf(stderr, "level scene did not start\n");
        return 1;
    }
    level->board->level_won = true;  // the radish goal, as the board reports it
    step(30);
    level->help_close();  // the closing page of the first level
    step(150);            // the stars grow, the radishes count up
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
    const char* keys[] = {"level", "levelpassed", "beststar1", "bestscore1", "thislevelplay1", "thislevelbeginplay1",
                          "thislevelbeginplay2"};
    for (const char* key : keys) std::printf("%s=%d\n", key, store->getIntegerForKey(key, -1));
    std::printf("radish=%d\n", PropsPackage::shareInstance()->getPropsTotalNum(PROP_RADISH));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "win") != 0 && std::strcmp(argv[1], "report") != 0)) {
        std::fprintf(stderr, "usage: %s win|report DATA_DIR\n", argv[0]);
        return 2;
    }
    engine::UserStore::setDataDirectory(argv[2]);
    engine::Director::getInstance()->setFrameSize(engine::Size{720.0f, 1280.0f});
    engine::FileUtils::getInstance()->setResourceRoot(RADISH_RESOURCE_ROOT);
    engine::FileUtils::getInstance()->setResourceDirectory("hd");
    srand48(1);
    return std::strcmp(argv[1], "win") == 0 ? win() : report();
}
