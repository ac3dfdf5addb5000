/*
 * Prepares the game for its first scene and suspends or resumes it with the host. prepareLaunch
 * sets up the director, resources, language and sound in a fixed order, and
 * applicationDidFinishLaunching then runs the first scene. Going to the background stops the frame
 * loop and music, and returning undoes both.
 */
#include "GameApp.h"

#include "GameLanguage.h"
#include "TipLayer.h"
#include "UnsavedProgressNotice.h"
#include "VelaBridge.h"

#include "engine/Engine.h"

namespace {

constexpr double kFrameInterval = 1.0 / 60.0;

// Only a stored 1 switches music or effects on.
float volumeOf(const char* key) {
    // A key that was never stored reads as 0 and so gives silence.
    return engine::UserStore::getInstance()->getIntegerForKey(key, 0) == 1 ? 1.0f : 0.0f;
}

void seedFirstRun() {
    engine::UserStore* store = engine::UserStore::getInstance();
    // Once the mark is stored, later launches leave the player's own switches alone.
    if (store->getIntegerForKey("firstgame", 0) != 0) return;
    store->setIntegerForKey("firstgame", 1);
    store->setIntegerForKey("musicopen", 1);
    store->setIntegerForKey("soundopen", 1);
    store->flush();
}

void applySoundSwitches() {
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->setBackgroundMusicVolume(volumeOf("musicopen"));
    audio->setEffectsVolume(volumeOf("soundopen"));
}

}  // namespace

bool GameApp::applicationDidFinishLaunching() {
    prepareLaunch();
    engine::Director::getInstance()->runWithScene(firstScene());
    return true;
}

void GameApp::prepareLaunch() {
    // The director draws into the host's window from its first frame; there is no separate view to hand over.
    engine::Director* director = engine::Director::getInstance();
    director->setAnimationInterval(kFrameInterval);
    solveResolution();
    engine::KeyFocus::getInstance()->install();  // keys and gamepads, where the host has them
    // Seeding must precede applySoundSwitches, or a first launch would find no switches and start
    // silent.
    seedFirstRun();
    // Done before any scene exists, since show empties the picture caches and sets the language of
    // the texts.
    GameLanguage::show(GameLanguage::atLaunch());
    applySoundSwitches();
    VelaBusinessLoad();
    UnsavedProgressNotice::watch();
}

void GameApp::solveResolution() { engine::ResourceFinder::getInstance()->setResourceDirectory("hd"); }

engine::Scene* GameApp::firstScene() { return TipLayer::scene(); }

void GameApp::applicationDidEnterBackground() {
    engine::Director* director = engine::Director::getInstance();
    director->pause();
    director->stopAnimation();
    engine::AudioEngine::getInstance()->pauseBackgroundMusic();
}

void GameApp::applicationWillEnterForeground() {
    engine::Director* director = engine::Director::getInstance();
    director->resume();
    director->startAnimation();
    engine::AudioEngine::getInstance()->resumeBackgroundMusic();
}
