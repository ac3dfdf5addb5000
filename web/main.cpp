// The browser host: the page's query as the start options, the browser's animation frames as the loop,
// the player record read back from IndexedDB before the first scene and written back after every flush.
#include <emscripten.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "GameLanguage.h"
#include "PackageSounds.h"
#include "PageOptions.h"
#include "PageProbe.h"
#include "SettingsLayer.h"
#include "desktop/DesktopOptions.h"
#include "desktop/StillPacing.h"
#include "engine/audio/AudioEngine.h"
#include "engine/backend/sdl/SdlAudio.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlPlatform.h"
#include "engine/backend/sdl/SdlPlatformServices.h"
#include "engine/backend/sdl/WebPlatform.h"
#include "engine/core/Log.h"
#include "engine/resources/ResourceFinder.h"
#include "engine/runtime/Director.h"
#include "engine/scene/RepeatFrameFilter.h"
#include "engine/storage/UserStore.h"
#include "engine/text/Translation.h"

namespace {

namespace web = engine::sdl::web;

constexpr float kFrameSeconds = 1.0f / 60.0f;
// After a stall (a hidden tab, a slow frame) the game goes on where it was rather than racing to catch up.
constexpr int kMostStepsPerFrame = 4;
constexpr double kLongestGapSeconds = 0.25;

// The page's events that end a nap at once: whatever SDL turns into the game's input, and the page's shape.
// clang-format off
EM_JS(void, radishNap, (int ms), {
    var types = ["pointerdown", "pointermove", "pointerup", "touchstart", "touchmove", "touchend", "keydown",
                 "keyup", "wheel", "resize", "focus", "blur", "visibilitychange", "gamepadconnected"];
    var timer;
    var wake = function() {
        if (timer === undefined) return;
        clearTimeout(timer);
        timer = undefined;
        for (var i = 0; i < types.length; ++i) window.removeEventListener(types[i], wake, true);
        Module.radishNaps = (Module.radishNaps || 0) + 1;
        Browser.mainLoop.resume();
    };
    for (var i = 0; i < types.length; ++i) window.addEventListener(types[i], wake, {capture: true, passive: true});
    timer = setTimeout(wake, ms);
});
// The pictures with words of a language ("zh", "en"), in a package of its own: asked for, landed once it is in.
EM_JS(void, radishFetchWords, (const char* language), {
    if (Module.radishFetchWords) Module.radishFetchWords(UTF8ToString(language));
});
EM_JS(int, radishWordsLanded, (const char* language), {
    return Module.radishWordsLanded && Module.radishWordsLanded(UTF8ToString(language)) ? 1 : 0;
});
// clang-format on

struct Host {
    DesktopOptions options;
    bool started = false;
    bool pictureShown = false;
    bool soundOpened = false;
    std::string wordsShown;  // the language whose pictures with words have landed and are looked up
    unsigned long savedCommits = 0;
    double lastFrameMs = -1.0;
    double owedFrames = 0.0;
    StillPacing pacing;   // on a still screen the loop naps between batches of steps, as the desktop's does
    int nappedSteps = 0;  // the steps the last nap left owed
    engine::RepeatFrameFilter filter;  // a frame that looks like the last one shown is not drawn again
};

Host& host() {
    static Host h;
    return h;
}

DesktopOptions optionsFromPage() {
    std::vector<std::string> ignored;
    const std::vector<std::string> args = pageArguments(web::pageQuery(), ignored);
    for (const std::string& name : ignored) engine::log("page: '%s' is no option of the game; ignored", name.c_str());
    std::vector<const char*> argv;
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    DesktopOptions options;
    std::string error;
    if (parseDesktopOptions(static_cast<int>(argv.size()), argv.data(), options, error) != ParseOutcome::Run) {
        engine::log("page: %s; starting the game as usual", error.c_str());
        options = DesktopOptions{};
    }
    return options;
}

// The browser's frames come at the display's rate: the game steps at 60 a second whatever that is,
// one step per frame on a 60 Hz display, one every other frame at 120 Hz. After a nap its steps are owed in
// full, on top of what a stall may cost.
int stepsOwed(double nowMs) {
    Host& h = host();
    const double gap = h.lastFrameMs < 0.0 ? kFrameSeconds : (nowMs - h.lastFrameMs) / 1000.0;
    h.lastFrameMs = nowMs;
    h.owedFrames += std::min(gap, kLongestGapSeconds + h.nappedSteps * kFrameSeconds) / kFrameSeconds;
    const long steps = std::lround(h.owedFrames);
    h.owedFrames -= static_cast<double>(steps);
    const int most = kMostStepsPerFrame + h.nappedSteps;
    h.nappedSteps = 0;
    return static_cast<int>(std::min<long>(steps, most));
}

// A still screen (no new picture, no input) sleeps through the time of its next batch of steps: the page is
// left alone until then or until the player touches it, and the steps are run on waking, drawing once.
void napIfStill(bool drawn, bool eventArrived, int steps) {
    Host& h = host();
    h.pacing.afterWake(drawn, eventArrived, steps);
    if (!h.pacing.napping()) return;
    h.nappedSteps = h.pacing.stepsPerWake();
    emscripten_pause_main_loop();
    radishNap(static_cast<int>(std::lround(h.nappedSteps * kFrameSeconds * 1000.0f)));
}

// One fixed step; true when it drew a new picture. Only the last step before a present is drawn.
bool step(bool draw) {
    Host& h = host();
    engine::Director* director = engine::Director::getInstance();
    h.filter.setTarget(engine::sdl::renderer());
    if (engine::sdl::takeRedrawRequest()) h.filter.redrawNext();
    director->setRenderer(draw ? &h.filter : nullptr);
    const unsigned long before = h.filter.framesPassed();
    director->stepFrame(kFrameSeconds);
    return h.filter.framesPassed() != before;
}

// Every flush since the last frame reaches IndexedDB now: a reload or a closed tab keeps what was flushed.
// The player hears of a write-back that keeps failing through the game's unsaved-progress notice.
void saveFlushedRecord() {
    Host& h = host();
    engine::UserStore* store = engine::UserStore::getInstance();
    store->setCopyFailing(web::recordSaveFailing());
    const unsigned long commits = store->commitCount();
    if (commits == h.savedCommits) return;
    h.savedCommits = commits;
    web::saveRecord();
}

// The pictures with words of the language the game starts in (--lang, else the record's choice, else the
// browser's) are asked for once the record is in, and the first scene waits for them.
bool startWordsLanded() {
    const char* language = engine::languageCode(GameLanguage::atLaunch());  // opens what IndexedDB gave back
    radishFetchWords(language);
    if (radishWordsLanded(language) == 0) return false;
    host().wordsShown = language;
    return true;
}

void startGame() {
    Host& h = host();
    engine::UserStore* store = engine::UserStore::getInstance();
    h.savedCommits = store->commitCount();
    if (!store->isPersistent()) engine::log("record: cannot be written here; progress is kept for this visit only");
    h.started = true;
    startFirstScene(h.options);
    markGameStarted();
}

// The game closed itself (the back key on the main menu, the play-time notice): the loop stops, the
// record is written back and the page says how to come back.
void closeGame() {
    emscripten_cancel_main_loop();
    engine::Director::getInstance()->setRenderer(nullptr);
    engine::Director::destroyInstance();
    engine::AudioEngine::destroyInstance();
    saveFlushedRecord();
    engine::UserStore::destroyInstance();
    web::saveRecord();
    EM_ASM({
        if (Module.onGameClosed) Module.onGameClosed();
    });
}

// The sound starts once the music's package has come: the device takes over with the music the game wants
// (suspended until the first touch, as browsers require; the page resumes it).
void openSound() {
    host().soundOpened = true;
    std::string why;
    std::unique_ptr<engine::sdl::SdlAudioBackend> mixer = engine::sdl::SdlAudioBackend::open(&why);
    if (mixer)
        engine::AudioEngine::getInstance()->handOverTo(std::move(mixer));
    else
        engine::log("no sound: %s", why.c_str());
}

// The settings screen the switch built before the new language's pictures with words landed is built again with them.
void showSettingsAgain() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Scene* scene = director->getRunningScene();
    if (scene == nullptr || scene->getChildren().empty()) return;
    if (dynamic_cast<const SettingsLayer*>(scene->getChildren().back()) == nullptr) return;
    director->replaceScene(SettingsLayer::scene());
}

// After the settings switch the other language's pictures with words are fetched; when they have landed, the screens
// that follow find them.
void followWords() {
    Host& h = host();
    const char* language = engine::languageCode(engine::currentLanguage());
    if (h.wordsShown == language) return;
    radishFetchWords(language);
    if (radishWordsLanded(language) == 0) return;
    h.wordsShown = language;
    // Shown again: names are looked up anew, and the pictures found missing before the package get their chance.
    GameLanguage::show(engine::currentLanguage());
    showSettingsAgain();
}

void frame() {
    Host& h = host();
    if (!h.started) {
        if (!web::recordLoaded() || !startWordsLanded()) return;
        startGame();
    }
    engine::Director* director = engine::Director::getInstance();
    if (!engine::sdl::pumpEvents() || director->isEnding()) {
        closeGame();
        return;
    }
    const bool eventArrived = engine::sdl::takeEventArrived();
    const int steps = stepsOwed(emscripten_get_now());
    bool drawn = false;
    for (int i = 0; i < steps && !director->isEnding(); ++i)
        if (director->isAnimating()) drawn = step(i + 1 == steps) || drawn;
    if (drawn) {
        engine::sdl::present();
        if (!h.pictureShown) EM_ASM(if (Module.onFirstPicture) Module.onFirstPicture(););
        h.pictureShown = true;
    }
    saveFlushedRecord();
    if (!h.soundOpened && web::musicLanded()) openSound();
    followWords();
    napIfStill(drawn, eventArrived, steps);
}

}  // namespace

int main() {
    Host& h = host();
    h.options = optionsFromPage();
    if (h.options.hasSeed) srand48(h.options.seed);
    // The page's canvas is the one window there is.
    setenv("SDL_VIDEODRIVER", "emscripten", 1);
    engine::sdl::installBackend();
    engine::ResourceFinder::getInstance()->setResourceRoot(web::kPackageRoot);
    usePackagedSounds();
    GameLanguage::setRunChoice(h.options.language);  // ?lang=; else the kept choice, else the browser's language
    web::mountRecord();
    web::askForPersistentStorage();

    if (!engine::sdl::initWindow(h.options.size, false, false)) {
        std::fprintf(stderr, "radish-isles: cannot draw in this page: %s\n", engine::sdl::lastError().c_str());
        return 1;
    }
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(h.options.size);
    director->setRenderer(engine::sdl::renderer());
    director->setAnimationInterval(kFrameSeconds);
    engine::sdl::installNativePlatformServices();
    web::installPageOpener();
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
