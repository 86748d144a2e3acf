#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace pc {

/// A widget group: one opacity and two switches for every widget at and below its object.
/// Groups nest: opacities multiply, and a switch turned off by any enclosing group is off.
class CanvasGroup final : public Component {
public:
    /// Multiplies the opacity of everything in the group (0 to 1). It does not change what
    /// receives touches: a transparent group still blocks them unless blocksRaycasts is off.
    float alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = Mathf::Clamp01(alpha); }
    /// Off: the group's buttons and sliders ignore presses (they still stop touches).
    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    /// Off: the group's widgets do not receive touches, which pass through to whatever lies
    /// beneath (another panel, or the game's own input).
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }

protected:
    /// Layout only: nothing to do in the frame's passes.
    bool TakesFramePasses() const override { return false; }

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

} // namespace pc
