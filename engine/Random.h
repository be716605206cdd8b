#pragma once
// Random: the one seedable source of chance for the whole game. Range(a, b) includes both ends.
// The generator is our own (xoshiro256**), so a seed gives the same sequence on every platform.
#include <cstdint>

namespace hx {

class Random {
public:
    static void Seed(uint64_t seed);
    /// Uniform integer in [a, b], both ends included. Returns a when b < a.
    static int Range(int a, int b);
    /// Uniform float in [a, b].
    static float Range(float a, float b);
    /// Uniform float in [0, 1].
    static float Value();
    static uint64_t Next64();
    static uint64_t CurrentSeed();
};

}  // namespace hx
