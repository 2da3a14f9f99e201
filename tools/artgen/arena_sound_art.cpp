// The arena's sound families, each a set of clips a few semitones apart so the game can vary
// the pitch without a resampler: hit ticks (hit_1..5), split pops from the biggest ball's
// (pop_1) to the smallest's (pop_4), the coin chime climbing a major scale (coin_2..8 above
// coin), and the freeze, scatter and warning sounds.
#include <string>

#include "generators.h"
#include "synth.h"

namespace artgen {

namespace {

void hits(ArtOutput& out) {
    const double notes[] = {91, 92.5, 94, 95, 96.5};
    for (int i = 0; i < 5; ++i) {
        Track t(0.06);
        Rng rng(40 + static_cast<uint64_t>(i));
        t.add(Note{.length = 0.055,
                   .freq = midiFreq(notes[i]),
                   .freqEnd = midiFreq(notes[i] - 3),
                   .wave = Wave::Bell,
                   .attack = 0.0008,
                   .decay = 0.012});
        t.add(
            NoiseBurst{
                .length = 0.008, .gain = 0.15, .attack = 0.0004, .decay = 0.002, .cutoff = 7000},
            rng);
        saveEffect(out, "hit_" + std::to_string(i + 1), t, 0.5);
    }
}

// A bubble pop: a sine that jumps up an octave and a half as it dies, over a soft puff.
void pops(ArtOutput& out) {
    const double base[] = {170, 260, 390, 560};
    for (int i = 0; i < 4; ++i) {
        const double f = base[i], length = 0.16 - 0.02 * i;
        Track t(length + 0.01);
        Rng rng(50 + static_cast<uint64_t>(i));
        t.add(Note{.length = length,
                   .freq = f,
                   .freqEnd = f * 2.6,
                   .attack = 0.002,
                   .decay = 0.035 + 0.01 * (3 - i),
                   .release = 0.03});
        t.add(Note{.length = length * 0.6,
                   .freq = f * 2,
                   .freqEnd = f * 4,
                   .gain = 0.25,
                   .wave = Wave::Triangle,
                   .attack = 0.002,
                   .decay = 0.02});
        t.add(NoiseBurst{.length = 0.05,
                         .gain = 0.25,
                         .attack = 0.001,
                         .decay = 0.012,
                         .cutoff = 2500 + 800.0 * i},
              rng);
        saveEffect(out, "pop_" + std::to_string(i + 1), t, 0.6 - 0.03 * i);
    }
}

// The coin chime of coin.wav, a major-scale step higher for each quick pickup after the first.
void coins(ArtOutput& out) {
    const int steps[] = {2, 4, 5, 7, 9, 11, 12};
    for (int i = 0; i < 7; ++i) {
        Track t = coinChime(steps[i]);
        saveEffect(out, "coin_" + std::to_string(i + 2), t, 0.75);
    }
}

// Ice: a falling cluster of glassy bells over a cold, thinning hiss.
void freeze(ArtOutput& out) {
    Track t(1.0);
    Rng rng(60);
    const int notes[] = {100, 96, 93, 91, 88, 84};
    for (int i = 0; i < 6; ++i) {
        t.add(Note{.start = i * 0.055,
                   .length = 0.6,
                   .freq = midiFreq(notes[i]),
                   .gain = 0.35,
                   .wave = Wave::Bell,
                   .attack = 0.002,
                   .decay = 0.2,
                   .release = 0.2,
                   .vibrato = 0.2,
                   .vibratoRate = 9});
    }
    t.add(NoiseBurst{.length = 0.9,
                     .gain = 0.2,
                     .attack = 0.04,
                     .decay = 0.3,
                     .cutoff = 9000,
                     .cutoffEnd = 2500},
          rng);
    saveEffect(out, "freeze", t, 0.6);
}

// Scatter: a rising whoosh that bursts into sparkles.
void scatter(ArtOutput& out) {
    Track t(0.8);
    Rng rng(61);
    t.add(NoiseBurst{.length = 0.3,
                     .gain = 0.5,
                     .attack = 0.04,
                     .decay = 0.5,
                     .cutoff = 900,
                     .cutoffEnd = 7000},
          rng);
    t.add(Note{.length = 0.3,
               .freq = 300,
               .freqEnd = 1200,
               .gain = 0.35,
               .wave = Wave::Triangle,
               .attack = 0.01,
               .decay = 1,
               .release = 0.05});
    const int sparkle[] = {96, 100, 103, 98, 105, 101};
    for (int i = 0; i < 6; ++i) {
        t.add(Note{.start = 0.28 + i * 0.05,
                   .length = 0.25,
                   .freq = midiFreq(sparkle[i]),
                   .gain = 0.3,
                   .wave = Wave::Bell,
                   .attack = 0.002,
                   .decay = 0.07});
    }
    saveEffect(out, "scatter", t, 0.6);
}

// A ball near the cannon: two soft, round beeps, high then low.
void warning(ArtOutput& out) {
    Track t(0.36);
    for (int i = 0; i < 2; ++i) {
        t.add(Note{.start = i * 0.16,
                   .length = 0.14,
                   .freq = midiFreq(i == 0 ? 81 : 76),
                   .gain = 0.6,
                   .wave = Wave::Triangle,
                   .attack = 0.006,
                   .decay = 0.2,
                   .release = 0.04});
        t.add(Note{.start = i * 0.16,
                   .length = 0.14,
                   .freq = midiFreq(i == 0 ? 93 : 88),
                   .gain = 0.12,
                   .attack = 0.006,
                   .decay = 0.08,
                   .release = 0.04});
    }
    saveEffect(out, "warning", t, 0.5);
}

}  // namespace

Track coinChime(double semitones) {
    Track t(0.55);
    t.add(Note{.length = 0.1,
               .freq = midiFreq(83 + semitones),
               .wave = Wave::Bell,
               .attack = 0.002,
               .decay = 0.08});
    t.add(Note{.start = 0.075,
               .length = 0.45,
               .freq = midiFreq(88 + semitones),
               .wave = Wave::Bell,
               .attack = 0.002,
               .decay = 0.16,
               .release = 0.08});
    t.add(Note{.start = 0.075,
               .length = 0.3,
               .freq = midiFreq(100 + semitones),
               .gain = 0.12,
               .attack = 0.002,
               .decay = 0.05,
               .release = 0.05});
    return t;
}

void generateArenaSounds(ArtOutput& out) {
    hits(out);
    pops(out);
    coins(out);
    freeze(out);
    scatter(out);
    warning(out);
}

}  // namespace artgen
