// Loudness and peak figures of mono sample buffers, shared by the generator (which levels the
// sounds) and the tests (which measure the encoded files).
#pragma once

#include <cstddef>
#include <vector>

namespace assetgen {

/// Largest absolute sample, in dB relative to full scale (-inf for silence).
double peakDb(const std::vector<float>& s);

/// Integrated loudness in LUFS of a mono buffer: K-weighted, 400 ms blocks with 75 % overlap,
/// absolute gate at -70 LUFS and relative gate 10 LU under the mean. -inf for silence.
double integratedLoudness(const std::vector<float>& s, int sampleRate);

/// The loudest 400 ms window (K-weighted, padded with silence for shorter sounds), in LUFS: how loud a
/// short effect strikes the ear.
double momentaryMax(const std::vector<float>& s, int sampleRate);

/// Root mean square of the samples in [from, to), in dBFS (-inf for silence).
double rmsDb(const std::vector<float>& s, size_t from, size_t to);

/// How a loop joins when it plays over and over.
struct LoopSeam {
    double jump = 0;         ///< from the last sample to the first
    double largestStep = 0;  ///< largest step between neighbours within 50 ms of either end
    double seamDb = 0;       ///< RMS of the 2 ms beside the seam (both ends), dBFS
    double aroundDb = 0;     ///< RMS of the 50 ms around it, dBFS
    size_t quietHead = 0;    ///< samples under -60 dBFS before the first louder one
    size_t quietTail = 0;    ///< and after the last
};
LoopSeam loopSeam(const std::vector<float>& s, int sampleRate);

/// dB to a linear gain and back.
double dbToGain(double db);
double gainToDb(double gain);

}  // namespace assetgen
