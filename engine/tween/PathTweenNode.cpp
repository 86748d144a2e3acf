#include "engine/tween/PathTweenNode.h"

#include <cmath>

namespace pc {

PathTweenNode::PathTweenNode(Transform* transform, CatmullRomPath path, float duration,
                             std::optional<float> lookAhead)
    : TweenNode(duration), transform_(transform), path_(std::move(path)), lookAhead_(lookAhead) {}

void PathTweenNode::Apply(float loopTime, int64_t loop) {
    Transform* transform = transform_.Get();
    if (transform == nullptr) {
        return;
    }
    float progress = EasedProgress(loopTime, loop);
    glm::vec3 position = path_.PointAt(progress);
    transform->SetPosition(position);
    if (!lookAhead_) {
        return;
    }
    // A path that restarts looks across its end into the next play; otherwise it looks at most
    // to the end it is heading for, and there keeps the heading it had.
    bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
    float ahead = backwards ? progress - *lookAhead_ : progress + *lookAhead_;
    bool wraps = loops != 1 && loopType == LoopType::Restart;
    ahead = wraps ? ahead - std::floor(ahead) : Mathf::Clamp01(ahead);
    glm::vec3 direction = path_.PointAt(ahead) - position;
    if (glm::dot(direction, direction) > 1e-12f) {
        transform->SetRotation(LookRotation(direction));
    }
}

} // namespace pc
