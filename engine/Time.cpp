/*
 * Adds each frame's microseconds to integer counters and recomputes the public seconds from them,
 * so rounding in those views never accumulates.
 */
#include "engine/Time.h"

#include <algorithm>

namespace hx {

int64_t Time::MonotonicMs() { return unscaledMicros_ / 1000; }

int Time::BeginFrame(int64_t micros) {
    micros = std::max<int64_t>(0, micros);
    const int64_t scaled = static_cast<int64_t>(static_cast<double>(micros) * timeScale);
    unscaledMicros_ += micros;
    scaledMicros_ += scaled;
    unscaledDeltaTime = static_cast<float>(micros / 1e6);
    deltaTime = static_cast<float>(scaled / 1e6);
    unscaledTime = unscaledMicros_ / 1e6;
    time = scaledMicros_ / 1e6;
    ++frameCount;

    // Fed with scaled time, so a timeScale of 0 yields no steps.
    fixedAccumulator_ += scaled;
    int steps = static_cast<int>(fixedAccumulator_ / kFixedStepMicros);
    if (steps > kMaxFixedStepsPerFrame) {
        // Drop the backlog instead of trying to catch up on it.
        steps = kMaxFixedStepsPerFrame;
        fixedAccumulator_ = 0;
    } else {
        // The remainder carries into the next frame: 50000 accumulated microseconds give 2 steps
        // and leave 10000.
        fixedAccumulator_ -= steps * kFixedStepMicros;
    }
    return steps;
}

// Clearing unscaledMicros_ also sends MonotonicMs back to 0.
void Time::Reset() {
    deltaTime = unscaledDeltaTime = 0;
    time = unscaledTime = fixedTime = 0;
    timeScale = 1;
    frameCount = 0;
    unscaledMicros_ = scaledMicros_ = fixedAccumulator_ = fixedTicks_ = 0;
    inFixedStep = false;
}

}  // namespace hx
