#pragma once

#include "engine/scene/Component.h"

namespace pc {

/// Announces a scene entered through SceneLevelManager and lifts the loading panel.
class LevelBase : public Component {
public:
    /// Leaving the scene: every open normal panel closes.
    virtual void OnLeave();

protected:
    void Awake() override;
};

} // namespace pc
