#pragma once

#include <string>

#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace pc {

class LevelBase;

/// Every scene change after the first: save the data, let the old scene close its panels, and
/// load the new scene behind the loading panel.
class SceneLevelManager {
public:
    /// Starts a scene change: the loading panel fades in, then runs LoadingScene.
    static void Loading(const std::string& sceneName);
    /// The timed part of a scene change, run by the loading panel once it has faded in.
    static Routine LoadingScene();
    /// A scene's LevelBase registering as it wakes, once the old scene's objects are gone: the
    /// cached content that only they held (the last level's record and its masks) is let go,
    /// and the memory freed with them is handed back to the system.
    static void AddSceneController(LevelBase* level);
    /// Lets the current scene leave (its normal panels close) and forgets it.
    static void CleanSceneData();

    static const std::string& SceneName() { return State().sceneName; }

private:
    /// What a scene change carries across frames, kept by the live game context.
    struct RunState {
        std::string sceneName;
        Ref<LevelBase> levelBase;
    };
    static RunState& State();
};

} // namespace pc
