// The screens' stings: the purchase's cash-register twinkle, the dull thud of "not enough
// coins", the lucky spin's reel tick and stop, and the revive's rising shimmer.

#include "generators.h"
#include "synth.h"

namespace artgen {

namespace {

// Layers a noise burst and a falling knock at time 0, then a climbing run of four bell notes from
// 0.04. The Track and the Rng are both local, so nothing carries over into the other effects.
void purchase(ArtOutput& out) {
    Track t(0.75);
    // A fixed seed gives the burst the same random sequence on each build.
    Rng rng(70);
    // The drawer's "ka": a short bright knock.
    t.add(NoiseBurst{.length = 0.04, .gain = 0.4, .attack = 0.0005, .decay = 0.01, .cutoff = 6000},
          rng);
    t.add(Note{.length = 0.05, .freq = 1400, .freqEnd = 900, .gain = 0.3, .decay = 0.012});
    const int run[] = {84, 88, 91, 96};  // C6 E6 G6 C7
    // Starts are 0.04, 0.10, 0.16 and 0.22, and each note is at least 0.2 long, so neighbours
    // overlap. The last one is louder and longer and ends at 0.22 + 0.45 = 0.67, inside the 0.75
    // track. The bound 4 and the tests for i == 3 both depend on the size of run.
    for (int i = 0; i < 4; ++i) {
        t.add(Note{.start = 0.04 + i * 0.06,
                   .length = i == 3 ? 0.45 : 0.2,
                   .freq = midiFreq(run[i]),
                   .gain = i == 3 ? 0.5 : 0.35,
                   .wave = Wave::Bell,
                   .attack = 0.002,
                   .decay = i == 3 ? 0.18 : 0.07,
                   .release = 0.06});
    }
    t.echo(0.09, 0.25, 0.2, false);
    saveEffect(out, "purchase", t, 0.65);
}

// Three low layers make the thud: a drop from 120 to 70, a square-wave buzz and a short noise
// burst.
void cantAfford(ArtOutput& out) {
    Track t(0.3);
    Rng rng(71);
    t.add(Note{.length = 0.26,
               .freq = 120,
               .freqEnd = 70,
               .gain = 0.9,
               .attack = 0.002,
               .decay = 0.07,
               .release = 0.05});
    // Slides down three semitones, from D3 to B2, starting just after the thud's onset.
    t.add(Note{.start = 0.02,
               .length = 0.2,
               .freq = midiFreq(50),
               .freqEnd = midiFreq(47),
               .gain = 0.3,
               .wave = Wave::Square,
               .attack = 0.004,
               .decay = 0.06,
               .release = 0.05});
    // The cutoff is 500, against 6000 in the purchase's knock, which keeps this burst dull.
    t.add(NoiseBurst{.length = 0.06, .gain = 0.3, .attack = 0.001, .decay = 0.015, .cutoff = 500},
          rng);
    saveEffect(out, "cant_afford", t, 0.6);
}

void spinTick(ArtOutput& out) {
    Track t(0.05);
    t.add(Note{.length = 0.045,
               .freq = 1250,
               .freqEnd = 1050,
               .wave = Wave::Triangle,
               .attack = 0.0005,
               .decay = 0.008});
    // A quieter partial at roughly twice the main pitch, gone before half of the tick has passed.
    t.add(Note{.length = 0.02, .freq = 2600, .gain = 0.2, .attack = 0.0005, .decay = 0.003});
    saveEffect(out, "spin_tick", t, 0.45);
}

void spinStop(ArtOutput& out) {
    Track t(0.7);
    t.add(Note{.length = 0.06, .freq = 700, .freqEnd = 450, .gain = 0.4, .decay = 0.015});
    // All three start at 0.02, so they sound as one chord over the knock's tail, and end at 0.67
    // of 0.7.
    for (int n : {79, 84, 88}) {  // a bright G-C-E bell
        t.add(Note{.start = 0.02,
                   .length = 0.65,
                   .freq = midiFreq(n),
                   .gain = 0.35,
                   .wave = Wave::Bell,
                   .attack = 0.002,
                   .decay = 0.22,
                   .release = 0.1});
    }
    saveEffect(out, "spin_stop", t, 0.6);
}

void revive(ArtOutput& out) {
    Track t(1.0);
    // The glide climbs about two octaves beneath the bells. Its decay of 1 is twice its length,
    // while the bells use 0.15.
    t.add(Note{.length = 0.5,
               .freq = 260,
               .freqEnd = 1050,
               .gain = 0.45,
               .wave = Wave::Triangle,
               .attack = 0.05,
               .decay = 1,
               .release = 0.08});
    const int run[] = {72, 76, 79, 84, 88};
    // Bells start every 0.07 from 0.12. The fifth starts at 0.40 and ends at 0.90, so a further
    // note or a wider step needs a check against the track's length of 1.0.
    for (int i = 0; i < 5; ++i) {
        t.add(Note{.start = 0.12 + i * 0.07,
                   .length = 0.5,
                   .freq = midiFreq(run[i]),
                   .gain = 0.3,
                   .wave = Wave::Bell,
                   .attack = 0.002,
                   .decay = 0.15,
                   .release = 0.1,
                   .vibrato = 0.1,
                   .vibratoRate = 7});
    }
    t.echo(0.11, 0.3, 0.25, false);
    saveEffect(out, "revive", t, 0.7);
}

}  // namespace

void generateScreenSounds(ArtOutput& out) {
    purchase(out);
    cantAfford(out);
    spinTick(out);
    spinStop(out);
    revive(out);
}

}  // namespace artgen
