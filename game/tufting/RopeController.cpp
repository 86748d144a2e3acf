#include "game/tufting/RopeController.h"

#include "engine/base/Log.h"
#include "engine/render/SplineMesh.h"
#include "engine/scene/Transform.h"

namespace pc {

void RopeController::Awake() {
    spline = GetComponent<SplineMesh>();
}

void RopeController::Start() {
    if (!spline) {
        Log::Error("RopeController on '{}': no SplineMesh on its object; the rope stays put",
                   gameObject()->name());
        return;
    }
    if (spline->nodeCount() <= node9) {
        Log::Error("RopeController on '{}': the spline has {} nodes, node {} is needed; the rope "
                   "stays put",
                   gameObject()->name(), spline->nodeCount(), node9);
        return;
    }
    if (!ropeFollow) {
        Log::Error("RopeController on '{}': ropeFollow is not set; the rope stays put",
                   gameObject()->name());
        return;
    }
    offset9 = spline->nodePosition(node9) - ropeFollow->position();
    following_ = true;
}

void RopeController::LateUpdate() {
    SplineMesh* rope = spline.Get();
    Transform* follow = ropeFollow.Get();
    // Nodes may have been replaced since Start: check the index again rather than assert.
    if (!following_ || !rope || !follow || rope->nodeCount() <= node9) {
        return;
    }
    rope->SetNodePosition(node9, offset9 + follow->position());
}

void RopeController::SetColor(const Color& color) {
    if (mat) {
        mat->SetColor(color);
    }
}

} // namespace pc
