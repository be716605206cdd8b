#pragma once

#include <string_view>
#include <vector>

#include "Dsp.h"
#include "Rng.h"

namespace sfx {

/// One sound effect: the clip file name (without ".wav") and how it is made.
struct EffectDef {
    const char* file;
    void (*build)(Mono& out, Rng& rng);
    double reverb = 0.0;   ///< wet level of a small room, 0 = dry
    double peakDb = -1.0;  ///< the finished clip peaks here at most
};

/// Effects are levelled by their loudest 100 ms: this is the target, within the peak limit,
/// so a sparse crackle and a dense voice line sound about equally loud in the game.
inline constexpr double kEffectLoudnessDb = -11.0;
/// No effect ends up quieter than this peak, whatever its loudness.
inline constexpr double kEffectMinimumPeakDb = -5.5;

/// Every effect clip, in a fixed order.
const std::vector<EffectDef>& EffectCatalogue();

/// The effect with this file name, or nullptr.
const EffectDef* FindEffect(std::string_view file);

/// Renders a finished, normalised mono clip at 44100 Hz. Same input, same samples, always.
Mono RenderEffect(const EffectDef& effect);

}  // namespace sfx
