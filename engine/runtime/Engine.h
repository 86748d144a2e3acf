#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/assets/ResourceStore.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/CurrentInstance.h"
#include "engine/input/InputSystem.h"
#include "engine/paint/PaintSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderContext.h"
#include "engine/scene/SceneContext.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiSystem.h"
#include "engine/vcam/VcamSystem.h"

namespace pc {

/// Points in the frame where modules outside the scene graph do their part.
enum class FrameHook { Render, Count };

/// The running engine: it owns every module's part of a run (the scene context, the resource
/// store, tweens, input, physics, cameras, widgets, paint, audio, render state) and runs the
/// frame. One exists at a time (the program makes it at start; each test makes its own). While it
/// runs, each module's static facades reach that module's part through CurrentInstance, and
/// code above the modules reaches the whole engine through Current().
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

    SceneContext& scene() { return scene_; }
    ObjectRegistry& objects() { return scene_.objects(); }
    Lifecycle& lifecycle() { return scene_.lifecycle(); }
    RoutineScheduler& routines() { return scene_.routines(); }
    SceneSystem& scenes() { return scene_.scenes(); }
    TemplateRegistry& templates() { return scene_.templates(); }
    TimeState& time() { return scene_.time(); }
    ResourceStore& resources() { return resources_; }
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

    // Declaration order matters: the scene context (and with it the object registry) is
    // destroyed last; the installs go first, so no facade reaches a part being destroyed.
    SceneContext scene_;
    RenderContext render_;
    AudioSystem audio_;
    ResourceStore resources_{scene_.templates()};
    TweenManager tweens_;
    InputSystem input_;
    PhysicsWorld physics_;
    VcamSystem vcams_;
    UiSystem ui_;
    PaintSystem paint_;
    std::array<std::vector<std::function<void()>>, static_cast<size_t>(FrameHook::Count)> hooks_;

    CurrentInstance<SceneContext> currentScene_{scene_};
    CurrentInstance<RenderContext> currentRender_{render_};
    CurrentInstance<AudioSystem> currentAudio_{audio_};
    CurrentInstance<ResourceStore> currentResources_{resources_};
    CurrentInstance<TweenManager> currentTweens_{tweens_};
    CurrentInstance<InputSystem> currentInput_{input_};
    CurrentInstance<PhysicsWorld> currentPhysics_{physics_};
    CurrentInstance<VcamSystem> currentVcams_{vcams_};
    CurrentInstance<UiSystem> currentUi_{ui_};
    CurrentInstance<PaintSystem> currentPaint_{paint_};
    CurrentInstance<Engine> current_{*this};
};

} // namespace pc
