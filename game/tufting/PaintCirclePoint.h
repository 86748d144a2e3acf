#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace pc {

class SpriteRenderer;
class Transform;

/// The tufting cursor: a centre dot whose size shows the tufting radius, a frame ring, and a
/// progress ring that fills during the warm-up of a stroke. Its position is the tuft point.
class PaintCirclePoint : public Component {
public:
    /// The centre dot; tinted with the yarn colour. Scene setting.
    Ref<SpriteRenderer> sp_center;
    /// The frame ring; tinted with the yarn colour. Scene setting.
    Ref<SpriteRenderer> sp_frame;
    /// The centre dot's node; its scale shows the radius. Scene setting.
    Ref<Transform> centerTrans;
    /// The frame ring's node. Scene setting.
    Ref<Transform> frameTrans;
    /// Coloured layer of the progress ring, on the "ProgressRing" shader. Scene setting.
    Ref<SpriteRenderer> sp_progress_color;
    /// White layer of the progress ring, on the "ProgressRing" shader. Scene setting.
    Ref<SpriteRenderer> sp_progress_white;
    /// Base scale of the centre dot (radius 0.2).
    glm::vec3 centerOriScale{0.05f};
    /// Frame ring scale at value 0. Scene setting.
    float maxFrameScale = 1.3f;
    /// Frame ring scale at value 1. Scene setting.
    float minFrameScale = 1.0f;
    /// The centre dot's opacity over the yarn colour, so the tufting under it shows through.
    float centerAlpha = 1.0f;

    /// The coloured layer's own material, taken in Awake; null without that layer.
    const std::shared_ptr<Material>& progress_mat() const { return progress_mat_; }
    /// The white layer's own material, taken in Awake; null without that layer.
    const std::shared_ptr<Material>& progress_mat_white() const { return progress_mat_white_; }

    /// Fills the progress ring by `ratio` (clamped to 0..1): "_Angle" from -180 to 180 on both
    /// layers, coloured first.
    void SetProgressRatioValue(float ratio);
    /// Tints the centre dot and the frame ring.
    void SetColor(const Color& color);
    /// Punches the frame ring's scale by 0.3 of its current local scale over 0.4 s.
    void ShowFrameSP();
    /// Empties the progress ring.
    void HideFrameSp();
    /// The centre dot's local scale = centerOriScale × value (radius / 0.2 in point mode).
    void CenterCircleScale(float value);
    /// The frame ring's local scale: minFrameScale at value 1, maxFrameScale at value 0.
    void FrameCircleScale(float value);

    /// Logged at Awake with the name of a progress ring layer that is not set.
    static constexpr const char* kNoRingLayerLog =
        "PaintCirclePoint: {} is not set; its progress ring layer stays empty";

protected:
    void Awake() override;
    void Start() override;

private:
    std::shared_ptr<Material> progress_mat_;
    std::shared_ptr<Material> progress_mat_white_;
    /// The frame ring's punch under way, if any.
    Tween framePunch_;
};

} // namespace pc
