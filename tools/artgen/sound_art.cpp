// The game's sounds, synthesised: interface clicks and whooshes, the shot, coin, explosion, the
// level fanfare and the defeat tune; the other families have files of their own.
#include <string>

#include "art_output.h"
#include "generators.h"
#include "synth.h"

namespace artgen {

namespace {

// A shorthand for saveEffect, which stands outside the anonymous namespace so that other sources
// can call it too.
void save(ArtOutput& out, const std::string& name, Track& t, double peak) {
    saveEffect(out, name, t, peak);
}

// Two falling or steady sines and a tick of noise. The main note's decay of 12 ms leaves under 1%
// of its level after 60 ms, so the short track cuts nothing audible.
void click(ArtOutput& out) {
    Track t(0.07);
    // Sounds with noise have their own generator and seed, so editing one leaves the noise of the
    // others unchanged.
    Rng rng(1);
    t.add(Note{.length = 0.06, .freq = 1900, .freqEnd = 1000, .attack = 0.001, .decay = 0.012});
    t.add(Note{.length = 0.05, .freq = 3800, .gain = 0.2, .attack = 0.001, .decay = 0.006});
    t.add(
        NoiseBurst{.length = 0.012, .gain = 0.25, .attack = 0.0005, .decay = 0.003, .cutoff = 6000},
        rng);
    save(out, "click", t, 0.6);
}

// A fast downward glide doubled by a quieter sine that starts an octave below (1500 and 750 Hz),
// with a puff of noise that gets duller as its cutoff falls.
void shot(ArtOutput& out) {
    Track t(0.13);
    Rng rng(2);
    t.add(Note{.length = 0.12,
               .freq = 1500,
               .freqEnd = 380,
               .wave = Wave::Triangle,
               .attack = 0.002,
               .decay = 0.035});
    t.add(Note{
        .length = 0.1, .freq = 750, .freqEnd = 260, .gain = 0.4, .attack = 0.002, .decay = 0.03});
    t.add(NoiseBurst{.length = 0.05, .gain = 0.2, .decay = 0.015, .cutoff = 3500, .cutoffEnd = 900},
          rng);
    save(out, "shot", t, 0.5);
}

void coin(ArtOutput& out) {
    // The whole track comes from coinChime; just the file name and the peak are settled here.
    Track t = coinChime(0);
    save(out, "coin", t, 0.75);
}

void explode(ArtOutput& out) {
    Track t(0.36);
    Rng rng(3);
    // The closing low-pass, 3200 down to 250 Hz, turns the opening crack into a rumble while the
    // burst dies away.
    t.add(NoiseBurst{.length = 0.34,
                     .gain = 1.0,
                     .attack = 0.002,
                     .decay = 0.07,
                     .cutoff = 3200,
                     .cutoffEnd = 250},
          rng);
    // The body of the blast: a low thump that sinks from 170 to 48 Hz under the noise.
    t.add(Note{.length = 0.25,
               .freq = 170,
               .freqEnd = 48,
               .gain = 0.9,
               .attack = 0.002,
               .decay = 0.07,
               .release = 0.05});
    t.add(Note{.length = 0.05,
               .freq = 900,
               .freqEnd = 400,
               .gain = 0.25,
               .attack = 0.001,
               .decay = 0.015});
    save(out, "explode", t, 0.75);
}

void dialogOpen(ArtOutput& out) {
    Track t(0.22);
    t.add(Note{.length = 0.16,
               .freq = 520,
               .freqEnd = 1040,
               .wave = Wave::Triangle,
               .attack = 0.01,
               .decay = 0.07,
               .release = 0.04});
    // Follows 50 ms later and a fifth higher (780 / 520 = 1.5), with the same rise of an octave.
    // It ends at 0.21 s, just before the track does.
    t.add(Note{.start = 0.05,
               .length = 0.16,
               .freq = 780,
               .freqEnd = 1560,
               .gain = 0.5,
               .attack = 0.01,
               .decay = 0.06,
               .release = 0.05});
    save(out, "dialog_open", t, 0.55);
}

// The counterpart of dialogOpen: the glides fall instead of rising, and the second voice starts
// below the first.
void dialogClose(ArtOutput& out) {
    Track t(0.2);
    t.add(Note{.length = 0.15,
               .freq = 960,
               .freqEnd = 460,
               .wave = Wave::Triangle,
               .attack = 0.006,
               .decay = 0.06,
               .release = 0.04});
    t.add(Note{.start = 0.03,
               .length = 0.14,
               .freq = 640,
               .freqEnd = 320,
               .gain = 0.45,
               .attack = 0.006,
               .decay = 0.05,
               .release = 0.04});
    save(out, "dialog_close", t, 0.5);
}

void levelPass(ArtOutput& out) {
    Track t(1.6);
    const int run[] = {72, 76, 79};  // C5 E5 G5 rising
    for (int i = 0; i < 3; ++i) {
        // Notes start 0.11 s apart but last 0.26 s, so they overlap and the run sounds joined up.
        t.add(Note{.start = i * 0.11,
                   .length = 0.26,
                   .freq = midiFreq(run[i]),
                   .gain = 0.5,
                   .wave = Wave::Square,
                   .attack = 0.004,
                   .decay = 0.12,
                   .release = 0.05});
    }
    for (int n : {84, 88, 91, 72}) {  // C6 E6 G6 chord over C5
        // The chord enters at 0.36 s while the last note of the run still rings, and ends at 1.56
        // s, inside the track of 1.6 s. Four voices at 0.3 can add up beyond full scale;
        // saveEffect brings the sum back to its peak.
        t.add(Note{.start = 0.36,
                   .length = 1.2,
                   .freq = midiFreq(n),
                   .gain = 0.3,
                   .wave = Wave::Square,
                   .attack = 0.01,
                   .decay = 0.5,
                   .release = 0.3,
                   .vibrato = 0.15,
                   .vibratoRate = 6});
    }
    for (int i = 0; i < 4; ++i) {  // sparkles on top
        t.add(Note{.start = 0.42 + i * 0.09,
                   .length = 0.2,
                   .freq = midiFreq(96 + (i % 2) * 7),
                   .gain = 0.18,
                   .wave = Wave::Bell,
                   .attack = 0.002,
                   .decay = 0.06});
    }
    // Applied after the notes are in, so the echo repeats the whole fanfare; repeats past 1.6 s
    // are lost.
    t.echo(0.12, 0.3, 0.25, false);
    save(out, "level_pass", t, 0.8);
}

void defeat(ArtOutput& out) {
    Track t(1.7);
    const int fall[] = {67, 66, 65};  // G4 F#4 F4, then a long E4
    for (int i = 0; i < 3; ++i) {
        t.add(Note{.start = i * 0.28,
                   .length = 0.3,
                   .freq = midiFreq(fall[i]),
                   .wave = Wave::Triangle,
                   .attack = 0.01,
                   .decay = 0.3,
                   .release = 0.06});
    }
    // Starts at 0.84 = 3 * 0.28, where a fourth step of the fall would come, and sags by a
    // semitone from 64 to 63 as it fades.
    t.add(Note{.start = 0.84,
               .length = 0.85,
               .freq = midiFreq(64),
               .freqEnd = midiFreq(63),
               .wave = Wave::Triangle,
               .attack = 0.01,
               .decay = 0.6,
               .release = 0.3,
               .vibrato = 0.35,
               .vibratoRate = 5});
    // A steady bass two octaves below the long note's starting pitch (64 - 24 = 40).
    t.add(Note{.start = 0.84,
               .length = 0.85,
               .freq = midiFreq(40),
               .gain = 0.5,
               .attack = 0.02,
               .decay = 0.5,
               .release = 0.3});
    save(out, "defeat", t, 0.7);
}

}  // namespace

// Effects end with a short fade, so they never stop on a click.
void saveEffect(ArtOutput& out, const std::string& name, Track& t, double peak) {
    // The track is changed in place. Fading comes first so that the peak is measured on what is
    // actually written; the other way round, a loudest sample inside the last 10 ms would leave
    // the file below the requested peak.
    t.fadeOut(0.01);
    t.normalise(peak);
    out.saveBytes("Audio/" + name + ".wav", wavBytes(t.samples()));
}

// The sounds built above share no track or generator, so their order here doesn't affect how they
// sound.
void generateSounds(ArtOutput& out) {
    click(out);
    shot(out);
    coin(out);
    explode(out);
    dialogOpen(out);
    dialogClose(out);
    levelPass(out);
    defeat(out);
    generateArenaSounds(out);
    generateScreenSounds(out);
    generateMusic(out);
}

}  // namespace artgen
