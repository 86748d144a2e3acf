#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Hash.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "game/core/AudioClipData.h"
#include "game/core/LiveInstance.h"
#include "game/flow/Stage.h"
#include "game/flow/StageMachine.h"

namespace pc {

class Animator;
class Camera;
class EventPayload;
class ChangeCounter;
class ExhibitStageController;
class GameDataModel;
class GameObject;
class GrassCutController_R;
class GrassPlane;
class KnifeCutController;
class LevelCase;
class MeshRenderer;
class PaintStageController;
class PaintableTexture;
class ParticleSystem;
class Transform;

/// The spine of the game scene: decides at scene start between the gallery and a level, loads
/// the level record and runs the stages of a level in their fixed order (tufting, the turn-over,
/// knife cut, grass cut; the exhibit is handed over by the grass stage). Every change of stage
/// is a guarded move from a named stage, and each end event is taken once, in its own stage.
/// Holds the scene state the stage controllers read, and the clamps that keep the tools on the
/// rug.
class MainGameController : public Component {
public:
    /// One entered stage and the game time at which it was entered.
    using StageChange = StageMachine::Change;

    /// The scene's controller; null while none exists.
    static MainGameController* Instance() { return _instance.Get(); }

    /// Roots of the stage objects and the stage controllers; scene references.
    Ref<GameObject> paintStageBase;
    Ref<PaintStageController> paintStageController;
    Ref<GameObject> knifeCutBase;
    Ref<KnifeCutController> knifeCutController;
    Ref<GameObject> grassStageBase;
    Ref<GrassCutController_R> grassStageController;
    Ref<GameObject> exhibitStageBase;
    Ref<ExhibitStageController> exhibitStageController;
    /// The rug's root, turned over at the end of tufting.
    Ref<Transform> paintPlaneRoot;
    /// The frame's root: raised at the start of tufting, tipped back at its end.
    Ref<Transform> falldownRoot;
    /// The stage wipe, fired with the trigger "StageCut".
    Ref<Animator> stageCut;
    int32_t stageCutHash = StringToHash("StageCut");
    /// The grass (tufted pile) layer; its material gets the no-grass mask.
    Ref<MeshRenderer> mr_grass;
    Ref<GrassPlane> grassPlane;
    /// The rug's paintable texture.
    Ref<PaintableTexture> paintTexture;
    /// Counts the shaved share of the grass layer once it has its mask.
    Ref<ChangeCounter> _counter;
    /// Can be empty; nothing reads it yet.
    Ref<Camera> exhibitCamera;
    /// Corner markers of the rug: entries 1 and 2 are opposite corners (the clamps' bounds).
    /// At least three entries.
    std::vector<Ref<Transform>> quadPos;
    Ref<Transform> quadCenter;
    /// Can be empty; nothing reads it yet.
    Ref<Transform> guidePos1;
    /// Played with the stage wipe.
    AudioClipData sfx_brush;
    Ref<ParticleSystem> vfx_PaintEnd;
    Ref<ParticleSystem> vfx_GrassEnd;
    /// Can be empty; nothing plays it yet.
    Ref<ParticleSystem> vfx_ExhibitEnd;
    /// The id of the current level (the requested id, also when its record was missing); 0
    /// before a level is entered.
    int curLevelId = 0;

    Stage curStage() const { return stages_.current(); }
    /// Enters `to` when the stage is `from`, recording it with the game time; otherwise logs a
    /// warning naming both stages and stays. The grass stage hands on to the exhibit with it.
    bool MoveStage(Stage from, Stage to);
    /// Every stage entered since the controller was made, oldest first.
    const std::vector<StageChange>& stageChanges() const { return stages_.changes(); }

    float moveCoeff() const { return _moveCoeff; }
    PaintableTexture* PaintTexture() const;
    Transform* centerPos() const;
    /// The current level record; null before a level is entered.
    const std::shared_ptr<LevelCase>& CurCase() const { return curCase; }
    /// The main camera taken when the controller was made; null when the scene had none.
    Camera* mainCamera() const;
    bool isGameStart() const { return _isGameStart; }

    /// Enters the level of record "LevelCase" + caseId (two digits at least), or of
    /// "LevelCase01" when that record is missing.
    void EnterLevalCase(int caseId);
    /// A gallery entry was chosen (the payload is its GalleryLevel): enters its level.
    void OnGalleryLevelChoose(const EventPayload& obj);
    /// Opens the tufting stage's panels and raises the frame; a second later the stage moves
    /// from Gallery to Paint.
    void StartPaintStage();
    /// The end of tufting: builds the no-grass mask and runs the turn-over to the knife cut.
    /// Taken once, in the tufting stage.
    void OnPaintStageEnd();
    /// Moves from Transition to KnifeCut and starts the knife; nothing when the stage is not
    /// Transition.
    void StartKnifeCutStage();
    /// The end of the knife cut: blends to the grass camera, then starts the grass cut. Taken
    /// once, in the knife-cut stage.
    void OnKnifeCutEnd();
    /// Moves from KnifeCut to GrassCut and opens the grass stage; nothing when the stage is not
    /// KnifeCut.
    void StartGrassCutStage();
    /// Builds the grass layer's masks from the tufted texture, while it is still intact.
    void ChangeNoGrassTexture();
    /// Clamps every axis of the point between corners 1 and 2.
    void ClampMove(Transform& point) const;
    /// Clamps x and z of the point to the turned-over rug (whose corners' x are mirrored); the
    /// height stays.
    void ClampRazorMove(Transform& point) const;
    void CloseGrassPlaneShadowCast();
    void PlayGrassEndVFX();
    /// Opens the dress-up panel at the end of the current frame.
    Routine DelayOpenDressUpPanel();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    /// The two clamp corners, or false (logged, naming the call) when they are not there.
    bool ClampCorners(const char* call, glm::vec3& corner1, glm::vec3& corner2) const;
    void EnterCurCase();

    static inline LiveInstance<MainGameController> _instance;

    StageMachine stages_;
    float _moveCoeff = 0.1f;
    std::shared_ptr<LevelCase> curCase;
    Ref<Camera> _mainCamera;
    GameDataModel* gameData = nullptr;
    bool _isGameStart = false;
};

} // namespace pc
