#include "engine/scene/Engine.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>

#include "engine/base/Log.h"

namespace pc {

namespace {

Engine* current = nullptr;

} // namespace

Engine::Engine() {
    assert(current == nullptr && "only one Engine may run at a time");
    current = this;
    Log::SetFrame(0);
}

Engine::~Engine() {
    scenes_.UnloadAll();
    routines_.Clear();
    lifecycle_.FlushDestroys();
    current = nullptr;
}

Engine& Engine::Current() {
    if (current == nullptr) {
        std::fprintf(stderr, "No Engine is running: create a pc::Engine before using the scene.\n");
        std::abort();
    }
    return *current;
}

Engine* Engine::TryCurrent() {
    return current;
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
    time_.Advance(dt);
    Log::SetFrame(time_.frameCount);

    input_.Sample();
    ui_.Update(input_);
    lifecycle_.RunPendingStarts();

    while (time_.FixedStepDue()) {
        time_.fixedTime += time_.fixedDeltaTime;
        time_.inFixedStep = true;
        routines_.BeginFixedStep();
        lifecycle_.RunFixedUpdate();
        routines_.ResumeAfterFixedStep();
        time_.inFixedStep = false;
    }

    lifecycle_.RunUpdate();
    routines_.ResumeAfterUpdate();
    tweens_.Update(time_);
    lifecycle_.RunLateUpdate();
    vcams_.Update(static_cast<float>(time_.deltaTime));
    RunHooks(FrameHook::Render);
    routines_.ResumeAtEndOfFrame();
    lifecycle_.FlushDestroys();
    scenes_.Update();
}

} // namespace pc
