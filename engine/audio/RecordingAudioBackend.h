#pragma once
// Test backend: silent, and remembers every request with the volume in force at that moment,
// so tests can see which music and effects the game played.
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class RecordingAudioBackend : public AudioBackend {
public:
    struct Play {
        std::string file;  // as the game named it
        bool loop = false;
        float volume = 0.0f;  // music or effects volume when it started
        bool found = false;   // the file exists in the resources
        unsigned id = 0;      // effect id (0 for music and missing files)
    };

    // Installs a new recording backend in AudioEngine and returns it (owned by the engine).
    static RecordingAudioBackend* install();

    std::vector<std::string> effects;  // names of effects played, in order
    std::vector<std::string> music;    // names of music played, in order
    std::vector<Play> effectPlays;
    std::vector<Play> musicPlays;
    std::vector<std::string> preloaded;
    std::vector<unsigned> stoppedEffects;
    int stopAllEffectsCalls = 0;
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;
    bool musicOn = false;
    bool musicPaused = false;

    void clear();  // forgets what was recorded; keeps volumes and the music state

    [[nodiscard]] const char* name() const override { return "recording"; }
    void playMusic(const std::string& file, const std::string& path, bool loop) override;
    void stopMusic() override { musicOn = false; }
    void pauseMusic() override { musicPaused = true; }
    void resumeMusic() override { musicPaused = false; }
    [[nodiscard]] bool isMusicPlaying() const override { return musicOn && !musicPaused; }
    void setMusicVolume(float v) override { musicVolume = v; }
    void preloadEffect(const std::string& file, const std::string& path) override;
    void playEffect(unsigned id, const std::string& file, const std::string& path, bool loop) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    // Looping effects play until stopped; one-shot effects count as finished at once.
    [[nodiscard]] bool isEffectPlaying(unsigned id) const override;
    void setEffectsVolume(float v) override { effectsVolume = v; }

private:
    std::vector<unsigned> looping_;
};

}  // namespace engine
