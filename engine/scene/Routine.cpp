/*
 * Links the coroutines of one started run into a chain and passes control along it. Awaiting a
 * routine makes it the run's leaf and enters it; when it ends, its final suspend makes the
 * awaiting routine the leaf again and continues there. The wait types only hand their coroutine to
 * the current context's scheduler, which resumes it later.
 */
#include "engine/scene/Routine.h"

#include <cassert>
#include <exception>

#include "engine/base/Log.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/SceneContext.h"

namespace pc {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle handle) noexcept {
    promise_type& promise = handle.promise();
    RoutineTask* task = promise.task;
    // Returning a handle transfers control to it without nesting another resume call. A failed run
    // skips its awaiting routines: if A awaits B and B throws, A does not continue and the whole
    // run finishes.
    if (promise.continuation && task != nullptr && !task->failed) {
        task->leaf = promise.continuation;
        return promise.continuation;
    }
    if (task != nullptr) {
        task->finished = true;
    }
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("A routine stopped on an exception: {}", e.what());
    } catch (...) {
        Log::Error("A routine stopped on an unknown exception");
    }
    // The exception goes no further; the final suspend that follows reads this flag.
    if (task != nullptr) {
        task->failed = true;
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) {
        handle_.destroy();
    }
}

// The child was created suspended, so its body first runs from here. It joins the parent's task,
// which lets its own waits find the scheduler's record.
std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = handle_.promise();
    child.task = parent.promise().task;
    child.continuation = parent;
    if (child.task != nullptr) {
        child.task->leaf = handle_;
    }
    return handle_;
}

namespace {

RoutineScheduler& Scheduler() {
    return SceneContext::Current().routines();
}

} // namespace

void WaitSeconds::await_suspend(Routine::Handle handle) const {
    Scheduler().Wait(handle, WaitKind::Seconds, seconds);
}

void WaitSecondsRealtime::await_suspend(Routine::Handle handle) const {
    Scheduler().Wait(handle, WaitKind::SecondsRealtime, seconds);
}

void NextFrame::await_suspend(Routine::Handle handle) const {
    Scheduler().Wait(handle, WaitKind::NextFrame);
}

void EndOfFrame::await_suspend(Routine::Handle handle) const {
    Scheduler().Wait(handle, WaitKind::EndOfFrame);
}

void FixedStep::await_suspend(Routine::Handle handle) const {
    Scheduler().Wait(handle, WaitKind::FixedStep);
}

void Until::await_suspend(Routine::Handle handle) {
    Scheduler().Wait(handle, WaitKind::Until, 0, std::move(condition));
}

} // namespace pc
