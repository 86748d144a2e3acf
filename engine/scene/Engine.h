#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/assets/ResourceStore.h"
#include "engine/render/RenderContext.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/paint/PaintSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/ObjectRegistry.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/scene/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiSystem.h"
#include "engine/vcam/VcamSystem.h"

namespace pc {

/// Points in the frame where modules outside the scene graph do their part.
enum class FrameHook { Render, Count };

/// The running engine: the one context that owns the objects, scenes, clock and routines of a
/// run. One exists at a time (the program makes it at start; each test makes its own), and the
/// static facades (Time, SceneManager, Ref) reach it through Current().
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The running engine; calling it with none running is a programming error.
    static Engine& Current();
    static Engine* TryCurrent();

    /// Runs one frame of `dt` real seconds.
    void Step(double dt);
    void AddFrameHook(FrameHook point, std::function<void()> hook);

    ObjectRegistry& objects() { return objects_; }
    Lifecycle& lifecycle() { return lifecycle_; }
    RoutineScheduler& routines() { return routines_; }
    SceneSystem& scenes() { return scenes_; }
    TemplateRegistry& templates() { return templates_; }
    ResourceStore& resources() { return resources_; }
    TimeState& time() { return time_; }
    RenderContext& render() { return render_; }
    TweenManager& tweens() { return tweens_; }
    AudioSystem& audio() { return audio_; }
    InputSystem& input() { return input_; }
    PhysicsWorld& physics() { return physics_; }
    VcamSystem& vcams() { return vcams_; }
    UiSystem& ui() { return ui_; }
    PaintSystem& paint() { return paint_; }

private:
    void RunHooks(FrameHook point);

    // Declaration order matters: scenes are destroyed first, the registry last.
    ObjectRegistry objects_;
    TimeState time_;
    RenderContext render_;
    AudioSystem audio_;
    TemplateRegistry templates_;
    ResourceStore resources_{templates_};
    Lifecycle lifecycle_;
    RoutineScheduler routines_;
    TweenManager tweens_;
    InputSystem input_;
    PhysicsWorld physics_;
    VcamSystem vcams_;
    UiSystem ui_;
    PaintSystem paint_;
    SceneSystem scenes_;
    std::array<std::vector<std::function<void()>>, static_cast<size_t>(FrameHook::Count)> hooks_;
};

} // namespace pc
