#pragma once

#include "engine/scene/Component.h"

namespace pc {

/// Makes the sprite of its object cast its shadow from both faces, once, when it is created.
class Shadow2D : public Component {
public:
    /// Logged with the object's name when it draws no sprite.
    static constexpr const char* kNoSpriteLog = "Shadow2D on '{}': the object draws no sprite";

protected:
    void Awake() override;
};

} // namespace pc
