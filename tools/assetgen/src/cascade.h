// The loudest moment of play the mix must hold: the sounds a big cascade step starts at once,
// summed as the mixer sums them. Shared by the mix test and the mix meter.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace assetgen {

/// The themes one of which a level picks at random.
inline constexpr const char* kLevelThemes[] = {"sound/game.mp3",  "sound/game2.mp3", "sound/game3.mp3",
                                               "sound/game4.mp3", "sound/game5.mp3", "sound/game6.mp3",
                                               "sound/game7.mp3"};

/// What a big cascade step starts in one frame: the match pop, the chain cheer, the energy strike and
/// its hit, the first landing knock; two more knocks follow as the next pieces land.
inline constexpr const char* kCascadeStack[] = {"sound/break5.mp3", "sound/chain3.mp3", "sound/energyhit.mp3",
                                                "sound/energyhitsound.mp3", "sound/knock.mp3"};
inline constexpr double kLaterKnocks[] = {0.05, 0.1};

/// The cascade step's samples summed; `sound(path)` gives a decoded sound.
template <class SoundOf>
std::vector<float> cascadeStack(SoundOf&& sound, int sampleRate) {
    std::vector<float> stack;
    const auto add = [&stack](const std::vector<float>& s, size_t from) {
        if (stack.size() < from + s.size()) stack.resize(from + s.size(), 0.0f);
        for (size_t i = 0; i < s.size(); ++i) stack[from + i] += s[i];
    };
    for (const char* effect : kCascadeStack) add(sound(effect), 0);
    for (double t : kLaterKnocks) add(sound("sound/knock.mp3"), static_cast<size_t>(t * sampleRate));
    return stack;
}

}  // namespace assetgen
