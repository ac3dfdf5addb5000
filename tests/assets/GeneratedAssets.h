#pragma once
// The built runtime tree in tests: the manifest, and the generated MP3 files decoded to mono samples
// through SDL_mixer with SDL's dummy audio driver.
#include "decode.h"
#include "manifest.h"

#include <SDL_image.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using assetgen::decodeSound;
using assetgen::kDecodeRate;

/// One SDL start per test program; tests assert `ready` so a broken setup fails loudly.
struct TestMedia {
    assetgen::SoundDecoder sound;
    TestMedia() { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); }
    ~TestMedia() { IMG_Quit(); }
};

inline assetgen::SoundDecoder& decoder() {
    static TestMedia media;
    return media.sound;
}

/// Tests over the built runtime tree: the decoder is up and the manifest is read once.
class GeneratedAssets : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(decoder().ready) << decoder().error;
        static std::string error;
        static bool loaded = manifest().load(RADISH_ASSET_MANIFEST, error);
        ASSERT_TRUE(loaded) << error;
    }
    static assetgen::Manifest& manifest() {
        static assetgen::Manifest m;
        return m;
    }
};
