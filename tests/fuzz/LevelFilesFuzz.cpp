// The level files as a damaged install could hold them: the level table, a tile map, the level-kind table and the
// move-level table, read by a real board that then plays a few frames.
#include "FuzzInput.h"
#include "Gamebody.h"
#include "PropsPackage.h"

#include "engine/Engine.h"
#include "engine/audio/RecordingAudioBackend.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include "engine/testing/EngineReset.h"

namespace {

struct Sandbox : FuzzDir {
    Sandbox() : FuzzDir({"hd/data/level", "store"}) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    void write(const char* name, const std::string& text) const {
        std::ofstream(root / "hd" / name, std::ios::binary | std::ios::trunc) << text;
    }
};

// The board reads these levels in its three ways: a timed level, the move-limited level and the mission picker.
const int kLevels[] = {7, 1000, 190};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::setLogSink([](const std::string&) {}), true);  // thousands of runs a minute
    (void)quiet;
    static const Sandbox sandbox;
    if (size == 0) return 0;
    const std::vector<std::string> files = cutAtNul(data + 1, size - 1, 5);
    const int level = kLevels[data[0] % 3];

    sandbox.write("data/level/config.txt", files[0]);
    sandbox.write("data/level/7.xml", files[1]);
    sandbox.write("data/configure.txt", files[2]);
    sandbox.write("data/1000.txt", files[3]);
    sandbox.write("data/level/1000.xml", files[1]);

    engine::test_seam::resetEngine();
    engine::RecordingAudioBackend::install();
    engine::ResourceFinder::getInstance()->setResourceRoot(sandbox.root.string());
    engine::ResourceFinder::getInstance()->setResourceDirectory("hd");
    engine::UserStore::setDataDirectory((sandbox.root / "store").string());
    PropsPackage::purgeInstance();
    engine::UserStore* store = engine::UserStore::getInstance();
    store->setIntegerForKey("level", level);
    store->setIntegerForKey("missionkind", files[4].empty() ? 0 : files[4][0] % 5);
    srand48(static_cast<long>(size));

    engine::Scene* scene = engine::Scene::create();
    if (Gamebody* board = Gamebody::create()) {
        scene->addChild(board);
        engine::Director::getInstance()->runWithScene(scene);
        board->setTouchEnabled(true);
        for (int frame = 0; frame < 30; ++frame) engine::Director::getInstance()->stepFrame(1.0f / 60.0f);
    }
    engine::test_seam::resetEngine();
    PropsPackage::purgeInstance();
    engine::test_seam::closeStoreWithoutFlush();
    engine::FramePool::drain();
    return 0;
}
