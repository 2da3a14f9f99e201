// The two music loops, composed here: 16 bars of C major at 120 beats a minute (32 seconds),
// A section I-V-vi-IV I-V-IV-V, B section IV-I-ii-V twice. The arena loop has a plucked bass,
// off-beat chord stabs over a soft pad, a square-and-bell lead with a dotted echo and light
// drums; the home loop keeps the chords and bass, trades the drums for a shaker and plays an
// arpeggio, with the tune only in its second half. Both are mastered to a programme loudness
// and written as Ogg Vorbis, seamless at the loop point.
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "art_output.h"
#include "generators.h"
#include "synth.h"

namespace artgen {

namespace {

constexpr double kEighth = 0.25;  // 120 beats a minute
constexpr int kBars = 16;
constexpr double kBar = 8 * kEighth;
// Eight eighths of 0.25 s make a 2 s bar, and 16 bars make 32 s. These values are exact in binary,
// so note starts and lengths can be compared without a tolerance.
constexpr double kLoop = kBars * kBar;
constexpr double kTail = 4;  // seconds rendered past the loop point, folded back onto its start

// Notes are MIDI numbers, 60 being middle C. The pad voices are listed from low to high.
struct Chord {
    int root;                // bass note
    std::array<int, 3> pad;  // voicing around middle C
};

// The voicings all stay between 57 and 67, so the pad moves by small steps from chord to chord.
// The first pad voice is therefore the chord's root only for C and Am; G, for example, starts on
// its B.
constexpr Chord kC{36, {60, 64, 67}}, kG{43, {59, 62, 67}}, kAm{45, {57, 60, 64}},
    kF{41, {57, 60, 65}}, kDm{38, {57, 62, 65}};
// One chord a bar, indexed by the same bar number as the tune. A shorter list would still compile
// and leave chords of zeros, so its length must follow kBars.
const std::array<Chord, kBars> kChords = {kC, kG, kAm, kF, kC, kG, kF,  kG,
                                          kF, kC, kDm, kG, kF, kC, kDm, kG};

// The tune, eight eighth-note slots a bar: a note name, "-" holds the last note, "." rests.
const std::array<const char*, kBars> kTune = {
    "E5 - G5 - C6 - B5 A5", "G5 - - . D5 - G5 -", "A5 - C6 - E6 - D6 C6", "C6 - A5 - - . F5 G5",
    "E5 - G5 - C6 - D6 E6", "D6 - B5 - G5 - . .", "A5 - C6 - F6 - E6 D6", "D6 - - - B5 - . .",
    "A5 - - C6 - A5 G5 F5", "G5 - - E5 - - C5 -", "D5 - F5 - A5 - C6 -",  "B5 - - - . . G5 A5",
    "C6 - A5 - C6 - D6 -",  "E6 - - - C6 - - .",  "D6 - C6 - B5 - A5 -",  "G5 - - - . . . ."};

// Turns a letter, an optional "#" and a one-digit octave into a MIDI number. For "E5" the letter
// gives 4 and the octave 12 * (5 + 1), together 76. Octaves begin at C, which is why A and B have
// the highest values in the table.
int noteNumber(const std::string& name) {
    static const int kPitch[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') {
        throw std::runtime_error("bad note " + name);
    }
    int pc = kPitch[name[0] - 'A'];
    size_t at = 1;
    if (name[at] == '#') {
        ++pc;
        ++at;
    }
    return 12 * (name[at] - '0' + 1) + pc;
}

// Start and length are in seconds from the beginning of the loop, and the note is a MIDI number.
struct TuneNote {
    double start, length;
    int note;
};

// Reads the tune text into notes in order of time. The first bar, "E5 - G5 - C6 - B5 A5", gives E5
// at 0, G5 at 0.5 and C6 at 1.0, each 0.5 s long, then B5 at 1.5 and A5 at 1.75, each 0.25 s long.
std::vector<TuneNote> tuneNotes() {
    std::vector<TuneNote> notes;
    for (int bar = 0; bar < kBars; ++bar) {
        const std::string line = kTune[bar];
        int slot = 0;
        for (size_t at = 0; at < line.size(); ++slot) {
            // After the last token find returns npos, which the minimum turns into the line's
            // length; stepping past it then ends the loop. Tokens must be parted by a single
            // space, as a second one gives an empty token that noteNumber rejects.
            const size_t end = std::min(line.find(' ', at), line.size());
            const std::string token = line.substr(at, end - at);
            at = end + 1;
            const double start = bar * kBar + slot * kEighth;
            if (token == "-") {
                // A hold lengthens the latest note, even one from the bar before. At the very
                // start of the tune there is nothing to lengthen and it acts as a rest.
                if (!notes.empty()) notes.back().length += kEighth;
            } else if (token != ".") {
                notes.push_back({start, kEighth, noteNumber(token)});
            }
        }
        // A miscounted bar stops the run here, since it would otherwise leave a gap or overlap the
        // next bar.
        if (slot != 8) throw std::runtime_error("bar " + std::to_string(bar + 1) + " is not 8");
    }
    return notes;
}

// A stereo mix bus: stems are folded onto the loop and placed with a constant-power pan.
struct Bus {
    Track left{kLoop}, right{kLoop};
    // The stem is taken by value, so folding it leaves the caller's track as it was, and an echo
    // can still be made from it or the same stem added again.
    void add(Track stem, double gain, double pan = 0) {
        stem.foldLoop(kLoop);
        // Pan runs from -1 (left) to 1 (right) and maps to an angle from 0 to 90 degrees. The
        // squares of cosine and sine add up to 1, so the power stays the same at each position,
        // and the factor of root two makes the centre come out at 1.0 on both sides. Pan 0.35
        // gives about 0.69 left and 1.23 right.
        const double angle = (pan + 1) * 3.141592653589793 / 4;
        left.mix(stem, gain * std::cos(angle) * std::sqrt(2.0));
        right.mix(stem, gain * std::sin(angle) * std::sqrt(2.0));
    }
};

// An empty 36 s track for one part. Notes late in the last bar can ring past 32 s here before
// Bus::add folds them.
Track stem() {
    return Track(kLoop + kTail);
}

// The echo alone of a folded stem, for placing it apart from the dry sound.
Track echoOf(const Track& dry, double delay, double feedback) {
    Track folded = dry;
    // Folding comes first so that the echo also hears the tails that wrap round to the start of
    // the loop.
    folded.foldLoop(kLoop);
    Track wet = folded;
    wet.echo(delay, feedback, 1.0, true);
    // Subtracting the dry sound leaves the repeats alone.
    wet.mix(folded, -1.0);
    return wet;
}

// Chords last 0.4 s longer than their bar, so the end of one overlaps the slow attack of the next.
// The last bar's overlap is folded onto the first.
void pad(Track& t, double gain) {
    for (int bar = 0; bar < kBars; ++bar) {
        for (int n : kChords[bar].pad) {
            t.add(Note{.start = bar * kBar,
                       .length = kBar + 0.4,
                       .freq = midiFreq(n),
                       .gain = gain,
                       .attack = 0.3,
                       .decay = 4.0,
                       .release = 0.45});
            // A quieter copy, tuned half a percent higher, beats slowly against the first: about
            // 1.3 times a second at middle C's 261.6 Hz.
            t.add(Note{.start = bar * kBar,
                       .length = kBar + 0.4,
                       .freq = midiFreq(n) * 1.005,
                       .gain = gain * 0.4,
                       .wave = Wave::Triangle,
                       .attack = 0.3,
                       .decay = 4.0,
                       .release = 0.45});
        }
    }
}

// Off-beat stabs, alternating a little left and right.
void stabs(Track& left, Track& right) {
    for (int bar = 0; bar < kBars; ++bar) {
        for (int slot = 1; slot < 8; slot += 2) {
            // Slots 1 and 5 go left, 3 and 7 go right. The tracks stay separate because the
            // panning happens later, on the bus.
            Track& t = slot % 4 == 1 ? left : right;
            for (int n : kChords[bar].pad) {
                t.add(Note{.start = bar * kBar + slot * kEighth,
                           .length = 0.17,
                           .freq = midiFreq(n + 12),
                           .gain = 0.1,
                           .wave = Wave::Square,
                           .attack = 0.003,
                           .decay = 0.07,
                           .release = 0.04});
            }
        }
    }
}

void pluckedBass(Track& t) {
    // Root, octave and fifth in a bouncing eighth pattern; 0 is a rest.
    const int pattern[8] = {1, 0, 1, 13, 0, 1, 8, 13};
    for (int bar = 0; bar < kBars; ++bar) {
        for (int slot = 0; slot < 8; ++slot) {
            if (pattern[slot] == 0) continue;
            // Pattern values are semitones above the root plus one, which frees 0 to mean a rest.
            // On the C chord, root 36, the values 1, 8 and 13 play 36, 43 and 48.
            const double f = midiFreq(kChords[bar].root + pattern[slot] - 1);
            const double at = bar * kBar + slot * kEighth;
            t.add(Note{.start = at,
                       .length = 0.23,
                       .freq = f,
                       .gain = 0.5,
                       .wave = Wave::Triangle,
                       .attack = 0.004,
                       .decay = 0.14,
                       .release = 0.04});
            // A second layer at the same pitch dies away more slowly than the triangle, so the
            // pluck starts bright and ends rounder.
            t.add(Note{.start = at,
                       .length = 0.23,
                       .freq = f,
                       .gain = 0.45,
                       .attack = 0.004,
                       .decay = 0.2,
                       .release = 0.04});
        }
    }
}

void softBass(Track& t) {
    for (int bar = 0; bar < kBars; ++bar) {
        // Two notes a bar, on the first and third beats. At 0.95 s each is just short of the half
        // bar it fills.
        for (int half = 0; half < 2; ++half) {
            t.add(Note{.start = bar * kBar + half * 4 * kEighth,
                       .length = 0.95,
                       .freq = midiFreq(kChords[bar].root),
                       .gain = 0.6,
                       .attack = 0.02,
                       .decay = 0.5,
                       .release = 0.25});
        }
    }
}

void lead(Track& t, const std::vector<TuneNote>& tune) {
    for (const TuneNote& n : tune) {
        // Notes of three slots or more, 0.75 s upwards, get a slower decay and some vibrato so
        // that they do not sound dead while held.
        const bool held = n.length >= 3 * kEighth;
        t.add(Note{.start = n.start,
                   .length = n.length - 0.02,
                   .freq = midiFreq(n.note),
                   .gain = 0.16,
                   .wave = Wave::Square,
                   .attack = 0.006,
                   .decay = held ? 0.6 : 0.3,
                   .release = 0.06,
                   .vibrato = held ? 0.12 : 0,
                   .vibratoRate = 5.5});
        // The bell layer doubles the square wave at the same pitch and fades sooner on held notes,
        // so it mostly colours the attack.
        t.add(Note{.start = n.start,
                   .length = n.length - 0.02,
                   .freq = midiFreq(n.note),
                   .gain = 0.14,
                   .wave = Wave::Bell,
                   .attack = 0.003,
                   .decay = 0.25,
                   .release = 0.06});
    }
}

// The home loop's music box: the tune in the second half only, soft and ringing.
void musicBox(Track& t, const std::vector<TuneNote>& tune) {
    for (const TuneNote& n : tune) {
        // Skips notes that start before 16 s, the first eight bars. No note of the tune is held
        // across that point, so none is lost halfway.
        if (n.start < kLoop / 2) continue;
        t.add(Note{.start = n.start,
                   .length = n.length + 0.3,
                   .freq = midiFreq(n.note),
                   .gain = 0.2,
                   .wave = Wave::Bell,
                   .attack = 0.004,
                   .decay = 0.45,
                   .release = 0.2});
    }
}

void arpeggio(Track& t) {
    const int order[8] = {0, 1, 2, 1, 0, 1, 2, 3};  // 3 = the root an octave up
    for (int bar = 0; bar < kBars; ++bar) {
        const auto& c = kChords[bar].pad;
        for (int slot = 0; slot < 8; ++slot) {
            // Indices 0 to 2 pick a pad voice and 3 repeats the lowest an octave higher; the whole
            // figure then sounds another octave up. The C chord gives 72, 76, 79, 76, 72, 76, 79,
            // 84.
            const int n = order[slot] == 3 ? c[0] + 12 : c[order[slot]];
            t.add(Note{.start = bar * kBar + slot * kEighth,
                       .length = 0.4,
                       .freq = midiFreq(n + 12),
                       .gain = slot % 2 == 0 ? 0.16 : 0.11,
                       .wave = Wave::Bell,
                       .attack = 0.004,
                       .decay = 0.16,
                       .release = 0.1});
        }
    }
}

// The body is a tone that drops from 150 to 46 Hz, which is heard as a thump rather than a note.
void kick(Track& t, double at) {
    t.add(Note{.start = at,
               .length = 0.26,
               .freq = 150,
               .freqEnd = 46,
               .gain = 0.9,
               .attack = 0.001,
               .decay = 0.11,
               .release = 0.04});
    // A 12 ms click marks the start of the beat, where the low tone alone would be soft.
    t.add(Note{.start = at, .length = 0.012, .freq = 1300, .gain = 0.15, .decay = 0.003});
}

// Noise and a short falling tone are scaled by the same gain, so quieter hits in a fill keep the
// same character.
void snare(Track& t, Rng& rng, double at, double gain) {
    t.add(NoiseBurst{.start = at,
                     .length = 0.2,
                     .gain = 0.4 * gain,
                     .attack = 0.001,
                     .decay = 0.06,
                     .cutoff = 7000,
                     .cutoffEnd = 2800},
          rng);
    t.add(Note{.start = at,
               .length = 0.1,
               .freq = 220,
               .freqEnd = 170,
               .gain = 0.3 * gain,
               .wave = Wave::Triangle,
               .attack = 0.001,
               .decay = 0.04});
}

// Kicks, snares and hats go to separate tracks so that each can have its own level and pan on the
// bus.
void drums(Track& kicks, Track& snares, Track& hats, Rng& rng) {
    for (int bar = 0; bar < kBars; ++bar) {
        const double at = bar * kBar;
        // True for bars 8 and 16, which close the two sections.
        const bool fill = bar % 8 == 7;
        kick(kicks, at);
        kick(kicks, at + 4 * kEighth);
        if (bar % 2 == 1 && !fill) kick(kicks, at + 5 * kEighth);
        snare(snares, rng, at + 2 * kEighth, 1.0);
        if (fill) {
            // Four hits an eighth of a second apart fill the last beat, from 1.5 to 1.875 s into
            // the bar, with gains rising from 0.45 to 0.9.
            for (int s = 0; s < 4; ++s)
                snare(snares, rng, at + 6 * kEighth + s * kEighth / 2, 0.45 + 0.15 * s);
        } else {
            snare(snares, rng, at + 6 * kEighth, 1.0);
        }
        // In a fill bar the hats stop after six slots and leave the last beat to the snare.
        // Off-beat slots are the louder ones.
        for (int slot = 0; slot < (fill ? 6 : 8); ++slot) {
            hats.add(NoiseBurst{.start = at + slot * kEighth,
                                .length = 0.05,
                                .gain = slot % 2 == 1 ? 0.16 : 0.09,
                                .attack = 0.0005,
                                .decay = 0.012,
                                .cutoff = 11000},
                     rng);
        }
        if (bar % 8 == 0) {  // a soft cymbal at the top of each section
            hats.add(NoiseBurst{.start = at,
                                .length = 1.6,
                                .gain = 0.12,
                                .attack = 0.002,
                                .decay = 0.45,
                                .cutoff = 9000,
                                .cutoffEnd = 5000},
                     rng);
        }
    }
}

// Plays on the off-beats only, with an attack of 12 ms against the hats' 0.5 ms, so it swishes
// instead of ticking.
void shaker(Track& t, Rng& rng) {
    for (int bar = 0; bar < kBars; ++bar) {
        for (int slot = 1; slot < 8; slot += 2) {
            t.add(NoiseBurst{.start = bar * kBar + slot * kEighth,
                             .length = 0.09,
                             .gain = 0.07,
                             .attack = 0.012,
                             .decay = 0.03,
                             .cutoff = 8000},
                  rng);
        }
    }
}

void master(ArtOutput& out, const std::string& name, Bus& bus, double lufs) {
    const double now = loopLoudness(bus.left.samples(), bus.right.samples());
    // Converts the difference in decibels to a factor: a mix measured at -24 with a target of -18
    // is scaled by about 2. Both channels share the factor, which keeps the stereo balance.
    const double gain = std::pow(10.0, (lufs - now) / 20);
    bus.left.scale(gain);
    bus.right.scale(gain);
    const double peak = std::max(bus.left.peak(), bus.right.peak());
    // Nothing here limits peaks, so a mix that is too spiky for its target stops with an error
    // before the file is written. The remedy is to change the stem levels or the target.
    if (peak > 0.8) throw std::runtime_error(name + " peaks too high at its loudness");
    // The loop length is counted in samples of one channel, and both channels have the same
    // length.
    const std::string frames = std::to_string(bus.left.samples().size());
    out.saveBytes("Audio/" + name + ".ogg",
                  oggVorbisBytes(bus.left.samples(), bus.right.samples(), 0.4,
                                 {"TITLE=" + name, "LOOPSTART=0", "LOOPLENGTH=" + frames}));
}

}  // namespace

void generateMusic(ArtOutput& out) {
    // The loop was a WAV once; the game would still read that before the Ogg file.
    out.removeStale("Audio/music.wav");
    const std::vector<TuneNote> tune = tuneNotes();
    // One generator feeds the drums and then the home loop's shaker, so a noise hit added to or
    // removed from the first loop can change the noise in the second.
    Rng rng(29);
    {
        // Each loop has a block of its own, so its tracks are released before the next loop is
        // rendered.
        Bus bus;
        Track pads = stem(), stabsL = stem(), stabsR = stem(), bass = stem(), melody = stem();
        Track kicks = stem(), snares = stem(), hats = stem();
        pad(pads, 0.08);
        stabs(stabsL, stabsR);
        pluckedBass(bass);
        lead(melody, tune);
        drums(kicks, snares, hats, rng);
        // The delay is 0.375 s, a dotted eighth, so repeats fall between the beats. It is made
        // from the finished melody and panned well to the right, away from the nearly centred
        // lead.
        const Track echo = echoOf(melody, 3 * kEighth / 2, 0.3);
        // Stem gains matter relative to each other, as master() rescales the sum to its target
        // loudness.
        bus.add(pads, 1.0);
        bus.add(stabsL, 0.8, -0.35);
        bus.add(stabsR, 0.8, 0.35);
        bus.add(bass, 0.8);
        bus.add(melody, 1.0, -0.05);
        bus.add(echo, 0.45, 0.5);
        bus.add(kicks, 0.75);
        bus.add(snares, 0.55, 0.05);
        bus.add(hats, 0.4, 0.3);
        master(out, "music", bus, -18);
    }
    {
        Bus bus;
        Track pads = stem(), bass = stem(), arp = stem(), box = stem(), shake = stem();
        pad(pads, 0.12);
        softBass(bass);
        arpeggio(arp);
        musicBox(box, tune);
        shaker(shake, rng);
        // The arpeggio repeats after 0.75 s, three whole eighths, so its echoes land on the grid,
        // while the music box uses the dotted eighth. Each echo is panned to the side opposite its
        // source.
        const Track arpEcho = echoOf(arp, 3 * kEighth, 0.35);
        const Track boxEcho = echoOf(box, 3 * kEighth / 2, 0.35);
        bus.add(pads, 1.0);
        bus.add(bass, 0.7);
        bus.add(arp, 0.8, -0.25);
        bus.add(arpEcho, 0.4, 0.45);
        bus.add(box, 0.9, 0.1);
        bus.add(boxEcho, 0.4, -0.4);
        bus.add(shake, 0.5, 0.3);
        // The target is 1 dB below the arena loop's, so the home screen's music sits slightly
        // quieter.
        master(out, "music_home", bus, -19);
    }
}

}  // namespace artgen
