#pragma once
// The one audio engine: background music, short effects and their two volumes.
//
// Sound files are named as the game names them and resolved through ResourceFinder. A missing file
// plays nothing and is logged once. The game switches sound on and off by volume (1.0 / 0.0)
// while playback goes on, so volume changes reach what is already playing.
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioEngine {
public:
    static AudioEngine* getInstance();  // starts on the silent backend until one is set
    static void destroyInstance();      // releases the backend (closes the device)

    // Replaces the backend; the current volumes are handed to the new one. Null = silent.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    // A device that opened after the game started takes over from the backend in use: the music meant to be
    // playing starts on it (paused when it was paused), with the current volumes.
    void handOverTo(std::unique_ptr<AudioBackend> backend);
    // Opens the sound device; stays on (or falls back to) the silent backend with a log line
    // when there is none. True when a device is in use.
    bool openDevice();
    [[nodiscard]] AudioBackend* backend() const { return backend_.get(); }

    void playBackgroundMusic(const std::string& file, bool loop = true);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    [[nodiscard]] bool isBackgroundMusicPlaying() const;
    [[nodiscard]] const std::string& currentBackgroundMusic() const { return music_; }

    // Returns the effect's id (never 0), or 0 when the file does not exist.
    unsigned playEffect(const std::string& file, bool loop = false);
    void stopEffect(unsigned id);
    void stopAllEffects();
    void preloadEffect(const std::string& file);
    [[nodiscard]] bool isEffectPlaying(unsigned id) const;

    // Clamped to 0.0-1.0.
    void setBackgroundMusicVolume(float volume);
    [[nodiscard]] float getBackgroundMusicVolume() const { return musicVolume_; }
    void setEffectsVolume(float volume);
    [[nodiscard]] float getEffectsVolume() const { return effectsVolume_; }

    // Where sound names are looked up; the default asks ResourceFinder. "" = not found.
    using PathResolver = std::function<std::string(const std::string& file)>;
    void setPathResolver(PathResolver resolver);

private:
    AudioEngine();
    std::string resolve(const std::string& file);

    std::unique_ptr<AudioBackend> backend_;
    PathResolver resolver_;
    std::set<std::string> reportedMissing_;
    std::string music_;
    bool musicLoops_ = true;
    bool musicPaused_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    unsigned nextEffectId_ = 1;

    static std::unique_ptr<AudioEngine> instance_;
};

}  // namespace engine
