#pragma once

#include <cstdint>

namespace pc {

/// The engine's clock for one run. Scaled time stops while the time scale is 0; unscaled time
/// always follows the frame deltas.
struct TimeState {
    double time = 0;
    double unscaledTime = 0;
    double deltaTime = 0;
    double unscaledDeltaTime = 0;
    double timeScale = 1;
    double fixedDeltaTime = 0.02;
    double maximumDeltaTime = 1.0 / 3.0;
    /// Scaled time up to which fixed steps have run.
    double fixedTime = 0;
    int64_t frameCount = 0;
    bool inFixedStep = false;

    /// Starts a frame of `dt` real seconds.
    void Advance(double dt);
    /// True while another fixed step is due in this frame.
    bool FixedStepDue() const;
};

/// Read access to the running engine's clock, in the shape game code expects.
class Time {
public:
    /// Scaled seconds of this frame (the fixed step inside FixedUpdate).
    static float deltaTime();
    static float unscaledDeltaTime();
    /// Scaled seconds since launch.
    static float time();
    /// Real seconds since launch (the sum of frame deltas).
    static float unscaledTime();
    static float timeScale();
    /// Negative scales count as 0.
    static void SetTimeScale(float scale);
    static float fixedDeltaTime();
    static int64_t frameCount();
};

} // namespace pc
