/*
 * Brings up SDL_mixer and plays one music stream and up to 32 overlapping effects through it. An
 * effect goes from its path to a decoded chunk, then past the restart check to a free mixing
 * channel, whose slot in channelOwner_ takes the caller's id; stopping and querying look that id
 * up again. The mixer hands each summed buffer to limitMix on its audio thread, so the peaks it
 * shares with takeOutputPeaks are atomic. The destructor undoes what open set up, starting with
 * that hook.
 */
#include "engine/backend/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace sdl {

namespace {

constexpr int kChannels = 32;
constexpr int kSampleRate = 44100;
constexpr int kChunkFrames = 1024;

// Scales a 0-1 volume and its mix gain onto the mixer's 0-128 range, rounded to nearest: 0.5 under
// a gain of 0.5 gives 32.
int toMixerVolume(float v, float mixGain) { return static_cast<int>(std::lround(v * mixGain * MIX_MAX_VOLUME)); }

void mixerLog(const char* what, const std::string& path) {
    log("AudioEngine: %s %s: %s", what, path.c_str(), Mix_GetError());
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open(std::string* error) {
    // Copies the text at once, because later SDL calls, the shutdown ones below included, may
    // replace it. A null `error` is allowed.
    auto fail = [error](const char* reason) {
        if (error) *error = reason;
        return std::unique_ptr<SdlAudioBackend>();
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(SDL_GetError());
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);  // decoders that fail here just cannot play
    // Float samples: the mixer's sum can pass full scale without wrapping or clipping, and the limiter
    // brings it back under before the device converts it.
    if (Mix_OpenAudio(kSampleRate, AUDIO_F32SYS, 2, kChunkFrames) != 0) {
        std::unique_ptr<SdlAudioBackend> none = fail(Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return none;
    }
    Mix_AllocateChannels(kChannels);
    int rate = kSampleRate, channels = 2;
    Uint16 format = AUDIO_F32SYS;
    // The device may settle on another rate or channel count than was asked for, and the limiter
    // must be built for what really runs.
    Mix_QuerySpec(&rate, &format, &channels);
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend(rate, channels));
    // limitMix reads the stream as floats, so it is hooked only when the mixer runs in that
    // format. The mixer keeps the bare pointer, so the backend must unhook itself before it goes.
    if (format == AUDIO_F32SYS) Mix_SetPostMix(&SdlAudioBackend::limitMix, backend.get());
    return backend;
}

SdlAudioBackend::SdlAudioBackend(int sampleRate, int channels)
    : channelOwner_(kChannels, 0),
      musicVolume_(toMixerVolume(1.0f, kMusicMixGain)),
      effectsVolume_(toMixerVolume(1.0f, kEffectsMixGain)),
      limiter_(sampleRate, channels) {}

void SdlAudioBackend::limitMix(void* self, unsigned char* stream, int bytes) {
    auto* backend = static_cast<SdlAudioBackend*>(self);
    auto* samples = reinterpret_cast<float*>(stream);
    // The samples are interleaved: 8192 bytes are 2048 floats, or 1024 stereo frames, and the
    // limiter below is given frames.
    const size_t count = static_cast<size_t>(bytes) / sizeof(float);
    const auto loudest = [samples, count] {
        float peak = 0.0f;
        for (size_t i = 0; i < count; ++i) peak = std::max(peak, std::fabs(samples[i]));
        return peak;
    };
    // Raises the held peak without a lock. If takeOutputPeaks resets it in between, the exchange
    // fails, `was` receives the fresh value and the comparison runs again, so a louder peak is not
    // lost.
    const auto keepLouder = [](std::atomic<float>& held, float peak) {
        float was = held.load();
        while (peak > was && !held.compare_exchange_weak(was, peak)) {}
    };
    keepLouder(backend->summedPeak_, loudest());
    backend->limiter_.process(samples, count / static_cast<size_t>(backend->limiter_.channels()));
    keepLouder(backend->sentPeak_, loudest());
}

SdlAudioBackend::OutputPeaks SdlAudioBackend::takeOutputPeaks() {
    return OutputPeaks{summedPeak_.exchange(0.0f), sentPeak_.exchange(0.0f)};
}

SdlAudioBackend::~SdlAudioBackend() {
    // The hook goes first, so the audio thread no longer reaches into this object; playback then
    // halts before the music and chunks it reads are freed.
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    freeMusic();
    for (auto& entry : chunks_) Mix_FreeChunk(entry.second);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::freeMusic() {
    if (!music_) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
}

void SdlAudioBackend::playMusic(const std::string&, const std::string& path, bool loop) {
    freeMusic();
    if (path.empty()) return;
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) {
        mixerLog("cannot load music", path);
        return;
    }
    Mix_VolumeMusic(musicVolume_);
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) mixerLog("cannot play music", path);
    Mix_VolumeMusic(musicVolume_);
}

void SdlAudioBackend::stopMusic() { freeMusic(); }
void SdlAudioBackend::pauseMusic() { Mix_PauseMusic(); }
void SdlAudioBackend::resumeMusic() { Mix_ResumeMusic(); }

bool SdlAudioBackend::isMusicPlaying() const { return music_ && Mix_PlayingMusic() && !Mix_PausedMusic(); }

void SdlAudioBackend::setMusicVolume(float volume) {
    musicVolume_ = toMixerVolume(volume, kMusicMixGain);
    Mix_VolumeMusic(musicVolume_);
}

Mix_Chunk* SdlAudioBackend::chunkFor(const std::string& path) {
    auto found = chunks_.find(path);
    if (found != chunks_.end()) return found->second;
    if (unloadable_.count(path)) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        mixerLog("cannot load effect", path);
        unloadable_.insert(path);
        return nullptr;
    }
    chunks_.emplace(path, chunk);
    return chunk;
}

void SdlAudioBackend::preloadEffect(const std::string&, const std::string& path) {
    if (!path.empty()) chunkFor(path);
}

void SdlAudioBackend::playEffect(unsigned id, const std::string&, const std::string& path, bool loop) {
    if (path.empty()) return;
    Mix_Chunk* chunk = chunkFor(path);
    if (!chunk || startedJustNow(chunk)) return;
    // When every channel is busy the effect is dropped: short effects overlap a lot and a
    // missed one is harmless.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return;
    Mix_Volume(channel, effectsVolume_);
    channelOwner_[channel] = id;
}

bool SdlAudioBackend::startedJustNow(Mix_Chunk* chunk) {
    const uint32_t now = SDL_GetTicks();
    auto last = lastStart_.find(chunk);
    // Unsigned subtraction stays right when the tick counter wraps. A dropped start does not renew
    // the window: with starts at 1000, 1030 and 1045 ms, the second is dropped and the third
    // plays, 45 ms after the first.
    if (last != lastStart_.end() && now - last->second < kRestartMs) return true;
    lastStart_[chunk] = now;
    return false;
}

// An effect that ends by itself leaves its id in channelOwner_, so a match counts only while the
// channel still plays. Id 0 marks a slot without an owner and must not match.
int SdlAudioBackend::channelOf(unsigned id) const {
    if (id == 0) return -1;
    for (int c = 0; c < kChannels; ++c)
        if (channelOwner_[c] == id) return Mix_Playing(c) ? c : -1;
    return -1;
}

void SdlAudioBackend::stopEffect(unsigned id) {
    const int channel = channelOf(id);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    channelOwner_[channel] = 0;
}

void SdlAudioBackend::stopAllEffects() {
    Mix_HaltChannel(-1);
    std::fill(channelOwner_.begin(), channelOwner_.end(), 0);
}

bool SdlAudioBackend::isEffectPlaying(unsigned id) const { return channelOf(id) >= 0; }

void SdlAudioBackend::setEffectsVolume(float volume) {
    effectsVolume_ = toMixerVolume(volume, kEffectsMixGain);
    Mix_Volume(-1, effectsVolume_);
}

int SdlAudioBackend::mixerMusicVolume() const { return Mix_VolumeMusic(-1); }

int SdlAudioBackend::mixerEffectVolume(unsigned id) const {
    const int channel = channelOf(id);
    return channel < 0 ? -1 : Mix_Volume(channel, -1);
}

bool SdlAudioBackend::hasMusicDecoder(const std::string& name) {
    for (int i = 0; i < Mix_GetNumMusicDecoders(); ++i)
        if (name == Mix_GetMusicDecoder(i)) return true;
    return false;
}

}  // namespace sdl

}  // namespace engine
