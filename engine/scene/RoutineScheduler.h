#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace pc {

class Component;

/// Identifies a started routine so it can be stopped; 0 is no routine.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

enum class WaitKind { None, NextFrame, Seconds, SecondsRealtime, EndOfFrame, FixedStep, Until };

/// The scheduler's record of one started routine and what it waits for.
struct RoutineTask {
    uint64_t id = 0;
    Ref<Component> owner;
    Routine root;
    /// The innermost coroutine of the run: the one to resume.
    std::coroutine_handle<> leaf;
    WaitKind wait = WaitKind::None;
    double resumeAt = 0;
    int64_t waitedFrame = 0;
    int64_t waitedTicket = 0;
    std::function<bool()> condition;
    bool running = false;
    bool finished = false;
    bool failed = false;
    bool stopRequested = false;
};

/// Runs started routines and resumes each at its wait's point in the frame, in start order.
class RoutineScheduler {
public:
    ~RoutineScheduler();

    /// Starts `routine` for `owner`: it runs at once up to its first wait.
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    /// Stops everything (at shutdown).
    void Clear();

    void ResumeAfterFixedStep();
    void ResumeAfterUpdate();
    void ResumeAtEndOfFrame();
    /// Called at the start of each fixed step.
    void BeginFixedStep() { ++fixedStepTicket_; }

    /// Records the wait of the run that `handle` belongs to (called by the awaitables).
    void Wait(Routine::Handle handle, WaitKind kind, double seconds = 0,
              std::function<bool()> condition = {});

    size_t runningCount() const;

private:
    void Resume(RoutineTask& task);
    void Finish(RoutineTask& task);
    bool Ready(const RoutineTask& task, WaitKind pass) const;
    void ResumePass(WaitKind pass);
    void Compact();

    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    uint64_t nextId_ = 1;
    int64_t fixedStepTicket_ = 0;
    int64_t endOfFrameTicket_ = 0;
    int passDepth_ = 0;
};

} // namespace pc
