// Time to build level 1's scene and draw its first frame: cold (the first build in the process, pictures decoded
// from their files) and warm (pictures already in the cache). Prints "cold MS warm-median MS".
#include "HelloWorld.h"

#include "engine/Engine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/backend/sdl/SdlPlatform.h"
#include "engine/testing/EngineReset.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr engine::Size kWindow{720.0f, 1280.0f};
constexpr int kWarmBuilds = 9;

double buildMillis() {
    auto start = std::chrono::steady_clock::now();
    engine::Director* director = engine::Director::getInstance();
    director->replaceScene(HelloWorld::scene());
    director->stepFrame(1.0f / 60.0f);  // the scene enters and draws its first frame
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
    char dir[] = "/tmp/radish-bench-XXXXXX";
    const char* data = mkdtemp(dir);
    engine::UserStore::setDataDirectory(data ? data : "/tmp");
    engine::UserStore::getInstance()->setIntegerForKey("level", 1);
    engine::RecordingAudioBackend::install();
    engine::ResourceFinder::getInstance()->setResourceRoot(RADISH_RESOURCE_ROOT);
    engine::ResourceFinder::getInstance()->setResourceDirectory("hd");
    srand48(1);
    if (!engine::sdl::initHeadless(kWindow)) {
        std::fprintf(stderr, "bench_level_build: cannot open the offscreen window: %s\n",
                     engine::sdl::lastError().c_str());
        return 1;
    }
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(kWindow);
    director->setRenderer(engine::sdl::renderer());
    director->runWithScene(engine::Scene::create());
    director->stepFrame(1.0f / 60.0f);

    const double cold = buildMillis();
    std::vector<double> warm;
    warm.reserve(kWarmBuilds);
    for (int i = 0; i < kWarmBuilds; ++i) warm.push_back(buildMillis());
    std::sort(warm.begin(), warm.end());
    std::printf("level scene build + first frame: cold %.2f ms, warm median %.2f ms\n", cold, warm[warm.size() / 2]);
    std::printf("cold %.3f warm %.3f\n", cold, warm[warm.size() / 2]);

    director->setRenderer(nullptr);
    engine::test_seam::resetEngine();
    engine::UserStore::destroyInstance();
    engine::sdl::shutdown();
    return 0;
}
