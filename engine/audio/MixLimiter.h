#pragma once
// Keeps the summed output of every sound under a ceiling just below full scale. A loud moment (many
// effects starting together over the music) is turned down at once, on the first sample that would
// pass the ceiling, and let back up smoothly over the release; a mix that never reaches the ceiling
// passes untouched. Works on interleaved float frames, as the device mixes them.
#include <cstddef>

namespace engine {

class MixLimiter {
public:
    static constexpr float kCeiling = 0.891f;        // -1 dBFS: room for the device's own conversion
    static constexpr float kReleaseSeconds = 0.25f;  // from full cut back to no cut

    MixLimiter(int sampleRate, int channels);

    /// Limits `frames` frames of `channels` interleaved samples in place.
    void process(float* samples, size_t frames);

    /// The gain applied to the last frame (1 when nothing is being turned down).
    [[nodiscard]] float gain() const { return gain_; }
    [[nodiscard]] int channels() const { return channels_; }

private:
    int channels_;
    float recovery_;  // share of the way back to full gain made each frame
    float gain_ = 1.0f;
};

}  // namespace engine
