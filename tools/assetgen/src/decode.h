// Decoding the generated sounds as the game hears them: SDL_mixer's MP3 decoder, mono at 44.1 kHz,
// through SDL's dummy audio driver (no sound card needed). For the asset tests and the mix meter.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

constexpr int kDecodeRate = 44100;

/// Starts SDL and opens the mixer for decoding for its lifetime (one per program); `ready` false with the reason in
/// `error` otherwise.
struct SoundDecoder {
    bool ready = false;
    std::string error;
    SoundDecoder() {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
        if (SDL_Init(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return;
        }
        Mix_Init(MIX_INIT_MP3);
        if (Mix_OpenAudio(kDecodeRate, AUDIO_S16SYS, 1, 1024) != 0) {
            error = Mix_GetError();
            return;
        }
        ready = true;
    }
    ~SoundDecoder() {
        if (ready) Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }
    SoundDecoder(const SoundDecoder&) = delete;
    SoundDecoder& operator=(const SoundDecoder&) = delete;
};

/// Decoded mono samples in [-1, 1]; empty with the reason in `error` when the file cannot be read.
inline std::vector<float> decodeSound(const std::string& path, std::string& error) {
    std::vector<float> out;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        error = Mix_GetError();
        return out;
    }
    const auto* pcm = reinterpret_cast<const int16_t*>(chunk->abuf);
    out.reserve(chunk->alen / 2);
    for (Uint32 i = 0; i < chunk->alen / 2; ++i) out.push_back(pcm[i] / 32768.0f);
    Mix_FreeChunk(chunk);
    return out;
}

}  // namespace assetgen
