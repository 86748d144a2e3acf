#include "sdk/SdkScheduler.h"

#include <algorithm>

#include "engine/runtime/Engine.h"

namespace pc {

namespace {

// Real time is a sum of frame deltas; a delay of 0.5 s at 1/60 s per frame must not miss by
// a rounding error and wait one frame more.
constexpr double kTimeTolerance = 1e-9;

} // namespace

void SdkScheduler::After(double seconds, std::function<void()> callback) {
    Add(seconds, 1, std::move(callback));
}

void SdkScheduler::AfterFrames(int frames, std::function<void()> callback) {
    Add(0, frames, std::move(callback));
}

void SdkScheduler::Add(double seconds, int frames, std::function<void()> callback) {
    const TimeState& time = Engine::Current().time();
    pending_.push_back({time.unscaledTime + std::max(seconds, 0.0),
                        time.frameCount + std::max(frames, 1), std::move(callback)});
}

void SdkScheduler::Deliver() {
    const TimeState& time = Engine::Current().time();
    auto due = [&time](const Pending& p) {
        return time.frameCount >= p.dueFrame && time.unscaledTime + kTimeTolerance >= p.dueTime;
    };
    std::vector<Pending> ready;
    std::vector<Pending> waiting;
    for (Pending& pending : pending_) {
        (due(pending) ? ready : waiting).push_back(std::move(pending));
    }
    pending_ = std::move(waiting);
    // Callbacks scheduled from here on are stamped with this frame, so they wait for the next.
    for (Pending& pending : ready) {
        pending.callback();
    }
}

} // namespace pc
