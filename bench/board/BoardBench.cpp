// Cost of the board's tick on a busy board: three colours, so cascades run all the time, and every
// three seconds all 64 pieces break at once and the board refills from the top. Prints the median tick and frame cost
// in microseconds over the measured frames and the frames simulated per second with drawing off.
#include "Ball.h"
#include "BoardOwner.h"
#include "Gamebody.h"

#include "engine/Engine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/backend/sdl/SdlBackend.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include "engine/testing/EngineReset.h"

namespace {

using Clock = std::chrono::steady_clock;

class BenchOwner : public engine::Layer, public BoardOwner {
public:
    void energy_add(int n) override { energy += n; }
    void win_init() override {}
    void help_tool(int) override {}
    void tool_back() override {}
    void energy_clean() override {}
    void replaceScene() override {}
    int energy = 0;
};

/// The value below which the fraction q of the samples lie.
double quantile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[static_cast<size_t>(q * static_cast<double>(v.size() - 1))];
}

double micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1000, std::atoi(argv[1])) : 6000;
    char dir[] = "/tmp/radish-bench-XXXXXX";
    const char* data = mkdtemp(dir);
    engine::UserStore::setDataDirectory(data ? data : "/tmp");
    engine::UserStore::getInstance()->setIntegerForKey("level", 7);
    engine::sdl::installBackend();  // the board's pictures decode as in the game
    engine::RecordingAudioBackend::install();
    engine::ResourceFinder::getInstance()->setResourceRoot(RADISH_RESOURCE_ROOT);
    engine::ResourceFinder::getInstance()->setResourceDirectory("hd");
    srand48(2024);

    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = engine::Scene::create();
    auto* owner = new BenchOwner();
    owner->init();
    scene->addChild(owner);
    owner->release();
    auto* body = new Gamebody();
    body->init();
    owner->addChild(body, 1);
    body->release();
    director->runWithScene(scene);
    body->unschedule("tick");  // the loop below calls the tick itself to time it alone
    body->colour_count = 3;
    body->setTouchEnabled(true);
    body->clock_running = true;

    const float dt = 1.0f / 60.0f;
    std::vector<double> tick_us;
    std::vector<double> frame_us;
    int busy_frames = 0;
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < frames; ++i) {
        if (i % 180 == 0) {
            for (int x = 0; x < Gamebody::kSize; ++x) {
                for (int y = 0; y < Gamebody::kSize; ++y) body->ball_at(x, y)->marked = true;
            }
        }
        body->setTouchEnabled(true);
        const Clock::time_point t0 = Clock::now();
        director->stepFrame(dt);
        const Clock::time_point t1 = Clock::now();
        body->tick(dt);
        const Clock::time_point t2 = Clock::now();
        tick_us.push_back(micros(t2 - t1));
        frame_us.push_back(micros(t2 - t0));
        int moving = 0;
        for (int x = 0; x < Gamebody::kSize; ++x) {
            for (int y = 0; y < Gamebody::kSize; ++y) moving += body->ball_at(x, y)->movable ? 0 : 1;
        }
        busy_frames += moving > 0 ? 1 : 0;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const double tick_median = quantile(tick_us, 0.5);
    std::printf("board tick: median %.2f us per frame over %d frames (%.3f %% of a 16.7 ms frame), 99th %.2f us\n",
                tick_median, frames, tick_median / 16667.0 * 100.0, quantile(tick_us, 0.99));
    std::printf("whole frame without drawing (actions + tick): median %.2f us, 99th %.2f us\n", quantile(frame_us, 0.5),
                quantile(frame_us, 0.99));
    std::printf("frames simulated per second, drawing off: %.0f\n", frames / seconds);
    std::printf("frames with pieces moving: %d of %d; score %d; energy points %d\n", busy_frames, frames, body->score,
                owner->energy);
    engine::test_seam::resetEngine();
    engine::test_seam::closeStoreWithoutFlush();
    if (data) std::filesystem::remove_all(data);
    return 0;
}
