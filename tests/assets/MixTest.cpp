// The generated sounds as the mixer will play them: the level themes equally loud, the music about
// 6 dB under the effects once the mixer's gains apply, and the loudest moments of play over the
// loudest music under the limiter's ceiling. Prints the figures it measures.
#include "GeneratedAssets.h"
#include "cascade.h"
#include "loudness.h"
#include "manifest.h"

#include "engine/audio/AudioBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

using assetgen::AssetKind;

namespace {

using assetgen::kLevelThemes;

class Mix : public GeneratedAssets {
protected:
    // Decodes a file on first use and keeps the samples for the rest of the program, since several
    // tests measure the same files. The returned reference stays valid while other sounds are
    // added, because a std::map does not move its elements. A failed decode is stored as an empty
    // vector, so its failure is reported only at the first request.
    static const std::vector<float>& sound(const std::string& path) {
        static std::map<std::string, std::vector<float>> cache;
        auto found = cache.find(path);
        if (found != cache.end()) return found->second;
        std::string error;
        std::vector<float> s = decodeSound(std::string(RADISH_ASSET_DIR) + "/" + path, error);
        EXPECT_FALSE(s.empty()) << path << ": " << error;
        return cache.emplace(path, std::move(s)).first->second;
    }
    static double loudness(const std::string& path) { return assetgen::integratedLoudness(sound(path), kDecodeRate); }
};

// Takes a copy so that sorting leaves the caller's list alone. With an even count it returns the
// upper of the two middle values: 1, 2, 3, 4 gives 3. An empty list gives 0.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

}  // namespace

TEST_F(Mix, EveryThemeIsWithinOneDecibelOfTheOthers) {
    // The start values lie far outside real loudness figures, so the first theme measured replaces
    // both.
    double quietest = 1e9, loudest = -1e9;
    for (const auto& e : manifest().entries()) {
        if (e.kind != AssetKind::Music) continue;
        const double l = loudness(e.path);
        std::printf("%-18s %6.1f LUFS  peak %6.1f dBFS\n", e.path.c_str(), l, assetgen::peakDb(sound(e.path)));
        quietest = std::min(quietest, l);
        loudest = std::max(loudest, l);
    }
    std::printf("theme spread %.2f dB\n", loudest - quietest);
    EXPECT_LE(loudest - quietest, 1.0) << "one theme is chosen at random per level: the loudness must not jump";
}

// As heard: each under its mixer gain, at the game's default volumes (both full).
TEST_F(Mix, LevelMusicSitsAboutSixDecibelsUnderTheEffects) {
    std::vector<double> strikes;
    for (const auto& e : manifest().entries())
        if (e.kind == AssetKind::Sound) strikes.push_back(assetgen::momentaryMax(sound(e.path), kDecodeRate));
    std::vector<double> themes;
    for (const char* t : kLevelThemes) themes.push_back(loudness(t));
    const double effects = median(strikes) + assetgen::gainToDb(engine::kEffectsMixGain);
    const double music = median(themes) + assetgen::gainToDb(engine::kMusicMixGain);
    std::printf("effects (median loudest 400 ms) %.1f LUFS, level music %.1f LUFS: effects %.1f dB over the music\n",
                effects, music, effects - music);
    EXPECT_GE(effects - music, 5.0) << "the effects drown in the music";
    EXPECT_LE(effects - music, 7.0) << "the music is lost under the effects";
}

// Each loud moment of play lined up with the loudest music's loudest sample: what the device receives
// stays under the limiter's ceiling, however far past full scale the sum itself goes.
TEST_F(Mix, EveryLoudMomentOverTheLoudestMusicReachesTheDeviceUnderTheCeiling) {
    std::vector<float> music;
    for (const char* t : kLevelThemes)
        if (music.empty() || assetgen::peakDb(sound(t)) > assetgen::peakDb(music)) music = sound(t);
    for (const assetgen::LoudMoment& moment : assetgen::kLoudMoments) {
        const std::vector<float> stack = assetgen::momentStack(
            moment, [](const char* path) -> const std::vector<float>& { return sound(path); }, kDecodeRate);
        const std::vector<float> mix = assetgen::worstMix(stack, music, engine::kEffectsMixGain, engine::kMusicMixGain);
        const std::vector<float> heard = assetgen::limited(mix, kDecodeRate);
        std::printf("%-28s stack %5.1f dBFS, mix %5.1f dBFS, limited %5.1f dBFS\n", moment.name,
                    assetgen::peakDb(stack), assetgen::peakDb(mix), assetgen::peakDb(heard));
        EXPECT_LE(assetgen::peakDb(heard), assetgen::gainToDb(engine::MixLimiter::kCeiling) + 0.01) << moment.name;
    }
    for (const auto& e : manifest().entries()) {
        if (e.kind != AssetKind::Sound) continue;
        EXPECT_LE(assetgen::peakDb(sound(e.path)), -5.5) << e.path << " leaves no room for a cascade";
    }
}
