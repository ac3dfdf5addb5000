// The level files as a damaged install could hold them: the level table, a tile map, the level-kind table and the
// move-level table, read by the board's model (every rule, no pictures), which then plays a few frames with one swap.
// The files are held in memory and the record is kept in memory only: an input costs no file-system round trip.
#include "BoardModel.h"
#include "FuzzInput.h"
#include "PropsPackage.h"

#include "engine/Engine.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include "engine/testing/EngineReset.h"

namespace {

struct Sandbox : FuzzDir {
    // A plain file where the record's directory should be: the store keeps every value in memory.
    Sandbox() : FuzzDir({"hd"}) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::ofstream(root / "not-a-directory") << "x";
    }
    [[nodiscard]] std::string storeDirectory() const { return (root / "not-a-directory" / "store").string(); }
    static void hold(const char* name, const std::string& text) {
        engine::ResourceFinder::getInstance()->holdInMemory(name, std::vector<uint8_t>(text.begin(), text.end()));
    }
};

// The board reads these levels in its three ways: a timed level, the move-limited level and the mission picker.
const int kLevels[] = {7, 1000, 190};
constexpr int kFramesPlayed = 15;  // the deal settles and one swap is taken: the parse is what is fuzzed
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFirstMissionLevel = 30, kLastMissionLevel = 88;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::setLogSink([](const std::string&) {}), true);  // thousands of runs a second
    (void)quiet;
    static const Sandbox sandbox;
    if (size == 0) return 0;
    const std::vector<std::string> files = cutAtNul(data + 1, size - 1, 5);
    const int level = kLevels[data[0] % 3];

    engine::ResourceFinder* finder = engine::ResourceFinder::getInstance();
    finder->setResourceRoot(sandbox.root.string());
    finder->setResourceDirectory("hd");
    Sandbox::hold("data/level/config.txt", files[0]);
    Sandbox::hold("data/level/7.xml", files[1]);
    Sandbox::hold("data/configure.txt", files[2]);
    Sandbox::hold("data/1000.txt", files[3]);
    Sandbox::hold("data/level/1000.xml", files[1]);
    for (int mission = kFirstMissionLevel; mission <= kLastMissionLevel; ++mission)  // the picker's levels
        Sandbox::hold(("data/level/" + std::to_string(mission) + ".xml").c_str(), files[1]);
    engine::UserStore::setDataDirectory(sandbox.storeDirectory());
    PropsPackage::purgeInstance();
    engine::UserStore* store = engine::UserStore::getInstance();
    store->setIntegerForKey("level", level);
    store->setIntegerForKey("missionkind", files[4].empty() ? 0 : files[4][0] % 5);
    srand48(static_cast<long>(size));

    BoardModel board;
    board.load_level();
    board.set_touch(true);
    const std::string& moves = files[4];
    for (int frame = 0; frame < kFramesPlayed && !board.level_ended(); ++frame) {
        board.scene_time += kFrame;
        board.run_clock(kFrame);
        if (frame == 1 && moves.size() >= 3) {  // the first byte picks the mission's kind
            const int x = moves[1] & 7, y = (moves[1] >> 3) & 7, horizontal = moves[2] & 1;
            if (board.swap_is_valid(x, y, x + horizontal, y + 1 - horizontal))
                board.choose_swap(x, y, x + horizontal, y + 1 - horizontal);
        }
        board.step(kFrame);
    }
    engine::test_seam::closeStoreWithoutFlush();
    engine::FramePool::drain();  // what the input made is gone with it, so no leak check is set off
    return 0;
}
