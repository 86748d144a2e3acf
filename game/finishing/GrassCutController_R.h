#pragma once

#include "engine/scene/Component.h"

namespace pc {

/// The grass-cut stage's place in the scene; its behaviour is still to come.
class GrassCutController_R : public Component {};

} // namespace pc
