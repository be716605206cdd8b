#pragma once

#include <cstdint>
#include <vector>

#include "Dsp.h"

// The building blocks every effect recipe is made of: enveloped tones and filtered noise,
// added into a growing mono buffer at a start time.
namespace sfx {

/// Amplitude envelope: linear attack, exponential decay towards `sustain`, linear release at the end.
struct Shape {
    double attack = 0.003;  ///< seconds
    double decay = 0.0;     ///< time constant in seconds; 0 keeps the level flat
    double sustain = 0.0;   ///< level the decay settles to (0..1)
    double release = 0.01;  ///< seconds of fade before the layer ends
};

/// One partial of an additive tone: frequency ratio, amplitude and a decay-time multiplier.
struct Partial {
    double ratio = 1.0;
    double amp = 1.0;
    double decayScale = 1.0;
};

enum class Glide { Exponential, Linear };

struct Tone {
    double at = 0.0;   ///< start, seconds
    double len = 0.2;  ///< length, seconds
    double f0 = 440.0;
    double f1 = 0.0;     ///< end frequency of the glide; 0 = no glide
    double curve = 1.0;  ///< glide progress is (t / len)^curve: < 1 bends early, > 1 late
    Glide glide = Glide::Exponential;
    Wave wave = Wave::Sine;
    double pulseWidth = 0.5;
    double gain = 0.5;
    Shape env{};
    std::vector<Partial> partials{};  ///< sine partials; empty = the single wave above
    double vibratoHz = 0.0;
    double vibratoSemis = 0.0;
    double fmRatio = 0.0;  ///< sine modulator at f * ratio; 0 = no FM
    double fmIndex0 = 0.0;
    double fmIndex1 = 0.0;
    double jitterSemis = 0.0;  ///< random pitch wander (zaps, growls)
    double jitterHz = 0.0;
    double lowPass0 = 0.0;  ///< sweeping low-pass cutoff; 0 = no filter
    double lowPass1 = 0.0;
    double q = 0.7;
    double tremoloHz = 0.0;
    double tremoloDepth = 0.0;
    double drive = 0.0;  ///< tanh saturation amount; 0 = clean
};

enum class FilterKind { LowPass, BandPass, HighPass };

struct Noise {
    double at = 0.0;
    double len = 0.2;
    double gain = 0.5;
    Shape env{};
    FilterKind filter = FilterKind::BandPass;
    double cutoff0 = 2000.0;
    double cutoff1 = 0.0;  ///< end cutoff of an exponential sweep; 0 = fixed
    double q = 1.0;
    double crackle = 0.0;  ///< > 0: sparse random clicks per second instead of steady hiss
    double tremoloHz = 0.0;
    double tremoloDepth = 0.0;
    std::uint64_t seed = 1;
};

void AddTone(Mono& out, const Tone& tone, std::uint64_t seed = 7);
void AddNoise(Mono& out, const Noise& noise);

}  // namespace sfx
