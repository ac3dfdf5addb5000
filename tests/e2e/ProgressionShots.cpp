// Test-only driver: draws the island map, the hutch and their tips from a prepared record to PNGs.
//   progression_shots DATA_DIR map-new|map-midgame|unlock|hutch|hutch-tip FILE
#include "HutchLayer.h"
#include "SelectIsland.h"

#include "engine/Engine.h"
#include "engine/backend/sdl/SdlPlatform.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Steps with a fixed frame time rather than the clock, so 60 calls are one second of game time
// however long the drawing takes.
void step(int frames) {
    for (int i = 0; i < frames; ++i) engine::Director::getInstance()->stepFrame(kFrame);
}

engine::UserStore* store() { return engine::UserStore::getInstance(); }

// Looks only at the direct children of the running scene and returns the first one of type T. The
// result is null when no scene runs or no child matches, and callers turn that into a failed draw.
// The scene keeps ownership.
template <class T>
T* running() {
    engine::Scene* s = engine::Director::getInstance()->getRunningScene();
    if (!s) return nullptr;
    for (engine::Node* child : s->getChildren())
        if (auto* t = dynamic_cast<T*>(child)) return t;
    return nullptr;
}

// Half way through the game: four islands passed with mixed stars, three rabbits adopted.
void midGame() {
    store()->setIntegerForKey("levelpassed", 52);
    // Spreads the stars in a repeating pattern: level 1 gets 2, level 2 gets 3, level 3 gets 1.
    for (int level = 1; level <= 52; ++level)
        store()->setIntegerForKey(("beststar" + std::to_string(level)).c_str(), 1 + level % 3);
    store()->setIntegerForKey("rabbitGetFlag", 2);
    store()->setIntegerForKey("pStoreRadish", 37);
    store()->flush();
}

// Builds the wanted screen and leaves it running for the screenshot in main(). Returns false for
// an unknown name or when the expected layer is not in the scene.
bool draw(const std::string& what) {
    engine::Director* director = engine::Director::getInstance();
    if (what == "map-new" || what == "map-midgame" || what == "unlock") {
        // The record is written before the scene is built, so the map finds it there. "map-new"
        // writes nothing and shows what DATA_DIR already holds.
        if (what != "map-new") midGame();
        director->runWithScene(SelectIsland::scene());
        step(2);
        SelectIsland* map = running<SelectIsland>();
        if (!map) return false;
        if (what == "map-midgame") map->mapView()->setContentOffset(engine::Vec2{0.0f, -110.0f});
        if (what == "unlock") {
            // Enters the island through its menu item, found by tag 4. Without such an item the
            // plain map is drawn and the result is still true.
            for (engine::Node* n : map->islandMenu()->getChildren())
                if (n->getTag() == 4) map->enterIsland(n);
        }
        step(2);
        return true;
    }
    if (what == "hutch" || what == "hutch-tip") {
        // "hutch-tip" skips this block and relies on the record already in DATA_DIR.
        if (what == "hutch") {
            store()->setIntegerForKey("rabbitGetFlag", 5);
            store()->setIntegerForKey("pStoreRadish", 12);
            store()->setBoolForKey("firstHutchTip", false);
            store()->flush();
        }
        director->runWithScene(HutchLayer::scene());
        step(2);
        HutchLayer* hutch = running<HutchLayer>();
        if (!hutch) return false;
        // The check for an empty list is needed because back() on one is undefined.
        if (what == "hutch" && !hutch->rabbits().empty()) hutch->rabbitTalk(hutch->rabbits().back());
        // 150 frames are 2.5 seconds of game time.
        step(150);  // some rabbits wiggle
        return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s DATA_DIR map-new|map-midgame|unlock|hutch|hutch-tip FILE\n", argv[0]);
        return 2;
    }
    // Set before draw() touches the store, so the prepared record is written under DATA_DIR.
    engine::UserStore::setDataDirectory(argv[1]);
    engine::Director::getInstance()->setFrameSize(engine::Size{720.0f, 1280.0f});
    engine::ResourceFinder::getInstance()->setResourceRoot(RADISH_RESOURCE_ROOT);
    engine::ResourceFinder::getInstance()->setResourceDirectory("hd");
    // A fixed seed makes the drand48 family give the same numbers in each run, which keeps
    // pictures comparable.
    srand48(3);
    if (!engine::sdl::initHeadless(engine::Size{720.0f, 1280.0f})) return 1;
    engine::Director::getInstance()->setRenderer(engine::sdl::renderer());
    // The && skips the screenshot when draw() fails, so no picture of a wrong screen is written.
    const bool ok = draw(argv[2]) && engine::sdl::saveScreenshot(argv[3]);
    // The director must drop its pointer to the renderer before the backend that supplied it shuts
    // down.
    engine::Director::getInstance()->setRenderer(nullptr);
    engine::sdl::shutdown();
    return ok ? 0 : 1;
}
