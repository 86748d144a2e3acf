/*
 * Converts between world, camera and logical-screen coordinates, passing through normalised screen
 * coordinates that run from -1 to 1. The point and ray conversions scale by HalfExtent instead of
 * using the matrices, so a change to the projection must be made in both places. Nothing is
 * cached: the transform and lens are read on every call, and main searches the scenes each time.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/LogicalScreen.h"
#include "engine/scene/SceneContext.h"
#include "engine/scene/Transform.h"

namespace pc {

namespace {

// On the 1080 wide screen x = 540 gives 0 and x = 1080 gives 1; points off the screen fall outside
// -1 to 1.
glm::vec2 Normalize(glm::vec2 screenPoint) {
    return screenPoint / LogicalScreen::size() * 2.0f - 1.0f;
}

} // namespace

Camera* Camera::main() {
    SceneContext* context = SceneContext::TryCurrent();
    if (context == nullptr) {
        return nullptr;
    }
    for (Scene* scene : context->scenes().loadedScenes()) {
        for (const auto& root : scene->roots()) {
            for (Camera* camera : root->GetComponentsInChildren<Camera>()) {
                if (camera->isMain && camera->enabled()) {
                    return camera;
                }
            }
        }
    }
    return nullptr;
}

float Camera::aspect() const {
    return LogicalScreen::aspect();
}

glm::mat4 Camera::worldToCameraMatrix() const {
    glm::mat4 cameraToWorld = glm::translate(glm::mat4(1), transform()->position()) *
                              glm::mat4_cast(transform()->rotation());
    return glm::inverse(cameraToWorld);
}

glm::mat4 Camera::projectionMatrix() const {
    // The left-handed forms match a camera that looks along +z.
    if (orthographic) {
        glm::vec2 half = HalfExtent();
        return glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, lens.nearClipPlane,
                               lens.farClipPlane);
    }
    return glm::perspectiveLH_NO(lens.fieldOfView * Mathf::Deg2Rad, aspect(), lens.nearClipPlane,
                                 lens.farClipPlane);
}

Ray Camera::ScreenPointToRay(glm::vec2 screenPoint) const {
    glm::vec2 normalized = Normalize(screenPoint);
    glm::quat rotation = transform()->rotation();
    glm::vec3 origin =
        transform()->position() + rotation * CameraPointAt(normalized, lens.nearClipPlane);
    // In perspective, the camera-space point at depth 1 doubles as the direction from the camera;
    // it is not unit length here.
    glm::vec3 direction = orthographic ? glm::vec3(0, 0, 1) : CameraPointAt(normalized, 1);
    return Ray(origin, rotation * direction);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& worldPoint) const {
    glm::vec3 local =
        glm::inverse(transform()->rotation()) * (worldPoint - transform()->position());
    // In perspective the visible extent grows with depth. Behind the camera it turns negative and
    // mirrors x and y, which ScreenToWorldPoint undoes by multiplying by the same extent.
    glm::vec2 extent = HalfExtent() * (orthographic ? 1.0f : local.z);
    glm::vec2 normalized = glm::vec2(local) / extent;
    return {(normalized + 1.0f) * 0.5f * LogicalScreen::size(), local.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screenPointWithDepth) const {
    glm::vec3 local =
        CameraPointAt(Normalize(glm::vec2(screenPointWithDepth)), screenPointWithDepth.z);
    return transform()->position() + transform()->rotation() * local;
}

glm::vec3 Camera::CameraPointAt(glm::vec2 normalized, float depth) const {
    glm::vec2 extent = HalfExtent() * (orthographic ? 1.0f : depth);
    return {normalized * extent, depth};
}

// The field of view is vertical: 60 degrees gives tan(30°) = 0.577 for the half height, and times
// 9/16 a half width of 0.325.
glm::vec2 Camera::HalfExtent() const {
    float halfHeight =
        orthographic ? lens.orthographicSize : std::tan(lens.fieldOfView * 0.5f * Mathf::Deg2Rad);
    return {halfHeight * aspect(), halfHeight};
}

} // namespace pc
