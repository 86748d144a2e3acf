#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace pc {

class Animator;
class Camera;
class RenderTexture;

/// The model's pose: her animator's integer "poseID", 0 to 5, which takes her animator to the
/// state of that pose ("Pose0" to "Pose5"); and the camera that takes her portrait.
class WomanControl : public Component {
public:
    static constexpr const char* kPoseParameter = "poseID";
    static constexpr const char* kPoseStatePrefix = "Pose";

    Ref<Animator> _anim;
    /// Looks at the model; not the main camera.
    Ref<Camera> characterCamera;
    /// What CharacterCameraRender draws into; null draws nothing.
    std::shared_ptr<RenderTexture> characterTexture;
    /// The copy of the model in the photograph, which takes every pose this one takes.
    Ref<WomanControl> photoCopy;

    void ChangeWomanPose(int id);
    /// Draws what `characterCamera` sees into `characterTexture`, once.
    void CharacterCameraRender();
};

} // namespace pc
