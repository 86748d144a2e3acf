/*
 * Advances the frame clock and serves it to game code through static getters that read the current
 * context. FixedStepDue only compares fixedTime with time, so the caller must move fixedTime on
 * after each step for a loop over it to end.
 */
#include "engine/scene/Time.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneContext.h"

namespace pc {

namespace {

// Frame deltas are summed in doubles; this absorbs their rounding so that, for instance,
// sixty steps of 1/60 make one whole second.
constexpr double kTimeEpsilon = 1e-9;

const TimeState& State() {
    return SceneContext::Current().time();
}

} // namespace

void TimeState::Advance(double dt) {
    if (!std::isfinite(dt) || dt < 0) {
        dt = 0;
    }
    ++frameCount;
    unscaledDeltaTime = dt;
    unscaledTime += dt;
    // The cap applies before the scale: a 2 s frame at scale 0.5 adds about 0.167 s of scaled
    // time, yet the full 2 s of unscaled time.
    deltaTime = std::min(dt, maximumDeltaTime) * timeScale;
    time += deltaTime;
}

bool TimeState::FixedStepDue() const {
    return fixedDeltaTime > 0 && fixedTime + fixedDeltaTime <= time + kTimeEpsilon;
}

float Time::deltaTime() {
    const TimeState& s = State();
    return static_cast<float>(s.inFixedStep ? s.fixedDeltaTime : s.deltaTime);
}
float Time::unscaledDeltaTime() {
    return static_cast<float>(State().unscaledDeltaTime);
}
float Time::time() {
    return static_cast<float>(State().time);
}
float Time::unscaledTime() {
    return static_cast<float>(State().unscaledTime);
}
float Time::timeScale() {
    return static_cast<float>(State().timeScale);
}
void Time::SetTimeScale(float scale) {
    // NaN and infinity count as 0, which stops scaled time.
    SceneContext::Current().time().timeScale = std::max(0.0f, std::isfinite(scale) ? scale : 0.0f);
}
float Time::fixedDeltaTime() {
    return static_cast<float>(State().fixedDeltaTime);
}
int64_t Time::frameCount() {
    return State().frameCount;
}

} // namespace pc
