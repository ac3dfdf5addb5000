// radish-soak: the bot plays level after level, drawing every frame, for a given number of minutes of wall-clock
// time, and prints the process's resident memory, the heap it has in use and the picture cache once a minute and at
// the start and end, so a leak shows as a line that keeps climbing. Resident memory that climbs while the heap in use
// stays flat is the allocator keeping freed pages, not a leak.
//   radish-soak [MINUTES]
#include "AutoplayBot.h"
#include "HelloWorld.h"

#include "engine/Engine.h"
#include "engine/backend/sdl/SdlPlatform.h"

#include <malloc.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

long residentKib() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

// Bytes handed out by malloc and not yet freed (small blocks and mapped ones alike).
long heapInUseKib() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
}

struct Sample {
    double minutes = 0;
    long frames = 0;
    int levelsStarted = 0;
    long rssKib = 0;
    long heapKib = 0;
    size_t pictures = 0;
};

void print(const char* what, const Sample& s) {
    std::printf("%-6s %6.1f min  %9ld frames  %4d levels  rss %7.1f MiB  heap in use %7.1f MiB  pictures cached %zu\n",
                what, s.minutes, s.frames, s.levelsStarted, static_cast<double>(s.rssKib) / 1024.0,
                static_cast<double>(s.heapKib) / 1024.0, s.pictures);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const double minutes = argc > 1 ? std::atof(argv[1]) : 30.0;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    char pattern[] = "/tmp/radish-soak-XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    engine::setLogSink([](const std::string&) {});  // a level's worth of log lines a second otherwise
    engine::returnLargeFreedBlocksToTheSystem();    // as the game does

    engine::UserStore::setDataDirectory(pattern);
    engine::ResourceFinder::getInstance()->setResourceRoot(RADISH_RESOURCE_ROOT);
    engine::ResourceFinder::getInstance()->setResourceDirectory("hd");
    if (!engine::sdl::initHeadless(engine::Size{720.0f, 1280.0f})) return 1;
    engine::Director* director = engine::Director::getInstance();
    director->setRenderer(engine::sdl::renderer());
    srand48(1);

    BotSettings settings;
    settings.press_result_buttons = true;  // next after a win, replay after a loss: play never stops
    AutoplayBot bot(settings);
    bot.attach();
    engine::UserStore::getInstance()->setIntegerForKey("level", 1);
    director->runWithScene(HelloWorld::scene());

    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&] {
        return std::chrono::duration<double, std::ratio<60>>(std::chrono::steady_clock::now() - start).count();
    };
    Sample s;
    const engine::Scene* lastScene = nullptr;
    const auto sample = [&] {
        s.minutes = elapsed();
        s.rssKib = residentKib();
        s.heapKib = heapInUseKib();
        s.pictures = engine::TextureCache::getInstance()->count();
        return s;
    };
    const Sample first = sample();
    print("start", first);
    double nextReport = 1.0;
    while (elapsed() < minutes) {
        director->stepFrame(kFrame);
        engine::sdl::present();  // as the game does: the renderer's queued commands go out every frame
        ++s.frames;
        if (director->getRunningScene() != lastScene) {
            lastScene = director->getRunningScene();
            ++s.levelsStarted;
        }
        if (s.frames % 600 == 0 && elapsed() >= nextReport) {
            print("", sample());
            nextReport += 1.0;
        }
    }
    const Sample last = sample();
    print("end", last);
    std::printf(
        "resident memory %+.1f MiB, heap in use %+.1f MiB over %.1f minutes (%ld frames, %.0f frames/s); "
        "pictures cached %zu -> %zu\n",
        static_cast<double>(last.rssKib - first.rssKib) / 1024.0,
        static_cast<double>(last.heapKib - first.heapKib) / 1024.0, last.minutes, last.frames,
        static_cast<double>(last.frames) / (last.minutes * 60.0), first.pictures, last.pictures);
    bot.detach();
    director->setRenderer(nullptr);
    engine::sdl::shutdown();
    std::error_code ec;
    std::filesystem::remove_all(pattern, ec);
    return 0;
}
