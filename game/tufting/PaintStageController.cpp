/*
 * Connects the tufting stage to its input, the event bus and the level's data. Update runs the
 * touch step, whose callbacks only store the finger's screen point; LateUpdate then paints with
 * that point while a stroke is in progress. InitCase hands the level's textures to the masks, rug,
 * outline and counter, and InitFillPaintPoints builds the grid that fill mode follows. Undo and
 * start over must keep the paint system's states and the fill history in step, since both describe
 * the same strokes.
 */
#include "game/tufting/PaintStageController.h"

#include "engine/base/Log.h"
#include "engine/paint/ChangeCounter.h"
#include "engine/paint/DecalPainter.h"
#include "engine/paint/PaintMask.h"
#include "engine/paint/PaintSystem.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/EventCenter.h"
#include "game/flow/LevelCase.h"
#include "game/flow/MainGameController.h"
#include "game/tufting/PaintCameraMove.h"
#include "game/tufting/PaintCirclePoint.h"
#include "game/tufting/TriggerArea.h"

namespace pc {

namespace {

/// Length of the fill grid's rays.
constexpr float kGridRayLength = 30;

} // namespace

// Lifecycle

void PaintStageController::Awake() {
    // The controller that woke last is the one Instance() returns.
    _instance = this;
    mainCamera = Camera::main();
}

void PaintStageController::OnEnable() {
    // The input has one slot per callback, so these assignments replace whatever was set there.
    // The lambdas capture this, which is why OnDisable has to empty the slots.
    if (PaintCameraMove* input = paintCameraControl.Get()) {
        input->onPaintingBegin = [this](glm::vec2 point) { StartPainting(point); };
        input->onPainting = [this](glm::vec2 point) { GetPaintingScreenVec(point); };
        input->onPaintingEnd = [this] { LeavePainting(); };
    }
    EventCenter& events = EventCenter::Instance();
    events.AddListener<&PaintStageController::OnPaintDecalRadiusChange>(
        MyEventType::OnPaintDecalRadiusChange, this);
    events.AddListener<&PaintStageController::OnPaintDecalColorChange>(
        MyEventType::OnPaintDecalColorChange, this);
    events.AddListener<&PaintStageController::OnChooseFillDecal>(MyEventType::OnChooseFillDecal,
                                                                 this);
    events.AddListener<&PaintStageController::OnRedoButtonClick>(MyEventType::OnRedoButtonClick,
                                                                 this);
    events.AddListener<&PaintStageController::PausePaintStage>(MyEventType::StartNewGuide, this);
    events.AddListener<&PaintStageController::ResumePaintStage>(MyEventType::ResumeMainGame, this);
    events.AddListener<&PaintStageController::UndoPaint>(MyEventType::OnUndoButtonClick, this);
    events.AddListener<&PaintStageController::OnPaintStageEnd>(MyEventType::OnPaintStageEnd, this);
}

void PaintStageController::OnDisable() {
    if (PaintCameraMove* input = paintCameraControl.Get()) {
        input->onPaintingBegin = {};
        input->onPainting = {};
        input->onPaintingEnd = {};
    }
    // Mirrors OnEnable entry by entry. A listener added there needs its removal here, with the
    // same method and event type, or it would outlast the disabled controller.
    EventCenter& events = EventCenter::Instance();
    events.RemoveListener<&PaintStageController::OnPaintDecalRadiusChange>(
        MyEventType::OnPaintDecalRadiusChange, this);
    events.RemoveListener<&PaintStageController::OnPaintDecalColorChange>(
        MyEventType::OnPaintDecalColorChange, this);
    events.RemoveListener<&PaintStageController::OnChooseFillDecal>(MyEventType::OnChooseFillDecal,
                                                                    this);
    events.RemoveListener<&PaintStageController::OnRedoButtonClick>(MyEventType::OnRedoButtonClick,
                                                                    this);
    events.RemoveListener<&PaintStageController::PausePaintStage>(MyEventType::StartNewGuide, this);
    events.RemoveListener<&PaintStageController::ResumePaintStage>(MyEventType::ResumeMainGame,
                                                                   this);
    events.RemoveListener<&PaintStageController::UndoPaint>(MyEventType::OnUndoButtonClick, this);
    events.RemoveListener<&PaintStageController::OnPaintStageEnd>(MyEventType::OnPaintStageEnd,
                                                                  this);
}

void PaintStageController::Update() {
    PaintCameraMove* input = paintCameraControl.Get();
    // Off the paint stage or while paused, the touch step does not run at all, so the input
    // component keeps the stroke state it had.
    if (input != nullptr && isOnPaintingStage() && !isGamePause_) {
        input->InputHandler();
    }
}

void PaintStageController::LateUpdate() {
    // Update has already advanced the input this frame, so the frame that begins a stroke also
    // paints, and the frame that finds no touches left does not.
    if (isPainting()) {
        Paint();
    }
}

// Level set-up

void PaintStageController::InitCase(const LevelCase& curCase) {
    // Checked before anything is changed, so a refused level leaves the previous set-up whole. As
    // many textures as slots is still accepted.
    if (curCase.allFillMaskTex.size() > sceneMasks.size()) {
        Log::Error(kTooManyMasksLog, sceneMasks.size());
        return;
    }
    if (PaintMask* mask = defaultMask.Get()) {
        mask->SetTexture(curCase.defalutMaskTex);
    }
    allActiveMask_.clear();
    for (size_t i = 0; i < sceneMasks.size(); ++i) {
        TriggerArea* area = sceneMasks[i].Get();
        if (area == nullptr) {
            continue;
        }
        // Slot i takes texture i. With five slots and three textures, slots 0 to 2 are initialised
        // and shown, and slots 3 and 4 are hidden. An empty slot is skipped together with its
        // texture; later slots do not move up.
        bool used = i < curCase.allFillMaskTex.size();
        if (used) {
            area->Init(curCase.allFillMaskTex[i]);
            allActiveMask_.push_back(sceneMasks[i]);
        }
        area->gameObject()->SetActive(used);
    }

    MainGameController* main = MainGameController::Instance();
    PaintableTexture* rug = main != nullptr ? main->PaintTexture() : nullptr;
    if (curCase.outline_On && rug != nullptr) {
        // The start texture is swapped while the rug is inactive, so the rug is switched on again
        // with the new one already in place.
        rug->gameObject()->SetActive(false);
        rug->startTexture = curCase.outlineTex;
        rug->gameObject()->SetActive(true);
    }
    if (SpriteRenderer* outline = sp_outline.Get(); outline != nullptr && curCase.outlineTex) {
        const Texture2D& texture = *curCase.outlineTex;
        outline->SetSprite(Sprite::Create(
            curCase.outlineTex,
            Rect(0, 0, static_cast<float>(texture.width()), static_cast<float>(texture.height())),
            {0.5f, 0.5f}, static_cast<float>(texture.width())));
    }
    if (ChangeCounter* counter = _paintCounter.Get()) {
        counter->SetMaskTexture(curCase.colorCounterTex);
        counter->SetReferenceTexture(curCase.colorCounterTex);
    }
}

void PaintStageController::InitFillPaintPoints(const std::vector<Ref<Transform>>& quadPos) {
    _points.clear();
    _pointsCoords.clear();
    // Both lists were emptied above, so a failed call leaves no grid from an earlier level.
    if (quadPos.size() < 3 || !quadPos[0] || !quadPos[1] || !quadPos[2]) {
        Log::Error("PaintStageController.InitFillPaintPoints: needs the rug's corner markers 0, 1 "
                   "and 2; the fill grid stays empty");
        return;
    }
    glm::vec3 origin = quadPos[0]->position();
    glm::vec3 alongRows = origin - quadPos[2]->position();
    glm::vec3 alongColumns = origin - quadPos[1]->position();
    glm::vec3 down = -quadPos[0]->up();
    for (int row = 0; row < rowPointCount; ++row) {
        for (int column = 0; column < columnPointCount; ++column) {
            // Steps from marker 0 toward marker 2 by row and toward marker 1 by column. The
            // fractions start at 0 and stop one step short of the far marker: with 10 rows they
            // run from 0 to 0.9. A count of zero skips the loop, so there is no division by zero.
            glm::vec3 point =
                origin - (static_cast<float>(row) / static_cast<float>(rowPointCount)) * alongRows -
                (static_cast<float>(column) / static_cast<float>(columnPointCount)) * alongColumns;
            if (auto hit = Physics::Raycast(Ray(point, down), kGridRayLength, triigerArea)) {
                // Both lists grow together, so one index names the same grid point in each. Rays
                // that miss leave no gap, so an index cannot be turned back into a row and column.
                _pointsCoords.push_back(hit->textureCoord);
                _points.push_back(point);
            }
        }
    }
    Log::Info(kFillPointsLog, _points.size());
}

float PaintStageController::GetRatio() const {
    const ChangeCounter* counter = _paintCounter.Get();
    return counter != nullptr ? counter->ratio() : 0.0f;
}

// State

bool PaintStageController::isPainting() const {
    const PaintCameraMove* input = paintCameraControl.Get();
    return input != nullptr && input->isPainting();
}

bool PaintStageController::isOnPaintingStage() const {
    // Asked afresh on each call, so a stage change counts at once; without a main controller the
    // answer is false and Update handles no input.
    const MainGameController* main = MainGameController::Instance();
    return main != nullptr && main->curStage() == Stage::Paint;
}

TriggerArea* PaintStageController::curMaskArea() const {
    return curMaskArea_.Get();
}

Transform* PaintStageController::paintPoint() const {
    const PaintCirclePoint* cursor = paintPointControl.Get();
    return cursor != nullptr ? cursor->transform() : nullptr;
}

// Input callbacks

void PaintStageController::StartPainting(glm::vec2 point) {
    // Only stores the point. In the step that begins a stroke, the input calls this and then
    // GetPaintingScreenVec with the same position.
    screenPos_ = point;
}

void PaintStageController::GetPaintingScreenVec(glm::vec2 point) {
    screenPos_ = point;
}

// Event handlers

void PaintStageController::PausePaintStage() {
    isGamePause_ = true;
}

void PaintStageController::ResumePaintStage() {
    isGamePause_ = false;
}

void PaintStageController::UndoPaint() {
    Engine::Current().paint().UndoAll();
    if (fillMode_ && !fillModeMaskHistory_.empty()) {
        // Copied, not referenced, because pop_back destroys the entry. The entry is used up even
        // if its area no longer exists.
        Ref<TriggerArea> area = fillModeMaskHistory_.back();
        fillModeMaskHistory_.pop_back();
        if (TriggerArea* undone = area.Get()) {
            undone->UndoFill();
        }
    }
}

// Resets each record of past strokes together: the rug, the areas' fill counts and histories, the
// fill history and the paint system's states. Leaving the fill history in place would let a later
// UndoPaint call UndoFill on an area that has already been reset.
void PaintStageController::OnRedoButtonClick() {
    MainGameController* main = MainGameController::Instance();
    if (PaintableTexture* rug = main != nullptr ? main->PaintTexture() : nullptr) {
        rug->Clear();
    }
    for (const Ref<TriggerArea>& ref : allActiveMask_) {
        if (TriggerArea* area = ref.Get()) {
            area->fillPointCount = 0;
            area->ClearHistory();
        }
    }
    fillModeMaskHistory_.clear();
    Engine::Current().paint().ClearAllStates();
    ClearMaskStates();
}

void PaintStageController::OnPaintStageEnd() {
    ClearMaskStates();
    if (PaintCameraMove* input = paintCameraControl.Get()) {
        // Resets the input's zoom value and stored offset only; no camera is moved.
        input->ResetCamera();
    }
}

} // namespace pc
