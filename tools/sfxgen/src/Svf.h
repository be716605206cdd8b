#pragma once

#include <algorithm>
#include <cmath>

#include "Dsp.h"

namespace sfx {

/// Trapezoidal state-variable filter: stays stable while its cutoff sweeps every few samples,
/// which the swoops, zaps and vowel glides all do.
class Svf {
  public:
    struct Outputs {
        float low;
        float band;  ///< band-pass with unity gain at the centre frequency
        float high;
    };

    void Set(double cutoffHz, double q) {
        double fc = std::clamp(cutoffHz, 10.0, 0.45 * kSampleRate);
        double g = std::tan(kPi * fc / kSampleRate);
        k_ = 1.0 / std::max(q, 0.05);
        a1_ = 1.0 / (1.0 + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }

    Outputs Process(float input) {
        double v3 = input - ic2_;
        double v1 = a1_ * ic1_ + a2_ * v3;
        double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        return {static_cast<float>(v2), static_cast<float>(k_ * v1),
                static_cast<float>(input - k_ * v1 - v2)};
    }

  private:
    double k_ = 1.0;
    double a1_ = 0.0;
    double a2_ = 0.0;
    double a3_ = 0.0;
    double ic1_ = 0.0;
    double ic2_ = 0.0;
};

}  // namespace sfx
