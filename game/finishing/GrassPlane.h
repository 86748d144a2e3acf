#pragma once

#include "engine/scene/Component.h"

namespace pc {

/// The pile the razor shaves: a component on the grass layer's mesh.
class GrassPlane : public Component {
public:
    static constexpr const char* kKeywordLog = "GrassPlane.CloseGrassShadow: keyword {}";

    /// Switches the pile's shadow off on its own renderer's material ("_UseShadowCast" 0,
    /// keyword "USE_SC" off), logging the keywords that were on.
    void CloseGrassShadow();
};

} // namespace pc
