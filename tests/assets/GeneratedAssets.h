#pragma once
// The built runtime tree in tests: the manifest, and the generated MP3 files decoded to mono samples
// through SDL_mixer with SDL's dummy audio driver.
#include "manifest.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

constexpr int kDecodeRate = 44100;

/// One SDL start per test program; tests assert `ready` so a broken setup fails loudly.
struct SoundDecoder {
    bool ready = false;
    std::string error;
    SoundDecoder() {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);  // headless: decoding needs no sound card
        if (SDL_Init(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return;
        }
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        Mix_Init(MIX_INIT_MP3);
        if (Mix_OpenAudio(kDecodeRate, AUDIO_S16SYS, 1, 1024) != 0) {
            error = Mix_GetError();
            return;
        }
        ready = true;
    }
    ~SoundDecoder() {
        Mix_CloseAudio();
        Mix_Quit();
        IMG_Quit();
        SDL_Quit();
    }
};

inline SoundDecoder& decoder() {
    static SoundDecoder d;
    return d;
}

/// Decoded mono samples in [-1, 1]; empty with the reason in `error` when the file cannot be read.
inline std::vector<float> decodeSound(const std::string& path, std::string& error) {
    std::vector<float> out;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        error = Mix_GetError();
        return out;
    }
    const int16_t* pcm = reinterpret_cast<const int16_t*>(chunk->abuf);
    out.reserve(chunk->alen / 2);
    for (Uint32 i = 0; i < chunk->alen / 2; ++i) out.push_back(pcm[i] / 32768.0f);
    Mix_FreeChunk(chunk);
    return out;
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
