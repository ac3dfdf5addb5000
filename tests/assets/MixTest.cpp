// The generated sounds as the mixer will play them: the level themes equally loud, the music well
// under the effects, and the loudest moment of a cascade over the loudest music still under full
// scale once the mixer's gains apply. Prints the figures it measures.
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

TEST_F(Mix, MusicSitsSixToTenDecibelsUnderTheEffects) {
    std::vector<double> strikes;
    // Effects are judged by their loudest moment and themes by their loudness over the whole
    // length. The medians keep one unusually loud or quiet file from deciding the gap.
    for (const auto& e : manifest().entries())
        if (e.kind == AssetKind::Sound) strikes.push_back(assetgen::momentaryMax(sound(e.path), kDecodeRate));
    std::vector<double> themes;
    for (const char* t : kLevelThemes) themes.push_back(loudness(t));
    const double gap = median(strikes) - median(themes);
    std::printf("effects (median loudest 400 ms) %.1f LUFS, level music %.1f LUFS: effects %.1f dB over the music\n",
                median(strikes), median(themes), gap);
    EXPECT_GE(gap, 6.0) << "the effects drown in the music";
    EXPECT_LE(gap, 10.0) << "the music is lost under the effects";
}

TEST_F(Mix, ACascadeOverTheLoudestMusicStaysUnderFullScale) {
    // The return type is spelled out because a lambda would otherwise return a copy of the vector,
    // not a reference into the cache.
    const std::vector<float> stack =
        assetgen::cascadeStack([](const char* path) -> const std::vector<float>& { return sound(path); }, kDecodeRate);
    double musicPeak = -1e9;
    for (const auto& e : manifest().entries())
        if (e.kind == AssetKind::Music) musicPeak = std::max(musicPeak, assetgen::peakDb(sound(e.path)));

    // The stack's own peak plus the music's peak: the worst the two can line up.
    const double mixed = assetgen::dbToGain(assetgen::peakDb(stack)) * engine::kEffectsMixGain +
                         assetgen::dbToGain(musicPeak) * engine::kMusicMixGain;
    std::printf("cascade stack %.1f dBFS, music peak %.1f dBFS, worst mix %.1f dBFS\n", assetgen::peakDb(stack),
                musicPeak, assetgen::gainToDb(mixed));
    // -1 dB is an amplitude of about 0.89, so a little room is kept below full scale.
    EXPECT_LT(assetgen::gainToDb(mixed), -1.0) << "the mix clips";
    // Each effect is also held down alone, before any mixer gain: -5.5 dB is about 0.53 of full
    // scale.
    for (const auto& e : manifest().entries()) {
        if (e.kind != AssetKind::Sound) continue;
        EXPECT_LE(assetgen::peakDb(sound(e.path)), -5.5) << e.path << " leaves no room for a cascade";
    }
}
