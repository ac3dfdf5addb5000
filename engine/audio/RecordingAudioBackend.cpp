/*
 * Keeps a log of the audio requests it receives, plus a small simulated playback state. A play
 * request goes into a name list and a detailed list together, so one index describes the same
 * request in both. Whether an effect still sounds depends on looping_ alone, which clear() leaves
 * untouched.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include <algorithm>
#include <memory>

#include "engine/audio/AudioEngine.h"

namespace engine {

RecordingAudioBackend* RecordingAudioBackend::install() {
    auto backend = std::make_unique<RecordingAudioBackend>();
    // Taken before the move empties the unique_ptr; the pointer is valid only while the engine
    // keeps this backend.
    RecordingAudioBackend* raw = backend.get();
    AudioEngine::getInstance()->setBackend(std::move(backend));
    return raw;
}

void RecordingAudioBackend::clear() {
    effects.clear();
    music.clear();
    effectPlays.clear();
    musicPlays.clear();
    preloaded.clear();
    stoppedEffects.clear();
    stopAllEffectsCalls = 0;
}

void RecordingAudioBackend::playMusic(const std::string& file, const std::string& path, bool loop) {
    music.push_back(file);
    musicPlays.push_back({file, loop, musicVolume, !path.empty(), 0});
    // An empty path means the file was not found: the request is still logged, but music counts as
    // off.
    musicOn = !path.empty();
    musicPaused = false;
}

void RecordingAudioBackend::preloadEffect(const std::string& file, const std::string&) { preloaded.push_back(file); }

void RecordingAudioBackend::playEffect(unsigned id, const std::string& file, const std::string& path, bool loop) {
    effects.push_back(file);
    effectPlays.push_back({file, loop, effectsVolume, !path.empty(), id});
    if (loop && id != 0) looping_.push_back(id);
}

void RecordingAudioBackend::stopEffect(unsigned id) {
    stoppedEffects.push_back(id);
    looping_.erase(std::remove(looping_.begin(), looping_.end(), id), looping_.end());
}

void RecordingAudioBackend::stopAllEffects() {
    ++stopAllEffectsCalls;
    looping_.clear();
}

bool RecordingAudioBackend::isEffectPlaying(unsigned id) const {
    return std::find(looping_.begin(), looping_.end(), id) != looping_.end();
}

}  // namespace engine
