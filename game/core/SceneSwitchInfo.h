#pragma once

#include "game/core/Singleton.h"

namespace pc {

/// The two facts a scene change carries into the next game scene.
class SceneSwitchInfo : public Singleton<SceneSwitchInfo> {
public:
    /// The game scene opens the dress-up panel over the gallery.
    bool openDressUp = false;
    /// The level to enter at once; 0 or less means none.
    int nextLevelCaseID = 0;

    void Clear() {
        openDressUp = false;
        nextLevelCaseID = 0;
    }

private:
    friend class Singleton<SceneSwitchInfo>;
    SceneSwitchInfo() = default;
};

} // namespace pc
