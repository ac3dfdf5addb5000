// Sound effects: short, soft-edged and distinct, all in the same bright key (around C major) so
// that overlapping effects and the music do not clash.
#include "catalog.h"
#include "synth.h"

#include <cmath>
#include <functional>

namespace assetgen {

namespace {

using Recipe = std::function<void(Samples&, double len)>;

// C major pentatonic steps above middle C for rising series.
double scaleNote(int step) {
    // Five steps make an octave: step 0 is note 72, step 7 is 72 + 12 + 4 = 88. The step must not
    // be negative, or the index into degrees would be too.
    const int degrees[5] = {0, 2, 4, 7, 9};
    const int octave = step / 5;
    return 72 + 12 * octave + degrees[step % 5];
}

// Notes start `step` seconds apart but each lasts 0.6, so they ring over one another. The seed
// follows the position in the list, i + 3.
void arpeggio(Samples& s, double t0, const std::vector<double>& notes, double step, double amp, Instrument ins) {
    for (size_t i = 0; i < notes.size(); ++i)
        addNote(s, t0 + i * step, 0.6, midiHz(notes[i]), amp, ins, static_cast<uint32_t>(i + 3));
}

// One clip: the name to register it under and the recipe that mixes it. A null path marks a
// numbered clip that addSounds names by its place in the list.
struct Effect {
    const char* path;
    Recipe recipe;
};

// Builds the list in a fixed order: named clips first, then five breaks, then three chains with
// null paths. addSounds depends on that order. Recipes add layers to a buffer that starts empty,
// and only win and lost use the clip length.
std::vector<Effect> effects() {
    std::vector<Effect> e = {
        {"sound/button.mp3",
         [](Samples& s, double) {
             addGlide(s, 0, 0.08, 1800, 1200, 0.5, Wave::Sine, 0.001, 0.02);
             addNoise(s, 0, 0.03, 0.2, 0.9, 0.006, 2);
         }},
        {"sound/select.mp3",
         [](Samples& s, double) {
             addGlide(s, 0, 0.12, 600, 1300, 0.55, Wave::Sine, 0.002, 0.05);
             addNote(s, 0.01, 0.12, midiHz(84), 0.25, Instrument::Bell);
         }},
        {"sound/select_item.mp3",
         [](Samples& s, double) {
             addNote(s, 0, 0.17, midiHz(79), 0.6, Instrument::Marimba);
             addNote(s, 0.05, 0.12, midiHz(86), 0.35, Instrument::Marimba);
         }},
        {"sound/move.mp3",
         [](Samples& s, double) {
             addNoise(s, 0, 0.24, 0.55, 0.55, 0.07, 5);
             addGlide(s, 0, 0.2, 300, 700, 0.15, Wave::Sine, 0.02, 0.08);
         }},
        {"sound/wrongmove.mp3",
         [](Samples& s, double) {
             // Two falling tones, the second lower; the first ends at 0.14 and the next starts at
             // 0.16, so they are heard as separate.
             addGlide(s, 0, 0.14, 260, 200, 0.55, Wave::Triangle, 0.002, 0.06);
             addGlide(s, 0.16, 0.18, 220, 160, 0.55, Wave::Triangle, 0.002, 0.07);
         }},
        {"sound/hint.mp3",
         [](Samples& s, double) {
             addNote(s, 0, 0.4, midiHz(88), 0.4, Instrument::Bell);
             addNote(s, 0.15, 0.3, midiHz(91), 0.35, Instrument::Bell);
         }},
        {"sound/hint_beep.mp3", [](Samples& s, double) { addNote(s, 0, 0.28, midiHz(84), 0.45, Instrument::Chip); }},
        {"sound/time.mp3",
         [](Samples& s, double) {
             // The clicks start every 0.05 s and the last ends at 0.23, leaving a short pause
             // before the bell at 0.28.
             for (int i = 0; i < 5; ++i) addNoise(s, i * 0.05, 0.03, 0.35, 0.95, 0.006, 30 + i);  // winding ratchet
             addNote(s, 0.28, 0.42, midiHz(88), 0.5, Instrument::Bell);
             addNote(s, 0.28, 0.42, midiHz(95), 0.25, Instrument::Bell);
         }},
        {"sound/time1.mp3",
         [](Samples& s, double) {
             addNote(s, 0, 0.13, midiHz(84), 0.45, Instrument::Marimba);
             addNoise(s, 0, 0.02, 0.3, 0.95, 0.004, 9);
         }},
        {"sound/time2.mp3",
         [](Samples& s, double) {
             addNote(s, 0, 0.19, midiHz(91), 0.55, Instrument::Marimba);
             addNoise(s, 0, 0.03, 0.35, 0.95, 0.006, 19);
         }},
        {"sound/bomb1.mp3",
         [](Samples& s, double) {
             addGlide(s, 0, 0.8, 90, 30, 0.9, Wave::Sine, 0.002, 0.25);
             addNoise(s, 0, 0.85, 0.8, 0.35, 0.22, 21);
             addNoise(s, 0, 0.2, 0.4, 0.9, 0.05, 22);
         }},
        {"sound/flash.mp3",
         [](Samples& s, double) {
             // Odd bursts come 0.02 s late, so the starts run 0, 0.09, 0.14, 0.23 and the crackle
             // is uneven. Loudness falls from 0.9 to 0.42.
             for (int i = 0; i < 7; ++i)
                 addNoise(s, i * 0.07 + (i % 2) * 0.02, 0.12, 0.9 - i * 0.08, 0.95, 0.03, 40 + i);
             addGlide(s, 0, 0.6, 2400, 300, 0.35, Wave::Saw, 0.002, 0.2);
             addKick(s, 0, 0.4);
         }},
        {"sound/magic.mp3",
         [](Samples& s, double) {
             arpeggio(s, 0, {79, 84, 88, 91, 96}, 0.07, 0.3, Instrument::Bell);
         }},
        {"sound/star.mp3",
         [](Samples& s, double) {
             addNote(s, 0, 0.58, midiHz(96), 0.45, Instrument::Bell);
             addNote(s, 0.06, 0.5, midiHz(100), 0.3, Instrument::Bell);
         }},
        {"sound/win.mp3",
         [](Samples& s, double len) {
             const double mel[] = {72, 76, 79, 84, 79, 84, 88};
             const double dur[] = {0.15, 0.15, 0.15, 0.3, 0.15, 0.15, 0.9};
             double t = 0;
             // t adds up the written lengths, while each flute note sounds 0.3 s longer and
             // overlaps the next. The last begins at 1.05 and ends at 2.25. The pluck doubles the
             // tune an octave lower.
             for (int i = 0; i < 7; ++i) {
                 addNote(s, t, dur[i] + 0.3, midiHz(mel[i]), 0.42, Instrument::Flute, i + 1);
                 addNote(s, t, 0.5, midiHz(mel[i] - 12), 0.3, Instrument::Pluck, i + 9);
                 t += dur[i];
             }
             // The chord ends at 1.2 + len - 1.25, which is 0.05 s before the clip does. A length
             // below 1.25 gives a negative duration, which at() turns into no note at all.
             for (double n : {60.0, 64.0, 67.0, 72.0}) addNote(s, 1.2, len - 1.25, midiHz(n), 0.14, Instrument::Pad);
             addNote(s, 1.2, 1.0, midiHz(96), 0.25, Instrument::Bell);
         }},
        {"sound/lost.mp3",
         [](Samples& s, double len) {
             const double mel[] = {76, 74, 72, 71, 67};
             // Steps are 0.28 s apart and the notes last 0.34, so each runs 0.06 into the next;
             // the fifth is held for 0.8.
             for (int i = 0; i < 5; ++i)
                 addNote(s, i * 0.28, i == 4 ? 0.8 : 0.34, midiHz(mel[i]), 0.4, Instrument::Whistle);
             for (double n : {55.0, 60.0, 64.0}) addNote(s, 1.1, len - 1.15, midiHz(n), 0.13, Instrument::Pad);
         }},
        {"sound/icebreak.mp3",
         [](Samples& s, double) {
             addNoise(s, 0, 0.3, 0.6, 0.95, 0.06, 50);
             arpeggio(s, 0.01, {96, 103, 100, 107}, 0.035, 0.22, Instrument::Bell);
         }},
        {"sound/unlock.mp3",
         [](Samples& s, double) {
             addNoise(s, 0, 0.04, 0.5, 0.9, 0.008, 60);
             addNote(s, 0.04, 0.3, midiHz(84), 0.35, Instrument::Bell);
             addNote(s, 0.1, 0.25, midiHz(91), 0.3, Instrument::Bell);
         }},
        {"sound/wooden_block_smashed.mp3",
         [](Samples& s, double) {
             addNote(s, 0, 0.3, midiHz(50), 0.6, Instrument::Marimba);
             addNoise(s, 0, 0.35, 0.6, 0.5, 0.06, 70);
             addNoise(s, 0.06, 0.2, 0.35, 0.6, 0.04, 71);
         }},
        {"sound/breaking_rock.mp3",
         [](Samples& s, double) {
             for (int i = 0; i < 6; ++i) addNoise(s, i * 0.045, 0.2, 0.55 - 0.06 * i, 0.3, 0.05, 80 + i);
             addGlide(s, 0, 0.3, 110, 60, 0.4, Wave::Sine, 0.002, 0.08);
         }},
        // every landing piece knocks, up to 64 at once when a board fills: keep it soft
        {"sound/knock.mp3",
         [](Samples& s, double) {
             addNote(s, 0, 0.11, midiHz(60), 0.3, Instrument::Marimba);
             addNoise(s, 0, 0.03, 0.12, 0.5, 0.008, 90);
         }},
        {"sound/energyhit.mp3",
         [](Samples& s, double) {
             addGlide(s, 0, 0.35, 400, 1600, 0.35, Wave::Triangle, 0.005, 0.15);
             addNote(s, 0.12, 0.25, midiHz(96), 0.25, Instrument::Bell);
         }},
        {"sound/energyhitsound.mp3",
         [](Samples& s, double) {
             addKick(s, 0, 0.5);
             addNote(s, 0.0, 0.35, midiHz(91), 0.3, Instrument::Bell);
             addNoise(s, 0, 0.15, 0.25, 0.95, 0.04, 95);
         }},
        {"sound/low_on_moves.mp3",
         [](Samples& s, double) {
             for (int i = 0; i < 2; ++i) {
                 addNote(s, i * 0.35, 0.3, midiHz(81), 0.6, Instrument::Chip);
                 addNote(s, i * 0.35 + 0.15, 0.2, midiHz(76), 0.5, Instrument::Chip);
             }
         }},
        {"sound/usehummer.mp3",
         [](Samples& s, double) {
             addKick(s, 0, 0.8);
             addNote(s, 0, 0.3, midiHz(55), 0.5, Instrument::Marimba);
             addNoise(s, 0, 0.1, 0.5, 0.6, 0.03, 99);
         }},
        {"reshuffle.mp3",
         [](Samples& s, double) {
             // Tone climbs from 0.6 to 0.88. addNoise changes from low-pass to high-pass above
             // 0.7, so the fourth burst, at 0.72, is the first bright one.
             for (int i = 0; i < 8; ++i) addNoise(s, i * 0.1, 0.16, 0.35, 0.6 + 0.04 * i, 0.05, 100 + i);
             arpeggio(s, 0.55, {84, 88, 91}, 0.08, 0.25, Instrument::Bell);
         }},
    };
    // The recipes capture i by value, because they run after this function and its loop variable
    // are gone.
    for (int i = 1; i <= 5; ++i)  // a match pops higher with every cascade step
        e.push_back({nullptr, [i](Samples& s, double) {
                         // The bell is five steps, one octave, above the marimba: i = 1 plays 79
                         // and 91, i = 5 plays 88 and 100.
                         addNote(s, 0, 0.35, midiHz(scaleNote(i + 2)), 0.5, Instrument::Marimba, i);
                         addNote(s, 0.02, 0.3, midiHz(scaleNote(i + 7)), 0.22, Instrument::Bell, i);
                         addNoise(s, 0, 0.05, 0.2, 0.95, 0.01, 200 + i);
                     }});
    for (int i = 1; i <= 3; ++i)  // chain cheers: longer and brighter arpeggios
        e.push_back({nullptr, [i](Samples& s, double) {
                         // Each i adds a note and starts three scale steps higher: i = 1 plays 79,
                         // 81, 84, 86, and i = 3 plays six notes from 93 to 105.
                         std::vector<double> notes(static_cast<size_t>(3 + i));
                         for (int k = 0; k < 3 + i; ++k) notes[k] = scaleNote(k + 3 * i);
                         arpeggio(s, 0, notes, 0.06, 0.3, Instrument::Bell);
                         addNote(s, 0, 0.5, midiHz(scaleNote(3 * i) - 12), 0.25, Instrument::Pluck, i);
                     }});
    return e;
}

}  // namespace

void addSounds(Catalog& c) {
    std::vector<Effect> list = effects();
    int breakIndex = 1, chainIndex = 1;
    for (auto& e : list) {
        // Null paths take their numbers in list order: the first five become break1 to break5, the
        // rest chain1 onwards. Adding a break recipe means changing the 5 here as well.
        std::string path = e.path            ? e.path
                           : breakIndex <= 5 ? fmt("sound/break%d.mp3", breakIndex++)
                                             : fmt("sound/chain%d.mp3", chainIndex++);
        // The lambda needs its own copy, since list is destroyed when this function returns.
        Recipe recipe = e.recipe;
        c.sound(path, [recipe](double seconds) {
            Samples s;
            recipe(s, seconds);
            // Brings the clip to its exact length: a short mix is padded with silence, a longer
            // one is cut there without a fade.
            s.resize(at(seconds), 0.0f);
            return s;
        });
    }
}

}  // namespace assetgen
