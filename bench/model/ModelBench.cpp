// The board's rules on their own, headless: no sprites, no director, no scene.
//  1. A busy board (three colours, every three seconds all 64 pieces break at once), as bench_board
//     runs it through the drawn board: frames simulated per second.
//  2. Whole levels played by the bot (its look-ahead included), one level of each island, a few
//     runs each: frames per second, and what a ladder of 160 levels x 30 runs would take on 2 cores.
#include "BoardModel.h"
#include "ModelRun.h"

#include "engine/resources/ResourceFinder.h"
#include "engine/storage/UserStore.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include "engine/testing/EngineReset.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

void busy_board(int frames) {
    engine::UserStore::getInstance()->setIntegerForKey("level", 7);
    srand48(2024);
    BoardModel board;
    board.load_level();
    board.colour_count = 3;
    board.clock_running = true;
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < frames; ++i) {
        if (i % 180 == 0) {
            for (BoardCell* c : board.cells) c->ball->marked = true;
        }
        board.set_touch(true);
        board.step(1.0f / 60.0f);
    }
    const double s = seconds_since(start);
    std::printf("busy board, rules alone: %.0f frames simulated per second (%d frames, score %d)\n", frames / s, frames,
                board.score);
}

void whole_levels(int runs) {
    constexpr int kIslands = 10;
    constexpr int kLevelsPerIsland = 16;
    long frames = 0;
    int played = 0, wins = 0;
    const Clock::time_point start = Clock::now();
    for (int island = 0; island < kIslands; ++island) {
        const int level = island * kLevelsPerIsland + 1 + island % kLevelsPerIsland;
        for (int run = 0; run < runs; ++run) {
            BotSettings settings;
            settings.seed = unsigned(run + 1);
            const ModelRunResult r = play_level_on_model(level, run + 1, settings, 30L * 60 * 60);
            frames += r.frames;
            wins += r.won ? 1 : 0;
            ++played;
        }
    }
    const double s = seconds_since(start);
    const double fps = frames / s;
    const double per_run = s / played;
    const double ladder_minutes = 160.0 * 30.0 * per_run / 2.0 / 60.0;
    std::printf(
        "whole levels played by the bot on the rules alone: %.0f frames per second (%d runs of %ld frames "
        "on average, %d won)\n",
        fps, played, frames / std::max(1, played), wins);
    std::printf("a ladder of 160 levels x 30 runs at that pace: %.1f minutes on 2 cores\n", ladder_minutes);
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1000, std::atoi(argv[1])) : 60000;
    char dir[] = "/tmp/radish-bench-XXXXXX";
    const char* data = mkdtemp(dir);
    engine::UserStore::setDataDirectory(data ? data : "/tmp");
    engine::ResourceFinder::getInstance()->setResourceRoot(RADISH_RESOURCE_ROOT);
    engine::ResourceFinder::getInstance()->setResourceDirectory("hd");
    busy_board(frames);
    whole_levels(3);
    engine::test_seam::closeStoreWithoutFlush();
    if (data) std::filesystem::remove_all(data);
    return 0;
}
