#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

// Small signal helpers shared by the effect recipes and the music renderer.
// Signals are float samples in -1..1 at 44100 Hz; times are in seconds.
namespace sfx {

inline constexpr int kSampleRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;

using Mono = std::vector<float>;

/// Seconds to a whole number of samples (never negative).
inline std::size_t ToSamples(double seconds) {
    return seconds <= 0.0 ? 0 : static_cast<std::size_t>(std::llround(seconds * kSampleRate));
}

inline double MidiToHz(double note) {
    return 440.0 * std::exp2((note - 69.0) / 12.0);
}
inline double DbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}
inline double GainToDb(double gain) {
    return gain <= 0.0 ? -200.0 : 20.0 * std::log10(gain);
}

/// Sine of a phase given in cycles (any real value), read from a table; cheap enough for
/// the dozens of partials a music loop runs per sample.
float SineCycles(double phaseCycles);

/// PolyBLEP correction for a step at phase 0 of a naive oscillator; t = phase in [0, 1), dt = freq / rate.
inline double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

enum class Wave { Sine, Triangle, Square, Saw };

/// One sample of a band-limited oscillator at `phase` (cycles, 0..1) stepping `dt` cycles per sample.
double Oscillator(Wave wave, double phase, double dt, double pulseWidth = 0.5);

/// Largest absolute sample value.
float Peak(const Mono& signal);

/// Scales the signal so that its peak sits at `peakDb` dBFS (silent input stays silent).
void NormalizePeak(Mono& signal, double peakDb);

/// RMS level of the loudest window of `seconds` (the whole signal when it is shorter).
double LoudestWindowRms(const Mono& signal, double seconds);

/// Removes DC and rumble below `cutoffHz` with a one-pole high-pass.
void HighPass(Mono& signal, double cutoffHz);

/// Linear fades at both ends, in seconds.
void FadeEdges(Mono& signal, double fadeIn, double fadeOut);

/// Cuts the tail once the signal stays below `thresholdDb` dBFS for good, keeping a short fade.
void TrimTail(Mono& signal, double thresholdDb, double fadeSeconds);

/// Float samples to 16-bit PCM, rounded; values are clamped to the 16-bit range.
std::vector<std::int16_t> ToPcm16(const Mono& signal);

/// Adds `source` into `target` starting at sample `offset`, growing the target when needed.
void MixInto(Mono& target, const Mono& source, std::size_t offset, float gain = 1.0f);

/// Stable 64-bit hash of a name, used to seed each clip's random source.
std::uint64_t HashName(const char* name);

}  // namespace sfx
