/*
 * Keeps the game's sound state and forwards playback to one replaceable backend, which is silent
 * until another is set. File names go through the resolver first, and the backend receives both
 * the name and the path. Volumes and the current music are remembered here, so setBackend can pass
 * on the volumes and handOverTo can restart the music. The device opener is stored outside the
 * engine and survives destroyInstance.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/resources/ResourceFinder.h"

namespace engine {

namespace {

// NaN counts as silence rather than reaching the device.
float clampVolume(float v) { return v >= 0.0f ? std::min(v, 1.0f) : 0.0f; }

void audioLog(const char* what, const std::string& detail) { log("AudioEngine: %s%s", what, detail.c_str()); }

std::string resolveResourcePath(const std::string& file) {
    return ResourceFinder::getInstance()->fullPathForFilename(file);
}

AudioDeviceOpener& installedOpener() {
    // Built on first use, so an opener can be installed even during static initialisation.
    static AudioDeviceOpener opener;
    return opener;
}

}  // namespace

void setAudioDeviceOpener(AudioDeviceOpener opener) { installedOpener() = std::move(opener); }

std::unique_ptr<AudioBackend> createDeviceAudioBackend(std::string* error) {
    if (!installedOpener()) {
        if (error) *error = "no sound device backend installed";
        return nullptr;
    }
    return installedOpener()(error);
}

std::unique_ptr<AudioEngine> AudioEngine::instance_;

AudioEngine::AudioEngine() : backend_(std::make_unique<SilentAudioBackend>()), resolver_(resolveResourcePath) {}

AudioEngine* AudioEngine::getInstance() {
    // After destroyInstance the next call builds a fresh engine with default state; pointers
    // obtained earlier are no longer valid.
    if (!instance_) instance_.reset(new AudioEngine());
    return instance_.get();
}

void AudioEngine::destroyInstance() { instance_.reset(); }

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    if (backend_) backend_->stopMusic();
    // Null selects the silent backend, so the other methods can call backend_ unchecked.
    backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
    backend_->setMusicVolume(musicVolume_);
    backend_->setEffectsVolume(effectsVolume_);
    music_.clear();
}

void AudioEngine::handOverTo(std::unique_ptr<AudioBackend> backend) {
    // Copied first because setBackend clears music_. The pause comes last because
    // playBackgroundMusic resets the flag. The music starts from the beginning, as no position is
    // kept.
    const std::string music = music_;
    const bool loops = musicLoops_, paused = musicPaused_;
    setBackend(std::move(backend));
    if (music.empty()) return;
    playBackgroundMusic(music, loops);
    if (paused) pauseBackgroundMusic();
}

bool AudioEngine::openDevice() {
    std::string error;
    std::unique_ptr<AudioBackend> device = createDeviceAudioBackend(&error);
    if (!device) {
        audioLog("no sound device, staying silent: ", error);
        setBackend(nullptr);
        return false;
    }
    setBackend(std::move(device));
    return true;
}

void AudioEngine::setPathResolver(PathResolver resolver) {
    resolver_ = resolver ? std::move(resolver) : PathResolver(resolveResourcePath);
    // Another resolver may give other results, so names reported before can be reported again.
    reportedMissing_.clear();
}

std::string AudioEngine::resolve(const std::string& file) {
    std::string path = resolver_(file);
    // insert yields true only for a new name, so a missing sound requested in each frame is logged
    // once; found files are not recorded.
    if (path.empty() && reportedMissing_.insert(file).second) audioLog("missing sound file ", file);
    return path;
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    // Remembered even when the file can't be resolved, so handOverTo tries it again with the next
    // backend.
    music_ = file;
    musicLoops_ = loop;
    musicPaused_ = false;
    backend_->playMusic(file, resolve(file), loop);
}

void AudioEngine::stopBackgroundMusic() {
    music_.clear();
    backend_->stopMusic();
}

void AudioEngine::pauseBackgroundMusic() {
    musicPaused_ = true;
    backend_->pauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    musicPaused_ = false;
    backend_->resumeMusic();
}
bool AudioEngine::isBackgroundMusicPlaying() const { return backend_->isMusicPlaying(); }

unsigned AudioEngine::playEffect(const std::string& file, bool loop) {
    const std::string path = resolve(file);
    // A missing file uses up no id and returns 0, which stopEffect and isEffectPlaying treat as no
    // effect. The backend is still called, with an empty path.
    const unsigned id = path.empty() ? 0 : nextEffectId_++;
    backend_->playEffect(id, file, path, loop);
    return id;
}

void AudioEngine::stopEffect(unsigned id) {
    if (id != 0) backend_->stopEffect(id);
}

void AudioEngine::stopAllEffects() { backend_->stopAllEffects(); }

void AudioEngine::preloadEffect(const std::string& file) { backend_->preloadEffect(file, resolve(file)); }

bool AudioEngine::isEffectPlaying(unsigned id) const { return id != 0 && backend_->isEffectPlaying(id); }

void AudioEngine::setBackgroundMusicVolume(float volume) {
    // The clamped value is stored, so a later backend also gets 0 to 1: a request for 1.5 is kept
    // as 1.
    musicVolume_ = clampVolume(volume);
    backend_->setMusicVolume(musicVolume_);
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    backend_->setEffectsVolume(effectsVolume_);
}

}  // namespace engine
