#pragma once
// A running scene driven frame by frame, with touches injected at window points.
#include <gtest/gtest.h>

#include "engine/input/TouchDispatcher.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineReset.h"

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::test_seam::resetEngine();
        scene_ = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene_);
        step();
    }
    void TearDown() override { engine::test_seam::resetEngine(); }

    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine::Director::getInstance()->stepFrame(1.0f / 60.0f);
    }
    static engine::TouchDispatcher* touches() { return engine::Director::getInstance()->getTouchDispatcher(); }
    // Presses at `from`, moves to `to` in `moves` even steps (one frame each), keeps holding.
    static void press(engine::Vec2 from, engine::Vec2 to, int moves = 4) {
        touches()->injectTouchBegan(1, from);
        step();
        for (int i = 1; i <= moves; ++i) {
            touches()->injectTouchMoved(1, from + (to - from) * (static_cast<float>(i) / moves));
            step();
        }
    }
    // Holds still for a frame, then lifts (no flick).
    static void lift(engine::Vec2 at) {
        step();
        release(at);
    }
    // Lifts at once, keeping the speed of the last move.
    static void release(engine::Vec2 at) {
        touches()->injectTouchEnded(1, at);
        step();
    }

    engine::Scene* scene_ = nullptr;
};
