// A headless director, a temporary store, recorded sounds and recorded bridge calls, with the
// settings a launch changes set to values it must overwrite.
#pragma once

#include "Gamebody.h"
#include "HelloWorld.h"
#include "TempStore.h"
#include "VelaRecording.h"

#include "engine/Engine.h"
#include "engine/audio/RecordingAudioBackend.h"

#include <gtest/gtest.h>

#include <memory>
#include "engine/testing/EngineReset.h"

class AppFixture : public ::testing::Test {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override { fresh(); }
    void TearDown() override { engine::test_seam::resetEngine(); }

    /// Everything as a new process with the store in `tmp` would find it.
    void fresh() {
        engine::test_seam::resetEngine();
        engine::Director* director = engine::Director::getInstance();
        director->setFrameSize(engine::Size{720.0f, 1280.0f});
        director->setAnimationInterval(1.0 / 30.0);
        engine::ResourceFinder::getInstance()->setResourceRoot(RADISH_RESOURCE_ROOT);
        engine::ResourceFinder::getInstance()->setResourceDirectory("");
        engine::AudioEngine::getInstance()->setBackgroundMusicVolume(0.5f);
        engine::AudioEngine::getInstance()->setEffectsVolume(0.5f);
        audio = engine::RecordingAudioBackend::install();
        vela_recording::clear();
        srand48(7);
    }

    static void step(int frames) {
        for (int i = 0; i < frames; ++i) engine::Director::getInstance()->stepFrame(kFrame);
    }

    /// Reopens the store dropping every write not flushed, as after the process was killed.
    static void killAndReopenStore() { engine::test_seam::closeStoreWithoutFlush(); }

    /// The layer of the running scene, when it is a T.
    template <class T>
    static T* running() {
        engine::Scene* s = engine::Director::getInstance()->getRunningScene();
        if (!s) return nullptr;
        for (engine::Node* child : s->getChildren()) {
            if (auto* layer = dynamic_cast<T*>(child)) return layer;
        }
        return nullptr;
    }

    /// The level layer of the running scene, or null.
    static HelloWorld* runningLevel() { return running<HelloWorld>(); }

    engine::RecordingAudioBackend* audio = nullptr;
};
