#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace pc {

/// One display object of the feel stage, a component of the scene that places the object, so
/// each scene's cases refer to that scene's own objects.
class FeelStageCase : public Component {
public:
    int caseId = 0;
    /// The virtual camera that frames the object.
    int vcamIndex = 5;
    /// The object the rug is shown on; empty until the scene sets it.
    Ref<Transform> exhibitItem;
};

} // namespace pc
