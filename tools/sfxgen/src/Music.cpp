/*
 * Composes short looping tunes from a track description and renders them to stereo. One random
 * generator, seeded by the track, first drives the composition of the melody and then the seeds of
 * the noisy instruments, so the order of the passes is part of the result. Each pass turns scale
 * degrees into frequencies, renders a note into its own buffer and places it on the circular
 * timeline of Song, which gathers dry left and right signals and a mono reverb send. Mixing comes
 * last: it adds the room and sets the final level.
 */
#include "Music.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Layers.h"
#include "Reverb.h"
#include "Rng.h"

namespace sfx {
namespace {

constexpr int kStepsPerBar = 16;  // sixteenth notes
// Semitone offsets of the seven scale degrees above the tonic; indexed with the result of Mod7.
constexpr std::array<int, 7> kMajor = {0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinor = {0, 2, 3, 5, 7, 8, 10};

// Rounds towards minus infinity, where plain division rounds towards zero: -1 / 7 gives -1 here,
// so degrees below the tonic land in the octave beneath. b must be positive.
int FloorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}
// Maps negative degrees into 0..6 too: -3 becomes 4. Together with FloorDiv(a, 7) it splits a
// degree into octave and scale step.
int Mod7(int a) {
    return ((a % 7) + 7) % 7;
}

// ---- instruments: each renders one note into its own buffer, starting at sample 0 ----------

Mono Marimba(double f, double len, Rng& rng) {
    Mono o;
    // A struck bar rings on after the written note, so the length only nudges the ring time within
    // limits: 0.15 s gives 0.4 s, and a very short note still gets 0.35 s.
    double ring = std::clamp(len + 0.25, 0.35, 0.9);
    // For a 0.4 s ring the base decay is 0.12 s, and the 3.93 partial with scale 0.22 is gone
    // after a time constant of about 0.026 s, leaving a nearly pure tone.
    AddTone(o, {.at = 0,
                .len = ring,
                .f0 = f,
                .gain = 1.0,
                .env = {.attack = 0.0015, .decay = ring * 0.3, .release = 0.03},
                .partials = {{1.0, 1.0, 1.0}, {3.93, 0.28, 0.22}, {9.2, 0.08, 0.08}}});
    // The mallet knock takes its seed from the track's generator, so no two notes share the same
    // noise, and each note costs one draw.
    AddNoise(o, {.at = 0,
                 .len = 0.012,
                 .gain = 0.15,
                 .env = {.attack = 0.001, .decay = 0.003},
                 .filter = FilterKind::BandPass,
                 .cutoff0 = 2500,
                 .q = 0.8,
                 .seed = rng.Next()});
    return o;
}

// The generator is not touched, so tracks using this voice draw no random values while their
// melody is rendered.
Mono Celesta(double f, double len, Rng&) {
    Mono o;
    double ring = std::clamp(len + 0.4, 0.5, 1.2);
    AddTone(o, {.at = 0,
                .len = ring,
                .f0 = f,
                .gain = 1.0,
                .env = {.attack = 0.002, .decay = ring * 0.35, .release = 0.04},
                .partials = {{1.0, 1.0, 1.0}, {2.0, 0.25, 0.5}, {4.0, 0.12, 0.25}, {5.4, 0.05, 0.2}}});
    return o;
}

Mono PulseLead(double f, double len, Rng&) {
    Mono o;
    // This voice holds rather than rings, so its length follows the note. The 0.05 s release falls
    // inside the added 0.06 s: a 0.2 s note starts to fade at 0.21 s.
    double hold = std::max(len, 0.08) + 0.06;
    AddTone(o, {.at = 0,
                .len = hold,
                .f0 = f,
                .wave = Wave::Square,
                .pulseWidth = 0.28,
                .gain = 0.7,
                .env = {.attack = 0.005, .decay = 0.18, .sustain = 0.55, .release = 0.05},
                .vibratoHz = 5.5,
                .vibratoSemis = 0.07,
                .lowPass0 = 3800,
                .lowPass1 = 2200,
                .q = 0.8});
    return o;
}

Mono Glockenspiel(double f, double len, Rng&) {
    Mono o;
    double ring = std::clamp(len + 0.3, 0.4, 0.8);
    AddTone(o, {.at = 0,
                .len = ring,
                .f0 = f,
                .gain = 1.0,
                .env = {.attack = 0.001, .decay = ring * 0.3, .release = 0.03},
                .partials = {{1.0, 1.0, 1.0}, {2.76, 0.3, 0.4}, {5.4, 0.12, 0.2}}});
    return o;
}

Mono ElectricPiano(double f, double len) {
    Mono o;
    double ring = std::clamp(len + 0.2, 0.25, 1.6);
    // The FM index falls from 1.4 to 0.2 over the whole note, so the attack is bright and the tail
    // close to a plain sine.
    AddTone(o, {.at = 0,
                .len = ring,
                .f0 = f,
                .gain = 1.0,
                .env = {.attack = 0.003, .decay = 0.45, .sustain = 0.15, .release = 0.08},
                .fmRatio = 1.0,
                .fmIndex0 = 1.4,
                .fmIndex1 = 0.2});
    return o;
}

// Karplus-Strong string: a noise burst circulating in a tuned, damped delay line.
Mono Pluck(double f, double len, double brightness, Rng& rng) {
    double ring = std::clamp(len + 0.3, 0.3, 1.4);
    std::size_t n = ToSamples(ring);
    double period = kSampleRate / f - 0.5;  // the two-point average adds half a sample
    // The line is a little longer than the delay, so both interpolated samples are still in it. At
    // 441 Hz the period is 99.5 and the size 103: the first read lands at 3.5, halfway between
    // cells 3 and 4.
    std::size_t size = static_cast<std::size_t>(period) + 4;
    std::vector<double> line(size, 0.0);
    double smooth = 0.0;
    double mean = 0.0;
    for (double& v : line) {
        // A one-pole low-pass over the noise: brightness 1 would keep it white, smaller values
        // give a duller pluck.
        smooth += brightness * (rng.Bipolar() - smooth);
        v = smooth;
        mean += v;
    }
    mean /= static_cast<double>(size);
    for (double& v : line) v -= mean;  // no DC circulating in the loop

    // Loss per trip round the loop. With f trips a second, 1.6 s of them multiply to 0.001, a fall
    // of 60 dB; at 440 Hz one trip keeps about 0.990. The averaging below damps high harmonics
    // further.
    double loss = std::exp(std::log(0.001) / (f * 1.6));
    Mono o(n, 0.0f);
    std::size_t write = 0;
    double previous = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        double readPos = static_cast<double>(write) - period;
        while (readPos < 0.0) readPos += static_cast<double>(size);
        auto i0 = static_cast<std::size_t>(readPos);
        double frac = readPos - static_cast<double>(i0);
        double y = line[i0 % size] * (1.0 - frac) + line[(i0 + 1) % size] * frac;
        // Averaging two neighbouring outputs is the string's damping: it hardly touches the
        // fundamental but wears the upper harmonics down on each trip.
        double next = 0.5 * (y + previous) * loss;
        previous = y;
        line[write] = next;
        write = (write + 1) % size;
        o[i] = static_cast<float>(y);
    }
    // The ring is usually cut while the string still sounds, so the end has to be faded or it
    // would click.
    FadeEdges(o, 0.0015, 0.03);
    return o;
}

Mono Bass(double f, double len) {
    Mono o;
    // Nothing is added to the written length, so the bass stays detached; the floor leaves room
    // for the attack and release of very short notes.
    double hold = std::max(len, 0.1);
    AddTone(o, {.at = 0,
                .len = hold,
                .f0 = f,
                .gain = 1.0,
                .env = {.attack = 0.004, .decay = 0.25, .sustain = 0.55, .release = 0.04},
                .partials = {{1.0, 1.0, 1.0}, {2.0, 0.35, 0.6}, {3.0, 0.12, 0.4}}});
    return o;
}

// The curve of 0.3 puts most of the pitch drop at the start: after 0.032 s, a tenth of the length,
// the glide is already half done and the pitch has gone from 150 to about 85 Hz. Nothing in it is
// random, so one rendering can serve every hit.
Mono Kick() {
    Mono o;
    AddTone(o, {.at = 0,
                .len = 0.32,
                .f0 = 150,
                .f1 = 48,
                .curve = 0.3,
                .gain = 1.0,
                .env = {.attack = 0.0015, .decay = 0.09, .release = 0.03}});
    return o;
}

Mono Snare(Rng& rng) {
    Mono o;
    AddNoise(o, {.at = 0,
                 .len = 0.18,
                 .gain = 1.0,
                 .env = {.attack = 0.001, .decay = 0.05},
                 .filter = FilterKind::BandPass,
                 .cutoff0 = 1800,
                 .q = 0.8,
                 .seed = rng.Next()});
    AddTone(o, {.at = 0,
                .len = 0.1,
                .f0 = 190,
                .f1 = 160,
                .gain = 0.5,
                .env = {.attack = 0.001, .decay = 0.03, .release = 0.02}});
    return o;
}

Mono Clap(Rng& rng) {
    Mono o;
    // Three bursts 9 ms apart overlap and add up in the same buffer, followed by a longer tail at
    // 20 ms; together they read as several hands. Each burst has its own seed, so one clap costs
    // four draws.
    for (double at : {0.0, 0.009, 0.018}) {
        AddNoise(o, {.at = at,
                     .len = 0.02,
                     .gain = 0.7,
                     .env = {.attack = 0.001, .decay = 0.006},
                     .filter = FilterKind::BandPass,
                     .cutoff0 = 1400,
                     .q = 1.2,
                     .seed = rng.Next()});
    }
    AddNoise(o, {.at = 0.02,
                 .len = 0.2,
                 .gain = 0.8,
                 .env = {.attack = 0.001, .decay = 0.06},
                 .filter = FilterKind::BandPass,
                 .cutoff0 = 1300,
                 .q = 1.0,
                 .seed = rng.Next()});
    return o;
}

// Open and closed hats differ only in length and decay. Both take one draw, so changing which hats
// are open leaves the random values of later notes alone.
Mono Hat(bool open, Rng& rng) {
    Mono o;
    AddNoise(o, {.at = 0,
                 .len = open ? 0.22 : 0.05,
                 .gain = 1.0,
                 .env = {.attack = 0.001, .decay = open ? 0.07 : 0.012},
                 .filter = FilterKind::HighPass,
                 .cutoff0 = 7000,
                 .q = 0.8,
                 .seed = rng.Next()});
    return o;
}

// The 18 ms attack makes the grain swell in, so its loudest point comes slightly after the step it
// is placed on.
Mono Shaker(Rng& rng) {
    Mono o;
    AddNoise(o, {.at = 0,
                 .len = 0.08,
                 .gain = 1.0,
                 .env = {.attack = 0.018, .decay = 0.022},
                 .filter = FilterKind::BandPass,
                 .cutoff0 = 6000,
                 .q = 1.2,
                 .seed = rng.Next()});
    return o;
}

Mono Rim(Rng& rng) {
    Mono o;
    AddTone(o, {.at = 0,
                .len = 0.05,
                .f0 = 1700,
                .wave = Wave::Triangle,
                .gain = 0.6,
                .env = {.attack = 0.0008, .decay = 0.008, .release = 0.01}});
    AddNoise(o, {.at = 0,
                 .len = 0.03,
                 .gain = 0.5,
                 .env = {.attack = 0.0008, .decay = 0.006},
                 .filter = FilterKind::BandPass,
                 .cutoff0 = 3000,
                 .q = 1.0,
                 .seed = rng.Next()});
    return o;
}

// ---- the song: note placement on a circular timeline ------------------------------------

class Song {
  public:
    // Keeps a reference to the track, which must outlive the song. The buffers have their final
    // size from the start and never grow.
    explicit Song(const TrackDef& track)
        : track_(track),
          frames_(LoopFrames(track)),
          left_(frames_, 0.0f),
          right_(frames_, 0.0f),
          send_(frames_, 0.0f) {}

    // Length of a sixteenth in seconds: four to a beat, so 96 bpm gives 0.15625 s.
    double StepSeconds() const { return 60.0 / track_.bpm / 4.0; }

    /// Adds a rendered note at a (possibly fractional) sixteenth step; whatever rings past the
    /// end of the loop is wrapped onto its beginning, which is what makes the loop seamless.
    void Place(const Mono& note, double step, double gain, double pan, double reverbSend) {
        double totalSteps = static_cast<double>(track_.bars * kStepsPerBar);
        // fmod keeps the sign of the step, so negative ones need the extra lap: in a loop of 128
        // steps, -1 becomes 127.
        double position = std::fmod(step, totalSteps);
        if (position < 0.0) position += totalSteps;
        // Scales by the rounded frame count, so the grid spans the loop exactly and rounding
        // errors do not pile up. With 882000 frames and 128 steps, step 1 is at frame 6891 and
        // step 8 at 55125.
        auto start =
            static_cast<std::size_t>(std::llround(position * static_cast<double>(frames_) / totalSteps));
        // Constant-power panning: -1..1 maps to 0..90 degrees, and the squares of the two gains
        // always add up to the square of the gain. Centre gives 0.707 on each side.
        double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * kPi / 4.0;
        auto gl = static_cast<float>(gain * std::cos(angle));
        auto gr = static_cast<float>(gain * std::sin(angle));
        // The send ignores the pan, so the room hears a mono sum.
        auto gs = static_cast<float>(gain * reverbSend);
        for (std::size_t i = 0; i < note.size(); ++i) {
            // The modulo also covers a start that rounds up to exactly frames_, and a note longer
            // than the loop simply wraps again.
            std::size_t at = (start + i) % frames_;
            left_[at] += note[i] * gl;
            right_[at] += note[i] * gr;
            send_[at] += note[i] * gs;
        }
    }

    // Works on copies of the dry buffers, so the notes placed so far stay as they are. Call it
    // after all notes have been placed.
    StereoLoop Mix() {
        // The room runs over the loop twice; the second lap starts with the first lap's echoes
        // already in the room, exactly as it does when the game loops the file.
        Reverb roomLeft(0.55, 0.45, 0);
        // Both rooms receive the same mono signal; only the last argument differs, so any width in
        // the echo comes from it.
        Reverb roomRight(0.55, 0.45, 23);
        StereoLoop loop{left_, right_};
        // The room is first filled with the end of the loop, so the beginning carries the echoes
        // of the end exactly as it does when the game loops the file. The tail falls by about
        // 45 dB a second, so a few seconds of warm-up leave nothing audible of the empty room.
        std::size_t warmUp = std::min(frames_, ToSamples(4.0));
        // The output is thrown away because only the state left in the rooms matters. Limiting the
        // warm-up to the loop length keeps the unsigned start index from wrapping below zero.
        for (std::size_t i = frames_ - warmUp; i < frames_; ++i) {
            roomLeft.Process(send_[i]);
            roomRight.Process(send_[i]);
        }
        for (std::size_t i = 0; i < frames_; ++i) {
            loop.left[i] += 0.9f * roomLeft.Process(send_[i]);
            loop.right[i] += 0.9f * roomRight.Process(send_[i]);
        }
        // One peak and one gain for both channels, so the stereo balance is kept.
        float peak = std::max(Peak(loop.left), Peak(loop.right));
        if (peak > 0.0f) {
            // Works in both directions: quiet mixes are raised and loud ones lowered until the
            // highest peak sits at -3 dB. A silent loop skips this and avoids a division by zero.
            auto gain = static_cast<float>(DbToGain(-3.0) / peak);
            for (float& s : loop.left) s *= gain;
            for (float& s : loop.right) s *= gain;
        }
        return loop;
    }

  private:
    const TrackDef& track_;
    std::size_t frames_;
    Mono left_;
    Mono right_;
    Mono send_;
};

// ---- composition -------------------------------------------------------------------------

struct MelodyNote {
    int step;  // within the bar
    // In sixteenth steps, at least 1.
    int length;
    int degree;  // scale index relative to the tonic
    double velocity;
};

using BarMelody = std::vector<MelodyNote>;

// The chord is given by the scale degree of its root, and its notes lie 0, 2 and 4 scale steps
// above that, in any octave: degree -3 fits chord 4, since Mod7(-7) is 0.
bool IsChordTone(int degree, int chord) {
    int d = Mod7(degree - chord);
    return d == 0 || d == 2 || d == 4;
}

int NearestChordTone(int degree, int chord, int low, int high) {
    // Nearest candidates come first and the lower one wins a tie: degree 3 over chord 0 moves to
    // 2, not 4. The wide offsets matter near the range limits, where closer candidates may be
    // ruled out.
    for (int offset : {0, -1, 1, -2, 2, -3, 3}) {
        int candidate = degree + offset;
        if (candidate >= low && candidate <= high && IsChordTone(candidate, chord)) return candidate;
    }
    // Reached when no chord tone is near enough inside the range; the result then stays in range
    // but may not belong to the chord.
    return std::clamp(degree, low, high);
}

// Each rhythm lists its start steps in rising order from 0, which ComposeBar relies on to work out
// note lengths. The pools are built once, so the returned reference stays valid.
const std::vector<std::vector<int>>& RhythmPool(bool busy) {
    static const std::vector<std::vector<int>> calm = {{0, 4, 8, 12},    {0, 4, 6, 8, 12},
                                                       {0, 2, 4, 8, 12}, {0, 6, 8, 12, 14},
                                                       {0, 3, 6, 8, 12}, {0, 4, 8, 10, 12}};
    static const std::vector<std::vector<int>> busyPool = {
        {0, 2, 4, 6, 8, 10, 12, 14}, {0, 2, 4, 6, 8, 12, 14},      {0, 3, 6, 8, 10, 12, 14},
        {0, 2, 3, 4, 6, 8, 10, 12},  {0, 2, 4, 8, 10, 11, 12, 14}, {0, 4, 6, 8, 10, 12, 13, 14}};
    return busy ? busyPool : calm;
}

// Phrase endings breathe: a long note on the downbeat, an answer on beat three.
const std::vector<int> kEndingRhythm = {0, 8};
// Ends with a note at step 8, which ComposeBar turns into a length of 7.
const std::vector<int> kBusyEndingRhythm = {0, 2, 4, 8};

// Melody range in scale degrees, a little under two octaves: with tonic 72 in major the top degree
// 9 is MIDI 88.
constexpr int kLowDegree = -3;
constexpr int kHighDegree = 9;

// current is the degree of the last note, read and updated here, so the line continues smoothly
// across bar lines.
BarMelody ComposeBar(const std::vector<int>& rhythm, int chord, int& current, bool ending, int lift,
                     Rng& rng) {
    BarMelody bar;
    for (std::size_t i = 0; i < rhythm.size(); ++i) {
        int step = rhythm[i];
        int next = i + 1 < rhythm.size() ? rhythm[i + 1] : kStepsPerBar;
        bool strong = step == 0 || step == 8;
        // Gaps of four steps or more lose one step so the line can breathe: 4 becomes 3, while 3
        // and 2 stay as they are.
        int length = std::max(1, next - step - (next - step >= 4 ? 1 : 0));
        int degree;
        if (ending && i + 1 == rhythm.size()) {
            // Land on the chord's root or third near where the line is.
            degree =
                NearestChordTone(current + (rng.Uniform() < 0.5 ? 0 : -1), chord, kLowDegree, kHighDegree);
        } else if (strong) {
            // On beats one and three the line may leap up to two degrees, plus the lift, and is
            // then pulled onto the chord.
            degree = NearestChordTone(current + rng.Range(-2, 2) + lift, chord, kLowDegree, kHighDegree);
        } else {
            // Single steps are listed twice, so they are twice as likely as each leap or a repeat.
            // The index range below must match the nine entries.
            static constexpr int kSteps[] = {-2, -1, -1, 1, 1, 2, 0, 3, -3};
            degree = current + kSteps[rng.Range(0, 8)];
            // Folds back at the edge instead of sticking to it: -5 becomes -1, and 11 becomes 7
            // below. A move is at most three degrees, so one fold is enough.
            if (degree < kLowDegree) degree = kLowDegree + (kLowDegree - degree);
            if (degree > kHighDegree) degree = kHighDegree - (degree - kHighDegree);
            // Passing notes may rub against the chord; a held one must belong to it.
            if (length >= 3) degree = NearestChordTone(degree, chord, kLowDegree, kHighDegree);
        }
        current = degree;
        // Strong notes fall in 0.9..1.1 and the others in 0.7..0.9, which separates the accents
        // while no two notes are quite equal.
        double velocity = (strong ? 1.0 : 0.8) + 0.1 * rng.Bipolar();
        bar.push_back({step, length, degree, velocity});
    }
    return bar;
}

// The melody is built in four-bar phrases: A, A' (the answer: same start, new close), B (a new
// idea, higher), then A again with a closing bar that leads back into the first bar of the loop.
std::vector<BarMelody> ComposeMelody(const TrackDef& track, Rng& rng) {
    const auto& pool = RhythmPool(track.busyMelody);
    const std::vector<int>& ending = track.busyMelody ? kBusyEndingRhythm : kEndingRhythm;
    auto pick = [&] {
        return pool[static_cast<std::size_t>(rng.Range(0, static_cast<int>(pool.size()) - 1))];
    };
    // The chord list repeats if it is shorter than the track, and it must not be empty.
    auto chordOf = [&](int bar) { return track.chords[static_cast<std::size_t>(bar) % track.chords.size()]; };

    // All five rhythms are drawn up front, even for tracks too short to reach the B phrase, so the
    // draws before the first bar do not depend on the length.
    std::vector<int> a0 = pick();
    std::vector<int> a1 = pick();
    std::vector<int> a2 = pick();
    std::vector<int> b0 = pick();
    std::vector<int> b1 = pick();

    std::vector<BarMelody> bars(static_cast<std::size_t>(track.bars));
    std::vector<BarMelody> phraseA;
    // Starts the line around the third of the scale.
    int current = 2;
    for (int bar = 0; bar < track.bars; ++bar) {
        int inPhrase = bar % 4;
        int phrase = bar / 4;
        bool last = inPhrase == 3;
        int chord = chordOf(bar);
        bool isB = phrase == 2;
        bool repeatsA = phrase == 1 || phrase == 3;
        BarMelody melody;
        // The first two bars of phrases two and four are copied from phrase one and use no random
        // draws; bars three and four are composed anew.
        if (repeatsA && inPhrase < 2 && static_cast<std::size_t>(inPhrase) < phraseA.size()) {
            melody = phraseA[static_cast<std::size_t>(inPhrase)];
            for (MelodyNote& note : melody) {
                if (note.step == 0 || note.step == 8) {
                    // The chord under the copied bar may differ, so its strong notes are moved to
                    // fit while the passing notes stay and keep the tune recognisable.
                    note.degree = NearestChordTone(note.degree, chord, kLowDegree, kHighDegree);
                }
            }
            // Hands the last copied note to the next composed bar, so that bar continues from what
            // was actually heard.
            current = melody.back().degree;
        } else {
            const std::vector<int>& rhythm = last  ? ending
                                             : isB ? (inPhrase % 2 == 0 ? b0 : b1)
                                                   : (inPhrase == 1   ? a1
                                                      : inPhrase == 2 ? a2
                                                                      : a0);
            melody = ComposeBar(rhythm, chord, current, last, isB ? 1 : 0, rng);
        }
        if (phrase == 0) phraseA.push_back(melody);
        bars[static_cast<std::size_t>(bar)] = melody;
    }
    return bars;
}

// With tonic 72 in major, degree -3 is octave -1 and step 4: 72 - 12 + 7 = 67.
double DegreeToMidi(const TrackDef& track, int degree) {
    const auto& scale = track.minor ? kMinor : kMajor;
    int octave = FloorDiv(degree, 7);
    return track.tonic + 12 * octave + scale[static_cast<std::size_t>(Mod7(degree))];
}

// Chord notes folded into one octave window, so neighbouring chords share notes and move little.
std::vector<double> Voicing(const TrackDef& track, int chord, double low) {
    std::vector<double> notes;
    for (int tone : {0, 2, 4}) {
        double midi = DegreeToMidi(track, chord + tone);
        while (midi < low) midi += 12;
        while (midi >= low + 12) midi -= 12;
        notes.push_back(midi);
    }
    // Folding can change the order, and callers count on the lowest note being first. In bg_menu
    // with low 55, chord 0 folds to 60, 64, 55 and chord 4 to 55, 59, 62: they share 55.
    std::sort(notes.begin(), notes.end());
    return notes;
}

// Folds the root into the single octave 38..49, so bass lines do not jump registers between
// chords: 72 becomes 48.
double BassRoot(const TrackDef& track, int chord) {
    double midi = DegreeToMidi(track, chord);
    while (midi >= 50) midi -= 12;
    while (midi < 38) midi += 12;
    return midi;
}

void PlaceMelody(Song& song, const TrackDef& track, Rng& rng) {
    // The whole melody is composed before the first note is rendered, so the seeds drawn by an
    // instrument cannot alter the tune.
    std::vector<BarMelody> bars = ComposeMelody(track, rng);
    double stepSeconds = song.StepSeconds();
    for (int bar = 0; bar < track.bars; ++bar) {
        for (const MelodyNote& note : bars[static_cast<std::size_t>(bar)]) {
            double midi = DegreeToMidi(track, note.degree);
            double f = MidiToHz(midi);
            double len = note.length * stepSeconds;
            double step = bar * kStepsPerBar + note.step;
            Mono voice;
            double gain = 0.32 * note.velocity;
            switch (track.melody) {
                case MelodyVoice::Marimba:
                    voice = Marimba(f, len, rng);
                    break;
                case MelodyVoice::Celesta:
                    voice = Celesta(f, len, rng);
                    break;
                case MelodyVoice::PulseLead:
                    voice = PulseLead(f, len, rng);
                    gain *= 0.7;
                    break;
            }
            song.Place(voice, step, gain, 0.1, 0.3);
            // Doubles the melody an octave higher, quietly and on the other side of the stereo
            // field.
            if (track.glockenspiel)
                song.Place(Glockenspiel(f * 2.0, len, rng), step, 0.09 * note.velocity, -0.3, 0.45);
        }
    }
}

void PlaceComp(Song& song, const TrackDef& track, Rng& rng) {
    double stepSeconds = song.StepSeconds();
    for (int bar = 0; bar < track.bars; ++bar) {
        int chord = track.chords[static_cast<std::size_t>(bar) % track.chords.size()];
        double base = bar * kStepsPerBar;
        switch (track.comp) {
            case CompStyle::Arpeggio: {
                std::vector<double> notes = Voicing(track, chord, 55);
                // Adds the lowest note an octave up as a fourth step, which index 3 of the order
                // below needs.
                notes.push_back(notes[0] + 12);
                static constexpr int kOrder[] = {0, 1, 2, 3, 2, 1, 0, 2};
                for (int i = 0; i < 8; ++i) {
                    double midi = notes[static_cast<std::size_t>(kOrder[i])];
                    song.Place(ElectricPiano(MidiToHz(midi), 2.5 * stepSeconds), base + 2 * i,
                               0.11 * (i % 2 == 0 ? 1.0 : 0.8), -0.25 + 0.07 * kOrder[i], 0.4);
                }
                break;
            }
            case CompStyle::Strum: {
                // Down, down-up, up-down-up: the ukulele's island strum.
                static constexpr int kStrokes[] = {0, 4, 6, 10, 12, 14};
                // Runs parallel to kStrokes: entry s tells whether stroke s goes down.
                static constexpr bool kDown[] = {true, true, false, false, true, false};
                std::vector<double> notes = Voicing(track, chord, 57);
                // A fourth string below the others. All notes lie within one octave, so the top
                // one lowered by 12 is below the lowest and the list stays sorted.
                notes.insert(notes.begin(), notes[2] - 12);
                for (int s = 0; s < 6; ++s) {
                    double strokeGain = kDown[s] ? 0.11 : 0.07;
                    for (std::size_t k = 0; k < notes.size(); ++k) {
                        // k is the order in time and idx the string. Up strokes run through the
                        // strings backwards, while each string keeps its own place in the stereo
                        // field.
                        std::size_t idx = kDown[s] ? k : notes.size() - 1 - k;
                        // Strings follow each other 12 ms apart at every tempo, so the delay is
                        // converted into steps: at 112 bpm the fourth string comes 0.036 s, or
                        // about 0.27 steps, late.
                        double delaySteps = 0.012 * static_cast<double>(k) / stepSeconds;
                        song.Place(Pluck(MidiToHz(notes[idx]), 2.0 * stepSeconds, 0.55, rng),
                                   base + kStrokes[s] + delaySteps, strokeGain,
                                   -0.35 + 0.2 * static_cast<double>(idx), 0.35);
                    }
                }
                break;
            }
            case CompStyle::Stabs: {
                std::vector<double> notes = Voicing(track, chord, 57);
                // Halfway between the beats, leaving the beats themselves to the kick and bass.
                for (int s : {2, 6, 10, 14}) {
                    for (std::size_t k = 0; k < notes.size(); ++k) {
                        song.Place(ElectricPiano(MidiToHz(notes[k]), 1.2 * stepSeconds), base + s, 0.08,
                                   -0.3 + 0.3 * static_cast<double>(k), 0.3);
                    }
                }
                break;
            }
        }
    }
}

void PlaceBass(Song& song, const TrackDef& track) {
    double stepSeconds = song.StepSeconds();
    for (int bar = 0; bar < track.bars; ++bar) {
        int chord = track.chords[static_cast<std::size_t>(bar) % track.chords.size()];
        double root = BassRoot(track, chord);
        double fifth = root + 7;
        double base = bar * kStepsPerBar;
        struct Hit {
            int step;
            int length;
            double midi;
        };
        std::vector<Hit> hits;
        switch (track.bass) {
            case BassStyle::Whole:
                // The fifth is played below the root unless that falls under 36: root 48 gives 43,
                // but root 38 would give 33, so the root is repeated.
                hits = {{0, 7, root}, {8, 7, fifth - 12 < 36 ? root : fifth - 12}};
                break;
            case BassStyle::Bounce:
                hits = {{0, 5, root}, {6, 2, root}, {8, 5, fifth}, {14, 2, root + 12}};
                break;
            case BassStyle::Octaves:
                for (int i = 0; i < 8; ++i) hits.push_back({2 * i, 1, i % 2 == 0 ? root : root + 12});
                break;
        }
        for (const Hit& hit : hits) {
            // Centred and without reverb send, which keeps the low end firm.
            song.Place(Bass(MidiToHz(hit.midi), hit.length * stepSeconds), base + hit.step, 0.42, 0.0, 0.0);
        }
    }
}

void PlaceDrums(Song& song, const TrackDef& track, Rng& rng) {
    // Rendered once and reused. The other drums are rendered for each hit, so every hit has its
    // own noise.
    const Mono kick = Kick();
    for (int bar = 0; bar < track.bars; ++bar) {
        double base = bar * kStepsPerBar;
        // The last bar gets extra hits that lead back to the start of the loop.
        bool lastBar = bar + 1 == track.bars;
        switch (track.drums) {
            case DrumStyle::Light:
                song.Place(kick, base, 0.35, 0.0, 0.0);
                song.Place(kick, base + 8, 0.28, 0.0, 0.0);
                song.Place(Rim(rng), base + 12, 0.1, 0.15, 0.2);
                for (int i = 0; i < 8; ++i)
                    song.Place(Shaker(rng), base + 2 * i, i % 2 ? 0.05 : 0.03, -0.4, 0.1);
                if (lastBar) song.Place(Rim(rng), base + 14, 0.07, 0.15, 0.2);
                break;
            case DrumStyle::Groove:
                song.Place(kick, base, 0.5, 0.0, 0.0);
                song.Place(kick, base + 8, 0.42, 0.0, 0.0);
                // An extra kick in every second bar turns the groove into a two-bar pattern.
                if (bar % 2 == 1) song.Place(kick, base + 10, 0.3, 0.0, 0.0);
                song.Place(Snare(rng), base + 4, 0.2, 0.05, 0.2);
                song.Place(Snare(rng), base + 12, 0.2, 0.05, 0.2);
                for (int i = 0; i < 8; ++i)
                    song.Place(Shaker(rng), base + 2 * i, i % 2 ? 0.06 : 0.035, -0.4, 0.1);
                if (lastBar) {
                    song.Place(Snare(rng), base + 14, 0.12, 0.05, 0.2);
                    song.Place(Snare(rng), base + 15, 0.15, 0.05, 0.2);
                }
                break;
            case DrumStyle::Dance:
                for (int beat = 0; beat < 4; ++beat) song.Place(kick, base + 4 * beat, 0.5, 0.0, 0.0);
                song.Place(Clap(rng), base + 4, 0.22, 0.05, 0.25);
                song.Place(Clap(rng), base + 12, 0.22, 0.05, 0.25);
                for (int i = 0; i < 16; ++i) {
                    bool offbeat = i % 4 == 2;
                    // The open hat sounds once every two bars, just before the next downbeat.
                    bool open = offbeat && i == 14 && bar % 2 == 1;
                    song.Place(Hat(open, rng), base + i, offbeat ? 0.07 : 0.03, 0.35, 0.1);
                }
                if (lastBar) {
                    // A roll that grows through the last beat: 0.08, 0.11, 0.14, 0.17.
                    for (int i = 12; i < 16; ++i)
                        song.Place(Snare(rng), base + i, 0.08 + 0.03 * (i - 12), 0.05, 0.2);
                }
                break;
        }
    }
}

// The values are positional and must follow the field order of TrackDef; neighbouring flags or
// numbers swapped by mistake would still compile. Each track has one chord per bar and a multiple
// of four bars, so phrases come out whole, and each ends on chord 4 or 6, which pulls back to the
// opening chord 0.
const std::vector<TrackDef> kTracks = {
    {"bg_menu",
     96,
     8,
     72,
     false,
     {0, 4, 5, 3, 0, 4, 3, 4},
     MelodyVoice::Celesta,
     false,
     false,
     CompStyle::Arpeggio,
     BassStyle::Whole,
     DrumStyle::Light,
     101},
    {"bg_play",
     112,
     12,
     77,
     false,
     {0, 3, 4, 0, 5, 3, 1, 4, 3, 4, 0, 4},
     MelodyVoice::Marimba,
     false,
     false,
     CompStyle::Strum,
     BassStyle::Bounce,
     DrumStyle::Groove,
     202},
    {"bg_combo",
     140,
     16,
     79,
     false,
     {0, 4, 5, 3, 0, 4, 5, 3, 3, 4, 2, 5, 3, 4, 0, 4},
     MelodyVoice::PulseLead,
     true,
     true,
     CompStyle::Stabs,
     BassStyle::Octaves,
     DrumStyle::Dance,
     303},
    {"bg_play_dare",
     118,
     12,
     74,
     true,
     {0, 5, 2, 6, 0, 5, 3, 4, 5, 6, 0, 6},
     MelodyVoice::Celesta,
     true,
     false,
     CompStyle::Strum,
     BassStyle::Bounce,
     DrumStyle::Groove,
     404},
    {"bg_combo_dare",
     150,
     16,
     76,
     true,
     {0, 5, 2, 6, 0, 5, 2, 6, 3, 4, 5, 6, 3, 4, 0, 6},
     MelodyVoice::PulseLead,
     true,
     true,
     CompStyle::Stabs,
     BassStyle::Octaves,
     DrumStyle::Dance,
     505},
};

}  // namespace

const std::vector<TrackDef>& MusicCatalogue() {
    return kTracks;
}

// Four beats a bar, rounded to the nearest frame: 12 bars at 118 bpm come to 1076338.98, so
// 1076339. Song sizes its buffers with this.
std::size_t LoopFrames(const TrackDef& track) {
    return static_cast<std::size_t>(std::llround(track.bars * 4 * 60.0 / track.bpm * kSampleRate));
}

// The melody, comp and drums draw from the same generator in turn, so swapping these calls or
// adding a draw in one changes what follows. The bass draws nothing.
StereoLoop RenderTrack(const TrackDef& track) {
    Song song(track);
    Rng rng(track.seed);
    PlaceMelody(song, track, rng);
    PlaceComp(song, track, rng);
    PlaceBass(song, track);
    PlaceDrums(song, track, rng);
    return song.Mix();
}

}  // namespace sfx
