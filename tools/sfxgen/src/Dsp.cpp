/*
 * Generates oscillator samples and shapes finished sample buffers. SineCycles reads a table filled
 * at start-up, and Oscillator adds step corrections to the naive saw and square. The other
 * functions work on whole buffers: they measure, scale, filter, fade, trim and mix them in place,
 * and ToPcm16 makes the final integer samples. None of the buffer functions keeps state between
 * calls, so their effect depends on the order in which the caller applies them.
 */
#include "Dsp.h"

#include <algorithm>
#include <array>

namespace sfx {
namespace {

constexpr int kSineTableSize = 4096;

// Holds one entry more than the cycle has steps, so that interpolation may read index + 1 from the
// last step without a wrap test.
std::array<float, kSineTableSize + 1> MakeSineTable() {
    std::array<float, kSineTableSize + 1> table{};
    for (int i = 0; i <= kSineTableSize; ++i) {
        table[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(kTwoPi * i / kSineTableSize));
    }
    return table;
}

const std::array<float, kSineTableSize + 1> kSineTable = MakeSineTable();

}  // namespace

float SineCycles(double phaseCycles) {
    // Subtracting the floor also wraps negative phases: -0.25 becomes 0.75, position 3072, and the
    // result is -1.
    double wrapped = phaseCycles - std::floor(phaseCycles);
    double position = wrapped * kSineTableSize;
    auto index = static_cast<std::size_t>(position);
    // A tiny negative phase can round to exactly 1.0 after wrapping, giving position 4096. Index
    // 4095 with fraction 1 then reads the extra last entry.
    if (index >= kSineTableSize) index = kSineTableSize - 1;
    auto fraction = static_cast<float>(position - static_cast<double>(index));
    return kSineTable[index] + (kSineTable[index + 1] - kSineTable[index]) * fraction;
}

double Oscillator(Wave wave, double phase, double dt, double pulseWidth) {
    switch (wave) {
        case Wave::Sine:
            return SineCycles(phase);
        case Wave::Triangle:
            // Harmonics fall at 12 dB per octave, so the naive shape aliases very little.
            return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
        case Wave::Saw:
            return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
        // A pulse has two jumps, up at phase 0 and down at pulseWidth, and each needs its own
        // correction. Shifting moves the falling edge to 0: phase 0.1 with width 0.3 becomes 0.8.
        case Wave::Square: {
            double value = phase < pulseWidth ? 1.0 : -1.0;
            value += PolyBlep(phase, dt);
            double shifted = phase - pulseWidth;
            if (shifted < 0.0) shifted += 1.0;
            value -= PolyBlep(shifted, dt);
            return value;
        }
    }
    return 0.0;
}

float Peak(const Mono& signal) {
    float peak = 0.0f;
    for (float sample : signal) peak = std::max(peak, std::fabs(sample));
    return peak;
}

void NormalizePeak(Mono& signal, double peakDb) {
    float peak = Peak(signal);
    // Silence has no peak to scale from, and the division below would fail.
    if (peak <= 0.0f) return;
    auto gain = static_cast<float>(DbToGain(peakDb) / peak);
    for (float& sample : signal) sample *= gain;
}

double LoudestWindowRms(const Mono& signal, double seconds) {
    // Capped at the signal length and kept at 1 or more, so an empty signal doesn't divide by
    // zero.
    std::size_t window = std::max<std::size_t>(1, std::min(ToSamples(seconds), signal.size()));
    double sum = 0.0;
    double best = 0.0;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        sum += static_cast<double>(signal[i]) * signal[i];
        // The sum slides along: the square that has left the window is taken off, so the cost
        // doesn't grow with the window length.
        if (i >= window) sum -= static_cast<double>(signal[i - window]) * signal[i - window];
        if (i + 1 >= window) best = std::max(best, sum);
    }
    if (signal.size() < window) best = sum;
    return std::sqrt(std::max(best, 0.0) / static_cast<double>(window));
}

// At 30 Hz the coefficient is about 0.9957. A constant input gives no difference between samples,
// so the output decays towards zero.
void HighPass(Mono& signal, double cutoffHz) {
    double coefficient = std::exp(-kTwoPi * cutoffHz / kSampleRate);
    double previousIn = 0.0;
    double previousOut = 0.0;
    for (float& sample : signal) {
        double out = coefficient * (previousOut + sample - previousIn);
        previousIn = sample;
        previousOut = out;
        sample = static_cast<float>(out);
    }
}

void FadeEdges(Mono& signal, double fadeIn, double fadeOut) {
    std::size_t n = signal.size();
    std::size_t in = std::min(ToSamples(fadeIn), n);
    // A zero-length fade skips the loop, so there is no division by zero. Otherwise the first
    // sample becomes exactly 0.
    for (std::size_t i = 0; i < in; ++i) signal[i] *= static_cast<float>(i) / static_cast<float>(in);
    std::size_t out = std::min(ToSamples(fadeOut), n);
    for (std::size_t i = 0; i < out; ++i) {
        signal[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
    }
}

// Scans from the end, so quiet gaps inside the clip survive. The fade length is kept after the
// last loud sample, as far as the signal reaches, and the fade runs over that remainder.
void TrimTail(Mono& signal, double thresholdDb, double fadeSeconds) {
    auto threshold = static_cast<float>(DbToGain(thresholdDb));
    std::size_t last = signal.size();
    while (last > 0 && std::fabs(signal[last - 1]) < threshold) --last;
    std::size_t keep = std::min(signal.size(), last + ToSamples(fadeSeconds));
    signal.resize(keep);
    FadeEdges(signal, 0.0, fadeSeconds);
}

std::vector<std::int16_t> ToPcm16(const Mono& signal) {
    std::vector<std::int16_t> pcm(signal.size());
    for (std::size_t i = 0; i < signal.size(); ++i) {
        double scaled = std::round(static_cast<double>(signal[i]) * 32767.0);
        // Clamping comes before the cast because converting an out-of-range double to int16 is
        // undefined.
        pcm[i] = static_cast<std::int16_t>(std::clamp(scaled, -32768.0, 32767.0));
    }
    return pcm;
}

void MixInto(Mono& target, const Mono& source, std::size_t offset, float gain) {
    if (target.size() < offset + source.size()) target.resize(offset + source.size(), 0.0f);
    for (std::size_t i = 0; i < source.size(); ++i) target[offset + i] += source[i] * gain;
}

// The product wraps modulo 2^64 by design of unsigned arithmetic. Going through unsigned char
// gives the same hash whether char is signed or not. Changing either constant changes the random
// source of every clip.
std::uint64_t HashName(const char* name) {
    std::uint64_t hash = 1469598103934665603ull;
    for (const char* p = name; *p != '\0'; ++p) {
        hash ^= static_cast<unsigned char>(*p);
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace sfx
