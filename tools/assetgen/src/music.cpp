// Music loops: thirty-two bars in 4/4, the tempo set by the loop length. The first half plays the
// tune (sections A A B A); the second half varies it (new A and B phrases, a lighter B with the drums
// out) and ends on the tune's own A, so the loop comes round without the same sixteen bars twice.
// Every note that rings past the loop end is folded back onto the start, so the loop is seamless.
#include "catalog.h"
#include "synth.h"

#include <cmath>
#include <vector>

namespace assetgen {

namespace {

struct Chord {
    int root;  ///< semitones above the key
    bool minor;
};

enum class Accomp { Pad, Arp, PadArp };
enum class Drums { None, Shaker, Soft, Full };

struct Track {
    const char* path;
    int key;           ///< MIDI note of the tonic, around middle C
    Chord a[8], b[8];  ///< b uses its first four bars
    Instrument lead, arp;
    Accomp accomp;
    Drums drums;
    uint32_t seed;
};

constexpr Chord I{0, false}, ii{2, true}, iii{4, true}, IV{5, false}, V{7, false}, vi{9, true};

const Track kTracks[] = {
    {"sound/bgmb.mp3",
     60,
     {I, V, vi, IV, I, V, IV, V},
     {IV, V, iii, vi, ii, V, I, V},
     Instrument::MusicBox,
     Instrument::Pluck,
     Accomp::PadArp,
     Drums::Shaker,
     11},
    {"sound/bgmc.mp3",
     65,
     {I, vi, IV, V, I, vi, ii, V},
     {IV, I, IV, V, vi, IV, ii, V},
     Instrument::MusicBox,
     Instrument::MusicBox,
     Accomp::Pad,
     Drums::None,
     23},
    {"sound/game.mp3",
     55,
     {I, IV, V, I, vi, IV, ii, V},
     {IV, V, iii, vi, IV, I, ii, V},
     Instrument::Marimba,
     Instrument::Pluck,
     Accomp::Arp,
     Drums::Full,
     37},
    {"sound/game2.mp3",
     62,
     {I, vi, IV, V, I, vi, IV, V},
     {ii, V, I, vi, ii, IV, I, V},
     Instrument::Flute,
     Instrument::Marimba,
     Accomp::PadArp,
     Drums::Soft,
     41},
    {"sound/game3.mp3",
     57,
     {I, V, vi, iii, IV, I, IV, V},
     {vi, V, IV, V, vi, IV, ii, V},
     Instrument::Pluck,
     Instrument::Pluck,
     Accomp::Arp,
     Drums::Full,
     53},
    {"sound/game4.mp3",
     63,
     {I, iii, IV, V, I, iii, ii, V},
     {IV, V, vi, I, IV, ii, IV, V},
     Instrument::Piano,
     Instrument::Piano,
     Accomp::Pad,
     Drums::Soft,
     67},
    {"sound/game5.mp3",
     58,
     {I, IV, I, V, vi, IV, I, V},
     {IV, IV, I, I, ii, V, I, V},
     Instrument::Whistle,
     Instrument::Pluck,
     Accomp::Arp,
     Drums::Full,
     71},
    {"sound/game6.mp3",
     60,
     {vi, IV, I, V, vi, IV, I, V},
     {IV, V, iii, vi, ii, IV, V, V},
     Instrument::MusicBox,
     Instrument::Marimba,
     Accomp::PadArp,
     Drums::Soft,
     83},
    {"sound/game7.mp3",
     65,
     {I, V, vi, IV, I, V, ii, V},
     {IV, I, V, vi, IV, I, ii, V},
     Instrument::Steel,
     Instrument::Marimba,
     Accomp::Arp,
     Drums::Full,
     97},
};

uint32_t hashOf(uint32_t a, uint32_t b) {
    uint32_t v = a * 2654435761u ^ (b + 0x9e3779b9u + (a << 6) + (a >> 2));
    v ^= v >> 15;
    v *= 0x2c1b3c6du;
    v ^= v >> 12;
    return v;
}

// Eighth-note rhythms of one bar: 1 starts a note that lasts until the next start or rest (2 = rest).
const int kRhythms[][8] = {
    {1, 0, 1, 0, 1, 1, 1, 0}, {1, 0, 0, 1, 1, 0, 1, 0}, {1, 1, 1, 0, 1, 0, 2, 0}, {1, 0, 1, 1, 1, 0, 1, 1},
    {1, 0, 0, 0, 1, 0, 1, 0}, {1, 1, 0, 1, 1, 1, 1, 0}, {1, 0, 1, 0, 1, 0, 0, 0},
};

// The major scale, in semitones.
const int kScale[] = {0, 2, 4, 5, 7, 9, 11};

int degreeSemitones(int degree) {
    return kScale[((degree % 7) + 7) % 7] + 12 * (degree >= 0 ? degree / 7 : (degree - 6) / 7);
}

// Scale steps of the notes of a bar, relative to its anchor: runs, turns and leaps within the chord.
const int kShapes[][8] = {
    {0, 1, 2, 1, 0, -1, 0, 1}, {0, 2, 4, 2, 1, 0, -1, 0},   {0, -1, -2, -1, 0, 2, 1, 0},
    {0, 0, 2, 2, 4, 2, 1, 0},  {0, 2, 1, 0, -1, -3, -2, 0}, {0, 1, 0, -2, 0, 2, 4, 2},
};

int nearestChordTone(int note, int key, Chord c) {
    int best = note, bestDist = 100;
    for (int oct = -1; oct <= 2; ++oct)
        for (int t : {0, c.minor ? 3 : 4, 7}) {
            int n = key + c.root + t + 12 * oct;
            if (std::abs(n - note) < bestDist) {
                bestDist = std::abs(n - note);
                best = n;
            }
        }
    return best;
}

int scaleStep(int note, int key, int steps) {
    // walk `steps` scale degrees up or down from `note`
    int n = note;
    int dir = steps > 0 ? 1 : -1;
    for (int s = 0; s != steps; s += dir) {
        do n += dir;
        while ([&] {
            int d = ((n - key) % 12 + 12) % 12;
            for (int k : kScale)
                if (k == d) return false;
            return true;
        }());
    }
    return n;
}

constexpr int kBars = 32;

// The motif seed of a bar: the second half's A and B phrases are new, its last A is the tune again.
uint32_t motifOf(const Track& tr, int bar) {
    const int section = bar % 16 / 4;
    const bool secondHalf = bar >= 16 && section != 3;
    const uint32_t seed = secondHalf ? tr.seed + 1000 : tr.seed;
    return hashOf(seed, section == 2 ? 100 + bar % 4 : bar % 4);
}

// The second half's B section rests the drums and the bass: a breath in the middle of the loop.
bool isBreak(int bar) { return bar >= 24 && bar < 28; }

void renderTrack(const Track& tr, Samples& out, double seconds) {
    const double beat = seconds / (kBars * 4.0), eighth = beat / 2;
    const int leadLow = tr.key + 12, leadHigh = tr.key + 26;
    for (int bar = 0; bar < kBars; ++bar) {
        const int inHalf = bar % 16;
        const int section = inHalf / 4;  // melody sections A A B A in each half
        // chords: the eight A bars, four B bars, then the last four A bars again (ending on V)
        const Chord c = inHalf < 8 ? tr.a[inHalf] : inHalf < 12 ? tr.b[inHalf - 8] : tr.a[inHalf - 8];
        const double t0 = bar * 4 * beat;
        const int chordRoot = tr.key + c.root;
        const int third = c.minor ? 3 : 4;
        // melody: a phrase contour picks each bar's anchor (a chord tone), a motif shape walks the
        // scale from it; the A sections repeat note for note, so the tune is recognisable
        const bool bSection = section == 2;
        const uint32_t motif = motifOf(tr, bar);
        const bool lastBar = bar == kBars - 1;
        const int* rhythm = inHalf == 15 ? kRhythms[4] : kRhythms[motif % 7];  // breathe at each half's end
        const int* shape = kShapes[hashOf(motif, 7) % 6];
        const int contourA[4] = {2, 4, 5, 1}, contourB[4] = {5, 7, 6, 4};
        int anchor =
            nearestChordTone(tr.key + 12 + degreeSemitones((bSection ? contourB : contourA)[bar % 4]), tr.key, c);
        while (anchor > leadHigh - 4) anchor -= 12;
        while (anchor < leadLow) anchor += 12;
        int j = 0;
        for (int e = 0; e < 8; ++e) {
            if (rhythm[e] != 1) continue;
            int len = 1;
            while (e + len < 8 && rhythm[e + len] == 0) ++len;
            int note = j == 0 ? anchor : scaleStep(anchor, tr.key, shape[j % 8]);
            if (lastBar && j > 0) note = anchor;  // the last notes sit on the dominant
            ++j;
            double dur = len * eighth * 0.92;
            addNote(out, t0 + e * eighth, dur + 0.12, midiHz(note), 0.26, tr.lead, hashOf(motif, e));
        }
        // accompaniment
        if (tr.accomp != Accomp::Arp)
            for (int t : {0, third, 7})
                addNote(out, t0, 4 * beat + 0.3, midiHz(chordRoot + t + (chordRoot + t < tr.key ? 12 : 0)), 0.07,
                        Instrument::Pad);
        if (tr.accomp != Accomp::Pad) {
            const int arpTones[8] = {0, third, 7, 12, 7, third, 7, 12};
            for (int e = 0; e < 8; ++e)
                addNote(out, t0 + e * eighth, eighth * 2.5, midiHz(chordRoot - 12 + arpTones[e] + 12), 0.1, tr.arp,
                        hashOf(bar, e));
        }
        // bass on beats 1 and 3, a fifth on the "and" of 4 for a gentle push
        if ((tr.drums != Drums::None || tr.accomp == Accomp::Pad) && !isBreak(bar)) {
            addNote(out, t0, beat * 1.8, midiHz(chordRoot - 24), 0.32, Instrument::Bass, bar);
            addNote(out, t0 + 2 * beat, beat * 1.4, midiHz(chordRoot - 24), 0.28, Instrument::Bass, bar + 50);
            addNote(out, t0 + 3.5 * beat, beat * 0.5, midiHz(chordRoot - 17), 0.22, Instrument::Bass, bar + 90);
        }
        for (int b = 0; b < 4; ++b) {
            double tb = t0 + b * beat;
            switch (isBreak(bar) && tr.drums != Drums::None ? Drums::Shaker : tr.drums) {
                case Drums::Full:
                    if (b % 2 == 0)
                        addKick(out, tb, 0.38);
                    else
                        addSnare(out, tb, 0.16);
                    addHat(out, tb, 0.05);
                    addHat(out, tb + eighth, 0.035);
                    break;
                case Drums::Soft:
                    if (b == 0 || b == 2) addKick(out, tb, 0.28);
                    addShaker(out, tb + eighth, 0.05);
                    break;
                case Drums::Shaker:
                    addShaker(out, tb, 0.04);
                    addShaker(out, tb + eighth, 0.03);
                    if (b == 0) addKick(out, tb, 0.18);
                    break;
                case Drums::None:
                    break;
            }
        }
    }
}

}  // namespace

void addMusic(Catalog& c) {
    for (const Track& tr : kTracks)
        c.music(tr.path, [&tr](double seconds) {
            Samples s(at(seconds + 3.0), 0.0f);  // room for notes and echoes that ring past the loop end
            renderTrack(tr, s, seconds);
            reverb(s, 0.3);
            wrapTail(s, at(seconds));
            return s;
        });
}

}  // namespace assetgen
