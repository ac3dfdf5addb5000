// radish-demo-seed: finds a seed for the demonstration level under which every scripted swap makes
// its line. Seeds whose opening board already refuses one of the swaps that do not depend on an
// earlier one are passed over; the rest are played through the real level scene, headless.
//   radish-demo-seed [--from N] [--count N] [--resources DIR]
#include "Gamebody.h"
#include "HelloWorld.h"
#include "PropsPackage.h"

#include "engine/Engine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/backend/memory/MemoryBackend.h"
#include "engine/testing/EngineReset.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

constexpr int kSide = 8;
constexpr int kScriptedSwaps = 11;
constexpr long kDemoFrames = 90L * 60;  // the script lasts about a minute

using Board = std::array<int, static_cast<size_t>(kSide) * kSide>;  // colours, x * 8 + y

size_t cell(int x, int y) { return static_cast<size_t>(x) * kSide + static_cast<size_t>(y); }

// The board's opening fill: column by column, bottom up, redrawn while it would complete a line.
Board opening_fill(long seed, int colours) {
    srand48(seed);
    Board b{};
    const auto at = [&b](int x, int y) { return b[cell(x, y)]; };
    for (int x = 0; x < kSide; ++x) {
        for (int y = 0; y < kSide; ++y) {
            int c = 0;
            for (int draw = 0; draw < 100; ++draw) {
                c = static_cast<int>(static_cast<double>(lrand48()) / 2147483648.0 * colours + 1);
                const bool line = (x >= 2 && at(x - 1, y) == c && at(x - 2, y) == c) ||
                                  (y >= 2 && at(x, y - 1) == c && at(x, y - 2) == c);
                if (!line) break;
            }
            b[cell(x, y)] = c;
        }
    }
    return b;
}

// The piece of colour c moved into (x, y) from (fx, fy) lines up with two others.
bool lines_up(const Board& b, int c, int x, int y, int fx, int fy) {
    const auto same = [&](int cx, int cy) {
        if (cx < 0 || cx >= kSide || cy < 0 || cy >= kSide || (cx == fx && cy == fy)) return false;
        return b[cell(cx, cy)] == c;
    };
    static constexpr int kPairs[6][4] = {{-1, 0, 1, 0}, {-1, 0, -2, 0}, {1, 0, 2, 0},
                                         {0, -1, 0, 1}, {0, -1, 0, -2}, {0, 1, 0, 2}};
    for (const auto& p : kPairs) {
        if (same(x + p[0], y + p[1]) && same(x + p[2], y + p[3])) return true;
    }
    return false;
}

bool swap_lines_up(const Board& b, int x1, int y1, int x2, int y2) {
    return lines_up(b, b[cell(x1, y1)], x2, y2, x1, y1) || lines_up(b, b[cell(x2, y2)], x1, y1, x2, y2);
}

// The first swap and the four on the bottom rows see the opening board as it was dealt.
bool opening_board_fits(long seed, int colours) {
    const Board b = opening_fill(seed, colours);
    static constexpr int kSwaps[5][4] = {{3, 6, 4, 6}, {1, 1, 1, 0}, {6, 1, 6, 0}, {2, 0, 2, 1}, {3, 0, 3, 1}};
    return std::all_of(std::begin(kSwaps), std::end(kSwaps),
                       [&b](const int* s) { return swap_lines_up(b, s[0], s[1], s[2], s[3]); });
}

// The colour count of level 0's line in the level table (the board's default, 5, without one).
int demonstration_colours(const std::string& resources) {
    std::FILE* f = std::fopen((resources + "/hd/data/level/config.txt").c_str(), "r");
    int colours = 5;
    char line[256];
    while (f != nullptr && std::fgets(line, sizeof line, f) != nullptr) {
        int seconds = 0, count = 0;
        if (std::sscanf(line, "level0,%d,%d", &seconds, &count) == 2) colours = count;
    }
    if (f != nullptr) std::fclose(f);
    return colours;
}

struct Outcome {
    int swaps = 0;    // swaps the board took
    int refused = 0;  // swaps it sent back
};

Outcome play_demonstration(long seed, const std::string& resources, bool trace) {
    engine::test_seam::resetEngine();
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(engine::Size{720.0f, 1280.0f});
    director->setRenderer(nullptr);
    engine::ResourceFinder::getInstance()->setResourceRoot(resources);
    engine::ResourceFinder::getInstance()->setResourceDirectory("hd");
    char pattern[] = "/tmp/radish-demo-seed-XXXXXX";
    const std::string dir = mkdtemp(pattern) != nullptr ? pattern : "/tmp";
    engine::UserStore::setDataDirectory(dir);
    PropsPackage::purgeInstance();
    engine::UserStore::getInstance()->setIntegerForKey("level", 0);
    const engine::RecordingAudioBackend* audio = engine::RecordingAudioBackend::install();
    BoardModel::demonstration_seed = seed;
    director->runWithScene(HelloWorld::scene());
    const engine::Scene* scene = director->getRunningScene();
    Gamebody* board = nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* level = dynamic_cast<HelloWorld*>(child)) board = level->board;
    }
    Outcome o;
    if (board == nullptr) return o;
    board->retain();
    size_t heard = 0;
    for (long f = 0; f < kDemoFrames && director->getRunningScene() == scene; ++f) {
        director->stepFrame(1.0f / 60.0f);
        if (trace && board->guide_text != nullptr && board->guide_text->textureName() == "firsttalk/13.png" &&
            board->guide_panel->getOpacity() == 255) {
            std::printf("  closing message in full at frame %ld\n", f + 1);
            trace = false;
        }
        for (; heard < audio->effects.size(); ++heard) {
            if (trace && audio->effects[heard] == "sound/wrongmove.mp3")
                std::printf("  refused at step %d, %.1f s\n", board->guide_step, board->guide_elapsed);
        }
    }
    o.swaps = board->swap_count;
    o.refused = static_cast<int>(std::count(audio->effects.begin(), audio->effects.end(), "sound/wrongmove.mp3"));
    board->release();
    engine::test_seam::resetEngine();
    PropsPackage::purgeInstance();
    engine::UserStore::destroyInstance();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    long from = 1, count = 2000000;
    std::string resources = RADISH_RESOURCE_ROOT;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--from") == 0) from = std::atol(argv[i + 1]);
        if (std::strcmp(argv[i], "--count") == 0) count = std::atol(argv[i + 1]);
        if (std::strcmp(argv[i], "--resources") == 0) resources = argv[i + 1];
    }
    const int colours = demonstration_colours(resources);
    engine::memory::installBackend();
    int best = -1;
    for (long seed = from; seed < from + count; ++seed) {
        if (!opening_board_fits(seed, colours)) continue;
        const Outcome o = play_demonstration(seed, resources, count == 1);
        if (o.swaps > best) {
            best = o.swaps;
            std::printf("seed %ld: %d swaps taken, %d refused\n", seed, o.swaps, o.refused);
            std::fflush(stdout);
        }
        if (o.refused == 0 && o.swaps == kScriptedSwaps) return 0;
    }
    return 1;
}
