/*
 * Turns the first touch into at most one decal stamp per update. Update goes from touch to camera
 * ray to the nearest step that fails, returning early without a touch, a camera or a painter, and
 * passes a hit on to the DecalPainter.
 */
#include "engine/paint/ScreenPainter.h"

#include <limits>
#include <optional>

#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "engine/paint/DecalPainter.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace pc {

void ScreenPainter::Update() {
    if (Input::touchCount() == 0) {
        return;
    }
    Touch touch = Input::GetTouch(0);
    // A finger being lifted or cancelled still counts as a touch here, but leaves no further
    // stamp.
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
        return;
    }
    Camera* view = camera ? camera.Get() : Camera::main();
    auto* painter = GetComponent<DecalPainter>();
    if (view == nullptr || painter == nullptr) {
        // The flag stays set until OnEnable clears it, so a second missing part found later is not
        // logged before then.
        if (!reportedMissingPart_) {
            Log::Error("ScreenPainter on '{}': {}", gameObject()->path(),
                       view == nullptr ? "no camera is set and there is no main camera"
                                       : "add a DecalPainter to the same object");
            reportedMissingPart_ = true;
        }
        return;
    }
    Ray ray = view->ScreenPointToRay(touch.position);
    std::optional<RaycastHit> hit =
        Physics::Raycast(ray, std::numeric_limits<float>::infinity(), layerMask);
    if (hit) {
        // Upright as seen on the screen, which matters for shaped decals.
        glm::quat rotation = LookRotation(ray.direction, view->transform()->up());
        painter->HandleHitPoint(false, 0, 1, 0, hit->point, rotation);
    }
}

} // namespace pc
