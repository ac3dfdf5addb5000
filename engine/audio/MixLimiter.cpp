#include "engine/audio/MixLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

MixLimiter::MixLimiter(int sampleRate, int channels)
    : channels_(std::max(1, channels)),
      // a one-pole return: within 1 % of full gain after the release time
      recovery_(1.0f - std::exp(std::log(0.01f) / (kReleaseSeconds * static_cast<float>(std::max(1, sampleRate))))) {}

void MixLimiter::process(float* samples, size_t frames) {
    for (size_t f = 0; f < frames; ++f) {
        float* frame = samples + f * static_cast<size_t>(channels_);
        float peak = 0.0f;
        for (int c = 0; c < channels_; ++c) peak = std::max(peak, std::fabs(frame[c]));
        gain_ += (1.0f - gain_) * recovery_;
        // a gain a hair under the exact one, so rounding cannot lift the sample past the ceiling
        if (peak * gain_ > kCeiling) gain_ = std::nextafter(kCeiling / peak, 0.0f);
        for (int c = 0; c < channels_; ++c) frame[c] *= gain_;
    }
}

}  // namespace engine
