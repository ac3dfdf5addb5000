/*
 * Looks a sound up as its .ogg sibling first and under its own name second, and plugs that lookup
 * into the audio engine as its path resolver.
 */
#include "PackageSounds.h"

#include "engine/audio/AudioEngine.h"
#include "engine/resources/ResourceFinder.h"

namespace {

// A name that does not end in lowercase ".mp3" gives "", which skips the Ogg lookup.
std::string oggName(const std::string& file) {
    const std::string mp3 = ".mp3";
    if (file.size() < mp3.size() || file.compare(file.size() - mp3.size(), mp3.size(), mp3) != 0) return "";
    return file.substr(0, file.size() - mp3.size()) + ".ogg";
}

}  // namespace

std::string packagedSoundPath(const std::string& file) {
    const engine::ResourceFinder* finder = engine::ResourceFinder::getInstance();
    const std::string ogg = oggName(file);
    std::string path = ogg.empty() ? "" : finder->fullPathForFilename(ogg);
    return path.empty() ? finder->fullPathForFilename(file) : path;
}

void usePackagedSounds() { engine::AudioEngine::getInstance()->setPathResolver(packagedSoundPath); }
