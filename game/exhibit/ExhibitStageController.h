#pragma once

#include "engine/scene/Component.h"

namespace pc {

/// The exhibit stage's place in the scene; its behaviour is still to come.
class ExhibitStageController : public Component {};

} // namespace pc
