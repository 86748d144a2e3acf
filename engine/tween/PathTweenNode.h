#pragma once

#include <optional>

#include "engine/scene/Transform.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/TweenNode.h"

namespace pc {

/// Moves a transform's world position along a path; optionally turns it to look at the point a
/// little further along.
class PathTweenNode : public TweenNode {
public:
    /// `lookAhead`: the share of the path ahead of the object that it looks at, keeping world up;
    /// empty leaves its rotation alone.
    PathTweenNode(Transform* transform, CatmullRomPath path, float duration,
                  std::optional<float> lookAhead);

protected:
    void Apply(float loopTime, int64_t loop) override;

private:
    Ref<Transform> transform_;
    CatmullRomPath path_;
    std::optional<float> lookAhead_;
};

} // namespace pc
