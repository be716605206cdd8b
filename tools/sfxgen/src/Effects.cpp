/*
 * Builds the game's sound effects as mono sample buffers from short recipes. A table pairs clip
 * names with recipes and mix settings; RenderEffect seeds a random source from the name, runs the
 * recipe on an empty buffer, then adds reverb, filters, sets the level and trims. Recipes layer
 * tones, noise and voices through shared helpers, with start times in seconds from the beginning
 * of the clip. Noise seeds and random choices come from the one Rng handed down, so the order of
 * calls matters: a draw added early in a recipe changes the random layers after it, but no other
 * clip.
 */
#include "Effects.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "Layers.h"
#include "Reverb.h"
#include "Voice.h"

namespace sfx {
namespace {

// Note numbers are MIDI, where 12 steps double the frequency: 69 is 440 Hz and 81 is 880 Hz.
// Fractions are allowed, and Lose uses one to bend a note.
double Note(double midi) {
    return MidiToHz(midi);
}

// ---- struck and plucked things ---------------------------------------------------------------

void Bell(Mono& o, double at, double f, double len, double gain) {
    // The upper partials sit at 2.76, 5.4 and 8.93 times the base, not at whole multiples, which
    // is the sound of a struck bar. Decay follows the length, so a 0.12 s bell decays with 0.036 s
    // and a 0.5 s one with 0.15 s.
    AddTone(o, {.at = at,
                .len = len,
                .f0 = f,
                .gain = gain,
                .env = {.attack = 0.002, .decay = len * 0.3, .release = 0.02},
                .partials = {{1.0, 1.0, 1.0}, {2.76, 0.35, 0.45}, {5.4, 0.18, 0.25}, {8.93, 0.08, 0.15}}});
}

// Its partials are packed much closer than Bell's, between 1 and 2.57 times the base, and the
// attack is half as long. This makes the hit brittle instead of tuneful, and suits random pitches
// as in IceShards.
void Glass(Mono& o, double at, double f, double len, double gain) {
    AddTone(o, {.at = at,
                .len = len,
                .f0 = f,
                .gain = gain,
                .env = {.attack = 0.001, .decay = len * 0.25, .release = 0.01},
                .partials = {{1.0, 1.0, 1.0}, {1.47, 0.6, 0.7}, {2.09, 0.4, 0.5}, {2.57, 0.3, 0.4}}});
}

// Five partials reaching 9.4 times the base, with stronger upper ones than Bell has, give a harsh
// clank. The caller's f is the lowest of them, so the sound is brighter than f alone suggests.
void Metal(Mono& o, double at, double f, double len, double gain) {
    AddTone(o,
            {.at = at,
             .len = len,
             .f0 = f,
             .gain = gain,
             .env = {.attack = 0.001, .decay = len * 0.3, .release = 0.01},
             .partials = {
                 {1.0, 1.0, 1.0}, {2.32, 0.7, 0.8}, {4.25, 0.5, 0.6}, {6.63, 0.35, 0.45}, {9.4, 0.2, 0.3}}});
}

// A short pitched body plus a 20 ms noise knock for the stick. The tone decays with 18% of the
// length, quicker than the other struck sounds, so it stays dry.
void WoodBlock(Mono& o, double at, double f, double len, double gain, Rng& rng) {
    AddTone(o, {.at = at,
                .len = len,
                .f0 = f,
                .gain = gain,
                .env = {.attack = 0.0008, .decay = len * 0.18, .release = 0.01},
                .partials = {{1.0, 1.0, 1.0}, {2.68, 0.5, 0.5}, {4.9, 0.25, 0.3}}});
    // The knock follows the pitch: a block at 520 Hz has its noise centred on 1300 Hz. It takes
    // one draw from the shared random source.
    AddNoise(o, {.at = at,
                 .len = 0.02,
                 .gain = gain * 0.5,
                 .env = {.attack = 0.0005, .decay = 0.004},
                 .filter = FilterKind::BandPass,
                 .cutoff0 = f * 2.5,
                 .q = 1.5,
                 .seed = rng.Next()});
}

// Rounder than Bell because its second partial, at 3.93, lies close to two octaves above the base.
// Calling it costs one random draw for the mallet noise, so adding a note shifts the seeds of
// later layers.
void Marimba(Mono& o, double at, double f, double len, double gain, Rng& rng) {
    AddTone(o, {.at = at,
                .len = len,
                .f0 = f,
                .gain = gain,
                .env = {.attack = 0.0015, .decay = len * 0.3, .release = 0.02},
                .partials = {{1.0, 1.0, 1.0}, {3.93, 0.3, 0.25}, {9.2, 0.1, 0.1}}});
    // The mallet noise stays at 3000 Hz whatever the note, as the stick is the same for high and
    // low bars.
    AddNoise(o, {.at = at,
                 .len = 0.012,
                 .gain = gain * 0.25,
                 .env = {.attack = 0.0005, .decay = 0.003},
                 .filter = FilterKind::BandPass,
                 .cutoff0 = 3000,
                 .q = 0.8,
                 .seed = rng.Next()});
}

// A soft square lead, the game's "fanfare" voice.
void Lead(Mono& o, double at, double f, double len, double gain) {
    // Takes no Rng, so a Lead note can be added or removed without changing the noise of the
    // layers around it. The low-pass moves from 4200 down to 1800 Hz, which softens the square
    // wave as the note goes on.
    AddTone(o, {.at = at,
                .len = len,
                .f0 = f,
                .wave = Wave::Square,
                .pulseWidth = 0.3,
                .gain = gain,
                .env = {.attack = 0.006, .decay = len * 0.5, .sustain = 0.35, .release = 0.04},
                .vibratoHz = 5.5,
                .vibratoSemis = 0.08,
                .lowPass0 = 4200,
                .lowPass1 = 1800});
}

// ---- bubbles, thumps and air -----------------------------------------------------------------

void Pop(Mono& o, double at, double f, double gain, Rng& rng) {
    // The tone rises to 1.9 times its start, nearly an octave, and that quick upward chirp is what
    // makes it read as a bubble. For f = 620 it ends at 1178 Hz, with the click noise around 1860
    // Hz.
    AddTone(o, {.at = at,
                .len = 0.08,
                .f0 = f,
                .f1 = f * 1.9,
                .curve = 0.6,
                .gain = gain,
                .env = {.attack = 0.001, .decay = 0.022, .release = 0.01}});
    AddNoise(o, {.at = at,
                 .len = 0.02,
                 .gain = gain * 0.35,
                 .env = {.attack = 0.0005, .decay = 0.004},
                 .filter = FilterKind::BandPass,
                 .cutoff0 = f * 3.0,
                 .q = 1.2,
                 .seed = rng.Next()});
}

// A falling tone from f0 to f1 for weight under a hit. Callers pass f0 above f1; the other way
// round would give a rising blip. It needs no random draw.
void Thump(Mono& o, double at, double f0, double f1, double len, double gain) {
    AddTone(o, {.at = at,
                .len = len,
                .f0 = f0,
                .f1 = f1,
                .curve = 0.35,
                .gain = gain,
                .env = {.attack = 0.002, .decay = len * 0.3, .release = 0.02},
                .drive = 0.6});
}

// Swells and fades over its own length: the attack takes 45% and the release 50%. The order of the
// cutoffs gives the direction, with c0 below c1 sounding like something opening and the reverse
// like something closing.
void Whoosh(Mono& o, double at, double len, double c0, double c1, double gain, Rng& rng) {
    AddNoise(o, {.at = at,
                 .len = len,
                 .gain = gain,
                 .env = {.attack = len * 0.45, .release = len * 0.5},
                 .filter = FilterKind::BandPass,
                 .cutoff0 = c0,
                 .cutoff1 = c1,
                 .q = 1.6,
                 .seed = rng.Next()});
}

// Joins a 30 ms triangle blip at f with a shorter noise click. The click's cutoff is fixed, so
// ticks of different pitch still seem to come from the same ratchet.
void Tick(Mono& o, double at, double f, double gain, Rng& rng) {
    AddTone(o, {.at = at,
                .len = 0.03,
                .f0 = f,
                .wave = Wave::Triangle,
                .gain = gain,
                .env = {.attack = 0.0005, .decay = 0.006, .release = 0.005}});
    AddNoise(o, {.at = at,
                 .len = 0.015,
                 .gain = gain * 0.6,
                 .env = {.attack = 0.0003, .decay = 0.003},
                 .filter = FilterKind::HighPass,
                 .cutoff0 = 3500,
                 .q = 0.7,
                 .seed = rng.Next()});
}

// Scatters count small bells over len seconds. Each takes three draws, for time, pitch and level,
// so changing count also changes the draws left for whatever follows. A bell rings for 0.14 s from
// its start, so the group can sound that much longer than at + len.
void Sparkles(Mono& o, Rng& rng, double at, double len, int count, double fLow, double fHigh, double gain) {
    for (int i = 0; i < count; ++i) {
        double t = at + len * rng.Uniform();
        // Spreads pitches evenly by musical interval, not by hertz. Between 3000 and 6000 Hz a
        // draw of 0.5 gives about 4243 Hz, the middle of the octave, where a linear mix would give
        // 4500. fLow must be above zero.
        double f = fLow * std::pow(fHigh / fLow, rng.Uniform());
        Bell(o, t, f, 0.14, gain * (0.5 + 0.5 * rng.Uniform()));
    }
}

// A long airy layer of high noise with an 11 Hz flutter, put under bells and chords. Attack and
// decay are shares of the length, so it stretches to fit the chord it accompanies.
void Shimmer(Mono& o, double at, double len, double gain, Rng& rng) {
    AddNoise(o, {.at = at,
                 .len = len,
                 .gain = gain,
                 .env = {.attack = len * 0.2, .decay = len * 0.3},
                 .filter = FilterKind::HighPass,
                 .cutoff0 = 6000,
                 .q = 0.7,
                 .tremoloHz = 11,
                 .tremoloDepth = 0.6,
                 .seed = rng.Next()});
}

// ---- voices ----------------------------------------------------------------------------------

constexpr VoiceStyle kGirl{.formantScale = 1.12, .vibratoHz = 5.5, .vibratoSemis = 0.3, .brightness = 1.0};
// A formant scale above 1 shifts the vowel resonances up, as in a smaller throat. At 1.38 against
// the girl's 1.12 the elf sounds tinier even on the same pitch.
constexpr VoiceStyle kElf{.formantScale = 1.38, .vibratoHz = 6.5, .vibratoSemis = 0.45, .brightness = 1.1};
// The one scale below 1, with lower brightness, gives a darker and larger-sounding voice; the
// stronger, faster vibrato adds the tremble.
constexpr VoiceStyle kSnail{.formantScale = 0.85, .vibratoHz = 7.0, .vibratoSemis = 0.6, .brightness = 0.8};

// For clips that are a voice and nothing else: speech starts at 0 and takes one seed. Recipes that
// bring a voice in later, such as SuperElf and SnailHit, call AddVoice themselves with a start
// time.
void Say(Mono& o, const VoiceStyle& style, std::initializer_list<Syllable> syllables, Rng& rng,
         double gain = 0.8) {
    AddVoice(o, 0.0, style, syllables, gain, rng.Next());
}

// ---- the clips -------------------------------------------------------------------------------

void ButtonClick(Mono& o, Rng& rng) {
    // Three layers start together: a bright falling tone, a lower one that lasts slightly longer
    // to give body, and a 20 ms noise edge.
    AddTone(o, {.at = 0,
                .len = 0.06,
                .f0 = 1800,
                .f1 = 1100,
                .gain = 0.6,
                .env = {.attack = 0.0008, .decay = 0.012, .release = 0.01}});
    AddTone(o, {.at = 0,
                .len = 0.08,
                .f0 = 900,
                .f1 = 700,
                .gain = 0.4,
                .env = {.attack = 0.001, .decay = 0.02, .release = 0.01}});
    AddNoise(o, {.at = 0,
                 .len = 0.02,
                 .gain = 0.3,
                 .env = {.attack = 0.0004, .decay = 0.004},
                 .filter = FilterKind::HighPass,
                 .cutoff0 = 4000,
                 .seed = rng.Next()});
}

// A softer relative of ButtonClick: the upper layer starts lower, at 1250 Hz, the body stays at a
// steady 620 Hz, and the noise is shorter and quieter.
void Button(Mono& o, Rng& rng) {
    AddTone(o, {.at = 0,
                .len = 0.06,
                .f0 = 1250,
                .f1 = 1000,
                .wave = Wave::Triangle,
                .gain = 0.5,
                .env = {.attack = 0.0008, .decay = 0.014, .release = 0.01}});
    AddTone(o, {.at = 0,
                .len = 0.09,
                .f0 = 620,
                .gain = 0.35,
                .env = {.attack = 0.001, .decay = 0.025, .release = 0.01}});
    AddNoise(o, {.at = 0,
                 .len = 0.015,
                 .gain = 0.25,
                 .env = {.attack = 0.0004, .decay = 0.003},
                 .filter = FilterKind::HighPass,
                 .cutoff0 = 5000,
                 .seed = rng.Next()});
}

void WheelButtonDown(Mono& o, Rng& rng) {
    AddTone(o, {.at = 0,
                .len = 0.13,
                .f0 = 520,
                .f1 = 300,
                .gain = 0.6,
                .env = {.attack = 0.001, .decay = 0.03, .release = 0.01}});
    AddNoise(o, {.at = 0,
                 .len = 0.03,
                 .gain = 0.4,
                 .env = {.attack = 0.0005, .decay = 0.006},
                 .filter = FilterKind::BandPass,
                 .cutoff0 = 2000,
                 .q = 1.0,
                 .seed = rng.Next()});
    // Starts 4 ms after the press, so the ratchet click follows the knock without being heard as a
    // second event.
    Tick(o, 0.004, 1500, 0.35, rng);
}

// Opening and closing sounds form a pair. Here noise and tone both climb, from 600 to 3200 Hz and
// from 420 to 950 Hz; RecoverSwoop sends both back down. A change to one should be mirrored in the
// other.
void InfoSwoop(Mono& o, Rng& rng) {
    Whoosh(o, 0, 0.3, 600, 3200, 0.7, rng);
    AddTone(o, {.at = 0.02,
                .len = 0.26,
                .f0 = 420,
                .f1 = 950,
                .gain = 0.22,
                .env = {.attack = 0.1, .release = 0.14}});
}

void RecoverSwoop(Mono& o, Rng& rng) {
    Whoosh(o, 0, 0.3, 3200, 500, 0.7, rng);
    AddTone(o, {.at = 0.02,
                .len = 0.26,
                .f0 = 950,
                .f1 = 380,
                .gain = 0.22,
                .env = {.attack = 0.1, .release = 0.14}});
}

// The pop at 0.19 s and the bell at 0.21 s land while the 0.24 s whoosh is still fading, so the
// parts join into a single gesture. Changing the whoosh length means moving both.
void PopupAppear(Mono& o, Rng& rng) {
    Whoosh(o, 0, 0.24, 500, 2800, 0.55, rng);
    Pop(o, 0.19, 880, 0.5, rng);
    Bell(o, 0.21, Note(91), 0.16, 0.15);
}

// Reverses PopupAppear: the whoosh falls, and the pop starts at 520 Hz instead of 880. There is no
// bell, so leaving sounds less important than arriving.
void PopupDisappear(Mono& o, Rng& rng) {
    Whoosh(o, 0, 0.26, 2800, 450, 0.55, rng);
    Pop(o, 0.2, 520, 0.4, rng);
}

// Whirring noise runs under ticks that get closer together and higher, ending on a bell. The noise
// lasts 0.62 s and so reaches past the bell's start at about 0.52 s.
void ButtonPinwheel(Mono& o, Rng& rng) {
    AddNoise(o, {.at = 0,
                 .len = 0.62,
                 .gain = 0.18,
                 .env = {.attack = 0.08, .release = 0.25},
                 .filter = FilterKind::BandPass,
                 .cutoff0 = 900,
                 .cutoff1 = 2600,
                 .q = 2.0,
                 .tremoloHz = 24,
                 .tremoloDepth = 0.7,
                 .seed = rng.Next()});
    double t = 0.0;
    double interval = 0.07;
    while (t < 0.5) {
        Tick(o, t, 1500.0 + 1500.0 * t, 0.4, rng);
        t += interval;
        // Gaps shrink by a tenth down to 30 ms: 0.07, 0.063, 0.0567 and so on. That makes 12
        // ticks, the last near 0.489 s, and leaves t near 0.519 for the bell.
        interval = std::max(0.03, interval * 0.9);
    }
    Bell(o, t, Note(96), 0.2, 0.2);
}

void WheelRotStart(Mono& o, Rng& rng) {
    // The wheel spins up to full speed: ratchet ticks come faster and faster over a whirr.
    AddNoise(o, {.at = 0,
                 .len = 2.4,
                 .gain = 0.12,
                 .env = {.attack = 0.4, .release = 0.5},
                 .filter = FilterKind::BandPass,
                 .cutoff0 = 500,
                 .cutoff1 = 1400,
                 .q = 1.8,
                 .tremoloHz = 9,
                 .tremoloDepth = 0.5,
                 .seed = rng.Next()});
    double t = 0.0;
    double interval = 0.14;
    while (t < 2.3) {
        Tick(o, t, 2100, 0.45, rng);
        t += interval;
        // The 45 ms floor is needed for the loop to end. Gaps shrinking by 0.93 from 0.14 s add up
        // to just 0.14 / 0.07 = 2.0 s, so without it t would never reach 2.3. The floor takes over
        // after about 1.4 s.
        interval = std::max(0.045, interval * 0.93);
    }
}

void WheelRotEnd(Mono& o, Rng& rng) {
    // The wheel slows down and stops on the prize.
    AddNoise(o, {.at = 0,
                 .len = 1.0,
                 .gain = 0.1,
                 .env = {.attack = 0.01, .decay = 0.35},
                 .filter = FilterKind::BandPass,
                 .cutoff0 = 1200,
                 .cutoff1 = 500,
                 .q = 1.8,
                 .seed = rng.Next()});
    double t = 0.0;
    double interval = 0.05;
    while (t < 0.75) {
        Tick(o, t, 2100, 0.45, rng);
        t += interval;
        // Gaps grow by a quarter, so the wheel seems to lose speed: ticks fall at 0, 0.05, 0.1125,
        // 0.191, 0.288, 0.410 and 0.563 s. The loop leaves t near 0.754.
        interval *= 1.25;
    }
    // Uses the t left by the loop, so the prize bells sound where the next tick would have come.
    // Changing the starting gap or its growth moves the bells and the sparkles along.
    Bell(o, t, Note(88), 0.6, 0.35);
    Bell(o, t + 0.06, Note(95), 0.6, 0.3);
    Sparkles(o, rng, t, 0.4, 5, 3000, 6000, 0.12);
}

// A short note followed by a longer one five semitones higher. The second enters at 65 ms while
// the first, 0.12 s long, still rings, so the two are heard as one coin.
void Coin(Mono& o, Rng& rng) {
    Bell(o, 0, Note(95), 0.12, 0.45);
    Bell(o, 0.065, Note(100), 0.38, 0.55);
    Sparkles(o, rng, 0.07, 0.2, 3, 4000, 7000, 0.1);
}

// Climbs a C major chord to the octave in 50 ms steps. The last bell starts at 0.15 s and rings
// for 0.35 s, so the tune ends at 0.5 s.
void Collect(Mono& o, Rng& rng) {
    const double notes[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i) Bell(o, i * 0.05, Note(notes[i]), 0.35, 0.4);
    Sparkles(o, rng, 0.1, 0.3, 5, 3500, 7500, 0.12);
}

// Marimba and bell play the same run together, the bell an octave higher and much quieter, so it
// adds glitter and not a second tune.
void Reward(Mono& o, Rng& rng) {
    const double notes[] = {79, 84, 88, 91, 96};
    for (int i = 0; i < 5; ++i) {
        Marimba(o, i * 0.045, Note(notes[i]), 0.5, 0.4, rng);
        Bell(o, i * 0.045, Note(notes[i] + 12), 0.4, 0.12);
    }
    Shimmer(o, 0.15, 0.6, 0.06, rng);
    Sparkles(o, rng, 0.2, 0.5, 6, 3500, 8000, 0.12);
}

// Eight bells climb a C pentatonic scale, whose notes don't clash when they ring over each other.
// The chord enters at 0.3 s, just after the last bell starts at 0.28 s.
void GetFortune(Mono& o, Rng& rng) {
    const double notes[] = {79, 81, 84, 86, 88, 91, 93, 96};
    for (int i = 0; i < 8; ++i) Bell(o, i * 0.04, Note(notes[i]), 0.6, 0.3);
    for (double n : {72.0, 76.0, 79.0}) {
        AddTone(o, {.at = 0.3,
                    .len = 0.8,
                    .f0 = Note(n),
                    .gain = 0.12,
                    .env = {.attack = 0.05, .decay = 0.3, .release = 0.2},
                    .vibratoHz = 5,
                    .vibratoSemis = 0.1});
    }
    Shimmer(o, 0.2, 0.8, 0.05, rng);
    Sparkles(o, rng, 0.3, 0.6, 8, 3000, 8000, 0.12);
}

// The Rng is left unnamed because no layer here needs noise. The parameter has to stay, as the
// table stores recipes with one common signature.
void Life(Mono& o, Rng&) {
    AddTone(o, {.at = 0,
                .len = 0.18,
                .f0 = Note(72),
                .f1 = Note(79),
                .curve = 0.4,
                .gain = 0.45,
                .env = {.attack = 0.004, .decay = 0.06, .release = 0.03},
                .vibratoHz = 9,
                .vibratoSemis = 0.2});
    // A second, higher slide starts before the first has ended (0.12 s against 0.18 s), so the
    // pair sounds like one two-part chirp.
    AddTone(o, {.at = 0.12,
                .len = 0.28,
                .f0 = Note(76),
                .f1 = Note(84),
                .curve = 0.4,
                .gain = 0.5,
                .env = {.attack = 0.004, .decay = 0.09, .release = 0.05},
                .vibratoHz = 9,
                .vibratoSemis = 0.2});
    Bell(o, 0.12, Note(96), 0.2, 0.08);
}

// Noise and tone rise together for about 0.4 s with a fast vibrato, which suggests flight. Neither
// has a decay of its own, just attack and release, so the sound stays up until the end.
void LifeFly(Mono& o, Rng& rng) {
    Whoosh(o, 0, 0.4, 1000, 5000, 0.4, rng);
    AddTone(o, {.at = 0,
                .len = 0.42,
                .f0 = 600,
                .f1 = 1500,
                .gain = 0.25,
                .env = {.attack = 0.08, .release = 0.15},
                .vibratoHz = 12,
                .vibratoSemis = 0.3});
    Sparkles(o, rng, 0.1, 0.35, 6, 3000, 7000, 0.15);
}

// Bells climb an E major chord while the same chord is held one octave lower on soft triangles:
// 76, 80 and 83 lie 12 below 88, 92 and 95. Transpose both lists together.
void Save(Mono& o, Rng& rng) {
    const double notes[] = {88, 92, 95, 100};
    for (int i = 0; i < 4; ++i) Bell(o, i * 0.07, Note(notes[i]), 0.45, 0.4);
    for (double n : {76.0, 80.0, 83.0}) {
        AddTone(o, {.at = 0.05,
                    .len = 0.7,
                    .f0 = Note(n),
                    .wave = Wave::Triangle,
                    .gain = 0.08,
                    .env = {.attack = 0.08, .decay = 0.25, .release = 0.2}});
    }
    Sparkles(o, rng, 0.25, 0.4, 5, 3500, 7000, 0.1);
}

void Star(Mono& o, Rng& rng) {
    Bell(o, 0, Note(93), 0.5, 0.5);
    // An octave above the main bell, quieter and 10 ms late, so it colours the strike and isn't
    // heard as another note.
    Bell(o, 0.01, Note(105), 0.3, 0.15);
    Sparkles(o, rng, 0.03, 0.3, 5, 4000, 8000, 0.12);
}

// A pop followed by a wobbling upward slide. Lowering the FM index from 2.0 to 0.3 makes the tone
// rough at first and nearly pure at the end.
void TargetItem(Mono& o, Rng& rng) {
    Pop(o, 0, 700, 0.5, rng);
    AddTone(o, {.at = 0.02,
                .len = 0.36,
                .f0 = 500,
                .f1 = 1500,
                .gain = 0.25,
                .env = {.attack = 0.03, .decay = 0.15, .release = 0.08},
                .vibratoHz = 14,
                .vibratoSemis = 0.5,
                .fmRatio = 2.0,
                .fmIndex0 = 2.0,
                .fmIndex1 = 0.3});
    Sparkles(o, rng, 0.08, 0.3, 6, 3000, 7500, 0.14);
}

void FlowerOpen(Mono& o, Rng& rng) {
    const double notes[] = {84, 86, 88, 91, 93, 96, 98};
    for (int i = 0; i < 7; ++i) Bell(o, i * 0.07, Note(notes[i]), 0.5, 0.28);
    Whoosh(o, 0, 0.6, 400, 2500, 0.25, rng);
    Sparkles(o, rng, 0.4, 0.5, 5, 3000, 7000, 0.1);
}

void FlowerGrowing(Mono& o, Rng& rng) {
    AddTone(o, {.at = 0,
                .len = 0.95,
                .f0 = 300,
                .f1 = 900,
                .gain = 0.35,
                .env = {.attack = 0.08, .release = 0.2},
                .vibratoHz = 7,
                .vibratoSemis = 0.6});
    // Follows the first tone exactly an octave higher, 600 to 1800 Hz against 300 to 900. The
    // vibrato settings are the same in both so that they bend together; different ones would sound
    // like two separate voices.
    AddTone(o, {.at = 0,
                .len = 0.95,
                .f0 = 600,
                .f1 = 1800,
                .wave = Wave::Triangle,
                .gain = 0.1,
                .env = {.attack = 0.1, .release = 0.2},
                .vibratoHz = 7,
                .vibratoSemis = 0.6});
    AddNoise(o, {.at = 0,
                 .len = 0.9,
                 .gain = 0.08,
                 .env = {.attack = 0.2, .release = 0.3},
                 .filter = FilterKind::BandPass,
                 .cutoff0 = 800,
                 .cutoff1 = 3000,
                 .q = 1.5,
                 .seed = rng.Next()});
}

// One G, then a C major chord at 0.22 s, a rise that reads as ready and go. Leads, marimba and
// thump for the second part share that time and must be moved together.
void GameStart(Mono& o, Rng& rng) {
    // "Ready ... go!"
    Lead(o, 0, Note(79), 0.16, 0.35);
    Marimba(o, 0, Note(79), 0.2, 0.3, rng);
    for (double n : {84.0, 88.0, 91.0}) Lead(o, 0.22, Note(n), 0.6, 0.22);
    Marimba(o, 0.22, Note(96), 0.5, 0.3, rng);
    Thump(o, 0.22, 150, 60, 0.25, 0.35);
    Sparkles(o, rng, 0.3, 0.4, 5, 3000, 7000, 0.12);
}

void GameComplete(Mono& o, Rng& rng) {
    const double run[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i) {
        Lead(o, i * 0.11, Note(run[i]), 0.14, 0.3);
        Marimba(o, i * 0.11, Note(run[i]), 0.3, 0.25, rng);
    }
    // One time for the final chord and everything under it. The run's notes start at 0, 0.11, 0.22
    // and 0.33 s, so a fifth in step would fall at 0.44; waiting until 0.48 gives the chord a
    // small breath.
    double hit = 0.48;
    // Four leads sound at once, so each gets a gain of 0.16, about half of the 0.3 used for the
    // single notes of the run.
    for (double n : {72.0, 76.0, 79.0, 84.0}) Lead(o, hit, Note(n), 1.5, 0.16);
    Bell(o, hit, Note(96), 1.4, 0.3);
    Bell(o, hit + 0.02, Note(100), 1.3, 0.2);
    Thump(o, hit, 140, 55, 0.4, 0.4);
    AddTone(o, {.at = hit,
                .len = 1.4,
                .f0 = Note(48),
                .wave = Wave::Triangle,
                .gain = 0.3,
                .env = {.attack = 0.005, .decay = 0.5, .release = 0.2}});
    Shimmer(o, hit, 1.2, 0.06, rng);
    Sparkles(o, rng, hit, 1.1, 12, 3000, 8000, 0.12);
}

void Win(Mono& o, Rng& rng) {
    // A short fanfare: pickup, climb, a held top note and a bright final chord.
    struct Step {
        // A note of the score: start and length in seconds, pitch as a MIDI number. Melody and
        // bass both use it.
        double at, midi, len;
    };
    const Step melody[] = {{0.0, 79, 0.14}, {0.15, 84, 0.14}, {0.3, 88, 0.14}, {0.45, 91, 0.4},
                           {0.9, 88, 0.14}, {1.05, 91, 0.14}, {1.2, 96, 1.0}};
    for (const Step& s : melody) {
        // The extra 50 ms ties the quick notes: the first lasts 0.19 s, while the second starts at
        // 0.15 s.
        Lead(o, s.at, Note(s.midi), s.len + 0.05, 0.3);
        // Short notes still get 0.3 s on the marimba, because its decay depends on the length and
        // 0.14 s would leave just a tap.
        Marimba(o, s.at, Note(s.midi), std::max(0.3, s.len), 0.22, rng);
    }
    // The bass walks C, F, G and back to C, the usual closing cadence. Its starts at 0, 0.45, 0.9
    // and 1.2 s coincide with melody notes, so retiming the tune means retiming this list.
    const Step bass[] = {{0.0, 48, 0.45}, {0.45, 53, 0.45}, {0.9, 55, 0.3}, {1.2, 48, 1.0}};
    for (const Step& s : bass) {
        AddTone(o, {.at = s.at,
                    .len = s.len,
                    .f0 = Note(s.midi),
                    .wave = Wave::Triangle,
                    .gain = 0.35,
                    .env = {.attack = 0.005, .decay = 0.3, .sustain = 0.3, .release = 0.05}});
    }
    // The chord waits for 1.2 s, where the melody reaches its top note and the bass is home again.
    // Thump, shimmer and sparkles below use the same moment.
    for (double n : {72.0, 76.0, 79.0}) {
        AddTone(o, {.at = 1.2,
                    .len = 1.1,
                    .f0 = Note(n),
                    .wave = Wave::Saw,
                    .gain = 0.07,
                    .env = {.attack = 0.02, .decay = 0.6, .sustain = 0.2, .release = 0.3},
                    .vibratoHz = 5,
                    .vibratoSemis = 0.1,
                    .lowPass0 = 3500,
                    .lowPass1 = 1200});
    }
    Thump(o, 1.2, 150, 50, 0.4, 0.4);
    Shimmer(o, 1.2, 1.0, 0.06, rng);
    Sparkles(o, rng, 1.2, 0.9, 14, 3000, 8000, 0.12);
}

void Lose(Mono& o, Rng&) {
    // The sad trombone: four falling steps, the last one wobbling out.
    const double notes[] = {67, 66, 65, 64};
    for (int i = 0; i < 4; ++i) {
        double at = i * 0.36;
        // Notes start 0.36 s apart and last 0.38 s, so each of the first three runs 20 ms into the
        // next without a gap. The last is held for a full second and ends at 2.08 s.
        double len = i == 3 ? 1.0 : 0.38;
        // The final note gets settings of its own: it sinks by 0.7 of a semitone, wobbles at 5.5
        // Hz and fades over 0.4 s. The three before it keep a steady pitch.
        AddTone(o, {.at = at,
                    .len = len,
                    .f0 = Note(notes[i]),
                    .f1 = i == 3 ? Note(notes[i] - 0.7) : 0.0,
                    .wave = Wave::Saw,
                    .gain = 0.4,
                    .env = {.attack = 0.03, .decay = 0.5, .sustain = 0.6, .release = i == 3 ? 0.4 : 0.05},
                    .vibratoHz = i == 3 ? 5.5 : 0.0,
                    .vibratoSemis = i == 3 ? 0.5 : 0.0,
                    .lowPass0 = 1500,
                    .lowPass1 = 900,
                    .q = 1.2});
        // Doubles the tune two octaves lower with a triangle, for weight under the filtered saw.
        AddTone(o, {.at = at,
                    .len = len,
                    .f0 = Note(notes[i] - 24),
                    .wave = Wave::Triangle,
                    .gain = 0.25,
                    .env = {.attack = 0.02, .decay = 0.4, .sustain = 0.4, .release = 0.05}});
    }
}

// One recipe serves the three stars, which the table calls with notes 88, 92 and 95. Together they
// spell an E major chord, so earning them one after another sounds like a climb.
void WinStar(Mono& o, Rng& rng, double midi) {
    // A 60 ms lead-in from 0.94 of the pitch, about one semitone below, up to the note. The bell
    // takes over at 20 ms.
    AddTone(o, {.at = 0,
                .len = 0.06,
                .f0 = Note(midi) * 0.94,
                .f1 = Note(midi),
                .gain = 0.2,
                .env = {.attack = 0.004, .release = 0.02}});
    Bell(o, 0.02, Note(midi), 0.7, 0.5);
    Bell(o, 0.03, Note(midi + 12), 0.4, 0.15);
    // The sparkle range follows the star's note, from one to two octaves above it, so it stays in
    // register when midi changes.
    Sparkles(o, rng, 0.05, 0.35, 5, Note(midi + 12), Note(midi + 24), 0.1);
}

// Tells two steps in order: a click with a metal clank at 0 for the lock, then bells at 0.08 and
// 0.17 s, the second five semitones higher, for the reward.
void LevelUnlocked(Mono& o, Rng& rng) {
    AddNoise(o, {.at = 0,
                 .len = 0.03,
                 .gain = 0.5,
                 .env = {.attack = 0.0005, .decay = 0.006},
                 .filter = FilterKind::BandPass,
                 .cutoff0 = 2500,
                 .q = 1.2,
                 .seed = rng.Next()});
    Metal(o, 0, 1400, 0.12, 0.3);
    Bell(o, 0.08, Note(91), 0.5, 0.4);
    Bell(o, 0.17, Note(96), 0.6, 0.45);
    Sparkles(o, rng, 0.2, 0.4, 6, 3500, 8000, 0.12);
}

// ---- board -----------------------------------------------------------------------------------

void Shoot(Mono& o, Rng& rng) {
    // Air and tone both fall, from 3000 to 800 Hz and from 900 to 300 Hz, for something leaving
    // quickly. It is kept to 0.13 s because shots can follow each other closely and each one plays
    // it.
    AddNoise(o, {.at = 0,
                 .len = 0.13,
                 .gain = 0.5,
                 .env = {.attack = 0.002, .decay = 0.04},
                 .filter = FilterKind::BandPass,
                 .cutoff0 = 3000,
                 .cutoff1 = 800,
                 .q = 2.0,
                 .seed = rng.Next()});
    AddTone(o, {.at = 0,
                .len = 0.13,
                .f0 = 900,
                .f1 = 300,
                .curve = 0.5,
                .gain = 0.45,
                .env = {.attack = 0.001, .decay = 0.04, .release = 0.02}});
    Thump(o, 0, 180, 90, 0.1, 0.3);
}

// A dull knock that falls slightly, from 330 to 260 Hz, with low-passed noise. Without chirp or
// bell it stays clearly apart from a successful pop.
void HitNoMatch(Mono& o, Rng& rng) {
    AddTone(o, {.at = 0,
                .len = 0.2,
                .f0 = 330,
                .f1 = 260,
                .gain = 0.6,
                .env = {.attack = 0.001, .decay = 0.05, .release = 0.02},
                .partials = {{1.0, 1.0, 1.0}, {2.1, 0.3, 0.4}}});
    AddNoise(o, {.at = 0,
                 .len = 0.04,
                 .gain = 0.35,
                 .env = {.attack = 0.0005, .decay = 0.008},
                 .filter = FilterKind::LowPass,
                 .cutoff0 = 900,
                 .seed = rng.Next()});
}

// Two blips that mirror each other, 700 to 1000 Hz and back again. The second starts at 60 ms,
// before the first ends at 75 ms, so they sound like one swap and not two clicks.
void Change(Mono& o, Rng& rng) {
    AddTone(o, {.at = 0,
                .len = 0.075,
                .f0 = 700,
                .f1 = 1000,
                .gain = 0.45,
                .env = {.attack = 0.002, .decay = 0.03, .release = 0.015}});
    AddTone(o, {.at = 0.06,
                .len = 0.09,
                .f0 = 1000,
                .f1 = 700,
                .gain = 0.45,
                .env = {.attack = 0.002, .decay = 0.035, .release = 0.015}});
    Whoosh(o, 0, 0.15, 1500, 3500, 0.2, rng);
}

// A puff: low-passed noise closing from 2500 to 600 Hz with a small pop at the front.
void Air(Mono& o, Rng& rng) {
    AddNoise(o, {.at = 0,
                 .len = 0.3,
                 .gain = 0.6,
                 .env = {.attack = 0.008, .decay = 0.08},
                 .filter = FilterKind::LowPass,
                 .cutoff0 = 2500,
                 .cutoff1 = 600,
                 .q = 0.9,
                 .seed = rng.Next()});
    Pop(o, 0, 480, 0.35, rng);
}

void Stone(Mono& o, Rng& rng) {
    AddTone(o, {.at = 0,
                .len = 0.22,
                .f0 = 180,
                .gain = 0.6,
                .env = {.attack = 0.001, .decay = 0.04, .release = 0.02},
                .partials = {{1.0, 1.0, 1.0}, {2.3, 0.6, 0.6}, {3.9, 0.4, 0.4}}});
    AddNoise(o, {.at = 0,
                 .len = 0.09,
                 .gain = 0.5,
                 .env = {.attack = 0.0008, .decay = 0.02},
                 .filter = FilterKind::BandPass,
                 .cutoff0 = 900,
                 .q = 1.2,
                 .seed = rng.Next()});
    // The gravel comes 10 ms after the knock and lasts longer than the 90 ms impact noise, so
    // crumbling follows the blow.
    AddNoise(o, {.at = 0.01,
                 .len = 0.2,
                 .gain = 0.25,
                 .env = {.attack = 0.002, .decay = 0.06},
                 .filter = FilterKind::BandPass,
                 .cutoff0 = 2500,
                 .q = 0.8,
                 .crackle = 500,
                 .seed = rng.Next()});
}

// The second, higher clank comes 50 ms later at less than half the gain, like a rebound. Both are
// Metal, which needs no random draw, so the noise click is the recipe's single draw.
void Hook(Mono& o, Rng& rng) {
    Metal(o, 0, 1800, 0.4, 0.5);
    Metal(o, 0.05, 2350, 0.25, 0.2);
    AddNoise(o, {.at = 0,
                 .len = 0.02,
                 .gain = 0.4,
                 .env = {.attack = 0.0004, .decay = 0.004},
                 .filter = FilterKind::HighPass,
                 .cutoff0 = 3000,
                 .seed = rng.Next()});
}

// The icy counterpart of Sparkles, built on Glass. Pitch is spread evenly in hertz, from 2200 up
// to 4800 for draws between 0 and 1, and a shard keeps at least 0.6 of the given gain. Ice and
// IcePower both use it, so changes here are heard in both.
void IceShards(Mono& o, Rng& rng, double at, double len, int count, double gain) {
    for (int i = 0; i < count; ++i) {
        double t = at + len * rng.Uniform();
        Glass(o, t, 2200.0 + 2600.0 * rng.Uniform(), 0.18, gain * (0.6 + 0.4 * rng.Uniform()));
    }
}

// Crackling noise and a glass hit mark the break at 0. Five shards then fall over the next 0.3 s,
// and a short thump supplies the low end that glass lacks.
void Ice(Mono& o, Rng& rng) {
    AddNoise(o, {.at = 0,
                 .len = 0.4,
                 .gain = 0.45,
                 .env = {.attack = 0.001, .decay = 0.12},
                 .filter = FilterKind::HighPass,
                 .cutoff0 = 3000,
                 .crackle = 400,
                 .seed = rng.Next()});
    Glass(o, 0, 2600, 0.3, 0.4);
    IceShards(o, rng, 0.02, 0.3, 5, 0.3);
    Thump(o, 0, 300, 120, 0.12, 0.3);
}

// Slower than Ice: the noise swells over 0.1 s while its cutoff opens from 2000 to 8000 Hz, and a
// shivering tone climbs an octave. The break-up noise and eight shards enter at 0.05 s, on top of
// that swell.
void IcePower(Mono& o, Rng& rng) {
    AddNoise(o, {.at = 0,
                 .len = 0.85,
                 .gain = 0.3,
                 .env = {.attack = 0.1, .decay = 0.3},
                 .filter = FilterKind::HighPass,
                 .cutoff0 = 2000,
                 .cutoff1 = 8000,
                 .seed = rng.Next()});
    AddNoise(o, {.at = 0.05,
                 .len = 0.7,
                 .gain = 0.35,
                 .env = {.attack = 0.01, .decay = 0.25},
                 .filter = FilterKind::HighPass,
                 .cutoff0 = 3500,
                 .crackle = 300,
                 .seed = rng.Next()});
    AddTone(o, {.at = 0,
                .len = 0.8,
                .f0 = 1200,
                .f1 = 2400,
                .gain = 0.15,
                .env = {.attack = 0.05, .decay = 0.3, .release = 0.2},
                .tremoloHz = 16,
                .tremoloDepth = 0.6});
    IceShards(o, rng, 0.05, 0.6, 8, 0.3);
}

// This is the b_boom clip, a pop enlarged with noise and a thump; item_boom is the much longer
// Bomb below. Mind the similar names when changing either.
void BubbleBurst(Mono& o, Rng& rng) {
    Pop(o, 0, 620, 0.5, rng);
    AddNoise(o, {.at = 0,
                 .len = 0.13,
                 .gain = 0.45,
                 .env = {.attack = 0.001, .decay = 0.03},
                 .filter = FilterKind::BandPass,
                 .cutoff0 = 1500,
                 .q = 0.9,
                 .seed = rng.Next()});
    Thump(o, 0, 120, 60, 0.22, 0.5);
}

// Four layers cover different ranges and times: a thump falling to 35 Hz, a roar whose filter
// closes from 3000 to 300 Hz, a 50 ms crack for the front edge, and debris crackle from 30 ms on.
void Bomb(Mono& o, Rng& rng) {
    Thump(o, 0, 110, 35, 0.8, 0.8);
    AddNoise(o, {.at = 0,
                 .len = 0.9,
                 .gain = 0.7,
                 .env = {.attack = 0.002, .decay = 0.2},
                 .filter = FilterKind::LowPass,
                 .cutoff0 = 3000,
                 .cutoff1 = 300,
                 .q = 0.8,
                 .seed = rng.Next()});
    AddNoise(o, {.at = 0,
                 .len = 0.05,
                 .gain = 0.5,
                 .env = {.attack = 0.0005, .decay = 0.012},
                 .filter = FilterKind::HighPass,
                 .cutoff0 = 2000,
                 .seed = rng.Next()});
    AddNoise(o, {.at = 0.03,
                 .len = 0.7,
                 .gain = 0.3,
                 .env = {.attack = 0.01, .decay = 0.2},
                 .filter = FilterKind::BandPass,
                 .cutoff0 = 1800,
                 .q = 0.7,
                 .crackle = 120,
                 .seed = rng.Next()});
}

// The layers are staggered to ignite and then burn. The first noise swells over 0.2 s, a
// flickering roar takes over at 0.25 s as the first dies away, and crackle runs from 0.1 to 0.95 s
// across both.
void Fire(Mono& o, Rng& rng) {
    AddNoise(o, {.at = 0,
                 .len = 0.55,
                 .gain = 0.55,
                 .env = {.attack = 0.2, .release = 0.3},
                 .filter = FilterKind::BandPass,
                 .cutoff0 = 500,
                 .cutoff1 = 3000,
                 .q = 1.3,
                 .seed = rng.Next()});
    AddNoise(o, {.at = 0.25,
                 .len = 0.7,
                 .gain = 0.5,
                 .env = {.attack = 0.05, .decay = 0.25},
                 .filter = FilterKind::LowPass,
                 .cutoff0 = 1600,
                 .cutoff1 = 400,
                 .q = 0.9,
                 .tremoloHz = 13,
                 .tremoloDepth = 0.5,
                 .seed = rng.Next()});
    AddNoise(o, {.at = 0.1,
                 .len = 0.85,
                 .gain = 0.35,
                 .env = {.attack = 0.05, .decay = 0.35},
                 .filter = FilterKind::BandPass,
                 .cutoff0 = 2500,
                 .q = 0.8,
                 .crackle = 70,
                 .seed = rng.Next()});
    // A low distorted tone under the roar. It starts at 0.2 s, when the ignition swell reaches its
    // top, and not at the beginning.
    AddTone(o, {.at = 0.2,
                .len = 0.6,
                .f0 = 90,
                .f1 = 60,
                .gain = 0.3,
                .env = {.attack = 0.05, .decay = 0.25, .release = 0.1},
                .drive = 1.0});
}

// Strong pitch jitter, 8 and 12 semitones, turns the two tones into a buzz with no clear note. The
// crackle sits on top, and the low-passed rumble lasts until 0.77 s, after the discharge.
void Lightning(Mono& o, Rng& rng) {
    AddTone(o, {.at = 0,
                .len = 0.6,
                .f0 = 180,
                .wave = Wave::Saw,
                .gain = 0.5,
                .env = {.attack = 0.002, .decay = 0.2, .release = 0.05},
                .jitterSemis = 8,
                .jitterHz = 40,
                .lowPass0 = 5000,
                .lowPass1 = 1500,
                .drive = 2.0});
    AddTone(o, {.at = 0,
                .len = 0.35,
                .f0 = 1200,
                .wave = Wave::Square,
                .gain = 0.15,
                .env = {.attack = 0.002, .decay = 0.1, .release = 0.05},
                .jitterSemis = 12,
                .jitterHz = 60});
    AddNoise(o, {.at = 0,
                 .len = 0.5,
                 .gain = 0.5,
                 .env = {.attack = 0.001, .decay = 0.15},
                 .filter = FilterKind::HighPass,
                 .cutoff0 = 2000,
                 .crackle = 300,
                 .seed = rng.Next()});
    AddNoise(o, {.at = 0.02,
                 .len = 0.75,
                 .gain = 0.4,
                 .env = {.attack = 0.01, .decay = 0.25},
                 .filter = FilterKind::LowPass,
                 .cutoff0 = 300,
                 .seed = rng.Next()});
}

void Laser(Mono& o, Rng&) {
    AddTone(o, {.at = 0,
                .len = 0.36,
                .f0 = 2200,
                .f1 = 300,
                .curve = 0.7,
                .gain = 0.5,
                .env = {.attack = 0.002, .decay = 0.15, .release = 0.05},
                .fmRatio = 0.5,
                .fmIndex0 = 3.0,
                .fmIndex1 = 0.5});
    // Runs an octave under the main tone from end to end, 1100 to 150 Hz against 2200 to 300, and
    // ends slightly sooner. Keep the ratio when changing either sweep.
    AddTone(o, {.at = 0,
                .len = 0.3,
                .f0 = 1100,
                .f1 = 150,
                .wave = Wave::Square,
                .gain = 0.15,
                .env = {.attack = 0.002, .decay = 0.1, .release = 0.05},
                .lowPass0 = 4000,
                .lowPass1 = 800});
}

// Two knocks 90 ms apart, the second lower and softer, with a little splintering noise between and
// after them.
void Wood(Mono& o, Rng& rng) {
    WoodBlock(o, 0, 520, 0.22, 0.6, rng);
    WoodBlock(o, 0.09, 430, 0.26, 0.5, rng);
    AddNoise(o, {.at = 0.02,
                 .len = 0.2,
                 .gain = 0.15,
                 .env = {.attack = 0.002, .decay = 0.06},
                 .filter = FilterKind::BandPass,
                 .cutoff0 = 1800,
                 .q = 0.8,
                 .crackle = 200,
                 .seed = rng.Next()});
}

void ColorBall(Mono& o, Rng& rng) {
    // The factors 1.26 and 1.5 stand a major third and a fifth above the first. All three tones
    // glide up one octave, 600, 756 and 900 Hz to twice that, so the chord keeps its shape while
    // it rises.
    for (double detune : {1.0, 1.26, 1.5}) {
        AddTone(o, {.at = 0,
                    .len = 0.75,
                    .f0 = 600 * detune,
                    .f1 = 1200 * detune,
                    .gain = 0.15,
                    .env = {.attack = 0.05, .decay = 0.3, .release = 0.15},
                    .vibratoHz = 7,
                    .vibratoSemis = 0.4});
    }
    Whoosh(o, 0, 0.6, 800, 4000, 0.2, rng);
    Sparkles(o, rng, 0.1, 0.5, 8, 3000, 7500, 0.12);
}

// Noise in a narrow band gives the prick, and two quick metal hits, the second higher, give the
// spikes. A short thump ties it to the board's other impacts.
void Spikey(Mono& o, Rng& rng) {
    AddNoise(o, {.at = 0,
                 .len = 0.15,
                 .gain = 0.5,
                 .env = {.attack = 0.0008, .decay = 0.04},
                 .filter = FilterKind::BandPass,
                 .cutoff0 = 3500,
                 .q = 3.0,
                 .seed = rng.Next()});
    Metal(o, 0, 1300, 0.22, 0.35);
    Metal(o, 0.05, 1650, 0.2, 0.3);
    Thump(o, 0, 200, 100, 0.1, 0.3);
}

void LockDestroy(Mono& o, Rng& rng) {
    Metal(o, 0, 900, 0.45, 0.55);
    AddNoise(o, {.at = 0,
                 .len = 0.08,
                 .gain = 0.45,
                 .env = {.attack = 0.0006, .decay = 0.02},
                 .filter = FilterKind::BandPass,
                 .cutoff0 = 4000,
                 .q = 1.0,
                 .seed = rng.Next()});
    for (int i = 0; i < 5; ++i) {
        // Five fragments follow the main clank in 70 ms steps. The random shift is small, at most
        // 20 ms for draws up to 1, so the pieces sound uneven but can't swap places.
        Metal(o, 0.06 + 0.07 * i + 0.02 * rng.Uniform(), 2500 + 1500 * rng.Uniform(), 0.15, 0.2);
    }
}

// A tone that falls two octaves, from 800 to 200 Hz, with a wide 25 Hz wobble, for something
// sticky that quivers on contact.
void WebAttach(Mono& o, Rng& rng) {
    AddTone(o, {.at = 0,
                .len = 0.22,
                .f0 = 800,
                .f1 = 200,
                .gain = 0.5,
                .env = {.attack = 0.003, .decay = 0.08, .release = 0.04},
                .vibratoHz = 25,
                .vibratoSemis = 1.5});
    AddNoise(o, {.at = 0,
                 .len = 0.2,
                 .gain = 0.35,
                 .env = {.attack = 0.003, .decay = 0.06},
                 .filter = FilterKind::LowPass,
                 .cutoff0 = 1200,
                 .cutoff1 = 300,
                 .seed = rng.Next()});
}

// Noise chopped 40 times a second rips upward from 1500 to 3500 Hz, like threads giving way one
// after another. The crackle adds the loose ends.
void WebDestroy(Mono& o, Rng& rng) {
    AddNoise(o, {.at = 0,
                 .len = 0.35,
                 .gain = 0.6,
                 .env = {.attack = 0.01, .decay = 0.12},
                 .filter = FilterKind::BandPass,
                 .cutoff0 = 1500,
                 .cutoff1 = 3500,
                 .q = 3.0,
                 .tremoloHz = 40,
                 .tremoloDepth = 0.8,
                 .seed = rng.Next()});
    AddNoise(o, {.at = 0,
                 .len = 0.3,
                 .gain = 0.25,
                 .env = {.attack = 0.005, .decay = 0.1},
                 .filter = FilterKind::HighPass,
                 .cutoff0 = 2500,
                 .crackle = 250,
                 .seed = rng.Next()});
}

void BucketRim(Mono& o, Rng& rng) {
    Metal(o, 0, 620, 0.3, 0.4);
    // A slow-decaying low tone bent by 2 semitones at 18 Hz makes the rim seem to shake after the
    // clank.
    AddTone(o, {.at = 0,
                .len = 0.3,
                .f0 = 300,
                .gain = 0.4,
                .env = {.attack = 0.001, .decay = 0.09, .release = 0.03},
                .vibratoHz = 18,
                .vibratoSemis = 2.0});
    Tick(o, 0, 2500, 0.2, rng);
}

// A falling tone, a soft pop and dull noise start together for a ball dropping into a container.
// BucketCharged is the separate clip for the bucket's charged state.
void EnterBucket(Mono& o, Rng& rng) {
    AddTone(o, {.at = 0,
                .len = 0.22,
                .f0 = 450,
                .f1 = 180,
                .curve = 0.6,
                .gain = 0.55,
                .env = {.attack = 0.002, .decay = 0.06, .release = 0.03}});
    Pop(o, 0, 380, 0.3, rng);
    AddNoise(o, {.at = 0,
                 .len = 0.1,
                 .gain = 0.25,
                 .env = {.attack = 0.001, .decay = 0.025},
                 .filter = FilterKind::LowPass,
                 .cutoff0 = 1200,
                 .seed = rng.Next()});
}

// The filter opens from 800 to 4000 Hz while the pitch climbs two octaves, so the charge gets
// brighter as well as higher. The first bell strikes at 0.45 s, just before the 0.5 s climb ends,
// and confirms it.
void BucketCharged(Mono& o, Rng& rng) {
    AddTone(o, {.at = 0,
                .len = 0.5,
                .f0 = 200,
                .f1 = 800,
                .wave = Wave::Square,
                .gain = 0.3,
                .env = {.attack = 0.01, .release = 0.05},
                .vibratoHz = 12,
                .vibratoSemis = 0.3,
                .lowPass0 = 800,
                .lowPass1 = 4000});
    Bell(o, 0.45, Note(96), 0.4, 0.35);
    Bell(o, 0.5, Note(100), 0.35, 0.3);
    Sparkles(o, rng, 0.45, 0.3, 5, 3500, 7500, 0.12);
}

void RemainTen(Mono& o, Rng&) {
    // Attention, not alarm: three short beeps, the last one lower.
    const double pitches[] = {Note(81), Note(81), Note(76)};
    for (int i = 0; i < 3; ++i) {
        // Beeps of 0.11 s start every 0.16 s, which leaves 50 ms of silence to keep them
        // countable. The third drops from 880 to about 659 Hz and lasts 0.2 s.
        AddTone(o, {.at = i * 0.16,
                    .len = i == 2 ? 0.2 : 0.11,
                    .f0 = pitches[i],
                    .wave = Wave::Square,
                    .gain = 0.35,
                    .env = {.attack = 0.004, .decay = 0.1, .sustain = 0.5, .release = 0.03},
                    .lowPass0 = 3000});
    }
}

void Deadline(Mono& o, Rng&) {
    AddTone(o, {.at = 0,
                .len = 0.62,
                .f0 = 900,
                .f1 = 480,
                .wave = Wave::Square,
                .gain = 0.35,
                .env = {.attack = 0.005, .decay = 0.3, .sustain = 0.4, .release = 0.08},
                .vibratoHz = 9,
                .vibratoSemis = 1.5,
                .lowPass0 = 2500,
                .lowPass1 = 1200});
    // The tremolo here runs at the same 9 Hz as the vibrato of the tone above, so both layers
    // throb at one rate. Different rates would blur the warning.
    AddTone(o, {.at = 0,
                .len = 0.6,
                .f0 = 120,
                .wave = Wave::Triangle,
                .gain = 0.3,
                .env = {.attack = 0.005, .decay = 0.3, .release = 0.08},
                .tremoloHz = 9,
                .tremoloDepth = 0.6});
}

// One gliding tone with a wide, slow vibrato under a shimmer and twelve sparkles. The shimmer
// lasts the same 0.7 s as the tone, so change the two lengths together.
void MagicBall(Mono& o, Rng& rng) {
    AddTone(o, {.at = 0,
                .len = 0.7,
                .f0 = 700,
                .f1 = 1400,
                .gain = 0.3,
                .env = {.attack = 0.03, .decay = 0.3, .release = 0.15},
                .vibratoHz = 8,
                .vibratoSemis = 1.0,
                .fmRatio = 1.5,
                .fmIndex0 = 1.5,
                .fmIndex1 = 0.2});
    Shimmer(o, 0, 0.7, 0.1, rng);
    Sparkles(o, rng, 0.05, 0.6, 12, 2500, 8000, 0.14);
}

// A rising whoosh delivers two bells at 0.2 s, shortly before it ends. They are seven semitones
// apart, an open fifth, which sounds neither happy nor sad and suits an item of any kind.
void ItemUse(Mono& o, Rng& rng) {
    Whoosh(o, 0, 0.25, 700, 4000, 0.45, rng);
    Bell(o, 0.2, Note(96), 0.4, 0.4);
    Bell(o, 0.2, Note(103), 0.3, 0.2);
    Sparkles(o, rng, 0.22, 0.3, 5, 3500, 8000, 0.12);
}

// Two sweeps rise together, the first two octaves from 300 to 1200 Hz. The bell at 0.4 s marks the
// top just before both end at 0.45 s.
void SkillUse(Mono& o, Rng& rng) {
    AddTone(o, {.at = 0,
                .len = 0.45,
                .f0 = 300,
                .f1 = 1200,
                .wave = Wave::Square,
                .gain = 0.3,
                .env = {.attack = 0.01, .decay = 0.3, .release = 0.05},
                .lowPass0 = 1000,
                .lowPass1 = 5000});
    AddTone(o, {.at = 0.05,
                .len = 0.4,
                .f0 = 600,
                .f1 = 2000,
                .gain = 0.2,
                .env = {.attack = 0.01, .decay = 0.2, .release = 0.05},
                .fmRatio = 3.0,
                .fmIndex0 = 2.0,
                .fmIndex1 = 0.5});
    Bell(o, 0.4, Note(98), 0.3, 0.3);
    Sparkles(o, rng, 0.3, 0.35, 5, 3000, 7500, 0.12);
}

// Shared by two of the super powers. The sound builds until impact, then bursts and rings out
// until length, both in seconds from the start. The call needs 0 < impact < length: the build-up
// scales with impact, and the ringing part uses the remainder. rootMidi moves all the pitched
// chords together.
void SuperSweep(Mono& o, Rng& rng, double impact, double rootMidi, double length) {
    // A spark at once, so the power answers the tap before the sweep builds up.
    Bell(o, 0, Note(rootMidi + 24), 0.3, 0.25);
    // Lasts 0.1 s past the impact so that the burst lands on top of it and no hole opens between.
    // With impact at 0.9 s the noise is 1.0 s long and takes 0.72 s to swell.
    AddNoise(o, {.at = 0,
                 .len = impact + 0.1,
                 .gain = 0.35,
                 .env = {.attack = impact * 0.8, .release = 0.12},
                 .filter = FilterKind::BandPass,
                 .cutoff0 = 300,
                 .cutoff1 = 4500,
                 .q = 1.4,
                 .seed = rng.Next()});
    // Root, major third, fifth and octave slide up together from half their frequency, so the
    // chord is in tune throughout and arrives at its real pitch around the impact.
    for (double interval : {0.0, 4.0, 7.0, 12.0}) {
        AddTone(o, {.at = 0,
                    .len = impact + 0.05,
                    .f0 = Note(rootMidi + interval) * 0.5,
                    .f1 = Note(rootMidi + interval),
                    .wave = Wave::Saw,
                    .gain = 0.08,
                    .env = {.attack = impact * 0.6, .release = 0.05},
                    .vibratoHz = 6,
                    .vibratoSemis = 0.15,
                    .lowPass0 = 400,
                    .lowPass1 = 5000});
    }
    // What is left for ringing out: 2.0 - 0.9 = 1.1 s for SuperOne and 2.5 - 1.05 = 1.45 s for
    // SuperTwo.
    double tail = length - impact;
    Thump(o, impact, 130, 40, 0.7, 0.7);
    AddNoise(o, {.at = impact,
                 .len = 0.6,
                 .gain = 0.5,
                 .env = {.attack = 0.002, .decay = 0.15},
                 .filter = FilterKind::LowPass,
                 .cutoff0 = 5000,
                 .cutoff1 = 500,
                 .seed = rng.Next()});
    // Repeats the chord of the sweep one octave higher (0, 4, 7, 12 plus 12), so the hit resolves
    // what the slide was heading for.
    for (double interval : {12.0, 16.0, 19.0, 24.0}) Bell(o, impact, Note(rootMidi + interval), tail, 0.15);
    Shimmer(o, impact, tail, 0.08, rng);
    // Bells start within the first 80% of the tail, so their own 0.14 s of ringing still fits
    // inside a clip of this length.
    Sparkles(o, rng, impact, tail * 0.8, 14, 2500, 8000, 0.12);
}

void SuperOne(Mono& o, Rng& rng) {
    SuperSweep(o, rng, 0.9, 72, 2.0);
}

// Builds on SuperSweep, two semitones higher and longer than SuperOne. A growl lasts 1.1 s to
// cover the approach to the impact at 1.05 s, and another thump 0.3 s after it acts as an
// aftershock. These times are written out, so moving the impact means changing them too.
void SuperTwo(Mono& o, Rng& rng) {
    AddTone(o, {.at = 0,
                .len = 1.1,
                .f0 = 55,
                .f1 = 80,
                .wave = Wave::Saw,
                .gain = 0.25,
                .env = {.attack = 0.6, .release = 0.1},
                .lowPass0 = 200,
                .lowPass1 = 900});
    SuperSweep(o, rng, 1.05, 74, 2.5);
    Thump(o, 1.35, 100, 35, 0.8, 0.5);
}

void SuperSword(Mono& o, Rng& rng) {
    // "Shing": a bright metallic swish with a long ring.
    AddNoise(o, {.at = 0,
                 .len = 0.3,
                 .gain = 0.5,
                 .env = {.attack = 0.1, .release = 0.18},
                 .filter = FilterKind::BandPass,
                 .cutoff0 = 2000,
                 .cutoff1 = 7000,
                 .q = 4.0,
                 .seed = rng.Next()});
    // The blade starts to ring at 0.1 s, when the swish has finished its attack. The tone beneath
    // enters with it, and its FM ratio of 1.41, not a whole number, adds overtones that fit no
    // scale, as metal does.
    Metal(o, 0.1, 1500, 1.1, 0.35);
    AddTone(o, {.at = 0.1,
                .len = 1.0,
                .f0 = 3000,
                .gain = 0.15,
                .env = {.attack = 0.005, .decay = 0.3, .release = 0.2},
                .fmRatio = 1.41,
                .fmIndex0 = 2.0,
                .fmIndex1 = 0.2});
}

void SuperElf(Mono& o, Rng& rng) {
    const double notes[] = {103, 100, 98, 96, 93, 91, 88, 91, 93, 96, 100, 103};
    // Twelve bells fall from note 103 to 88 and climb back, 75 ms apart, so the last starts at
    // 0.825 s. The count in the loop has to match the list.
    for (int i = 0; i < 12; ++i) Bell(o, i * 0.075, Note(notes[i]), 0.45, 0.3);
    for (double n : {79.0, 83.0, 86.0}) {
        AddTone(o, {.at = 0.1,
                    .len = 1.3,
                    .f0 = Note(n),
                    .gain = 0.1,
                    .env = {.attack = 0.2, .decay = 0.6, .release = 0.3},
                    .vibratoHz = 5,
                    .vibratoSemis = 0.15});
    }
    Shimmer(o, 0, 1.3, 0.07, rng);
    // The elf giggles from 0.5 s, while the bells are on their way up again. The gain of 0.35,
    // against 0.8 for spoken clips, keeps the voice inside the music.
    AddVoice(o, 0.5, kElf,
             {{.len = 0.1, .pitch0 = 900, .pitch1 = 1000, .vowel0 = 'i', .onsetBreath = 0.03},
              {.len = 0.1, .pitch0 = 850, .pitch1 = 950, .vowel0 = 'i', .onsetBreath = 0.03},
              {.len = 0.18, .pitch0 = 800, .pitch1 = 1050, .vowel0 = 'i', .vowel1 = 'e'}},
             0.35, rng.Next());
}

// steps may be 5 at most, because that is how many intervals are listed. The table asks for 3, 4
// and 5 on roots 84, 86 and 88: the first combo plays 84, 88, 91 and the third ends on 104.
void Combo(Mono& o, Rng& rng, double rootMidi, int steps) {
    // Each combo level is a longer and higher run, so a bigger combo always sounds bigger.
    const double intervals[] = {0, 4, 7, 12, 16};
    for (int i = 0; i < steps; ++i) {
        double at = i * 0.07;
        // The last note is held for 0.5 s against 0.2 for the others, so the run ends clearly at
        // whichever length it has.
        double len = i + 1 == steps ? 0.5 : 0.2;
        Marimba(o, at, Note(rootMidi + intervals[i]), len, 0.4, rng);
        Lead(o, at, Note(rootMidi + intervals[i]), len * 0.7, 0.18);
    }
    // Sparkles start one step after the last note, at 0.21 s for three steps and 0.35 s for five.
    // Their number grows as well, from 6 to 8, and their range moves with the root.
    Sparkles(o, rng, steps * 0.07, 0.35, 3 + steps, Note(rootMidi + 24), Note(rootMidi + 36), 0.1);
}

// A launch thump, then a whistle that climbs two octaves in 0.75 s. The explosion is not part of
// it: FireworkBurst is its own clip.
void FireworksShoot(Mono& o, Rng& rng) {
    Thump(o, 0, 160, 70, 0.15, 0.5);
    AddTone(o, {.at = 0.02,
                .len = 0.75,
                .f0 = 600,
                .f1 = 2400,
                .curve = 0.8,
                .gain = 0.3,
                .env = {.attack = 0.05, .decay = 0.5, .release = 0.1},
                .vibratoHz = 11,
                .vibratoSemis = 0.2});
    AddNoise(o, {.at = 0,
                 .len = 0.8,
                 .gain = 0.3,
                 .env = {.attack = 0.01, .decay = 0.3},
                 .filter = FilterKind::HighPass,
                 .cutoff0 = 3000,
                 .seed = rng.Next()});
}

// Thump and roar go off at 0, and the crackle follows at 0.1 s and lasts until 1.4 s. That delay
// separates the bang from the falling sparks.
void FireworkBurst(Mono& o, Rng& rng) {
    Thump(o, 0, 90, 40, 0.6, 0.7);
    AddNoise(o, {.at = 0,
                 .len = 0.8,
                 .gain = 0.6,
                 .env = {.attack = 0.002, .decay = 0.18},
                 .filter = FilterKind::LowPass,
                 .cutoff0 = 4000,
                 .cutoff1 = 500,
                 .seed = rng.Next()});
    AddNoise(o, {.at = 0.1,
                 .len = 1.3,
                 .gain = 0.45,
                 .env = {.attack = 0.05, .decay = 0.45},
                 .filter = FilterKind::HighPass,
                 .cutoff0 = 3000,
                 .crackle = 150,
                 .seed = rng.Next()});
    Sparkles(o, rng, 0.1, 1.0, 10, 3000, 8000, 0.1);
}

void SnailScared(Mono& o, Rng& rng) {
    // A short rising squeak leads into a longer one that shakes by 1.5 semitones at 12 Hz. Both
    // rise, which is what makes them sound frightened rather than hurt.
    Say(o, kSnail,
        {{.len = 0.12, .pitch0 = 380, .pitch1 = 520, .vowel0 = 'e', .vowel1 = 'i', .onsetBreath = 0.02},
         {.len = 0.4, .pitch0 = 600, .pitch1 = 900, .vowel0 = 'i', .wobbleHz = 12, .wobbleSemis = 1.5}},
        rng);
}

void SnailShield(Mono& o, Rng& rng) {
    // Root, fifth and octave (220, 330, 440 Hz) pulse together under one tremolo. With no third in
    // the chord it sounds like a steady hum, neither major nor minor.
    for (double f : {220.0, 330.0, 440.0}) {
        AddTone(o, {.at = 0,
                    .len = 1.25,
                    .f0 = f,
                    .gain = 0.2,
                    .env = {.attack = 0.15, .decay = 0.6, .release = 0.3},
                    .tremoloHz = 6,
                    .tremoloDepth = 0.4});
    }
    // The FM index grows here, from 1.0 to 3.0, unlike in the other recipes that set one, so the
    // shield gets richer while it rises an octave.
    AddTone(o, {.at = 0.1,
                .len = 1.0,
                .f0 = 880,
                .f1 = 1760,
                .gain = 0.1,
                .env = {.attack = 0.2, .release = 0.4},
                .fmRatio = 2.0,
                .fmIndex0 = 1.0,
                .fmIndex1 = 3.0});
    AddNoise(o, {.at = 0,
                 .len = 1.2,
                 .gain = 0.2,
                 .env = {.attack = 0.4, .release = 0.6},
                 .filter = FilterKind::BandPass,
                 .cutoff0 = 1500,
                 .q = 6.0,
                 .seed = rng.Next()});
}

void SnailHit(Mono& o, Rng& rng) {
    Thump(o, 0, 200, 80, 0.22, 0.6);
    AddNoise(o, {.at = 0,
                 .len = 0.1,
                 .gain = 0.35,
                 .env = {.attack = 0.001, .decay = 0.03},
                 .filter = FilterKind::LowPass,
                 .cutoff0 = 900,
                 .seed = rng.Next()});
    // The groan starts 20 ms after the thump, as a reaction to the blow, and drops from 260 to 190
    // Hz. Its gain is lower than in Say so that the hit stays in front.
    AddVoice(o, 0.02, kSnail,
             {{.len = 0.16, .pitch0 = 260, .pitch1 = 190, .vowel0 = 'o', .vowel1 = 'u', .onsetBreath = 0.02}},
             0.5, rng.Next());
}

// ---- voice lines -----------------------------------------------------------------------------

void GirlHappy(Mono& o, Rng& rng) {
    // The second syllable starts at 380, where the first ends, so the two run together as one
    // rising call.
    Say(o, kGirl,
        {{.len = 0.12, .pitch0 = 330, .pitch1 = 380, .vowel0 = 'i', .vowel1 = 'a'},
         {.len = 0.38, .pitch0 = 380, .pitch1 = 580, .vowel0 = 'a', .vowel1 = 'e'}},
        rng);
}

void GirlWait(Mono& o, Rng& rng) {
    // An idle hum: "hm, hm, hmmm?"
    Say(o, kGirl,
        {{.len = 0.2, .pitch0 = 330, .vowel0 = 'm'},
         {.len = 0.2, .pitch0 = 392, .vowel0 = 'm'},
         {.len = 0.5, .pitch0 = 350, .pitch1 = 420, .vowel0 = 'm', .vowel1 = 'u'}},
        rng);
}

// A quick catch upward to 490, then a long slide down to 290 with breath and a 6 Hz wobble for the
// sob. ElfCry follows the same plan at a higher pitch.
void GirlCry(Mono& o, Rng& rng) {
    Say(o, kGirl,
        {{.len = 0.15, .pitch0 = 450, .pitch1 = 490, .vowel0 = 'u', .vowel1 = 'a'},
         {.len = 0.9,
          .pitch0 = 490,
          .pitch1 = 290,
          .vowel0 = 'a',
          .vowel1 = '@',
          .breath = 0.15,
          .wobbleHz = 6,
          .wobbleSemis = 1.2}},
        rng);
}

// The step from 350 down to 300 between the syllables, with no glide across it, is what sounds
// like "uh-oh"; matching the two pitches would lose it.
void GirlWorry(Mono& o, Rng& rng) {
    // "Uh-oh."
    Say(o, kGirl,
        {{.len = 0.24, .pitch0 = 370, .pitch1 = 350, .vowel0 = '@', .onsetBreath = 0.03},
         {.len = 0.42, .pitch0 = 300, .pitch1 = 250, .vowel0 = 'o', .vowel1 = 'u'}},
        rng);
}

// The growl setting does the work here, strong at 0.9 on the first syllable and 0.5 on the short
// one. Pitches are lower than in the girl's other lines.
void GirlAnger(Mono& o, Rng& rng) {
    // "Grrr ... hmph!"
    Say(o, kGirl,
        {{.len = 0.45, .pitch0 = 220, .pitch1 = 200, .vowel0 = '@', .vowel1 = 'u', .growl = 0.9},
         {.len = 0.22, .pitch0 = 280, .pitch1 = 200, .vowel0 = 'm', .growl = 0.5}},
        rng);
}

void GirlWin(Mono& o, Rng& rng) {
    // "Ya-ho-o!"
    Say(o, kGirl,
        {{.len = 0.15, .pitch0 = 350, .pitch1 = 430, .vowel0 = 'i', .vowel1 = 'a'},
         {.len = 0.2, .pitch0 = 430, .pitch1 = 400, .vowel0 = 'a'},
         {.len = 0.55, .pitch0 = 520, .pitch1 = 720, .vowel0 = 'o', .vowel1 = 'u', .onsetBreath = 0.05}},
        rng);
}

// Starts about half an octave above GirlCry and slides from 730 to 450 with a deeper wobble, so
// the two cries are related but easy to tell apart.
void ElfCry(Mono& o, Rng& rng) {
    Say(o, kElf,
        {{.len = 0.12, .pitch0 = 700, .pitch1 = 730, .vowel0 = 'u', .vowel1 = 'i'},
         {.len = 0.8,
          .pitch0 = 730,
          .pitch1 = 450,
          .vowel0 = 'i',
          .vowel1 = 'e',
          .breath = 0.12,
          .wobbleHz = 7,
          .wobbleSemis = 1.5}},
        rng);
}

// The four rescue cries differ in syllables and pitch so that repeated rescues need not sound the
// same. All of them end on a rise, the part to keep when changing one.
void ElfSave(Mono& o, Rng& rng) {
    // "Yip-pee!"
    Say(o, kElf,
        {{.len = 0.14, .pitch0 = 600, .pitch1 = 700, .vowel0 = 'i'},
         {.len = 0.45, .pitch0 = 700, .pitch1 = 1000, .vowel0 = 'i', .vowel1 = 'e'}},
        rng);
}

void ElfSave1(Mono& o, Rng& rng) {
    // "Yay!"
    Say(o, kElf, {{.len = 0.45, .pitch0 = 620, .pitch1 = 950, .vowel0 = 'e', .vowel1 = 'a'}}, rng);
}

void ElfSave2(Mono& o, Rng& rng) {
    // "Wee-hee!"
    Say(o, kElf,
        {{.len = 0.22, .pitch0 = 700, .pitch1 = 900, .vowel0 = 'u', .vowel1 = 'i'},
         {.len = 0.32, .pitch0 = 820, .pitch1 = 1050, .vowel0 = 'i', .onsetBreath = 0.04}},
        rng);
}

void ElfSave3(Mono& o, Rng& rng) {
    // "Hoo-ray!"
    Say(o, kElf,
        {{.len = 0.18, .pitch0 = 560, .pitch1 = 600, .vowel0 = 'u', .onsetBreath = 0.04},
         {.len = 0.4, .pitch0 = 700, .pitch1 = 950, .vowel0 = 'e', .vowel1 = 'i'}},
        rng);
}

// Shares the girl's voice style. The second syllable starts at 420, below the 500 where the first
// ends, and its breathy onset separates it as the "hoo".
void RoleCheers(Mono& o, Rng& rng) {
    // "Woo-hoo!"
    Say(o, kGirl,
        {{.len = 0.26, .pitch0 = 320, .pitch1 = 500, .vowel0 = 'u', .vowel1 = 'o'},
         {.len = 0.5, .pitch0 = 420, .pitch1 = 660, .vowel0 = 'u', .onsetBreath = 0.05}},
        rng);
}

void RoleSave(Mono& o, Rng& rng) {
    Say(o, kGirl, {{.len = 0.45, .pitch0 = 350, .pitch1 = 560, .vowel0 = 'e', .vowel1 = 'a'}}, rng);
}

// One short shout with the details left to the table. fall multiplies the starting pitch: 380 with
// 0.85 ends at 323, while 340 with 1.15 rises to 391. The five variants differ in pitch, vowel and
// fall.
void RoleShoot(Mono& o, Rng& rng, double pitch, char vowel, double fall) {
    Say(o, kGirl,
        {{.len = 0.2, .pitch0 = pitch, .pitch1 = pitch * fall, .vowel0 = vowel, .onsetBreath = 0.035}}, rng);
}

// Rows give the file name, the recipe, the reverb amount and the peak level; omitted values take
// the defaults of EffectDef. The name is both the output file and the seed of the clip's random
// source, so renaming a clip also changes its noise. Names must be unique: two equal ones would
// write the same file, and FindEffect would return the first. Odd spellings are part of the keys
// and must match wherever a clip is looked up.
const std::vector<EffectDef> kEffects = {
    // interface
    {"ButtonClick", ButtonClick, 0.0, -3.0},
    {"button", Button, 0.0, -3.0},
    {"ui_wheel_button_down", WheelButtonDown, 0.0, -3.0},
    {"ui_info_swoop", InfoSwoop, 0.0, -3.0},
    {"ui_Recover_swoop", RecoverSwoop, 0.0, -3.0},
    {"ui_popup_start_level_appear", PopupAppear, 0.0, -2.0},
    {"ui_popup_start_level_disappear", PopupDisappear, 0.0, -2.0},
    {"ui_button_pinwheel", ButtonPinwheel, 0.1},
    {"ui_wheel_rot_start", WheelRotStart, 0.1},
    {"ui_wheel_rot_end_1", WheelRotEnd, 0.15},
    {"ui_coin", Coin, 0.1},
    {"ui_collect", Collect, 0.12},
    {"ui_reward", Reward, 0.15},
    {"ui_get_fortune_", GetFortune, 0.2},
    {"ui_life", Life, 0.1},
    {"ui_life_fly", LifeFly, 0.1},
    {"ui_save", Save, 0.15},
    {"ui_star", Star, 0.12},
    {"ui_target_item", TargetItem, 0.1},
    {"ui_flower_open", FlowerOpen, 0.15},
    {"flower_growing", FlowerGrowing, 0.1},
    {"ui_level_unlocked", LevelUnlocked, 0.12},
    {"ui_game_start", GameStart, 0.15},
    {"ui_game_complete", GameComplete, 0.2},
    {"ui_win", Win, 0.2},
    {"ui_lose", Lose, 0.2},
    {"ui_winstar1", [](Mono& o, Rng& r) { WinStar(o, r, 88); }, 0.15},
    {"ui_winstar2", [](Mono& o, Rng& r) { WinStar(o, r, 92); }, 0.15},
    {"ui_winstar3", [](Mono& o, Rng& r) { WinStar(o, r, 95); }, 0.15},
    // board
    {"b_shoot", Shoot},
    {"b_hit_no_match", HitNoMatch},
    {"b_change", Change},
    {"b_air", Air},
    {"b_stone", Stone},
    {"b_guadian", Hook, 0.08},
    {"b_ice", Ice, 0.1},
    {"b_bingshuang", IcePower, 0.15},
    {"b_boom", BubbleBurst},
    {"item_boom", Bomb, 0.2},
    {"b_fire", Fire, 0.12},
    {"b_lightning", Lightning, 0.15},
    {"sfx_laser", Laser, 0.15},
    {"b_wood", Wood, 0.05},
    {"b_color_ball", ColorBall, 0.15},
    {"b_spikey", Spikey, 0.05},
    {"b_lock_destroy", LockDestroy, 0.08},
    {"b_spider_web_attach", WebAttach},
    {"b_spider_web_destroy", WebDestroy},
    {"b_bounce_bucket_hit", BucketRim},
    {"b_enter_buchet", EnterBucket},
    {"b_enter_buchet_1", BucketCharged, 0.12},
    {"b_remain_10_bubbles", RemainTen, 0.15},
    {"sfx_bubbles_deadlline", Deadline, 0.1},
    {"magic_ball", MagicBall, 0.15},
    {"item_use", ItemUse, 0.12},
    {"skill_use", SkillUse, 0.12},
    {"skill_super_1", SuperOne, 0.25},
    {"skill_super_2", SuperTwo, 0.25},
    {"skill_super_3", SuperSword, 0.2},
    {"skill_super_4", SuperElf, 0.2},
    {"combo1", [](Mono& o, Rng& r) { Combo(o, r, 84, 3); }, 0.15},
    {"combo2", [](Mono& o, Rng& r) { Combo(o, r, 86, 4); }, 0.15},
    {"combo3", [](Mono& o, Rng& r) { Combo(o, r, 88, 5); }, 0.15},
    {"FireworksShoot", FireworksShoot, 0.15},
    {"FireworkBurst", FireworkBurst, 0.3},
    {"sfx_snails_scared", SnailScared, 0.1},
    {"sfx_snails_shield", SnailShield, 0.15},
    {"sfx_snails_hit", SnailHit},
    // voices
    {"role_girl_happy", GirlHappy, 0.08},
    {"role_girl_wait", GirlWait, 0.08},
    {"role_girl_cry", GirlCry, 0.08},
    {"role_girl_worry", GirlWorry, 0.08},
    {"role_girl_anger", GirlAnger, 0.08},
    {"role_girl_win", GirlWin, 0.08},
    {"role_elf_cry", ElfCry, 0.08},
    {"vo_elf_save", ElfSave, 0.08},
    {"vo_elf_save1", ElfSave1, 0.08},
    {"vo_elf_save2", ElfSave2, 0.08},
    {"vo_elf_save3", ElfSave3, 0.08},
    {"vo_role_cheers", RoleCheers, 0.08},
    {"vo_role_save", RoleSave, 0.08},
    {"vo_role_shoot", [](Mono& o, Rng& r) { RoleShoot(o, r, 380, '@', 0.85); }},
    {"vo_role_shoot1", [](Mono& o, Rng& r) { RoleShoot(o, r, 400, 'e', 0.8); }},
    {"vo_role_shoot2", [](Mono& o, Rng& r) { RoleShoot(o, r, 360, 'a', 0.85); }},
    {"vo_role_shoot3", [](Mono& o, Rng& r) { RoleShoot(o, r, 340, '@', 1.15); }},
    {"vo_role_shoot4", [](Mono& o, Rng& r) { RoleShoot(o, r, 420, 'a', 0.75); }},
};

}  // namespace

const std::vector<EffectDef>& EffectCatalogue() {
    return kEffects;
}

// Compares the exact name, case included, without path or extension, and gives null when there is
// none. The pointer refers into the constant table, so it stays valid while the program runs and
// must not be deleted.
const EffectDef* FindEffect(std::string_view file) {
    for (const EffectDef& effect : kEffects) {
        if (file == effect.file) return &effect;
    }
    return nullptr;
}

// The steps depend on their order. Reverb comes before the level is set, so its tail is counted;
// the gain comes before the trim, whose threshold is an absolute level. The random source is
// created here from the name, so a clip doesn't depend on which others were rendered before it.
Mono RenderEffect(const EffectDef& effect) {
    Rng rng(HashName(effect.file));
    Mono clip;
    effect.build(clip, rng);
    if (effect.reverb > 0.0) {
        // Adds 1.2 s of silence, 52920 samples, for the echoes to ring in. Without it the reverb
        // would be cut where the dry sound stops; what stays too quiet is trimmed again below.
        clip.resize(clip.size() + ToSamples(1.2), 0.0f);
        Reverb room(0.45, 0.4);
        auto wet = static_cast<float>(effect.reverb);
        // The reverb carries its state from sample to sample, so the loop has to run in order. It
        // is fed the dry value, and its answer is added on top.
        for (float& sample : clip) sample += wet * room.Process(sample);
    }
    // Runs before the measurements, since an offset or rumble that nobody hears would otherwise
    // count towards the peak and loudness.
    HighPass(clip, 30.0);
    float peak = Peak(clip);
    double loudness = LoudestWindowRms(clip, 0.1);
    // A silent clip is left alone, as both quotients below would divide by zero.
    if (peak > 0.0f && loudness > 0.0) {
        // The smaller gain wins, so neither the peak nor the loudness target is passed. Sharp
        // clicks usually meet the peak limit first and dense sounds the loudness one: with a peak
        // of 0.5 and a limit of -3 dB the first quotient is about 1.42, and a second of 1.1 would
        // be used instead.
        double gain = std::min(DbToGain(effect.peakDb) / peak, DbToGain(kEffectLoudnessDb) / loudness);
        // Applied after the minimum, so it can lift the gain again: a dense clip held down by the
        // loudness target still reaches a certain peak, even if that takes it over the target.
        gain = std::max(gain, DbToGain(kEffectMinimumPeakDb) / peak);
        for (float& sample : clip) sample *= static_cast<float>(gain);
    }
    // -56 dB is an amplitude of about 0.0016, measured on the scaled clip. Up to 12 ms, or 529
    // samples, stay after the last louder sample and fade to zero.
    TrimTail(clip, -56.0, 0.012);
    // A 0.5 ms fade, 22 samples, starts the clip at exactly zero and avoids a click while leaving
    // the attack sharp. The fade-out is 0 because TrimTail has already done the end.
    FadeEdges(clip, 0.0005, 0.0);
    return clip;
}

}  // namespace sfx
