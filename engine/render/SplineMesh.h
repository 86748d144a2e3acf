#pragma once

#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace pc {

/// A spline rope: an ordered list of nodes that the world pass draws as a smooth curve through
/// every node (centripetal Catmull-Rom, which neither loops nor overshoots where close and
/// distant nodes meet), a ribbon `width` wide that always faces the camera. The nodes are
/// kept relative to the object, so the rope moves with it; they are read and set in world space.
class SplineMesh final : public Component {
public:
    /// Width of the rope in world units.
    float width = 0.1f;
    /// Its colour tints the rope; its main texture, when it has one, runs along the rope (u from
    /// the first node to the last, v across). Null draws nothing.
    std::shared_ptr<Material> material;
    /// Renderers with a higher sorting order are drawn over those with a lower one.
    int sortingOrder = 0;

    int nodeCount() const { return static_cast<int>(nodes_.size()); }
    /// The world position of node i. An index out of range asserts.
    glm::vec3 nodePosition(int i) const;
    /// Moves node i to a world position. An index out of range asserts.
    void SetNodePosition(int i, glm::vec3 p);
    /// Replaces every node, in order, by world positions.
    void SetNodes(std::vector<glm::vec3> worldPositions);

    /// The curve in world space as a line of points close enough together to draw it smoothly:
    /// about half a width apart, and every node is one of them. Empty without nodes.
    std::vector<glm::vec3> SampleCurve() const;

private:
    /// In the object's local space.
    std::vector<glm::vec3> nodes_;
};

} // namespace pc
