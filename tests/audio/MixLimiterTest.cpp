// The limiter on the mixed sum: quiet mixes pass untouched, a loud one never passes the ceiling and
// keeps its shape, and the gain comes back once the loud moment is over.
#include "engine/audio/MixLimiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using engine::MixLimiter;

namespace {

constexpr int kRate = 44100;

/// Stereo frames of a sine of `amplitude`, the right channel at half the left.
std::vector<float> tone(double amplitude, double seconds, double hz = 330.0) {
    std::vector<float> s;
    for (int i = 0; i < int(seconds * kRate); ++i) {
        const float v = float(amplitude * std::sin(2.0 * M_PI * hz * i / kRate));
        s.push_back(v);
        s.push_back(v * 0.5f);
    }
    return s;
}

float peak(const std::vector<float>& s, size_t from = 0) {
    float p = 0.0f;
    for (size_t i = from; i < s.size(); ++i) p = std::max(p, std::fabs(s[i]));
    return p;
}

}  // namespace

TEST(MixLimiter, QuietMixesPassUntouchedAndLoudOnesStayUnderTheCeiling) {
    struct Case {
        double amplitude;
        bool touched;
    };
    for (const Case c : {Case{0.3, false}, Case{0.88, false}, Case{1.0, true}, Case{2.5, true}, Case{12.0, true}}) {
        MixLimiter limiter(kRate, 2);
        const std::vector<float> in = tone(c.amplitude, 0.5);
        std::vector<float> out = in;
        limiter.process(out.data(), out.size() / 2);
        EXPECT_LE(peak(out), MixLimiter::kCeiling) << "amplitude " << c.amplitude;
        EXPECT_EQ(out != in, c.touched) << "amplitude " << c.amplitude;
        if (!c.touched) continue;
        // the cut is one gain for both channels: the right stays half the left, nothing is clipped flat
        for (size_t i = 0; i < out.size(); i += 2) ASSERT_NEAR(out[i + 1], out[i] * 0.5f, 1e-6f) << "frame " << i / 2;
        // held steady, the tone comes out close to the ceiling, not far under it
        EXPECT_GT(peak(out, out.size() / 2), MixLimiter::kCeiling * 0.9f) << "amplitude " << c.amplitude;
    }
}

TEST(MixLimiter, TheGainComesBackWithinTheReleaseAfterALoudMoment) {
    MixLimiter limiter(kRate, 2);
    std::vector<float> loud = tone(4.0, 0.1);
    limiter.process(loud.data(), loud.size() / 2);
    EXPECT_LT(limiter.gain(), 0.3f);

    // processed in the device's small buffers, as the mixer hands them over
    std::vector<float> quiet = tone(0.2, MixLimiter::kReleaseSeconds * 1.1);
    for (size_t at = 0; at < quiet.size(); at += 2048)
        limiter.process(quiet.data() + at, std::min<size_t>(2048, quiet.size() - at) / 2);
    EXPECT_GT(limiter.gain(), 0.99f);
    EXPECT_LT(peak(quiet), 0.2f + 1e-6f);
}
