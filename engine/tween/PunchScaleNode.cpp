/*
 * Adds a fading sine wave, scaled by the punch, to the scale stored by Begin. Apply computes from
 * that stored scale each time, so offsets do not accumulate.
 */
#include "engine/tween/PunchScaleNode.h"

#include <algorithm>
#include <cmath>

namespace pc {

PunchScaleNode::PunchScaleNode(Transform* transform, const glm::vec3& punch, float duration,
                               int vibrato, float elasticity)
    : TweenNode(duration), transform_(transform), punch_(punch), vibrato_(std::max(1, vibrato)),
      elasticity_(Mathf::Clamp01(elasticity)) {
    // The swings already fade out; easing the time as well would bunch them up at one end.
    ease = Ease::Linear;
}

// With vibrato 2 and elasticity 0.5, progress 1/8 is a crest of 0.875, and progress 3/8 a trough
// of -0.625, halved to -0.3125. Returning 0 at the end restores the exact start scale.
float PunchScaleNode::Wave(float progress, int vibrato, float elasticity) {
    if (!(progress > 0) || progress >= 1) {
        return 0;
    }
    float swing = std::sin(2 * Mathf::PI * static_cast<float>(vibrato) * progress) * (1 - progress);
    return swing < 0 ? swing * elasticity : swing;
}

void PunchScaleNode::Begin() {
    if (Transform* transform = transform_.Get()) {
        start_ = transform->localScale();
    }
}

void PunchScaleNode::Apply(float loopTime, int64_t loop) {
    if (Transform* transform = transform_.Get()) {
        float wave = Wave(EasedProgress(loopTime, loop), vibrato_, elasticity_);
        transform->SetLocalScale(start_ + punch_ * wave);
    }
}

} // namespace pc
