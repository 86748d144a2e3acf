#pragma once

#include <coroutine>
#include <functional>
#include <utility>

namespace pc {

struct RoutineTask;

/// A routine: a C++20 coroutine that a component starts and the engine resumes after each wait.
/// It may `co_await` WaitSeconds, WaitSecondsRealtime, NextFrame, EndOfFrame, FixedStep,
/// Until, or another Routine (which then runs to completion as part of this one).
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle handle) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        /// The started run this coroutine belongs to (set when started or awaited).
        RoutineTask* task = nullptr;
        /// The routine awaiting this one, if any.
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception();
    };

    /// An empty routine (nothing to run).
    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

    Handle handle() const { return handle_; }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

/// Resumes after `seconds` of scaled time (frozen while the time scale is 0); at the earliest
/// in the next frame.
struct WaitSeconds {
    explicit WaitSeconds(double seconds) : seconds(seconds) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

/// Resumes after `seconds` of real time, whatever the time scale; at the earliest next frame.
struct WaitSecondsRealtime {
    explicit WaitSecondsRealtime(double seconds) : seconds(seconds) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

/// Resumes in the next frame, after the Update pass.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

/// Resumes once the frame has been rendered: at the end of this frame, or of the next one when
/// awaited from the end of a frame.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

/// Resumes after the FixedUpdate pass of the first fixed step of a later frame.
struct FixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

/// Resumes in the first frame after this one in which the condition holds (checked after the
/// Update pass).
struct Until {
    explicit Until(std::function<bool()> condition) : condition(std::move(condition)) {}
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle);
    void await_resume() const noexcept {}
};

} // namespace pc
