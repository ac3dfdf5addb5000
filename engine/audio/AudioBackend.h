#pragma once
// What the audio engine asks of a sound device. `file` is the name the game passed; `path` is
// that file resolved in the resources, "" when it does not exist (a backend then plays nothing).
// Volumes are 0.0-1.0 and apply to what is already playing as well as to what starts later.
#include <functional>
#include <memory>
#include <string>

namespace engine {

/// Gains a device applies under the game's volumes (1.0 = full scale). They leave the mixer headroom for
/// a cascade of effects over the music (the device's limiter catches the rarer moments louder still), and
/// set a level's music about 6 dB under its effects.
constexpr float kMusicMixGain = 0.71f;
constexpr float kEffectsMixGain = 0.5f;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    [[nodiscard]] virtual const char* name() const = 0;

    virtual void playMusic(const std::string& file, const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // Started, not paused, and neither stopped nor run out.
    [[nodiscard]] virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;

    virtual void preloadEffect(const std::string& file, const std::string& path) = 0;
    virtual void playEffect(unsigned id, const std::string& file, const std::string& path, bool loop) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    [[nodiscard]] virtual bool isEffectPlaying(unsigned id) const = 0;
    virtual void setEffectsVolume(float volume) = 0;
};

// No device: everything works and nothing is heard. Music counts as playing between play and
// stop (and not while paused), so the game's state checks behave as with a device.
class SilentAudioBackend : public AudioBackend {
public:
    [[nodiscard]] const char* name() const override { return "silent"; }
    void playMusic(const std::string&, const std::string& path, bool) override {
        musicOn_ = !path.empty();
        paused_ = false;
    }
    void stopMusic() override { musicOn_ = false; }
    void pauseMusic() override { paused_ = true; }
    void resumeMusic() override { paused_ = false; }
    [[nodiscard]] bool isMusicPlaying() const override { return musicOn_ && !paused_; }
    void setMusicVolume(float) override {}
    void preloadEffect(const std::string&, const std::string&) override {}
    void playEffect(unsigned, const std::string&, const std::string&, bool) override {}
    void stopEffect(unsigned) override {}
    void stopAllEffects() override {}
    [[nodiscard]] bool isEffectPlaying(unsigned) const override { return false; }
    void setEffectsVolume(float) override {}

private:
    bool musicOn_ = false;
    bool paused_ = false;
};

/// Opens the platform's sound device (SDL_mixer on the desktop); null with the reason in `error`
/// when there is none.
using AudioDeviceOpener = std::function<std::unique_ptr<AudioBackend>(std::string* error)>;

/// Installs how a sound device is opened (the backend does, at start-up); empty removes it.
void setAudioDeviceOpener(AudioDeviceOpener opener);

/// The device backend through the installed opener; null when none is installed or no device opens.
std::unique_ptr<AudioBackend> createDeviceAudioBackend(std::string* error);

}  // namespace engine
