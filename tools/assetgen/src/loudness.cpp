/*
 * Measures loudness with the K-weighting and gating of ITU-R BS.1770, together with plain peak,
 * RMS and loop seam figures. For loudness, samples pass through two biquad filters and are
 * squared, prefix sums turn the squares into mean powers of overlapping windows, and the powers
 * are averaged behind gates or searched for the largest. The mean powers stay linear until the
 * last step, because averaging decibels would give a different result. Filter state lives inside
 * one call, so calls share nothing.
 */
#include "loudness.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace assetgen {

namespace {

constexpr double kSilence = -std::numeric_limits<double>::infinity();

// One direct-form-I biquad section.
struct Biquad {
    // Coefficients are already divided by a0, so step() needs no division. The history starts at
    // zero, as if silence came before the first sample.
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double step(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The older values must move first: setting x1 before x2 would lose the previous sample.
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The two K-weighting stages (a high shelf for the head, a high-pass for the lows), derived for any rate.
Biquad highShelf(int rate) {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    // The tangent prewarps the corner frequency, so the bilinear transform puts it at f0 whatever
    // the rate. vh is the shelf gain as an amplitude ratio, about 1.58 for 4 dB.
    const double k = std::tan(M_PI * f0 / rate), vh = std::pow(10.0, gainDb / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416), a0 = 1.0 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Biquad highPass(int rate) {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(M_PI * f0 / rate), a0 = 1.0 + k / q + k * k;
    return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

// Squares of the K-weighted signal.
std::vector<double> weightedSquares(const std::vector<float>& s, int rate) {
    Biquad shelf = highShelf(rate), pass = highPass(rate);
    std::vector<double> out(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        const double y = pass.step(shelf.step(s[i]));
        out[i] = y * y;
    }
    return out;
}

double toLufs(double meanSquare) { return meanSquare > 0.0 ? -0.691 + 10.0 * std::log10(meanSquare) : kSilence; }

// Mean squares of 400 ms windows every `hop` samples, over a buffer padded with silence to one window.
std::vector<double> windowPowers(std::vector<double> sq, int rate, size_t hop) {
    // 400 ms in whole samples: 17640 at 44100 Hz.
    const size_t window = static_cast<size_t>(rate) * 4 / 10;
    if (sq.size() < window) sq.resize(window, 0.0);
    // prefix[i] holds the sum of the first i squares, so a window costs one subtraction however
    // far the windows overlap.
    std::vector<double> prefix(sq.size() + 1, 0.0);
    for (size_t i = 0; i < sq.size(); ++i) prefix[i + 1] = prefix[i] + sq[i];
    std::vector<double> powers;
    // A tail shorter than a full window after the last hop is left out. hop must be above zero for
    // the loop to end.
    for (size_t start = 0; start + window <= sq.size(); start += hop)
        powers.push_back((prefix[start + window] - prefix[start]) / window);
    return powers;
}

// Averages only the values strictly greater than `above`. When none pass it returns 0, which
// toLufs turns into -inf.
double meanOf(const std::vector<double>& v, double above) {
    double sum = 0;
    size_t n = 0;
    for (double p : v)
        if (p > above) {
            sum += p;
            ++n;
        }
    return n > 0 ? sum / n : 0.0;
}

}  // namespace

double dbToGain(double db) { return std::pow(10.0, db / 20.0); }
double gainToDb(double gain) { return gain > 0.0 ? 20.0 * std::log10(gain) : kSilence; }

double peakDb(const std::vector<float>& s) {
    float peak = 0.0f;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    return gainToDb(peak);
}

double rmsDb(const std::vector<float>& s, size_t from, size_t to) {
    to = std::min(to, s.size());
    // Clamping comes first, so a range wholly past the end is empty here and the division below
    // never sees a zero count.
    if (from >= to) return kSilence;
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return sum > 0.0 ? 10.0 * std::log10(sum / double(to - from)) : kSilence;
}

LoopSeam loopSeam(const std::vector<float>& s, int sampleRate) {
    LoopSeam seam;
    if (s.size() < 2) return seam;
    // Half the buffer is the upper limit, so the head and tail stretches never overlap in a short
    // loop. At 44100 Hz, near is 2205 samples and beside is 88.
    const size_t near = std::min(s.size() / 2, static_cast<size_t>(sampleRate) / 20);  // 50 ms
    const size_t beside = std::min(near, static_cast<size_t>(sampleRate) / 500);       // 2 ms
    seam.jump = std::fabs(s.front() - s.back());
    // Each turn compares one neighbouring pair at the head and its mirror at the tail. The step
    // across the seam is left out, so jump can be judged against the ordinary steps.
    for (size_t i = 1; i < near; ++i)
        seam.largestStep = std::max({seam.largestStep, double(std::fabs(s[i] - s[i - 1])),
                                     double(std::fabs(s[s.size() - i] - s[s.size() - i - 1]))});
    // Averages the two ends in decibels: -20 and -30 give -25. If either end is pure silence the
    // result is -inf.
    seam.seamDb = rmsDb(s, 0, beside) / 2.0 + rmsDb(s, s.size() - beside, s.size()) / 2.0;
    seam.aroundDb = rmsDb(s, 0, near) / 2.0 + rmsDb(s, s.size() - near, s.size()) / 2.0;
    const float quiet = 0.001f;  // -60 dBFS
    while (seam.quietHead < s.size() && std::fabs(s[seam.quietHead]) < quiet) ++seam.quietHead;
    // The limit keeps a sample from being counted twice: in a wholly quiet buffer quietHead takes
    // everything and quietTail stays 0.
    while (seam.quietTail < s.size() - seam.quietHead && std::fabs(s[s.size() - 1 - seam.quietTail]) < quiet)
        ++seam.quietTail;
    return seam;
}

double integratedLoudness(const std::vector<float>& s, int sampleRate) {
    const std::vector<double> blocks = windowPowers(weightedSquares(s, sampleRate), sampleRate, sampleRate / 10);
    // Inverts toLufs, so blocks are compared as powers without a logarithm for each.
    const double absoluteGate = std::pow(10.0, (-70.0 + 0.691) / 10.0);
    const double ungated = meanOf(blocks, absoluteGate);
    if (ungated <= 0.0) return kSilence;
    // A tenth of the power is 10 LU lower. With blocks of 0.1 and 0.001 the ungated mean is 0.0505
    // and the gate 0.00505, so only 0.1 counts and the result is about -10.7 LUFS.
    return toLufs(meanOf(blocks, std::max(absoluteGate, ungated / 10.0)));
}

double momentaryMax(const std::vector<float>& s, int sampleRate) {
    // Windows start every 10 ms, finer than the 100 ms of the integrated figure, so a short strike
    // is caught close to its loudest position. No gate applies.
    const std::vector<double> windows = windowPowers(weightedSquares(s, sampleRate), sampleRate, sampleRate / 100);
    return toLufs(windows.empty() ? 0.0 : *std::max_element(windows.begin(), windows.end()));
}

}  // namespace assetgen
