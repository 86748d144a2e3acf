/*
 * Runs a level from the gallery to the grass cut. Start opens the gallery or enters a level; both
 * ways of entering set curCase and meet in EnterCurCase, which prepares the paint stage and starts
 * its timeline. The end events then lead through the transition and the knife stage to the grass
 * cut. The steps that open a stage first ask the shared stage machine to move and give up if it
 * refuses, so the order of stages matters. Timelines and a camera callback carry control between
 * the steps.
 */
#include "game/flow/MainGameController.h"

#include <algorithm>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "engine/paint/ChangeCounter.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/render/Camera.h"
#include "engine/render/GrassEffect.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "game/core/AudioManager.h"
#include "game/core/EventCenter.h"
#include "game/core/GameDataModel.h"
#include "game/core/ModelManager.h"
#include "game/core/ResourcesManager.h"
#include "game/core/SceneSwitchInfo.h"
#include "game/core/UIManager.h"
#include "game/finishing/GrassPlane.h"
#include "game/finishing/KnifeCutController.h"
#include "game/flow/GalleryLevel.h"
#include "game/flow/LevelCase.h"
#include "game/flow/NoGrassMask.h"
#include "game/flow/RugClamps.h"
#include "game/flow/VcamController.h"
#include "game/services/AppStoreRatingTool.h"
#include "game/tufting/PaintStageController.h"
#include "sdk/AnalyticsService.h"
#include "sdk/Sdk.h"

namespace pc {

namespace {

/// The review prompt is asked for once the player has completed this many levels.
constexpr int kRatingLevelCount = 4;

// Stage roots are optional references; an empty one is passed over.
void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* target = object.Get()) {
        target->SetActive(active);
    }
}

} // namespace

void MainGameController::Awake() {
    _instance = this;
    _mainCamera = Camera::main();
}

void MainGameController::OnDestroy() {
    // A newer controller may have taken over the instance, and its registration must stay when
    // this one goes.
    if (_instance.Get() == this) {
        _instance = {};
    }
}

// Listening follows the enabled state, so a disabled controller reacts to none of the three
// events. Each addition here is undone in OnDisable; one without its removal would be added again
// on the next enable.
void MainGameController::OnEnable() {
    EventCenter& events = EventCenter::Instance();
    events.AddListener<&MainGameController::OnPaintStageEnd>(MyEventType::OnPaintStageEnd, this);
    events.AddListener<&MainGameController::OnGalleryLevelChoose>(MyEventType::OnGalleryLevelChoose,
                                                                  this);
    events.AddListener<&MainGameController::OnKnifeCutEnd>(MyEventType::OnKnifeCutEnd, this);
}

void MainGameController::OnDisable() {
    EventCenter& events = EventCenter::Instance();
    events.RemoveListener<&MainGameController::OnPaintStageEnd>(MyEventType::OnPaintStageEnd, this);
    events.RemoveListener<&MainGameController::OnGalleryLevelChoose>(
        MyEventType::OnGalleryLevelChoose, this);
    events.RemoveListener<&MainGameController::OnKnifeCutEnd>(MyEventType::OnKnifeCutEnd, this);
}

void MainGameController::Start() {
    Input::SetMultiTouchEnabled(false);
    gameData = ModelManager::GetModel<GameDataModel>();
    int completions = gameData ? gameData->LevelCount : 0;
    // The test is for equality: with 4 completions each start of the scene asks, with 5 none does.
    if (completions == kRatingLevelCount) {
        AppStoreRatingTool::Instance()->PullUpRatingWindow();
    }
    _isGameStart = false;
    SetActive(paintStageBase, false);
    SetActive(grassStageBase, false);
    SetActive(exhibitStageBase, false);
    VcamController::SwitchSceneCamera(kStartVcam, BlendStyle::Cut, 0.1f);
    // The machine has to be in Gallery before a level is entered, even when the gallery panel is
    // skipped, because the paint timeline moves from Gallery to Paint.
    MoveStage(Stage::noStart, Stage::Gallery);
    UIManager::Instance().OpenUI(PanelName::MoneyCountPanel);

    SceneSwitchInfo& switchInfo = SceneSwitchInfo::Instance();
    // A player with no completions, or without a data model, goes straight to level 1 whatever the
    // switch info asks for. Otherwise an id below 1 means no level was requested, and the gallery
    // opens.
    if (completions == 0) {
        EnterLevalCase(1);
    } else if (switchInfo.nextLevelCaseID < 1) {
        UIManager::Instance().OpenUI(PanelName::GalleryPanel);
        if (switchInfo.openDressUp) {
            StartCoroutine(DelayOpenDressUpPanel());
        }
    } else {
        EnterLevalCase(switchInfo.nextLevelCaseID);
    }
    // The request is used up here, so the next start of the scene does not repeat it.
    switchInfo.Clear();
}

bool MainGameController::MoveStage(Stage from, Stage to) {
    return stages_.Move(from, to, Engine::Current().time().time);
}

PaintableTexture* MainGameController::PaintTexture() const {
    return paintTexture.Get();
}

Transform* MainGameController::centerPos() const {
    return quadCenter.Get();
}

Camera* MainGameController::mainCamera() const {
    return _mainCamera.Get();
}

void MainGameController::EnterLevalCase(int caseId) {
    auto levelCase = ResourcesManager::Load<LevelCase>(LevelCase::PathOf(caseId));
    // If record 57 is missing, level 1's record is played instead, while curLevelId below still
    // keeps 57.
    if (!levelCase) {
        levelCase = ResourcesManager::Load<LevelCase>(LevelCase::PathOf(1));
    }
    if (!levelCase) {
        Log::Error("MainGameController.EnterLevalCase: neither {} nor {} exists; no level is "
                   "entered",
                   LevelCase::PathOf(caseId), LevelCase::PathOf(1));
        return;
    }
    curCase = std::move(levelCase);
    curLevelId = caseId;
    EnterCurCase();
}

void MainGameController::OnGalleryLevelChoose(const EventPayload& obj) {
    auto* entry = obj.As<GalleryLevel>();
    // The entry must carry its record, because EnterCurCase dereferences curCase without another
    // check.
    if (entry == nullptr || !entry->levelCase) {
        Log::Error("MainGameController.OnGalleryLevelChoose: the payload is no gallery entry with "
                   "a level record ({}); no level is entered",
                   obj.Summary());
        return;
    }
    curCase = entry->levelCase;
    curLevelId = entry->ID;
    EnterCurCase();
}

void MainGameController::EnterCurCase() {
    // The case is handed over before the timeline starts, since the timeline calls
    // InitFillPaintPoints on the same controller when it ends.
    if (PaintStageController* paint = paintStageController.Get()) {
        paint->InitCase(*curCase);
    }
    _isGameStart = true;
    StartPaintStage();
}

void MainGameController::StartPaintStage() {
    int completions = gameData ? gameData->LevelCount : 0;
    // The progression is labelled with the number of completions, not the level id: 7 becomes
    // 00007.
    Sdk::Analytics().TrackProgression(ProgressionStatus::Start, fmt::format("{:05d}", completions));
    UIManager::Instance().OpenUI(PanelName::GameSettingPanel);
    VcamController::SwitchSceneCamera(kPaintVcam, BlendStyle::EaseIn, 0.5f);

    Sequence timeline = Sequence::Create();
    timeline.SetTarget(Ref<Object>(this));
    if (Transform* frame = falldownRoot.Get()) {
        timeline.Append(TweenLocalRotation(frame, glm::quat(1, 0, 0, 0), 1.0f));
    } else {
        // Without a frame an equally long pause stands in, so the callbacks keep their times: the
        // panels at 0.5 seconds, painting at 1.
        timeline.AppendInterval(1.0f);
    }
    timeline.InsertCallback(0.5f, [] {
        UIManager::Instance().OpenUI(PanelName::PaintStagePanel);
        UIManager::Instance().OpenUI(PanelName::GameProgressPanel);
    });
    timeline.AppendCallback([this] {
        // A refused move leaves the paint root and the touch setting as they are.
        if (!MoveStage(Stage::Gallery, Stage::Paint)) {
            return;
        }
        SetActive(paintStageBase, true);
        if (PaintStageController* paint = paintStageController.Get()) {
            paint->InitFillPaintPoints(quadPos);
        }
        // Multi-touch is meant for painting alone: Start switches it off, and OnPaintStageEnd does
        // so again.
        Input::SetMultiTouchEnabled(true);
    });
}

void MainGameController::OnPaintStageEnd() {
    // If End refuses, nothing below runs: no masks are built and no timeline starts.
    if (!stages_.End(Stage::Paint, "OnPaintStageEnd")) {
        return;
    }
    // A failure to build the masks is logged inside and does not hold up the move to the next
    // stage.
    ChangeNoGrassTexture();
    MoveStage(Stage::Paint, Stage::Transition);
    Input::SetMultiTouchEnabled(false);
    SetActive(paintStageBase, false);
    UIManager::Instance().CloseNormalUI(PanelName::PaintStagePanel);
    if (ParticleSystem* vfx = vfx_PaintEnd.Get()) {
        vfx->Play();
    }
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayCompeleteSFX();
    }

    // The whole timeline takes 5.1 seconds: the wipe at 2.0, the rug turning from 3.1 to 4.6, then
    // the camera switch and the frame's tilt until 5.1, when the knife stage starts.
    Sequence timeline = Sequence::Create();
    timeline.SetTarget(Ref<Object>(this));
    timeline.AppendInterval(2.0f);
    timeline.AppendCallback([this] {
        if (ParticleSystem* vfx = vfx_PaintEnd.Get()) {
            vfx->Stop();
        }
        if (Animator* wipe = stageCut.Get()) {
            wipe->SetTrigger(stageCutHash);
        }
        if (AudioManager* audio = AudioManager::Instance()) {
            audio->PlaySFX(sfx_brush);
        }
    });
    timeline.AppendInterval(1.1f);
    if (Transform* rug = paintPlaneRoot.Get()) {
        timeline.Append(TweenLocalRotation(rug, AngleAxis(180, {0, 0, 1}), 1.5f));
    } else {
        timeline.AppendInterval(1.5f);
    }
    timeline.AppendCallback(
        [] { VcamController::SwitchSceneCamera(kKnifeVcam, BlendStyle::EaseInOut, 0.5f); });
    if (Transform* frame = falldownRoot.Get()) {
        // The axis is worked out now, while the timeline is being built, not when the tilt begins
        // 4.6 seconds later.
        timeline.Append(TweenLocalRotation(frame, AngleAxis(60, -frame->right()), 0.5f));
    } else {
        timeline.AppendInterval(0.5f);
    }
    timeline.AppendCallback([this] { StartKnifeCutStage(); });
}

void MainGameController::StartKnifeCutStage() {
    // The move names Transition as its origin, the stage OnPaintStageEnd set before the timeline
    // that leads here.
    if (!MoveStage(Stage::Transition, Stage::KnifeCut)) {
        return;
    }
    SetActive(knifeCutBase, true);
    if (KnifeCutController* knife = knifeCutController.Get()) {
        knife->KnifeCutStart();
    }
}

void MainGameController::OnKnifeCutEnd() {
    if (!stages_.End(Stage::KnifeCut, "OnKnifeCutEnd")) {
        return;
    }
    UIManager::Instance().CloseNormalUI(PanelName::KnifeCutPanel);
    SetActive(knifeCutBase, false);
    // The stage remains KnifeCut during the camera move; StartGrassCutStage makes the change when
    // the callback comes.
    VcamController::SwitchSceneCamera(kGrassVcam, BlendStyle::EaseIn, 0.5f,
                                      [this] { StartGrassCutStage(); });
}

void MainGameController::StartGrassCutStage() {
    if (!MoveStage(Stage::KnifeCut, Stage::GrassCut)) {
        return;
    }
    SetActive(grassStageBase, true);
    UIManager::Instance().OpenUI(PanelName::GrassStagePanel);
}

void MainGameController::ChangeNoGrassTexture() {
    PaintableTexture* paint = paintTexture.Get();
    // A missing paint texture and a failed build both give an empty optional; the grass material
    // and the counters are then left as they were.
    std::optional<GrassMasks> masks = paint ? BuildGrassMasks(*paint) : std::nullopt;
    if (!masks) {
        Log::Error("MainGameController.ChangeNoGrassTexture: the rug has no painted texture yet");
        return;
    }
    ChangeCounter* counter = _counter.Get();
    if (MeshRenderer* grass = mr_grass.Get()) {
        const std::shared_ptr<Material>& material = grass->material();
        material->SetTexture("_NoGrassTex", masks->noGrass);
        material->SetMainTexture(masks->tufted);
        // The shaved texture is the grass counter's own paintable, so what the grass shows and
        // what the counter works on come from one place.
        if (PaintableTexture* shaved = counter != nullptr ? counter->paintable.Get() : nullptr) {
            material->SetTexture(GrassEffect::kShavedTexture, shaved->texture());
        }
    }
    // The grass stage ends on the combined ratio of every enabled counter, so the tufting
    // stage's counter must not count on.
    if (PaintStageController* paint = paintStageController.Get()) {
        if (ChangeCounter* tufting = paint->_paintCounter.Get()) {
            tufting->SetEnabled(false);
        }
    }
    if (counter != nullptr) {
        // The mask is set before the counter is switched on, so counting does not begin with an
        // earlier mask.
        counter->SetMaskTexture(masks->tufted);
        counter->SetEnabled(true);
    }
}

// Fetches the two markers that span the rug for both clamp methods. The corners are written only
// on success, and call puts the caller's name into the log.
bool MainGameController::ClampCorners(const char* call, glm::vec3& corner1,
                                      glm::vec3& corner2) const {
    // Indices 1 and 2 are used, so the list needs at least three markers; marker 0 itself may be
    // empty.
    if (quadPos.size() < 3 || !quadPos[1] || !quadPos[2]) {
        Log::Error("MainGameController.{}: the rug's corner markers 1 and 2 are missing", call);
        return false;
    }
    corner1 = quadPos[1]->position();
    corner2 = quadPos[2]->position();
    return true;
}

void MainGameController::ClampMove(Transform& point) const {
    glm::vec3 corner1{0};
    glm::vec3 corner2{0};
    // Without the markers the point stays where it is instead of being clamped to the zero
    // corners.
    if (ClampCorners("ClampMove", corner1, corner2)) {
        point.SetPosition(ClampToRug(point.position(), corner1, corner2));
    }
}

// Takes the same steps as ClampMove, but with the clamp for the turned rug, since OnPaintStageEnd
// rotates the rug by 180 degrees before the knife stage.
void MainGameController::ClampRazorMove(Transform& point) const {
    glm::vec3 corner1{0};
    glm::vec3 corner2{0};
    if (ClampCorners("ClampRazorMove", corner1, corner2)) {
        point.SetPosition(ClampToTurnedRug(point.position(), corner1, corner2));
    }
}

void MainGameController::CloseGrassPlaneShadowCast() {
    if (GrassPlane* plane = grassPlane.Get()) {
        plane->CloseGrassShadow();
    }
}

void MainGameController::PlayGrassEndVFX() {
    if (ParticleSystem* vfx = vfx_GrassEnd.Get()) {
        vfx->Play();
    }
}

// Waits for the end of the frame, so the dress-up panel opens after the gallery panel that Start
// has just opened, not within the same call.
Routine MainGameController::DelayOpenDressUpPanel() {
    co_await EndOfFrame{};
    UIManager::Instance().OpenUI(PanelName::DressUpPanel);
}

} // namespace pc
