#include "game/finishing/SetInteractiveShaderEffect_Feel.h"

#include <algorithm>

#include "engine/render/GrassEffect.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace pc {

namespace {

/// Texture-space moves below this are a finger holding still: the stroke keeps its direction.
constexpr float kStill = 1e-4f;
/// How quickly the stroke's direction turns toward the latest move, per frame.
constexpr float kTurn = 0.35f;

} // namespace

void SetInteractiveShaderEffect_Feel::LateUpdate() {
    MeshRenderer* renderer = pile.Get();
    Transform* point = effectPoint.Get();
    if (renderer == nullptr || point == nullptr) {
        return;
    }
    const bool pressing = point->gameObject()->activeInHierarchy();
    const float step = pressSeconds > 0 ? Time::deltaTime() / pressSeconds : 1.0f;
    pressure_ = std::clamp(pressure_ + (pressing ? step : -step), 0.0f, 1.0f);

    // The pile is a unit quad: u along its local +x, v along +y.
    Transform* quad = renderer->transform();
    const glm::vec3 local = quad->InverseTransformPoint(point->position());
    const glm::vec2 at(local.x + 0.5f, local.y + 0.5f);
    if (!pressing) {
        hasLast_ = false;
    } else if (hasLast_ && glm::length(at - lastAt_) > kStill) {
        const glm::vec2 move = glm::normalize(at - lastAt_);
        const glm::vec2 turned = direction_ + (move - direction_) * kTurn;
        direction_ = glm::length(turned) > kStill ? glm::normalize(turned) : move;
        lastAt_ = at;
    } else if (!hasLast_) {
        lastAt_ = at;
        hasLast_ = true;
    }
    const float width = std::max(1e-4f, quad->lossyScale().x);
    const std::shared_ptr<Material>& material = renderer->material();
    if (pressing || pressure_ > 0) {
        material->SetVector(GrassEffect::kEffectPoint, {lastAt_, radius / width, pressure_});
    } else {
        material->SetVector(GrassEffect::kEffectPoint, glm::vec4(0));
    }
    material->SetVector(GrassEffect::kEffectDirection, {direction_, 0, 0});
}

} // namespace pc
