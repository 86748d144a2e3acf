#pragma once

#include "game/core/MonoSingleton.h"

namespace pc {

/// The start scene's persistent service: registers the data models and shows the banner 2 s
/// after the start.
class GameManager : public MonoSingleton<GameManager> {
protected:
    void Start() override;
};

} // namespace pc
