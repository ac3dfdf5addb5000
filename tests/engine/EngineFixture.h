#pragma once
// Shared fixture: a fresh director per test and a few small node kinds that make drawing and
// life-cycle steps visible.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/RecordingRenderer.h"
#include "engine/testing/EngineReset.h"

namespace enginetest {

constexpr float kFrame = 1.0f / 60.0f;

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { engine::test_seam::resetEngine(); }
    void TearDown() override { engine::test_seam::resetEngine(); }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) director()->stepFrame(kFrame);
    }
    /// A running scene to hang nodes on.
    static engine::Scene* runScene() {
        engine::Scene* s = engine::Scene::create();
        director()->runWithScene(s);
        return s;
    }
};

/// Draws one solid quad in its colour, so recordings show who drew when.
class Swatch : public engine::Node {
public:
    static Swatch* create(uint8_t id, engine::Size size = {10.0f, 10.0f}) {
        auto* s = new Swatch();
        s->setContentSize(size);
        s->setColor({id, 0, 0});
        s->autorelease();
        return s;
    }
    void draw(engine::Renderer& r) override {
        r.drawSolidQuad(getDrawTransform(), getContentSize(), engine::Color4B(getColor(), getOpacity()));
    }
};

/// Ids (red channel) of the solid quads in a recording, in drawing order.
inline std::vector<int> drawnIds(const engine::RecordingRenderer& r) {
    std::vector<int> ids;
    for (const auto& c : r.commands) {
        if (c.kind == engine::RecordingRenderer::Kind::SolidQuad) ids.push_back(c.color.r);
    }
    return ids;
}

}  // namespace enginetest
