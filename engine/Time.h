#pragma once
// Time: the frame clock. The game clock counts whole microseconds so that the 50 Hz fixed step
// never drifts; the float views below are what game code reads.
#include <cstdint>

namespace hx {

class Time {
public:
    static inline float deltaTime = 0;          ///< scaled seconds of the current frame
    static inline float unscaledDeltaTime = 0;  ///< real seconds of the current frame
    static inline double time = 0;              ///< scaled seconds since start
    static inline double unscaledTime = 0;      ///< unscaled seconds since start
    static inline float timeScale = 1;
    static inline int64_t frameCount = 0;
    static inline double fixedTime = 0;                 ///< scaled seconds at the current fixed step
    static constexpr float fixedDeltaTime = 0.02f;      ///< 50 Hz
    static constexpr int64_t kFixedStepMicros = 20000;
    static constexpr int kMaxFixedStepsPerFrame = 4;    ///< a slow frame never spirals
    static inline bool inFixedStep = false;

    /// Milliseconds of a clock that only moves forward: real time in the window, the simulated
    /// unscaled clock in the headless backend (so guards behave the same when the sim runs fast).
    static int64_t MonotonicMs();

    // ---- driven by the application loop ----
    /// Advances the clock by one frame of `unscaledMicros`; returns the number of fixed steps due.
    static int BeginFrame(int64_t unscaledMicros);
    static void Reset();

private:
    static inline int64_t unscaledMicros_ = 0;
    static inline int64_t scaledMicros_ = 0;
    static inline int64_t fixedAccumulator_ = 0;
    static inline int64_t fixedTicks_ = 0;
    friend class Application;
};

}  // namespace hx
