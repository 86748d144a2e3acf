#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace pc {

class MeshRenderer;
class Transform;

/// Hands the pile's shading the feel stage's effect point: every frame, where the point lies on
/// the pile (in the pile's texture space), the way it is moving, and how firmly it presses
/// (rising while the point is shown, falling back once it is hidden, so the pile springs back).
class SetInteractiveShaderEffect_Feel : public Component {
public:
    /// The pile the finger strokes (its material takes the point).
    Ref<MeshRenderer> pile;
    /// The effect point; pressing while its object is active.
    Ref<Transform> effectPoint;
    /// World units the finger combs around the point.
    float radius = 1.1f;
    /// Seconds for the pressure to rise to full or fall to nothing.
    float pressSeconds = 0.15f;

    /// The pressure last handed on, 0 to 1.
    float pressure() const { return pressure_; }

protected:
    void LateUpdate() override;

private:
    float pressure_ = 0;
    glm::vec2 lastAt_{0};
    glm::vec2 direction_{0};
    bool hasLast_ = false;
};

} // namespace pc
