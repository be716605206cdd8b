/*
 * Renders the two sound layers, pitched tones and filtered noise, and mixes them into a buffer
 * that grows to fit. Both loops run sample by sample: a source feeds an optional or fixed filter
 * stage, then an envelope and tremolo scale the result before it is added to what is already
 * there. Slow values are refreshed once per control step, while oscillator phases, filters and
 * decays carry state from one sample to the next, so samples must be produced in order. All
 * randomness comes from the seeds passed in, so equal input gives equal output.
 */
#include "Layers.h"

#include <algorithm>
#include <cmath>

#include "Rng.h"
#include "Svf.h"

namespace sfx {
namespace {

// Filters and slow modulators are recomputed every few samples; sweeps stay smooth and cheap.
constexpr int kControlStep = 16;

// Only ever grows the buffer. New samples are zero, so layers can be added with += in whatever
// order and at whatever start time.
void EnsureSize(Mono& out, std::size_t size) {
    if (out.size() < size) out.resize(size, 0.0f);
}

// Progress is clamped because the caller also asks for a point one control step ahead, which can
// lie past the end of the tone. The exponential form divides by f0, so f0 must not be zero there.
double GlideFrequency(const Tone& tone, double progress) {
    if (tone.f1 <= 0.0) return tone.f0;
    double u = std::pow(std::clamp(progress, 0.0, 1.0), tone.curve);
    if (tone.glide == Glide::Linear) return tone.f0 + (tone.f1 - tone.f0) * u;
    return tone.f0 * std::pow(tone.f1 / tone.f0, u);
}

// Smoothed sample-and-hold noise in -1..1 at roughly `rateHz` changes per second.
class Wander {
  public:
    // Both targets start at 0, so the output stays 0 until the phase first wraps: at 10 Hz that is
    // the first 0.1 s.
    Wander(std::uint64_t seed, double rateHz) : rng_(seed), rate_(rateHz) {}
    // Each call advances the phase by exactly one sample, so the rate only holds if this is called
    // once per sample.
    double Next() {
        phase_ += rate_ / kSampleRate;
        if (phase_ >= 1.0) {
            phase_ -= 1.0;
            from_ = to_;
            to_ = rng_.Bipolar();
        }
        // Smoothstep has zero slope at both ends, so the curve has no corner where one random
        // target hands over to the next.
        double s = phase_ * phase_ * (3.0 - 2.0 * phase_);
        return from_ + (to_ - from_) * s;
    }

  private:
    Rng rng_;
    double rate_;
    double phase_ = 0.0;
    double from_ = 0.0;
    double to_ = 0.0;
};

// Steps a Shape sample by sample; the decay is a running product, not an exp per sample.
class EnvelopeRunner {
  public:
    EnvelopeRunner(const Shape& shape, double len)
        : shape_(shape),
          attack_(shape.attack * kSampleRate),
          factor_(shape.decay > 0.0 ? std::exp(-1.0 / (shape.decay * kSampleRate)) : 1.0),
          end_(len * kSampleRate),
          release_(shape.release * kSampleRate) {}

    // Must be called once per sample with a rising index: attack and release are computed from the
    // index, but the decay lives in decayed_ and moves one step per call after the attack.
    double Next(std::size_t index) {
        auto i = static_cast<double>(index);
        double level;
        if (i < attack_) {
            level = i / attack_;
        } else if (shape_.decay > 0.0) {
            // With sustain 0.55, one decay time after the attack gives 0.55 + 0.45 * 0.368, about
            // 0.72.
            level = shape_.sustain + (1.0 - shape_.sustain) * decayed_;
            decayed_ *= factor_;
        } else {
            level = 1.0;
        }
        double untilEnd = end_ - i;
        // The release multiplies whatever level is current, so it also fades a tone that is still
        // decaying. The max keeps the level from turning negative past the end.
        if (release_ > 0.0 && untilEnd < release_) level *= std::max(untilEnd, 0.0) / release_;
        return level;
    }

  private:
    Shape shape_;
    double attack_;
    double factor_;
    double end_;
    double release_;
    double decayed_ = 1.0;
};

}  // namespace

// The seed drives only the pitch jitter. When partials are given they replace the wave, its pulse
// width and the FM; partials beyond the sixteenth are ignored.
void AddTone(Mono& out, const Tone& tone, std::uint64_t seed) {
    std::size_t start = ToSamples(tone.at);
    std::size_t count = ToSamples(tone.len);
    EnsureSize(out, start + count);

    Wander jitter(seed, std::max(tone.jitterHz, 1.0));
    Svf filter;
    bool filtered = tone.lowPass0 > 0.0;
    double phase = 0.0;
    double modPhase = 0.0;
    EnvelopeRunner envelope(tone.env, tone.len);
    double partialPhase[16] = {};
    double partialDecay[16];
    double partialFactor[16];
    std::size_t partialCount = std::min<std::size_t>(tone.partials.size(), 16);
    for (std::size_t p = 0; p < partialCount; ++p) {
        // Higher partials of struck things die sooner; the envelope supplies the base decay, so
        // each partial carries only the extra part of its own faster (or slower) decay.
        double scale = tone.partials[p].decayScale;
        // Rates add when exponentials multiply: decay 0.1 with scale 0.5 gives 20 - 10 = 10 per
        // second extra, and on top of the envelope's 10 the partial dies with a time constant of
        // 0.05 s.
        double extra = tone.env.decay > 0.0 ? 1.0 / (tone.env.decay * scale) - 1.0 / tone.env.decay : 0.0;
        partialDecay[p] = 1.0;
        partialFactor[p] = std::exp(-extra / kSampleRate);
    }
    double freq = tone.f0;
    double glideNow = tone.f0;
    double glideStep = 0.0;
    double pitchFactor = 1.0;
    double cutoff = tone.lowPass0;

    for (std::size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double progress = t / tone.len;
        if (i % kControlStep == 0) {
            // The glide is evaluated at control rate and interpolated in between.
            glideNow = GlideFrequency(tone, progress);
            double ahead = static_cast<double>(i + kControlStep) / kSampleRate / tone.len;
            glideStep = (GlideFrequency(tone, ahead) - glideNow) / kControlStep;
            double semis = 0.0;
            if (tone.vibratoSemis != 0.0) semis += tone.vibratoSemis * SineCycles(tone.vibratoHz * t);
            if (tone.jitterSemis != 0.0) semis += tone.jitterSemis * jitter.Next();
            pitchFactor = std::exp2(semis / 12.0);
            if (filtered) {
                cutoff = tone.lowPass1 > 0.0
                             ? tone.lowPass0 * std::pow(tone.lowPass1 / tone.lowPass0, progress)
                             : tone.lowPass0;
                filter.Set(cutoff, tone.q);
            }
        } else if (tone.jitterSemis != 0.0) {
            // Keeps the wander advancing on samples where its value is not used; without this it
            // would run sixteen times too slowly.
            jitter.Next();
        }
        freq = glideNow * pitchFactor;
        glideNow += glideStep;
        double dt = freq / kSampleRate;

        double value;
        if (partialCount > 0) {
            value = 0.0;
            for (std::size_t p = 0; p < partialCount; ++p) {
                const Partial& partial = tone.partials[p];
                double step = dt * partial.ratio;
                // A skipped partial keeps its phase and decay frozen until the pitch falls low
                // enough for it to sound again.
                if (step >= 0.5) continue;  // above Nyquist
                partialPhase[p] += step;
                value += partial.amp * partialDecay[p] * SineCycles(partialPhase[p]);
                partialDecay[p] *= partialFactor[p];
            }
        } else {
            double modulation = 0.0;
            if (tone.fmRatio > 0.0) {
                modPhase += dt * tone.fmRatio;
                double index = tone.fmIndex0 + (tone.fmIndex1 - tone.fmIndex0) * progress;
                // The index is in radians and the phase in cycles, hence the division: index 1.4
                // swings the phase by about 0.22 cycles.
                modulation = index * SineCycles(modPhase) / kTwoPi;
            }
            double p = phase + modulation;
            // Modulation can push the phase outside 0..1 on either side; floor handles both,
            // turning -0.1 into 0.9.
            p -= std::floor(p);
            value = Oscillator(tone.wave, p, dt, tone.pulseWidth);
        }
        phase += dt;
        if (phase >= 1.0) phase -= std::floor(phase);

        if (filtered) value = filter.Process(static_cast<float>(value)).low;
        // Dividing by tanh(1 + drive) keeps an input of 1 at 1 while quieter parts rise: with
        // drive 1, 0.1 becomes about 0.2. It runs before the envelope, so the amount of saturation
        // does not change as the tone fades.
        if (tone.drive > 0.0) value = std::tanh(value * (1.0 + tone.drive)) / std::tanh(1.0 + tone.drive);
        double level = envelope.Next(i) * tone.gain;
        if (tone.tremoloDepth > 0.0) {
            // The quarter-cycle offset starts the tremolo at full level; depth 0.4 then moves it
            // between 1 and 0.6.
            level *= 1.0 - tone.tremoloDepth * 0.5 * (1.0 - SineCycles(tone.tremoloHz * t + 0.25));
        }
        out[start + i] += static_cast<float>(value * level);
    }
}

void AddNoise(Mono& out, const Noise& noise) {
    std::size_t start = ToSamples(noise.at);
    std::size_t count = ToSamples(noise.len);
    EnsureSize(out, start + count);

    // Spreads small neighbouring seeds far apart, and the added constant keeps seed 0 from giving
    // a zero state value.
    Rng rng(noise.seed * 0x2545F4914F6CDD1Dull + 11);
    EnvelopeRunner envelope(noise.env, noise.len);
    Svf filter;
    double clickChance = noise.crackle / kSampleRate;
    double clickLevel = 0.0;
    // A crackle is a burst of about a millisecond, not a single-sample spike: it carries some
    // body, and one lone sample cannot set the clip's peak.
    const double clickDecay = std::exp(-1.0 / (0.0004 * kSampleRate));
    for (std::size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double progress = t / noise.len;
        if (i % kControlStep == 0) {
            double cutoff = noise.cutoff1 > 0.0
                                ? noise.cutoff0 * std::pow(noise.cutoff1 / noise.cutoff0, progress)
                                : noise.cutoff0;
            filter.Set(cutoff, noise.q);
        }
        double source;
        if (noise.crackle > 0.0) {
            // A new click replaces the fading one instead of adding to it, so overlapping clicks
            // cannot build up.
            if (rng.Uniform() < clickChance) clickLevel = 0.4 + 0.8 * rng.Uniform();
            source = clickLevel * rng.Bipolar();
            clickLevel *= clickDecay;
        } else {
            source = rng.Bipolar();
        }
        Svf::Outputs filtered = filter.Process(static_cast<float>(source));
        double value = noise.filter == FilterKind::LowPass    ? filtered.low
                       : noise.filter == FilterKind::HighPass ? filtered.high
                                                              : filtered.band;
        double level = envelope.Next(i) * noise.gain;
        if (noise.tremoloDepth > 0.0) {
            level *= 1.0 - noise.tremoloDepth * 0.5 * (1.0 - SineCycles(noise.tremoloHz * t + 0.25));
        }
        out[start + i] += static_cast<float>(value * level);
    }
}

}  // namespace sfx
