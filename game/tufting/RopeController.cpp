/*
 * Moves the end node of a spline with a followed transform and lets the nodes between the two ends
 * lag behind it. Start checks its needs and measures the offsets once; until it succeeds,
 * LateUpdate does nothing. Each LateUpdate then sets the end node first and calls Hang, which
 * reads that new position to place the nodes before it.
 */
#include "game/tufting/RopeController.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/SplineMesh.h"
#include "engine/scene/Time.h"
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
        Log::Error(kShortSplineLog, gameObject()->name(), spline->nodeCount(), node9);
        return;
    }
    if (!ropeFollow) {
        Log::Error("RopeController on '{}': ropeFollow is not set; the rope stays put",
                   gameObject()->name());
        return;
    }
    offset9 = spline->nodePosition(node9) - ropeFollow->position();
    glm::vec3 cone = spline->nodePosition(0);
    glm::vec3 end = spline->nodePosition(node9);
    sag_.clear();
    // Fills exactly node9 entries, so Hang can use a node's number as its index. Node 3 is
    // compared with the point 3/9 of the way along the line.
    for (int i = 0; i < node9; ++i) {
        float share = static_cast<float>(i) / node9;
        sag_.push_back(spline->nodePosition(i) - glm::mix(cone, end, share));
    }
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
    // The cap keeps a long frame from overshooting: at rate 12, 0.02 s moves the nodes 0.24 of the
    // way, 0.1 s all the way.
    Hang(*rope, std::min(Time::deltaTime() * trailRate, 1.0f));
}

void RopeController::Hang(SplineMesh& rope, float step) {
    glm::vec3 cone = rope.nodePosition(0);
    glm::vec3 end = rope.nodePosition(node9);
    for (int i = 1; i < node9; ++i) {
        float share = static_cast<float>(i) / node9;
        glm::vec3 hanging = glm::mix(cone, end, share) + sag_[static_cast<size_t>(i)];
        rope.SetNodePosition(i, glm::mix(rope.nodePosition(i), hanging, step));
    }
}

void RopeController::SetColor(const Color& color) {
    if (mat) {
        mat->SetColor(color);
    }
}

} // namespace pc
