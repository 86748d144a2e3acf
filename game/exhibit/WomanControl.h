#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace pc {

class Animator;

/// The model's pose: her animator's integer "poseID", 0 to 5.
class WomanControl : public Component {
public:
    static constexpr const char* kPoseParameter = "poseID";

    Ref<Animator> _anim;

    void ChangeWomanPose(int id);
};

} // namespace pc
