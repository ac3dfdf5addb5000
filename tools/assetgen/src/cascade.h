// The loudest moments of play the mix must hold: the sounds one frame of a busy board can start,
// summed as the mixer sums them, over the loudest stretch of the loudest music. Shared by the mix
// test and the mix meter.
#pragma once

#include "engine/audio/MixLimiter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

namespace assetgen {

/// The themes one of which a level picks at random.
inline constexpr const char* kLevelThemes[] = {"sound/game.mp3",  "sound/game2.mp3", "sound/game3.mp3",
                                               "sound/game4.mp3", "sound/game5.mp3", "sound/game6.mp3",
                                               "sound/game7.mp3"};

/// Sounds started in one frame; two more landing knocks follow as the next pieces land.
struct LoudMoment {
    const char* name;
    std::vector<const char*> sounds;
};
inline const LoudMoment kLoudMoments[] = {
    // a big cascade step: the match pop, the chain cheer, the energy strike and its hit, a landing knock
    {"cascade step",
     {"sound/break5.mp3", "sound/chain3.mp3", "sound/energyhit.mp3", "sound/energyhitsound.mp3", "sound/knock.mp3"}},
    // three runs removed in one pass that break ice and open a lock as well
    {"three runs, ice and a lock",
     {"sound/break5.mp3", "sound/chain3.mp3", "sound/icebreak.mp3", "sound/unlock.mp3", "sound/energyhit.mp3",
      "sound/energyhitsound.mp3", "sound/knock.mp3"}},
    // every board sound one frame can start: every obstacle breaking, a bomb, lightning, the last-seconds
    // tick and the energy bar filling
    {"everything in one frame",
     {"sound/break5.mp3", "sound/chain3.mp3", "sound/icebreak.mp3", "sound/unlock.mp3",
      "sound/wooden_block_smashed.mp3", "sound/breaking_rock.mp3", "sound/bomb1.mp3", "sound/flash.mp3",
      "sound/energyhit.mp3", "sound/energyhitsound.mp3", "sound/knock.mp3", "sound/time2.mp3", "sound/low_on_moves.mp3",
      "sound/magic.mp3"}},
};
inline constexpr double kLaterKnocks[] = {0.05, 0.1};

/// The moment's samples summed; `sound(path)` gives a decoded sound.
template <class SoundOf>
std::vector<float> momentStack(const LoudMoment& moment, SoundOf&& sound, int sampleRate) {
    std::vector<float> stack;
    const auto add = [&stack](const std::vector<float>& s, size_t from) {
        if (stack.size() < from + s.size()) stack.resize(from + s.size(), 0.0f);
        for (size_t i = 0; i < s.size(); ++i) stack[from + i] += s[i];
    };
    for (const char* effect : moment.sounds) add(sound(effect), 0);
    for (double t : kLaterKnocks) add(sound("sound/knock.mp3"), static_cast<size_t>(t * sampleRate));
    return stack;
}

/// Index of the loudest sample.
inline size_t loudestAt(const std::vector<float>& s) {
    size_t at = 0;
    for (size_t i = 1; i < s.size(); ++i)
        if (std::fabs(s[i]) > std::fabs(s[at])) at = i;
    return at;
}

/// The stack over the music under the mixer's gains, lined up so both loudest samples fall together (with
/// the same sign), as the mixer sums them: the worst the two can meet.
inline std::vector<float> worstMix(const std::vector<float>& stack, const std::vector<float>& music, double effectsGain,
                                   double musicGain) {
    const size_t s = loudestAt(stack), m = loudestAt(music);
    const double sign = (stack[s] < 0) == (music[m] < 0) ? 1.0 : -1.0;
    std::vector<float> mix(stack.size());
    for (size_t i = 0; i < stack.size(); ++i) {
        const size_t j = (m + i + music.size() - s % music.size()) % music.size();  // the loop wraps
        mix[i] = static_cast<float>(stack[i] * effectsGain + sign * music[j] * musicGain);
    }
    return mix;
}

/// The mix as the device receives it: through the mixer's limiter (mono, at the decode rate).
inline std::vector<float> limited(std::vector<float> mix, int sampleRate) {
    engine::MixLimiter limiter(sampleRate, 1);
    limiter.process(mix.data(), mix.size());
    return mix;
}

}  // namespace assetgen
