#pragma once

#include "engine/scene/Lifecycle.h"
#include "engine/scene/ObjectRegistry.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/scene/Time.h"

namespace pc {

/// The scene graph's part of a run: the object registry, the clock, the lifecycle driver, the
/// routines, the templates and the scenes. The Engine owns one and installs it while it runs; the
/// scene's static facades (Time, SceneManager, Ref resolution, Instantiate) reach it through
/// Current().
class SceneContext {
public:
    SceneContext() = default;
    SceneContext(const SceneContext&) = delete;
    SceneContext& operator=(const SceneContext&) = delete;

    /// The running engine's; calling it with none running is a programming error.
    static SceneContext& Current();
    static SceneContext* TryCurrent();

    /// Destroys every scene's objects and stops every routine (at shutdown, while the modules
    /// their components use still run).
    void DestroyAll();

    ObjectRegistry& objects() { return objects_; }
    TimeState& time() { return time_; }
    TemplateRegistry& templates() { return templates_; }
    Lifecycle& lifecycle() { return lifecycle_; }
    RoutineScheduler& routines() { return routines_; }
    SceneSystem& scenes() { return scenes_; }

private:
    // Declaration order matters: scenes are destroyed first, the registry last.
    ObjectRegistry objects_;
    TimeState time_;
    TemplateRegistry templates_;
    Lifecycle lifecycle_;
    RoutineScheduler routines_;
    SceneSystem scenes_;
};

} // namespace pc
