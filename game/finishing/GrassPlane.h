#pragma once

#include "engine/scene/Component.h"

namespace pc {

/// The pile the razor shaves. For now only the call the main controller makes, which logs that
/// it was reached.
class GrassPlane : public Component {
public:
    void CloseGrassShadow();
};

} // namespace pc
