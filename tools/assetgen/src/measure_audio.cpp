// radish-measure-audio: the mix figures of a generated sound tree, decoded as the game decodes it:
// every effect's peak, RMS and loudest 400 ms; every music loop's loudness, peak, length and seam;
// how far the effects sit over the level music under the mixer's gains, and what the loudest moments
// of play over the loudest music reach, before and after the mixer's limiter. For comparing two
// generator versions (or two sets of gains) by their files.
//
//   radish-measure-audio [--manifest FILE] [--dir RESOURCES/hd] [--music-gain G] [--effects-gain G]
#include "cascade.h"
#include "decode.h"
#include "loudness.h"
#include "manifest.h"

#include "engine/audio/AudioBackend.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

using namespace assetgen;

namespace {

struct Options {
    std::string manifest = RADISH_ASSET_MANIFEST;
    std::string dir = RADISH_ASSET_DIR;
    double musicGain = engine::kMusicMixGain;
    double effectsGain = engine::kEffectsMixGain;
};

// Arguments come in flag and value pairs. The loop stops before a lone last argument, and the
// parity test then refuses it: one pair gives argc 3, which passes, while a single flag gives argc
// 2, which fails.
bool parseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i], v = argv[i + 1];
        if (a == "--manifest")
            o.manifest = v;
        else if (a == "--dir")
            o.dir = v;
        else if (a == "--music-gain")
            o.musicGain = std::atof(v.c_str());
        else if (a == "--effects-gain")
            o.effectsGain = std::atof(v.c_str());
        else
            return false;
    }
    return argc % 2 == 1;
}

// Takes a copy because sorting must not disturb the caller's order. An even count yields the upper
// of the two middle values, so 1, 2, 3, 4 gives 3; an empty list gives 0.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

double spread(const std::vector<double>& v) {
    if (v.empty()) return 0.0;
    const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    return *hi - *lo;
}

}  // namespace

// Exits with 2 for a wrong command line, 1 when the manifest, the decoder or a sound fails, and 0
// after the full report. All decoding is done before the first table, so a failed sound leaves no
// partial report on stdout.
int main(int argc, char** argv) {
    Options opt;
    if (!parseArgs(argc, argv, opt)) {
        std::fprintf(stderr,
                     "usage: radish-measure-audio [--manifest FILE] [--dir DIR] [--music-gain G] "
                     "[--effects-gain G]\n");
        return 2;
    }
    Manifest manifest;
    std::string error;
    if (!manifest.load(opt.manifest, error)) {
        std::fprintf(stderr, "radish-measure-audio: %s: %s\n", opt.manifest.c_str(), error.c_str());
        return 1;
    }
    SoundDecoder decoder;
    // Tested before the first decode so that a failed set-up is reported with its own message and
    // not blamed on a sound file.
    if (!decoder.ready) {
        std::fprintf(stderr, "radish-measure-audio: %s\n", decoder.error.c_str());
        return 1;
    }
    // Keyed by manifest path and filled with every entry that is not a picture, so the tables
    // below can use at() for their own entries.
    std::map<std::string, std::vector<float>> sounds;
    for (const auto& e : manifest.entries()) {
        if (e.kind == AssetKind::Picture) continue;
        std::vector<float> s = decodeSound(opt.dir + "/" + e.path, error);
        // An empty buffer is the failure sign here, with the reason left in `error`.
        if (s.empty()) {
            std::fprintf(stderr, "radish-measure-audio: %s: %s\n", e.path.c_str(), error.c_str());
            return 1;
        }
        sounds.emplace(e.path, std::move(s));
    }
    const auto seconds = [](const std::vector<float>& s) { return s.size() / double(kDecodeRate); };

    std::printf("%-30s %9s %9s %11s %8s\n", "effect", "peak dBFS", "RMS dBFS", "400ms LUFS", "length s");
    // Both lists are gathered while the table prints, then reused for the summary and the balance
    // against the music.
    std::vector<double> effectPeaks, strikes;
    for (const auto& e : manifest.entries()) {
        if (e.kind != AssetKind::Sound) continue;
        const std::vector<float>& s = sounds.at(e.path);
        effectPeaks.push_back(peakDb(s));
        strikes.push_back(momentaryMax(s, kDecodeRate));
        std::printf("%-30s %9.1f %9.1f %11.1f %8.3f\n", e.path.c_str(), effectPeaks.back(), rmsDb(s, 0, s.size()),
                    strikes.back(), seconds(s));
    }

    std::printf("\n%-18s %6s %8s %9s %9s %9s %9s %11s %8s %8s\n", "music", "LUFS", "RMS dBFS", "peak dBFS", "length s",
                "seam jump", "max step", "seam/50ms dB", "head ms", "tail ms");
    std::vector<double> themeLufs, themeRms, allLufs;
    for (const auto& e : manifest.entries()) {
        if (e.kind != AssetKind::Music) continue;
        const std::vector<float>& s = sounds.at(e.path);
        const double lufs = integratedLoudness(s, kDecodeRate), rms = rmsDb(s, 0, s.size());
        const LoopSeam seam = loopSeam(s, kDecodeRate);
        allLufs.push_back(lufs);
        // The comparison has a std::string on one side, so it compares the text of the paths and
        // not pointers. Music outside the level themes still counts in allLufs, but not in the
        // theme median or spreads.
        if (std::find_if(std::begin(kLevelThemes), std::end(kLevelThemes),
                         [&](const char* t) { return e.path == t; }) != std::end(kLevelThemes)) {
            themeLufs.push_back(lufs);
            themeRms.push_back(rms);
        }
        // The quiet head and tail are sample counts, turned into milliseconds here: at a rate of
        // 48000, 480 samples would print as 10.0.
        std::printf("%-18s %6.1f %8.1f %9.1f %9.3f %9.4f %9.4f %5.1f/%5.1f %8.1f %8.1f\n", e.path.c_str(), lufs, rms,
                    peakDb(s), seconds(s), seam.jump, seam.largestStep, seam.seamDb, seam.aroundDb,
                    seam.quietHead * 1000.0 / kDecodeRate, seam.quietTail * 1000.0 / kDecodeRate);
    }

    std::printf("\nmixer gains: music %.2f (%.1f dB), effects %.2f (%.1f dB)\n", opt.musicGain, gainToDb(opt.musicGain),
                opt.effectsGain, gainToDb(opt.effectsGain));
    std::printf("effect peaks %.1f to %.1f dBFS, median loudest 400 ms %.1f LUFS\n",
                *std::min_element(effectPeaks.begin(), effectPeaks.end()),
                *std::max_element(effectPeaks.begin(), effectPeaks.end()), median(strikes));
    std::printf("level themes: median %.1f LUFS, spread %.2f LU (%.2f dB RMS); all music spread %.2f LU\n",
                median(themeLufs), spread(themeLufs), spread(themeRms), spread(allLufs));
    // Gains multiply samples, so in decibels they are added. A gain of 0.5 is about -6 dB, which
    // brings a median strike of -14 LUFS to about -20. The music is treated the same way, and the
    // difference is the figure reported.
    const double effectsHeard = median(strikes) + gainToDb(opt.effectsGain);
    const double musicHeard = median(themeLufs) + gainToDb(opt.musicGain);
    std::printf(
        "under the gains: effects %.1f LUFS (median loudest 400 ms), level music %.1f LUFS: effects %.1f dB "
        "over the music\n",
        effectsHeard, musicHeard, effectsHeard - musicHeard);

    std::printf("\n%-28s %11s %14s %14s\n", "loud moment over the loudest", "stack dBFS", "mix dBFS", "limited dBFS");
    // The loudest theme is picked by peak, not by loudness, because the table below is about the
    // peaks a mix reaches. The reference binds to a temporary string made from the chosen path,
    // which lives until main returns. Every level theme must have a sound entry in the manifest,
    // as at() throws otherwise.
    const std::string& loudestTheme =
        *std::max_element(std::begin(kLevelThemes), std::end(kLevelThemes),
                          [&](const char* a, const char* b) { return peakDb(sounds.at(a)) < peakDb(sounds.at(b)); });
    const std::vector<float>& music = sounds.at(loudestTheme);
    for (const LoudMoment& moment : kLoudMoments) {
        // The lambda spells out its reference return type; without it the return value would be a
        // copy of the whole sound at each lookup.
        const std::vector<float> stack = momentStack(
            moment, [&](const char* path) -> const std::vector<float>& { return sounds.at(path); }, kDecodeRate);
        // The three columns follow the signal: effects stacked before any gain, then mixed with
        // the music under both gains, then the same mix after the limiter.
        const std::vector<float> mix = worstMix(stack, music, opt.effectsGain, opt.musicGain);
        std::printf("%-28s %11.1f %14.1f %14.1f\n", moment.name, peakDb(stack), peakDb(mix),
                    peakDb(limited(mix, kDecodeRate)));
    }
    std::printf("(music: %s, peak %.1f dBFS; limiter ceiling %.1f dBFS)\n", loudestTheme.c_str(), peakDb(music),
                gainToDb(engine::MixLimiter::kCeiling));
    return 0;
}
