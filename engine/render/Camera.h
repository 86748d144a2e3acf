#pragma once

#include "engine/math/Ray.h"
#include "engine/render/Lens.h"
#include "engine/scene/Component.h"

namespace pc {

/// A view of the world onto the logical screen (aspect 9:16). The camera looks along its
/// transform's forward (+z) with +y up; screen x grows to the camera's right (+x) and screen y
/// upward. The transform's scale plays no part.
class Camera final : public Component {
public:
    /// Orthographic (parallel) projection instead of perspective.
    bool orthographic = false;
    Lens lens;
    /// Marks the scene's main camera; see main().
    bool isMain = false;

    /// The first enabled camera marked isMain on an active object of the loaded scenes (the
    /// active scene first, in hierarchy order); nullptr when there is none.
    static Camera* main();

    float aspect() const;
    /// World to camera space (x right, y up, z forward).
    glm::mat4 worldToCameraMatrix() const;
    /// Camera space to clip space, with depth -1 at the near plane and 1 at the far plane.
    glm::mat4 projectionMatrix() const;

    /// The ray from the near plane through a screen point (logical points).
    Ray ScreenPointToRay(glm::vec2 screenPoint) const;
    /// x, y: the screen point (logical points) a world point appears at; z: its depth along the
    /// camera's forward, negative behind the camera.
    glm::vec3 WorldToScreenPoint(const glm::vec3& worldPoint) const;
    /// The world point at screen point (x, y) and depth z along the camera's forward; the
    /// inverse of WorldToScreenPoint. A negative depth gives the point behind the camera.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screenPointWithDepth) const;

private:
    /// The camera-space point seen at a normalised screen point (-1 to 1) at a depth.
    glm::vec3 CameraPointAt(glm::vec2 normalized, float depth) const;
    /// Half the view's width and height at depth 1 (perspective) or at any depth.
    glm::vec2 HalfExtent() const;
};

} // namespace pc
