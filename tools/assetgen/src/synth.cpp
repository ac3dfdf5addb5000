/*
 * Generates sound sample by sample and mixes it into a shared buffer. The add functions turn
 * seconds into sample positions with at(), let ensure() grow the buffer and then add to what is
 * there, so layers may be added in any order. Randomness comes from a seeded generator, so the
 * same calls give the same sound. reverb and wrapTail work on the finished mix: sounds added after
 * reverb stay dry, and wrapTail folds back whatever runs past the loop length.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace assetgen {

namespace {

constexpr double kTau = 2 * M_PI;

struct Rng {
    uint32_t s;
    // The added constant keeps seed 0 from giving a zero state, in which the shifts below would
    // stay at zero for good.
    explicit Rng(uint32_t seed) : s(seed * 2654435761u + 0x9e3779b9u) {}
    double next() {  // uniform in [-1, 1)
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return (s / 4294967296.0) * 2 - 1;
    }
};

// Only ever grows, so a short sound cannot cut off a longer one mixed earlier.
void ensure(Samples& out, size_t n) {
    if (out.size() < n) out.resize(n, 0.0f);
}

// phase counts whole cycles, so taking off the floor leaves the place within one. The triangle
// starts at -1 and not at 0, so it relies on the envelope's attack to begin without a jump.
double wave(Wave w, double phase) {
    double p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine:
            return std::sin(kTau * p);
        case Wave::Triangle:
            return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
        case Wave::Square: {  // a few odd harmonics: soft, not buzzy
            double v = 0;
            for (int k = 1; k <= 7; k += 2) v += std::sin(kTau * p * k) / k;
            return v * 0.9;
        }
        case Wave::Saw: {
            double v = 0;
            for (int k = 1; k <= 8; ++k) v += std::sin(kTau * p * k) / k;
            return v * 0.6;
        }
    }
    return 0;
}

// Attack then exponential decay, with a short release at the end of the note.
double envelope(double t, double dur, double attack, double decay, double release = 0.02) {
    // A decay of 0 or less means the level holds until the release. The release is a straight
    // ramp: with dur 0.1 and release 0.02, t = 0.09 gives r = 0.5.
    if (t < 0 || t > dur) return 0;
    double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    double d = decay > 0 ? std::exp(-std::max(0.0, t - attack) / decay) : 1.0;
    double r = dur - t < release ? (dur - t) / release : 1.0;
    return a * d * r;
}

void pluck(Samples& out, size_t start, double dur, double freq, double amp, double damping, double brightness,
           uint32_t seed) {
    // One lap of the ring is one period, in whole samples, so the pitch is only as fine as that.
    // At least 2 keeps ring[j] a different element from ring[idx].
    size_t period = std::max<size_t>(2, static_cast<size_t>(kSampleRate / freq));
    std::vector<double> ring(period);
    Rng rng(seed);
    double prev = 0;
    for (auto& v : ring) {  // low-passed noise burst as the pluck
        double n = rng.next();
        prev = prev + brightness * (n - prev);
        v = prev;
    }
    size_t n = at(dur);
    ensure(out, start + n);
    size_t idx = 0;
    for (size_t i = 0; i < n; ++i) {
        size_t j = (idx + 1) % period;
        double v = ring[idx];
        // Averaging neighbours on each lap wears away high overtones first, and a damping below 1
        // makes the whole string die down.
        ring[idx] = damping * 0.5 * (ring[idx] + ring[j]);
        idx = j;
        // The last 400 samples ramp down so the cut makes no click; a shorter note is inside the
        // ramp from its start.
        double rel = (n - i) < 400 ? (n - i) / 400.0 : 1.0;
        out[start + i] += static_cast<float>(v * amp * rel);
    }
}

}  // namespace

size_t at(double seconds) { return static_cast<size_t>(std::lround(std::max(0.0, seconds) * kSampleRate)); }

double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

void addNote(Samples& out, double t0, double dur, double freq, double amp, Instrument ins, uint32_t seed) {
    size_t start = at(t0);
    // Plucked sounds need a ring buffer, so they leave through pluck(). The others are formulas of
    // t in the loop below, where only the flute uses the seed.
    switch (ins) {
        case Instrument::Pluck:
            pluck(out, start, dur, freq, amp * 1.4, 0.996, 0.55, seed);
            return;
        case Instrument::Bass:
            pluck(out, start, dur, freq, amp * 1.6, 0.997, 0.25, seed);
            return;
        default:
            break;
    }
    size_t n = at(dur);
    ensure(out, start + n);
    Rng rng(seed);
    double breath = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = i / double(kSampleRate);
        double v = 0;
        switch (ins) {
            case Instrument::Bell: {
                // The modulator at 3.5 times the pitch gives overtones off the harmonic series.
                // Its depth idx fades within the note, so the strike is bright and the tail plain.
                double idx = 2.2 * std::exp(-t / 0.25);
                v = std::sin(kTau * freq * t + idx * std::sin(kTau * freq * 3.5 * t)) * envelope(t, dur, 0.002, 0.55);
                v += 0.25 * std::sin(kTau * freq * 2 * t) * envelope(t, dur, 0.002, 0.2);
                break;
            }
            case Instrument::MusicBox: {
                double idx = 1.1 * std::exp(-t / 0.12);
                v = std::sin(kTau * freq * t + idx * std::sin(kTau * freq * 4 * t)) * envelope(t, dur, 0.002, 0.7);
                v += 0.12 * std::sin(kTau * freq * 3 * t) * envelope(t, dur, 0.002, 0.15);
                break;
            }
            case Instrument::Marimba:
                v = std::sin(kTau * freq * t) * envelope(t, dur, 0.002, 0.28) +
                    0.35 * std::sin(kTau * freq * 4 * t) * envelope(t, dur, 0.001, 0.04) +
                    0.15 * std::sin(kTau * freq * 10 * t) * envelope(t, dur, 0.001, 0.01);
                break;
            case Instrument::Pad: {
                // Attack and release take at most 0.3 and 0.4 of the note, so they cannot overlap
                // even when it is short: 0.5 s gives 0.15 and 0.2.
                double e = envelope(t, dur, std::min(0.25, dur * 0.3), 0, std::min(0.35, dur * 0.4));
                for (int d = -1; d <= 1; ++d) {
                    double f = freq * (1 + d * 0.003);
                    v += (std::sin(kTau * f * t) + 0.3 * std::sin(kTau * 2 * f * t) +
                          0.12 * std::sin(kTau * 3 * f * t)) /
                         3;
                }
                v *= e;
                break;
            }
            case Instrument::Flute: {
                double vib = 1 + 0.004 * std::sin(kTau * 5.2 * t) * std::min(1.0, t / 0.3);
                double e = envelope(t, dur, 0.05, 0, 0.08);
                double n2 = rng.next();
                breath += 0.08 * (n2 - breath);
                v = (std::sin(kTau * freq * vib * t) + 0.18 * std::sin(kTau * 2 * freq * vib * t) + breath * 0.6) * e;
                break;
            }
            case Instrument::Whistle: {
                double vib = 1 + 0.006 * std::sin(kTau * 6 * t) * std::min(1.0, t / 0.2);
                v = std::sin(kTau * freq * vib * t) * envelope(t, dur, 0.03, 0, 0.06);
                break;
            }
            case Instrument::Steel: {
                double e = envelope(t, dur, 0.002, 0.45);
                v = (std::sin(kTau * freq * t) + 0.5 * std::sin(kTau * freq * 2.0 * t) * std::exp(-t / 0.15) +
                     0.3 * std::sin(kTau * freq * 3.0 * t + 0.6 * std::sin(kTau * freq * t)) * std::exp(-t / 0.08)) *
                    e * 0.7;
                break;
            }
            case Instrument::Piano: {
                double idx = 1.2 * std::exp(-t / 0.4);
                v = std::sin(kTau * freq * t + idx * std::sin(kTau * freq * t)) * envelope(t, dur, 0.003, 0.9, 0.08);
                v += 0.2 * std::sin(kTau * freq * 14 * t) * std::exp(-t / 0.01);
                break;
            }
            case Instrument::Chip:
                v = wave(Wave::Square, freq * t) * envelope(t, dur, 0.004, dur * 0.6, 0.03) * 0.6;
                break;
            default:
                break;
        }
        out[start + i] += static_cast<float>(v * amp);
    }
}

void addGlide(Samples& out, double t0, double dur, double f0, double f1, double amp, Wave w, double attack,
              double decay) {
    size_t start = at(t0), n = at(dur);
    ensure(out, start + n);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = i / double(kSampleRate);
        // f moves by equal ratios, so 1800 to 1200 passes about 1470 halfway; both ends must be
        // above 0. The phase is summed sample by sample, because f * t would not stay continuous
        // with the pitch as f changes.
        double f = f0 * std::pow(f1 / f0, t / dur);
        phase += f / kSampleRate;
        out[start + i] += static_cast<float>(wave(w, phase) * envelope(t, dur, attack, decay) * amp);
    }
}

void addNoise(Samples& out, double t0, double dur, double amp, double tone, double decay, uint32_t seed) {
    size_t start = at(t0), n = at(dur);
    ensure(out, start + n);
    Rng rng(seed);
    double lp = 0, lp2 = 0;
    double k = 0.02 + 0.9 * tone * tone;
    for (size_t i = 0; i < n; ++i) {
        double t = i / double(kSampleRate);
        double x = rng.next();
        lp += k * (x - lp);
        lp2 += k * (lp - lp2);
        double v = tone > 0.7 ? x - lp2 : lp2 * (1.5 / (0.3 + tone));  // bright: high-pass; dark: low-pass
        out[start + i] += static_cast<float>(v * envelope(t, dur, 0.001, decay, 0.01) * amp);
    }
}

void addKick(Samples& out, double t0, double amp) {
    addGlide(out, t0, 0.3, 130, 45, amp, Wave::Sine, 0.002, 0.12);
    addNoise(out, t0, 0.02, amp * 0.3, 0.5, 0.005, 7);
}

void addSnare(Samples& out, double t0, double amp) {
    addNoise(out, t0, 0.18, amp * 0.7, 0.75, 0.05, 11);
    addGlide(out, t0, 0.1, 220, 180, amp * 0.35, Wave::Triangle, 0.001, 0.04);
}

void addHat(Samples& out, double t0, double amp, bool open) {
    addNoise(out, t0, open ? 0.2 : 0.05, amp, 0.95, open ? 0.07 : 0.015, 13);
}

void addShaker(Samples& out, double t0, double amp) { addNoise(out, t0, 0.08, amp, 0.9, 0.025, 17); }

void reverb(Samples& s, double wet, double room) {
    // four parallel feedback combs then two all-passes (a classic small-room design)
    const double combs[4] = {1.0, 1.17, 1.33, 1.51};
    Samples acc(s.size(), 0.0f);
    for (double c : combs) {
        // With room at 0.09 the four delays run from 0.045 to about 0.068 s; uneven ratios keep
        // the echoes from falling together.
        size_t d = std::max<size_t>(1, at(room * c * 0.5));
        std::vector<float> buf(d, 0.0f);
        size_t idx = 0;
        double lp = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            float y = buf[idx];
            lp += 0.4 * (y - lp);
            // Feedback of 0.72 is below 1, so echoes die out, and lp takes the highs from them
            // first.
            buf[idx] = static_cast<float>(s[i] + lp * 0.72);
            idx = (idx + 1) % d;
            acc[i] += y * 0.25f;
        }
    }
    for (double c : {0.0051, 0.0017}) {
        size_t d = at(c);
        std::vector<float> buf(d, 0.0f);
        size_t idx = 0;
        for (float& sample : acc) {
            float b = buf[idx];
            float x = sample;
            float y = -0.5f * x + b;
            buf[idx] = x + 0.5f * y;
            idx = (idx + 1) % d;
            sample = y;
        }
    }
    // The buffer keeps its length, so echoes past its end are lost unless it was lengthened
    // before.
    for (size_t i = 0; i < s.size(); ++i) s[i] += static_cast<float>(acc[i] * wet);
}

void wrapTail(Samples& s, size_t length) {
    if (s.size() < length) s.resize(length, 0.0f);
    // The modulo lets a tail longer than the loop wrap more than once: with length 100, sample 250
    // lands on 50. length must be above 0.
    for (size_t i = length; i < s.size(); ++i) s[(i - length) % length] += s[i];
    s.resize(length);
}

}  // namespace assetgen
