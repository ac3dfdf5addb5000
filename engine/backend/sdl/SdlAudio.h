#pragma once
// SDL_mixer backend: music on the mixer's music stream, effects on mixing channels, decoded
// effects cached by path. Only one may be open at a time (the mixer is process-wide). Music and
// effects play under the mix gains, and an effect started again within kRestartMs of its last start
// is dropped: the copies would sound as one, only louder (a row of landing pieces). The mixer sums in
// floats and the sum passes a limiter before it reaches the device, so no moment of play clips.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/MixLimiter.h"

struct Mix_Chunk;
struct _Mix_Music;  // NOLINT(bugprone-reserved-identifier): SDL_mixer's name behind Mix_Music

namespace engine {
namespace sdl {

class SdlAudioBackend : public AudioBackend {
public:
    static constexpr uint32_t kRestartMs = 40;

    // Opens the audio device (SDL_AUDIODRIVER picks the driver; "dummy" plays into nothing
    // in real time). Null with the reason in `error` when there is no device.
    static std::unique_ptr<SdlAudioBackend> open(std::string* error);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    [[nodiscard]] const char* name() const override { return "sdl_mixer"; }
    void playMusic(const std::string& file, const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    [[nodiscard]] bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;

    void preloadEffect(const std::string& file, const std::string& path) override;
    void playEffect(unsigned id, const std::string& file, const std::string& path, bool loop) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    [[nodiscard]] bool isEffectPlaying(unsigned id) const override;
    void setEffectsVolume(float volume) override;

    // What the mixer itself holds, 0-128 (tests check volumes reach playing sounds);
    // -1 for an effect that is not playing.
    [[nodiscard]] int mixerMusicVolume() const;
    [[nodiscard]] int mixerEffectVolume(unsigned id) const;
    [[nodiscard]] size_t cachedEffectCount() const { return chunks_.size(); }
    [[nodiscard]] static bool hasMusicDecoder(const std::string& name);
    /// The loudest sample of the mixed sum since the last call, before and after the limiter (0-1 is
    /// full scale); both start again from silence.
    struct OutputPeaks {
        float summed = 0.0f;
        float sent = 0.0f;
    };
    OutputPeaks takeOutputPeaks();

private:
    SdlAudioBackend(int sampleRate, int channels);
    static void limitMix(void* self, unsigned char* stream, int bytes);  // the mixer's post-mix hook
    Mix_Chunk* chunkFor(const std::string& path);
    bool startedJustNow(Mix_Chunk* chunk);           // notes the start when it is not
    [[nodiscard]] int channelOf(unsigned id) const;  // -1 when the effect is not playing
    void freeMusic();

    std::map<std::string, Mix_Chunk*> chunks_;
    std::set<std::string> unloadable_;          // reported once, not retried
    std::vector<unsigned> channelOwner_;        // effect id last started on each channel
    std::map<Mix_Chunk*, uint32_t> lastStart_;  // device ticks (ms) of each effect's last start
    _Mix_Music* music_ = nullptr;
    int musicVolume_;
    int effectsVolume_;
    MixLimiter limiter_;  // used on the audio thread only
    std::atomic<float> summedPeak_{0.0f};
    std::atomic<float> sentPeak_{0.0f};
};

}  // namespace sdl
}  // namespace engine
