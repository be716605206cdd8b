/*
 * Produces repeatable pseudo-random numbers from one shared state. Seeding fills that state and
 * each Next64 call advances it. The integer and float draws all go through Next64, so one extra
 * draw shifts the results of later calls.
 */
#include "engine/Random.h"

namespace hx {
namespace {
uint64_t g_state[4];
uint64_t g_seed = 0;

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

struct AutoSeed {
    // Runs during static initialisation, so a program that never seeds still gets the same
    // sequence on each run.
    AutoSeed() { Random::Seed(0x48455850u); }
} g_autoSeed;
}  // namespace

void Random::Seed(uint64_t seed) {
    g_seed = seed;
    uint64_t x = seed;
    for (auto& s : g_state) s = SplitMix(x);
}

uint64_t Random::CurrentSeed() { return g_seed; }

uint64_t Random::Next64() {
    const uint64_t result = Rotl(g_state[1] * 5, 7) * 9;
    const uint64_t t = g_state[1] << 17;
    g_state[2] ^= g_state[0];
    g_state[3] ^= g_state[1];
    g_state[1] ^= g_state[2];
    g_state[0] ^= g_state[3];
    g_state[2] ^= t;
    g_state[3] = Rotl(g_state[3], 45);
    return result;
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    // Widening before the subtraction avoids int overflow: INT_MIN to INT_MAX gives a span of
    // 2^32.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a) + 1;
    // Rejection keeps the draw exactly uniform.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t r;
    do r = Next64();
    while (r >= limit);
    return static_cast<int>(a + static_cast<int64_t>(r % span));
}

// Keeps the top 24 bits, 0 to 16777215, so both ends can come out.
float Random::Value() { return static_cast<float>((Next64() >> 40) * (1.0 / 16777215.0)); }

float Random::Range(float a, float b) { return a + (b - a) * Value(); }

}  // namespace hx
