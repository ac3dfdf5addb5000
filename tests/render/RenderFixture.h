#pragma once
// Offscreen drawing for tests: a headless window, pictures written to a temporary directory,
// and helpers to draw one frame and read its pixels.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Engine.h"
#include "engine/backend/sdl/SdlPlatform.h"
#include "engine/resources/ImageIO.h"
#include "engine/testing/EngineReset.h"

struct Rgba {
    uint8_t r, g, b, a;
};

// A picture filled by a function of the pixel (x right, y down from the top row).
template <class Fill>
engine::Image makeImage(int w, int h, Fill fill) {
    engine::Image image;
    image.width = w;
    image.height = h;
    image.rgba.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgba c = fill(x, y);
            uint8_t* p = image.pixel(x, y);
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return image;
}

inline engine::Image solidImage(int w, int h, Rgba c) {
    return makeImage(w, h, [c](int, int) { return c; });
}

class RenderFixture : public ::testing::Test {
protected:
    static constexpr float kWinW = 200.0f;
    static constexpr float kWinH = 200.0f;

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "radish-render-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        std::filesystem::create_directories(dir_ + "/hd");
        engine::ResourceFinder::getInstance()->setResourceRoot(dir_);
        engine::ResourceFinder::getInstance()->setResourceDirectory("hd");
        ASSERT_TRUE(engine::sdl::initHeadless(engine::Size(kWinW, kWinH))) << engine::sdl::lastError();
        engine::Director* director = engine::Director::getInstance();
        director->setFrameSize(engine::Size(kWinW, kWinH));
        director->setRenderer(engine::sdl::renderer());
    }

    void TearDown() override {
        engine::test_seam::resetEngine();
        engine::Director::getInstance()->setRenderer(nullptr);
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::sdl::shutdown();
        engine::ResourceFinder::getInstance()->reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Writes a picture under root/hd/name (or root/name when inHd is false).
    void writePicture(const std::string& name, const engine::Image& image, bool inHd = true) {
        std::string path = dir_ + (inHd ? "/hd/" : "/") + name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(engine::saveImagePng(image, path)) << path;
    }

    // Runs the scene for one frame and returns what was drawn.
    engine::Image drawFrame(engine::Scene* scene) {
        engine::Director* director = engine::Director::getInstance();
        if (director->getRunningScene() != scene) {
            if (director->getRunningScene())
                director->replaceScene(scene);
            else
                director->runWithScene(scene);
        }
        director->stepFrame(1.0f / 60.0f);
        engine::Image frame;
        EXPECT_TRUE(engine::sdl::readFrame(frame));
        return frame;
    }

    // The drawn colour at a logical point (y-up).
    static Rgba at(const engine::Image& frame, float x, float y) {
        const uint8_t* p = frame.pixel(static_cast<int>(x), static_cast<int>(kWinH - 1.0f - y));
        return {p[0], p[1], p[2], p[3]};
    }

    const std::string& dir() const { return dir_; }

private:
    std::string dir_;
};
