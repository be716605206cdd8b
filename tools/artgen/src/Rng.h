#pragma once
// A tiny fixed-sequence generator for speckles and scattered sparks, so every build draws the
// same pixels (standard library distributions differ between implementations).
#include <cstdint>

namespace art {

class Rng {
  public:
    explicit Rng(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
    /// Uniform in [0, 1).
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return (state_ & 0xffffff) / double(0x1000000);
    }
    double Range(double lo, double hi) { return lo + (hi - lo) * Next(); }

  private:
    std::uint32_t state_;
};

}  // namespace art
