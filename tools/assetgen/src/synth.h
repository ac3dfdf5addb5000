// A small additive/FM/plucked-string synthesiser for the effects and the music loops.
#pragma once

#include "catalog.h"

#include <cstdint>

namespace assetgen {

double midiHz(double note);

enum class Instrument {
    Pluck,     ///< plucked string (ukulele, pizzicato)
    Bell,      ///< glockenspiel sparkle (inharmonic)
    MusicBox,  ///< music-box tine: harmonic, gentle
    Marimba,   ///< wooden bar
    Pad,       ///< soft sustained chord voice
    Flute,     ///< breathy sine lead with vibrato
    Bass,      ///< round plucked bass
    Steel,     ///< steel drum
    Piano,     ///< electric piano
    Whistle,   ///< pure whistled lead
    Chip,      ///< soft square lead for the effects
};

/// Adds one note starting at t0 seconds lasting dur seconds (release included by the instrument).
void addNote(Samples& out, double t0, double dur, double freq, double amp, Instrument ins, uint32_t seed = 1);
/// A tone whose pitch glides from f0 to f1 (exponentially) with an exponential decay of `decay` seconds.
enum class Wave { Sine, Triangle, Square, Saw };
void addGlide(Samples& out, double t0, double dur, double f0, double f1, double amp, Wave w, double attack,
              double decay);
/// Filtered noise burst: `tone` 0 dark .. 1 bright, exponential decay.
void addNoise(Samples& out, double t0, double dur, double amp, double tone, double decay, uint32_t seed);

void addKick(Samples& out, double t0, double amp);
void addSnare(Samples& out, double t0, double amp);
void addHat(Samples& out, double t0, double amp, bool open = false);
void addShaker(Samples& out, double t0, double amp);

/// Room reverb in place (wet mix added to the dry signal).
void reverb(Samples& s, double wet, double roomSeconds = 0.09);
/// Folds everything after `length` samples back onto the start so the buffer loops seamlessly.
void wrapTail(Samples& s, size_t length);
/// Seconds to samples.
size_t at(double seconds);

}  // namespace assetgen
