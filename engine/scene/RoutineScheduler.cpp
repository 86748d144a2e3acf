/*
 * Keeps a task for each started routine and moves it between running and waiting. Start runs a
 * routine to its first wait, where an awaitable calls Wait to record what it waits for; the resume
 * passes then test Ready and continue the task's leaf. Finish destroys the coroutine frames but
 * leaves the task in the list, and Compact removes it once no pass is under way. BeginFixedStep
 * must come before ResumeAfterFixedStep in a step, or waits made since the previous step do not
 * become ready.
 */
#include "engine/scene/RoutineScheduler.h"

#include <algorithm>
#include <cassert>

#include "engine/scene/Component.h"
#include "engine/scene/SceneContext.h"

namespace pc {

namespace {

// As the clock's own: a wait of one second ends on the sixtieth step of 1/60.
constexpr double kWaitEpsilon = 1e-9;

} // namespace

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.handle()) {
        return {};
    }
    auto task = std::make_unique<RoutineTask>();
    task->id = nextId_++;
    task->owner = owner;
    task->leaf = routine.handle();
    // Set before the first resume, because Wait finds the task through the promise.
    routine.handle().promise().task = task.get();
    task->root = std::move(routine);
    RoutineTask& started = *task;
    tasks_.push_back(std::move(task));
    RoutineHandle handle{started.id};

    // The raised depth keeps a nested Start or Clear from compacting the list while an outer pass
    // walks it by index. The routine may already have finished by the time its handle is returned.
    ++passDepth_;
    Resume(started);
    --passDepth_;
    if (passDepth_ == 0) {
        Compact();
    }
    return handle;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& task : tasks_) {
        if (task->id == handle.id && !task->finished) {
            // A frame that is executing must not be destroyed, so Resume finishes the task once
            // the coroutine suspends.
            if (task->running) {
                task->stopRequested = true;
            } else {
                Finish(*task);
            }
        }
    }
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& task : tasks_) {
        // Once the owner is unregistered its reference reads null and no longer matches it here;
        // Resume finishes such a task instead of continuing it.
        if (task->finished || task->owner.Get() != owner) {
            continue;
        }
        if (task->running) {
            task->stopRequested = true;
        } else {
            Finish(*task);
        }
    }
}

void RoutineScheduler::Clear() {
    for (auto& task : tasks_) {
        if (task->running) {
            task->stopRequested = true;
        } else if (!task->finished) {
            Finish(*task);
        }
    }
    if (passDepth_ == 0) {
        Compact();
    }
}

void RoutineScheduler::ResumeAfterFixedStep() {
    ResumePass(WaitKind::FixedStep);
}

void RoutineScheduler::ResumeAfterUpdate() {
    ResumePass(WaitKind::NextFrame);
}

void RoutineScheduler::ResumeAtEndOfFrame() {
    // With the ticket at 3, a wait made during the frame records 3 and this pass sees 4, so it
    // resumes; a wait renewed within the pass records 4 and is held until the next one.
    ++endOfFrameTicket_;
    ResumePass(WaitKind::EndOfFrame);
}

void RoutineScheduler::Wait(Routine::Handle handle, WaitKind kind, double seconds,
                            std::function<bool()> condition) {
    RoutineTask* task = handle.promise().task;
    assert(task != nullptr && "a routine must be started with StartCoroutine before it waits");
    const TimeState& time = SceneContext::Current().time();
    task->leaf = handle;
    task->wait = kind;
    task->waitedFrame = time.frameCount;
    task->condition = std::move(condition);
    switch (kind) {
    case WaitKind::Seconds:
        task->resumeAt = time.time + seconds;
        break;
    case WaitKind::SecondsRealtime:
        task->resumeAt = time.unscaledTime + seconds;
        break;
    case WaitKind::FixedStep:
        task->waitedTicket = fixedStepTicket_;
        break;
    case WaitKind::EndOfFrame:
        task->waitedTicket = endOfFrameTicket_;
        break;
    default:
        break;
    }
}

size_t RoutineScheduler::runningCount() const {
    return static_cast<size_t>(std::count_if(tasks_.begin(), tasks_.end(),
                                             [](const auto& task) { return !task->finished; }));
}

void RoutineScheduler::Resume(RoutineTask& task) {
    if (!task.owner) {
        Finish(task);
        return;
    }
    // The old wait is cleared before resuming, since the coroutine may record a new one while it
    // runs.
    task.wait = WaitKind::None;
    task.condition = nullptr;
    task.running = true;
    task.leaf.resume();
    task.running = false;
    if (task.finished || task.failed || task.stopRequested) {
        Finish(task);
    }
}

void RoutineScheduler::Finish(RoutineTask& task) {
    // Marked first, so that a destructor in the frame that stops this same routine finds it
    // already finished. The frame itself goes when the local below leaves scope.
    task.finished = true;
    task.wait = WaitKind::None;
    task.condition = nullptr;
    // Destroying the outermost frame destroys every routine it was awaiting.
    Routine done = std::move(task.root);
}

bool RoutineScheduler::Ready(const RoutineTask& task, WaitKind pass) const {
    const TimeState& time = SceneContext::Current().time();
    switch (pass) {
    // These two may resume within the frame they were awaited in: a fixed-step wait after the
    // next fixed step (a later step of the same frame included, so a loop over it runs once per
    // step at any frame rate), an end-of-frame wait to see the frame just rendered.
    case WaitKind::FixedStep:
        return task.wait == WaitKind::FixedStep && fixedStepTicket_ > task.waitedTicket;
    case WaitKind::EndOfFrame:
        return task.wait == WaitKind::EndOfFrame && endOfFrameTicket_ > task.waitedTicket;
    default:
        break;
    }
    // A wait of 0 seconds made in frame 7 is refused in frame 7 and passes in frame 8, its time
    // already reached.
    if (time.frameCount <= task.waitedFrame) {
        return false;
    }
    switch (task.wait) {
    case WaitKind::NextFrame:
        return true;
    case WaitKind::Seconds:
        return time.time + kWaitEpsilon >= task.resumeAt;
    case WaitKind::SecondsRealtime:
        return time.unscaledTime + kWaitEpsilon >= task.resumeAt;
    case WaitKind::Until:
        return task.condition && task.condition();
    default:
        return false;
    }
}

void RoutineScheduler::ResumePass(WaitKind pass) {
    ++passDepth_;
    // Tasks started during the pass land beyond this count, having already run to their first
    // wait. Tasks are held by pointer, so the reference below survives the list growing.
    size_t count = tasks_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineTask& task = *tasks_[i];
        if (!task.finished && !task.running && Ready(task, pass)) {
            Resume(task);
        }
    }
    --passDepth_;
    if (passDepth_ == 0) {
        Compact();
    }
}

void RoutineScheduler::Compact() {
    std::erase_if(tasks_, [](const auto& task) { return task->finished && !task->running; });
}

} // namespace pc
