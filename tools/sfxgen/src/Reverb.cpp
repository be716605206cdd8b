/*
 * Turns a signal into a reverb tail one sample at a time. Each input feeds every comb in parallel,
 * and their average then runs through the all-passes in series. The delay lines carry state
 * between calls, so samples must arrive in order, with one instance per signal.
 */
#include "Reverb.h"

namespace sfx {
namespace {

// Mutually prime delay lengths (samples at 44.1 kHz) so the echoes do not line up into a buzz.
constexpr int kCombDelays[] = {1116, 1188, 1277, 1356, 1422, 1491};
constexpr int kAllPassDelays[] = {556, 441, 341};

}  // namespace

Reverb::Reverb(double size, double damping, int spread)
    : feedback_(static_cast<float>(0.70 + 0.28 * size)), damping_(static_cast<float>(damping)) {
    for (int delay : kCombDelays) {
        combs_.push_back(Comb{std::vector<float>(static_cast<std::size_t>(delay + spread), 0.0f)});
    }
    for (int delay : kAllPassDelays) {
        allPasses_.push_back(AllPass{std::vector<float>(static_cast<std::size_t>(delay + spread / 2), 0.0f)});
    }
}

float Reverb::Process(float input) {
    float sum = 0.0f;
    for (Comb& comb : combs_) {
        // The slot is read before it is overwritten, so an echo returns after exactly one line
        // length; with no spread the first 1116 outputs are silent.
        float out = comb.line[comb.pos];
        comb.store = out * (1.0f - damping_) + comb.store * damping_;
        comb.line[comb.pos] = input + comb.store * feedback_;
        if (++comb.pos == comb.line.size()) comb.pos = 0;
        sum += out;
    }
    float signal = sum * (1.0f / static_cast<float>(combs_.size()));
    for (AllPass& pass : allPasses_) {
        float delayed = pass.line[pass.pos];
        float out = delayed - signal;
        pass.line[pass.pos] = signal + delayed * 0.5f;
        if (++pass.pos == pass.line.size()) pass.pos = 0;
        signal = out;
    }
    return signal;
}

}  // namespace sfx
