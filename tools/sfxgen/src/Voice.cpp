/*
 * Synthesises a sung phrase and mixes it into a buffer. For each sample it finds the current
 * syllable, bends its pitch, builds an excitation of saw and noise, sends that through three
 * parallel band-passes tuned to the vowel, and applies the syllable's envelope. Oscillator phases,
 * filters and smoothers last for the whole phrase, so syllables join without a restart.
 */
#include "Voice.h"

#include <algorithm>
#include <cmath>

#include "Rng.h"
#include "Svf.h"

namespace sfx {
namespace {

struct Formants {
    double f[3];
    double amp[3];
};

// Centres are in Hz with relative levels; an unknown letter is treated as 'a'.
Formants VowelFormants(char vowel) {
    switch (vowel) {
        case 'e':
            return {{580, 2000, 2800}, {1.0, 0.55, 0.3}};
        case 'i':
            return {{320, 2600, 3300}, {1.0, 0.45, 0.3}};
        case 'o':
            return {{520, 900, 2700}, {1.0, 0.5, 0.15}};
        case 'u':
            return {{360, 850, 2600}, {1.0, 0.35, 0.1}};
        case '@':
            return {{680, 1350, 2700}, {1.0, 0.5, 0.2}};
        case 'm':
            return {{270, 1100, 2500}, {1.0, 0.12, 0.04}};
        case 'a':
        default:
            return {{860, 1350, 2800}, {1.0, 0.6, 0.25}};
    }
}

Formants Blend(const Formants& a, const Formants& b, double u) {
    Formants mixed{};
    for (int i = 0; i < 3; ++i) {
        mixed.f[i] = a.f[i] + (b.f[i] - a.f[i]) * u;
        mixed.amp[i] = a.amp[i] + (b.amp[i] - a.amp[i]) * u;
    }
    return mixed;
}

double Smooth(double u) {
    u = std::clamp(u, 0.0, 1.0);
    return u * u * (3.0 - 2.0 * u);
}

}  // namespace

void AddVoice(Mono& out, double at, const VoiceStyle& style, const std::vector<Syllable>& syllables,
              double gain, std::uint64_t seed) {
    double total = 0.0;
    for (const Syllable& s : syllables) total += s.len;
    std::size_t start = ToSamples(at);
    std::size_t count = ToSamples(total);
    // The buffer only grows, and the voice is added to what it already holds, so phrases may
    // overlap.
    if (out.size() < start + count) out.resize(start + count, 0.0f);

    Rng rng(seed);
    Svf formant[3];
    double basicBandwidth[3] = {90.0, 130.0, 180.0};
    double phase = 0.0;
    double subPhase = 0.0;
    double tilt = 0.0;
    double jitterFrom = 0.0;
    double jitterTo = 0.0;
    double jitterPhase = 0.0;
    double formantAmp[3] = {1.0, 0.5, 0.2};
    double envelopePrev = 0.0;
    const double tiltCoefficient = std::exp(-kTwoPi * 1400.0 / kSampleRate);
    const double softCoefficient = std::exp(-kTwoPi * 4500.0 / kSampleRate);
    double soft = 0.0;

    std::size_t syllableIndex = 0;
    double syllableStart = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        // The last syllable is never left, so a time rounded past the end still indexes a valid
        // entry. The loop can also step over several syllables shorter than one sample.
        while (syllableIndex + 1 < syllables.size() && t >= syllableStart + syllables[syllableIndex].len) {
            syllableStart += syllables[syllableIndex].len;
            ++syllableIndex;
        }
        const Syllable& s = syllables[syllableIndex];
        double local = t - syllableStart;
        double u = std::clamp(local / s.len, 0.0, 1.0);

        // The glide is even in semitones, not in Hz: from 200 to 400 the halfway pitch is about
        // 283. A pitch1 of zero or less holds pitch0.
        double pitch = s.pitch1 > 0.0 ? s.pitch0 * std::pow(s.pitch1 / s.pitch0, u) : s.pitch0;
        double semis = style.vibratoSemis * SineCycles(style.vibratoHz * t);
        if (s.wobbleSemis > 0.0) semis += s.wobbleSemis * SineCycles(s.wobbleHz * local);
        jitterPhase += 30.0 / kSampleRate;
        // Thirty times a second a new random target is drawn and the pitch eases towards it,
        // straying up to 0.08 semitones either way, or 1.28 at growl 1.
        if (jitterPhase >= 1.0) {
            jitterPhase -= 1.0;
            jitterFrom = jitterTo;
            jitterTo = rng.Bipolar();
        }
        double jitter = jitterFrom + (jitterTo - jitterFrom) * Smooth(jitterPhase);
        semis += (0.08 + 1.2 * s.growl) * jitter;
        pitch *= std::exp2(semis / 12.0);
        double dt = pitch / kSampleRate;

        // Retuning costs a tangent per filter, so it runs every 16 samples; sample 0 is included,
        // which sets the filters before their first use.
        if (i % 16 == 0) {
            Formants f = VowelFormants(s.vowel0);
            if (s.vowel1 != 0) f = Blend(f, VowelFormants(s.vowel1), Smooth(u));
            for (int k = 0; k < 3; ++k) {
                double centre = f.f[k] * style.formantScale;
                // High voices have sparse harmonics; wider formants keep every vowel audible.
                double bandwidth = basicBandwidth[k] * style.formantScale + 0.35 * pitch;
                // For 'a' at scale 1 and 400 Hz the first band is 90 + 140 = 230 Hz wide, so q is
                // 860 / 230, about 3.7.
                formant[k].Set(centre, centre / bandwidth);
                formantAmp[k] = f.amp[k] * (k == 0 ? 1.0 : style.brightness);
            }
        }

        // Glottal source: a band-limited saw tilted down, plus breath; growl adds a sub-octave rasp.
        phase += dt;
        if (phase >= 1.0) phase -= 1.0;
        double source = -(2.0 * phase - 1.0 - PolyBlep(phase, dt));
        if (s.growl > 0.0) {
            subPhase += dt * 0.5;
            if (subPhase >= 1.0) subPhase -= 1.0;
            source += s.growl * 0.6 * -(2.0 * subPhase - 1.0 - PolyBlep(subPhase, dt * 0.5));
            source *= 1.0 - 0.5 * s.growl * (0.5 + 0.5 * SineCycles(32.0 * t));
        }
        tilt = source + (tilt - source) * tiltCoefficient;
        // A second, higher pole takes the buzz off the top so the voice sounds sung, not reedy.
        soft = tilt + (soft - tilt) * softCoefficient;
        double breathLevel = s.breath;
        if (s.onsetBreath > 0.0 && local < s.onsetBreath) breathLevel += 0.6 * (1.0 - local / s.onsetBreath);
        // At least a fifth of the voiced source stays, however breathy the syllable. Noise is
        // drawn even at zero breath, so editing the breath leaves the random sequence, and with it
        // the pitch jitter, unchanged.
        double excitation = soft * (1.0 - std::min(breathLevel, 0.8)) + breathLevel * rng.Bipolar() * 0.8;

        double voiced = 0.0;
        for (int k = 0; k < 3; ++k) {
            voiced += formantAmp[k] * formant[k].Process(static_cast<float>(excitation)).band;
        }

        // Syllable envelope: quick rise, gentle fall, a dip (not a gap) at each boundary.
        double attack = std::min(0.025, s.len * 0.3);
        double release = std::min(0.05, s.len * 0.35);
        double envelope = 1.0;
        if (local < attack) envelope = 0.25 + 0.75 * Smooth(local / attack);
        if (s.len - local < release) envelope *= 0.25 + 0.75 * Smooth((s.len - local) / release);
        // The outer edges of the phrase fade from and to silence instead of the 0.25 floor. Attack
        // takes at most 30% of a syllable and release 35%, so the ramps never overlap and
        // overwriting the envelope loses nothing.
        if (syllableIndex == 0 && local < attack) envelope = Smooth(local / attack);
        if (syllableIndex + 1 == syllables.size() && s.len - local < release) {
            envelope = Smooth((s.len - local) / release);
        }
        // A one-pole smoother keeps the level changes from clicking.
        envelopePrev += (envelope - envelopePrev) * 0.01;
        out[start + i] += static_cast<float>(voiced * envelopePrev * s.gain * gain);
    }
}

}  // namespace sfx
