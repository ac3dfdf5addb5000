// The desktop host: options, window, and a fixed-step frame loop at 60 frames per second.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <system_error>
#include <thread>

#include "GameLanguage.h"
#include "desktop/DesktopOptions.h"
#include "desktop/SecondCopy.h"
#include "desktop/StillPacing.h"
#include "desktop/WindowPlacementFile.h"
#include "engine/audio/AudioEngine.h"
#include "engine/backend/sdl/SdlAudio.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlPlatform.h"
#include "engine/backend/sdl/SdlPlatformServices.h"
#include "engine/backend/sdl/SdlQuitSignals.h"
#include "engine/core/Log.h"
#include "engine/platform/MemoryPolicy.h"
#include "engine/resources/FontFinder.h"
#include "engine/resources/ResourceFinder.h"
#include "engine/runtime/Director.h"
#include "engine/scene/RepeatFrameFilter.h"
#include "engine/storage/UserStore.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr const char* kProgram = "radish-isles";

bool isDirectory(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_directory(p, ec);
}

// --resources, else an installed tree beside the program (PREFIX/share/radish-isles), else the build
// tree the program was built in, else next to the program.
std::string resourceRoot(const DesktopOptions& options) {
    if (!options.resources.empty()) return options.resources;
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::filesystem::path installed = exe.parent_path().parent_path() / "share" / "radish-isles" / "Resources";
    if (!ec && isDirectory(installed)) return installed.string();
#ifdef RADISH_RESOURCE_ROOT
    if (isDirectory(RADISH_RESOURCE_ROOT)) return RADISH_RESOURCE_ROOT;
#endif
    if (!ec) {
        for (const auto& candidate : {exe.parent_path() / "Resources", exe.parent_path().parent_path() / "Resources"})
            if (isDirectory(candidate)) return candidate.string();
    }
    return "Resources";
}

int reportWindowFailure() {
    if (engine::sdl::isNoDisplayError()) {
        std::fprintf(stderr,
                     "%s: no display to open a window on (%s); to run without one: %s --headless --frames N "
                     "[--screenshot out.png]\n",
                     kProgram, engine::sdl::lastError().c_str(), kProgram);
    } else {
        std::fprintf(stderr, "%s: cannot open the window: %s\n", kProgram, engine::sdl::lastError().c_str());
    }
    return 1;
}

// Keeps the loop at most at 60 frames per second when presenting does not wait for a 60 Hz vsync.
class FramePacer {
public:
    /// Sleeps until `frames` frame periods after the last wake-up.
    void wait(int frames) {
        const auto now = clock::now();
        catchUp(now);
        next_ += period() * frames;
        if (next_ > now) std::this_thread::sleep_until(next_);
    }

    /// Sleeps up to `frames` frame periods, less when an event comes in, and says how many periods passed (1 to
    /// `frames`): the steps to run now. Sleeping first keeps the game's time with the clock, so a tap that ends a
    /// nap is answered at once and what it starts plays frame by frame, not run ahead and slept off.
    int nap(int frames) {
        auto now = clock::now();
        catchUp(now);
        const auto end = next_ + period() * frames;
        // Rounded up: a nap that ended a fraction of a millisecond early would wake once more to sleep it off.
        if (end > now) engine::sdl::waitForEvent(int(std::chrono::ceil<std::chrono::milliseconds>(end - now).count()));
        now = clock::now();
        const int passed = std::clamp(int((now - next_) / period()), 1, frames);
        next_ += period() * passed;
        return passed;
    }

private:
    using clock = std::chrono::steady_clock;
    static clock::duration period() {
        return std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(kFrameSeconds));
    }
    // The first frame, or a long stall: the schedule starts again from now.
    void catchUp(clock::time_point now) {
        if (next_ == clock::time_point{} || now - next_ > period() * 4) next_ = now;
    }

    clock::time_point next_{};
};

// Sound through SDL_mixer when there is a device; the engine stays silent otherwise. The device opens on its own
// thread so the first picture never waits for it (giving up on a missing device takes about 100 ms); the mixer takes
// over, with the music meant to be playing, at the first frame after it opened.
class SoundOpening {
public:
    void start(bool headless) {
        if (!headless) pending_ = std::async(std::launch::async, openMixer);
    }

    void takeOverWhenOpen() {
        if (!pending_.valid() || pending_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
        takeOver();
    }

    // Before the engine closes: a device still opening is waited for, so it is closed in order.
    void finish() {
        if (pending_.valid()) takeOver();
    }

private:
    struct Opened {
        std::unique_ptr<engine::sdl::SdlAudioBackend> mixer;
        std::string why;
    };

    static Opened openMixer() {
        Opened opened;
        opened.mixer = engine::sdl::SdlAudioBackend::open(&opened.why);
        return opened;
    }

    void takeOver() {
        Opened opened = pending_.get();
        if (opened.mixer)
            engine::AudioEngine::getInstance()->handOverTo(std::move(opened.mixer));
        else
            engine::log("no sound: %s", opened.why.c_str());
    }

    std::future<Opened> pending_;
};

SoundOpening& soundOpening() {
    static SoundOpening opening;
    return opening;
}

bool saveScreenshot(const std::string& file) {
    if (engine::sdl::saveScreenshot(file)) return true;
    std::fprintf(stderr, "%s: cannot write the screenshot '%s'\n", kProgram, file.c_str());
    return false;
}

// Frames that look exactly like the last one shown are neither drawn nor presented.
engine::RepeatFrameFilter& frameFilter() {
    static engine::RepeatFrameFilter filter;
    return filter;
}

// One fixed step; true when it drew a new picture to present. Headless runs draw only the frame a screenshot
// keeps: nobody sees the others. A step followed by another before the next present is not drawn either.
bool stepFrame(const DesktopOptions& options, bool keep, bool shown = true) {
    engine::Director* director = engine::Director::getInstance();
    bool draw = (!options.headless && shown) || (keep && !options.screenshot.empty());
    engine::RepeatFrameFilter& filter = frameFilter();
    filter.setTarget(engine::sdl::renderer());
    if (engine::sdl::takeRedrawRequest() || keep) filter.redrawNext();  // a kept frame is read back from the target
    director->setRenderer(draw ? &filter : nullptr);
    const unsigned long before = filter.framesPassed();
    director->stepFrame(kFrameSeconds);
    return filter.framesPassed() != before;
}

// Runs frames until the window closes, the director ends or the frame budget is spent.
// Returns false when the screenshot could not be written.
bool runFrames(const DesktopOptions& options) {
    engine::Director* director = engine::Director::getInstance();
    FramePacer pacer;
    StillPacing pacing;
    const bool vsyncPaces = engine::sdl::presentKeepsSixtyHz();
    long framesRun = 0;
    while (true) {
        // On a still screen the loop sleeps first, then runs the steps whose time came.
        const bool napped = !options.headless && pacing.napping();
        const int steps = napped ? pacer.nap(pacing.stepsPerWake()) : 1;
        bool quit = !engine::sdl::pumpEvents() || director->isEnding();
        if (quit) {
            if (!options.screenshot.empty()) stepFrame(options, true);  // the frame to keep
            break;
        }
        const bool eventArrived = engine::sdl::takeEventArrived();
        bool lastFrame = false, drawn = false;
        soundOpening().takeOverWhenOpen();
        int stepped = 0;
        for (; stepped < steps && !lastFrame && !director->isEnding(); ++stepped) {
            lastFrame = options.frames > 0 && framesRun + 1 >= options.frames;
            if (!director->isAnimating()) continue;
            drawn = stepFrame(options, lastFrame, stepped + 1 == steps || lastFrame) || drawn;
            ++framesRun;
        }
        if (lastFrame && director->isAnimating()) break;
        if (options.headless) continue;  // nothing to show, no display to keep pace with
        if (drawn) engine::sdl::present();
        pacing.afterWake(drawn, eventArrived, stepped);
        if (!napped && (!drawn || !vsyncPaces)) pacer.wait(stepped);  // an unchanged frame waits for no vsync
    }
    return options.screenshot.empty() || saveScreenshot(options.screenshot);
}

std::string placementFile() {
    return (std::filesystem::path(engine::UserStore::getDataDirectory()) / kWindowPlacementFile).string();
}

// The window's size, place and fullscreen state for the next run.
void keepWindowPlacement() {
    engine::sdl::WindowPlacement placement;
    if (!engine::sdl::windowPlacement(placement)) return;
    if (!writeWindowPlacement(placementFile(), placement))
        engine::log("cannot keep the window's place in %s", placementFile().c_str());
}

}  // namespace

int main(int argc, char** argv) {
    DesktopOptions options;
    std::string error;
    switch (parseDesktopOptions(argc, argv, options, error)) {
        case ParseOutcome::Help:
            std::fputs(desktopUsage(kProgram).c_str(), stdout);
            return 0;
        case ParseOutcome::Error:
            std::fprintf(stderr, "%s: %s\n%s", kProgram, error.c_str(), desktopUsage(kProgram).c_str());
            return 2;
        case ParseOutcome::Run:
            break;
    }

    if (options.hasSeed) srand48(options.seed);
    engine::returnLargeFreedBlocksToTheSystem();
    engine::sdl::installBackend();
    engine::sdl::endOnHangUpAndQuit();
    engine::ResourceFinder::getInstance()->setResourceRoot(resourceRoot(options));
    engine::setPackagedFont("fonts/wqy-microhei.ttc");
    GameLanguage::setRunChoice(options.language);
    if (!options.dataDir.empty()) engine::UserStore::setDataDirectory(options.dataDir);
    if (engine::UserStore::getInstance()->isHeldElsewhere()) return refuseSecondCopy(options, kProgram);

    const engine::Size picture = portraitPictureFor(options.size);
    engine::sdl::WindowRequest window;
    window.logical = picture;
    window.shape = options.size;
    window.headless = options.headless;
    window.fullscreen = options.fullscreen;
    // Where it was left, unless this run asks for a shape of its own.
    engine::sdl::WindowPlacement left;
    if (!options.sizeGiven && !options.headless && readWindowPlacement(placementFile(), left)) window.placement = &left;
    if (!engine::sdl::openWindow(window)) return reportWindowFailure();

    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(picture);
    director->setRenderer(engine::sdl::renderer());
    director->setAnimationInterval(kFrameSeconds);
    engine::sdl::installNativePlatformServices();
    soundOpening().start(options.headless);

    startFirstScene(options);
    bool screenshotOk = runFrames(options);

    keepWindowPlacement();
    director->setRenderer(nullptr);
    soundOpening().finish();
    engine::Director::destroyInstance();  // the scene's exit steps still reach sound and the record
    engine::AudioEngine::destroyInstance();
    engine::UserStore::destroyInstance();
    engine::sdl::shutdown();
    return screenshotOk ? 0 : 1;
}
