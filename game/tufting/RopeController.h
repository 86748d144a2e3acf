#pragma once

#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace pc {

class SplineMesh;
class Transform;

/// Keeps the end of the yarn rope (node 9 of the spline on its object) at its starting offset
/// from the gun while the gun moves, and carries the yarn's material. The nodes between the
/// cone (node 0) and the end keep the sag they started with below the line between the two,
/// and ease toward it, so the yarn hangs and trails after the gun instead of kinking where
/// the fixed nodes meet the moving end.
///
/// The end follows in LateUpdate: the paint stage controller moves the cursor, and the gun
/// with it, in its own LateUpdate, and components take their turn in the order they were made,
/// so a controller made before the rope is followed in the same frame.
class RopeController : public Component {
public:
    /// The node the rope end follows, normally where the yarn enters the gun. Scene setting.
    Ref<Transform> ropeFollow;
    /// The rope's yarn material, shared with the spline. Scene setting; can be null.
    std::shared_ptr<Material> mat;

    /// The spline on this object, taken in Awake; empty without one.
    Ref<SplineMesh> spline;
    /// The index of the rope end that follows.
    static constexpr int node9 = 9;
    /// Node 9's offset from ropeFollow, measured in Start.
    glm::vec3 offset9{0};
    /// How fast the middle of the rope closes on its hanging place: this many times the frame
    /// time per frame (at most all the way).
    float trailRate = 12;

    /// The rope material's colour = the yarn colour.
    void SetColor(const Color& color);

    /// With the object's name, the spline's node count and node9: the spline is too short.
    static constexpr const char* kShortSplineLog =
        "RopeController on '{}': the spline has {} nodes, node {} is needed; the rope stays put";

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    void Hang(SplineMesh& rope, float step);

    /// The spline has node 9 and ropeFollow is set; checked in Start, logged once.
    bool following_ = false;
    /// Per node before the end: its offset, in Start, from the point at its share of the line
    /// from node 0 to node 9.
    std::vector<glm::vec3> sag_;
};

} // namespace pc
