#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenNode.h"

namespace pc {

/// A punch of a transform's local scale: it swings out by the punch, back past its start, and
/// so on, each swing smaller, and ends exactly at the scale it started from.
class PunchScaleNode : public TweenNode {
public:
    /// `vibrato`: swings out along the punch over the duration (at least 1). `elasticity`, 0 to 1:
    /// how far the swings back reach past the start, as a share of the swings out (0 never goes
    /// below the start).
    PunchScaleNode(Transform* transform, const glm::vec3& punch, float duration, int vibrato,
                   float elasticity);

    /// The offset from the start, as a share of the punch, at `progress` of the play.
    static float Wave(float progress, int vibrato, float elasticity);

protected:
    void Begin() override;
    void Apply(float loopTime, int64_t loop) override;

private:
    Ref<Transform> transform_;
    glm::vec3 punch_;
    int vibrato_;
    float elasticity_;
    glm::vec3 start_{1};
};

} // namespace pc
