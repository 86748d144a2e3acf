#include "engine/runtime/Engine.h"

#include "engine/base/Log.h"

namespace pc {

Engine::Engine() {
    Log::SetFrame(0);
}

Engine::~Engine() {
    scene_.DestroyAll();
}

Engine& Engine::Current() {
    return CurrentInstance<Engine>::Get();
}

Engine* Engine::TryCurrent() {
    return CurrentInstance<Engine>::TryGet();
}

void Engine::AddFrameHook(FrameHook point, std::function<void()> hook) {
    hooks_[static_cast<size_t>(point)].push_back(std::move(hook));
}

void Engine::RunHooks(FrameHook point) {
    for (const auto& hook : hooks_[static_cast<size_t>(point)]) {
        hook();
    }
}

// One frame, in order:
//   1. advance time
//   2. sample input (one state for the whole frame, fixed steps included), then hand the
//      touches to the widgets (presses, clicks, drags)
//   3. pending Starts
//   4. zero or more fixed steps: FixedUpdate, then routines waiting for the fixed step
//   5. Update
//   6. routines waiting for the next frame, for seconds or for a condition
//   7. tweens
//   8. LateUpdate
//   9. camera brain
//  10. render
//  11. routines waiting for the end of the frame
//  12. deferred destroys
//  13. scene activation, when a load is due
// Every wait resumes at the earliest in the next frame, except a fixed-step wait (after the
// next fixed step, which may be a later step of the same frame) and an end-of-frame wait.
void Engine::Step(double dt) {
    TimeState& time = scene_.time();
    Lifecycle& lifecycle = scene_.lifecycle();
    RoutineScheduler& routines = scene_.routines();
    time.Advance(dt);
    Log::SetFrame(time.frameCount);

    input_.Sample();
    ui_.Update(input_);
    lifecycle.RunPendingStarts();

    while (time.FixedStepDue()) {
        time.fixedTime += time.fixedDeltaTime;
        time.inFixedStep = true;
        routines.BeginFixedStep();
        lifecycle.RunFixedUpdate();
        routines.ResumeAfterFixedStep();
        time.inFixedStep = false;
    }

    lifecycle.RunUpdate();
    routines.ResumeAfterUpdate();
    tweens_.Update(time);
    lifecycle.RunLateUpdate();
    vcams_.Update(static_cast<float>(time.deltaTime));
    RunHooks(FrameHook::Render);
    routines.ResumeAtEndOfFrame();
    lifecycle.FlushDestroys();
    scene_.scenes().Update();
}

} // namespace pc
