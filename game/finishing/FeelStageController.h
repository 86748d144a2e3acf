#pragma once

#include <vector>

#include "engine/math/Plane.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/AudioClipData.h"
#include "game/core/LiveInstance.h"

namespace pc {

class Camera;
class FeelStageCase;
class ParticleSystem;
class Transform;

/// The feel stage: the player strokes the finished rug. While the stage is on (from
/// `CloseRewardPanel` to `OnFeelStageEnd`) and a finger is down, the effect point follows the
/// finger over the rug's plane (the pile's shading answers it), emoji rise, the stroking loop
/// plays and a light haptic ticks every `hapticInterval`.
class FeelStageController : public Component {
public:
    /// The scene's controller; null while none exists.
    static FeelStageController* Instance() { return _instance.Get(); }

    /// The effect point; its object is shown only while a finger is down.
    Ref<Transform> feelPEPoint;
    /// The finished rug, as placed for this stage.
    Ref<Transform> exhibitPlane;
    float hapticInterval = 0.3f;
    Ref<ParticleSystem> vfx_emoji;
    AudioClipData sfx_feelIt;
    /// What the display objects stand on; shown when a case is prepared.
    Ref<Transform> table;
    /// The display objects, by index; case 0's object is never touched.
    std::vector<Ref<FeelStageCase>> allFeelStageCases;
    /// Seconds since the last haptic tick while stroking.
    float timer = 0;
    /// The surface the finger is projected onto.
    Plane plane;
    bool isOnFeelStage = false;
    bool isPressing = false;

    /// The virtual camera of the feel view.
    static constexpr int kFeelVcam = 3;

    Camera* mainCamera() const;
    /// Shows display object `index` (hiding the others from 1 on) and puts the rug on it with
    /// the local placement of `offsetTrans`; index 0 hides them all and leaves the rug where it
    /// is. Then cuts to the feel view and lays `plane` along the rug.
    void InitFeelCaseByExbihitIndex(int index, const Transform& offsetTrans);
    void OnCloseRewardPanel();
    void OnFeelStageEnd();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Press();
    void Release();
    void Stroke();

    static inline LiveInstance<FeelStageController> _instance;
    Ref<Camera> mainCamera_;
};

} // namespace pc
