#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace pc {

/// Callbacks of the service stand-ins waiting for their moment. A callback runs on the main
/// thread from Deliver, never inside the call that scheduled it: at the earliest in the next
/// frame, and only once its delay of real (unscaled) time has passed.
class SdkScheduler {
public:
    /// Runs `callback` once `seconds` of real time have passed (0: the next frame).
    void After(double seconds, std::function<void()> callback);
    /// Runs `callback` `frames` frames from now (at least 1).
    void AfterFrames(int frames, std::function<void()> callback);
    /// Runs every callback that is due, in the order they were scheduled. Callbacks scheduled
    /// meanwhile wait for a later frame.
    void Deliver();
    /// Drops every waiting callback.
    void Clear() { pending_.clear(); }
    size_t pendingCount() const { return pending_.size(); }

private:
    struct Pending {
        double dueTime;
        int64_t dueFrame;
        std::function<void()> callback;
    };
    void Add(double seconds, int frames, std::function<void()> callback);

    std::vector<Pending> pending_;
};

} // namespace pc
