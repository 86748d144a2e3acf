#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"
#include "game/core/AudioClipData.h"

namespace pc {

class DecalPainter;
class GameObject;
class ParticleSystem;
class Transform;

/// The grass cut: the razor follows the finger's drag over the turned rug in fixed steps,
/// turning smoothly toward its travel, and shaves the pile under it. Once the shaved share of
/// the rug passes 90 % the stage ends (once): an interstitial may show, a second-long sweep
/// shaves what is left while the completion effect and sound play, and a second later the
/// exhibit stage is announced.
class GrassCutController_R : public Component {
public:
    /// Above this shaved share the stage ends.
    static constexpr double kEndRatio = 0.9;
    /// Per-step pointer movements of this many pixels or fewer are dropped.
    static constexpr float kDeadZonePixels = 5;
    /// World units per second the finishing sweep travels along its point's forward.
    static constexpr float kSweepSpeed = 15;
    static constexpr float kSweepSeconds = 1;
    static constexpr float kExhibitDelaySeconds = 1;

    Ref<DecalPainter> grassCutDecal;
    Ref<DecalPainter> autoCutDecal;
    /// The razor rig; hidden when the stage ends.
    Ref<GameObject> grassCutBase;
    Ref<Transform> autoCutPoint;
    Ref<Transform> grassCutPoint;
    /// The razor model, whose heading follows the drag.
    Ref<Transform> razorBase;
    Ref<ParticleSystem> grassCutVFX;
    Ref<ParticleSystem> grassCutVFX2;
    Ref<ParticleSystem> grassCutVFX3;
    Ref<ParticleSystem> grassCutVFX4;
    float hapticInterval = 0.5f;
    AudioClipData sfx_razorLoop;
    /// Degrees per second.
    float maxAngularSpeed = 360;
    /// Pressed time since the last haptic tick; carried across strokes.
    float timer = 0;
    glm::vec2 _lastMousePos{0};
    bool isPressing = false;
    bool autoGrassCutTrigger = false;

    /// `before` turned toward `after` by the shortest way, at most `maxAngularSpeed` degrees
    /// per second over one fixed step.
    static float RemoveJittersAngles(float before, float after, float maxAngularSpeed);

    /// The end of the stage; a stale one (outside the grass stage) is ignored.
    void OnGrassStageEnd();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void FixedUpdate() override;

private:
    bool isOnGrassStage() const;
    void InputHandler();
    void RazorMoveHandler0();
    void AutoGrassCut();
    void ResetRazor();
    void PlaySprays(bool play);
    void FinishStage();

    Sequence finish_;
};

} // namespace pc
