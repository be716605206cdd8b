#pragma once

#include <cstddef>
#include <vector>

namespace sfx {

/// A small Schroeder room (parallel damped combs into series all-passes). Two instances with
/// different `spread` give a stereo pair from one send.
class Reverb {
  public:
    /// size 0..1 (longer tail), damping 0..1 (darker tail), spread in samples added to every delay.
    Reverb(double size, double damping, int spread = 0);

    float Process(float input);

  private:
    struct Comb {
        std::vector<float> line;
        std::size_t pos = 0;
        float store = 0.0f;
    };
    struct AllPass {
        std::vector<float> line;
        std::size_t pos = 0;
    };

    std::vector<Comb> combs_;
    std::vector<AllPass> allPasses_;
    float feedback_;
    float damping_;
};

}  // namespace sfx
