// The stroke of the tufting stage: the warm-up, the cursor's move, the area checks and the
// stamps of both modes, and the choices of radius, colour and mode that end a stroke's area.

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/math/Rotation.h"
#include "engine/paint/DecalPainter.h"
#include "engine/paint/PaintMask.h"
#include "engine/paint/PaintSystem.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/core/AudioManager.h"
#include "game/core/EventCenter.h"
#include "game/core/HapticVibration.h"
#include "game/flow/MainGameController.h"
#include "game/flow/VcamController.h"
#include "game/tufting/PaintCirclePoint.h"
#include "game/tufting/PaintStageController.h"
#include "game/tufting/RopeController.h"
#include "game/tufting/TriggerArea.h"

namespace pc {

namespace {

/// The blend to and from the fill view.
constexpr float kFillCameraBlend = 0.2f;
/// How fast the cursor closes on the aimed point: this many times the frame time per frame.
constexpr float kFollowRate = 15;
/// Length of the area check's ray from the camera.
constexpr float kAreaRayLength = 30;
/// The cursor's dot shows the radius at this scale per world unit of radius.
constexpr float kRadiusPerDotScale = 0.2f;
constexpr float kFillDotScale = 3;

} // namespace

// One painting frame

void PaintStageController::Paint() {
    PaintCirclePoint* cursor = paintPointControl.Get();
    if (!progressSlidingCompelete_) {
        // A stroke begins only where its aimed point is on the rug. Held anywhere else (beside
        // the rug, on the target card) the warm-up waits with an empty ring, and the cursor,
        // left where the last stroke ended, tufts nothing.
        if (!GunMove(true, true)) {
            slidingTimer_ = 0;
            if (cursor != nullptr) {
                cursor->SetProgressRatioValue(0);
            }
            return;
        }
        if (cursor != nullptr) {
            cursor->FrameCircleScale(0);
        }
        slidingTimer_ += Time::deltaTime();
        if (cursor != nullptr) {
            cursor->SetProgressRatioValue(slidingTimer_ / startPaintingTimer);
        }
        if (slidingTimer_ > startPaintingTimer) {
            CompleteWarmUp();
        }
        if (!progressSlidingCompelete_) {
            return;
        }
    }

    if (fillMode_) {
        if (curMaskArea_) {
            AutoPaint();
        } else {
            GunMove(false, true);
            VcamController::SwitchSceneCamera(kFillVcam, BlendStyle::EaseIn, kFillCameraBlend);
            AreaCheck_FillMode();
        }
    } else if (curMaskArea_) {
        GunMove(false, true);
        PaintPoint();
    } else if (!AreaCheck_PaintMode()) {
        GunMove(false, true);
    }
    SetGunPainting(true);
}

void PaintStageController::CompleteWarmUp() {
    progressSlidingCompelete_ = true;
    ++strokeCount_;
    if (firstPainting) {
        EventCenter::Instance().Invoke(MyEventType::FirstPainting);
        firstPainting = false;
    }
    PaintCirclePoint* cursor = paintPointControl.Get();
    if (!fillMode_ && cursor != nullptr) {
        cursor->ShowFrameSP();
    }
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayLoopSFX(sfx_tuftingLoop);
    }
    HapticVibration::Instance().Haptic(HapticKind::MediumImpact);
    Engine::Current().paint().StoreAllStates();
}

bool PaintStageController::GunMove(bool teleport, bool offset) {
    Transform* point = paintPoint();
    Camera* camera = mainCamera.Get();
    if (point == nullptr) {
        return false;
    }
    bool onRug = false;
    if (camera != nullptr) {
        glm::vec2 aimed = offset ? screenPos_ + glm::vec2(0, touchOffsetY) : screenPos_;
        if (auto hit = Physics::Raycast(camera->ScreenPointToRay(aimed),
                                        std::numeric_limits<float>::infinity(), paintPlaneLayer)) {
            onRug = true;
            if (teleport) {
                point->SetPosition(hit->point);
            } else {
                float step = std::min(Time::deltaTime() * kFollowRate, 1.0f);
                point->SetPosition(glm::mix(point->position(), hit->point, step));
            }
        }
    }
    if (MainGameController* main = MainGameController::Instance()) {
        main->ClampMove(*point);
    }
    return onRug;
}

// Areas

bool PaintStageController::AreaCheck_PaintMode() {
    AreaCheck(false);
    return static_cast<bool>(curMaskArea_);
}

void PaintStageController::AreaCheck_FillMode() {
    AreaCheck(true);
}

// Where areas overlap (their soft edges do), only the stroke's own area keeps its mask: two
// masks at once multiply, and the stroke would paint only the thin band where both let paint
// through instead of its area.
void PaintStageController::AreaCheck(bool recordFill) {
    Transform* point = paintPoint();
    MainGameController* main = MainGameController::Instance();
    Camera* camera =
        main != nullptr && main->mainCamera() != nullptr ? main->mainCamera() : mainCamera.Get();
    if (point == nullptr || camera == nullptr) {
        return;
    }
    glm::vec3 from = camera->transform()->position();
    auto hit = Physics::Raycast(Ray(from, point->position() - from), kAreaRayLength, triigerArea);
    if (hit) {
        Ref<TriggerArea> found;
        for (const Ref<TriggerArea>& area : allActiveMask_) {
            if (area && area->CheckTexture(hit->textureCoord)) {
                found = area;
            }
        }
        for (const Ref<TriggerArea>& area : allActiveMask_) {
            if (area) {
                area->SetMaskEnable(area == found);
            }
        }
        if (found) {
            curMaskArea_ = found;
            if (recordFill) {
                fillModeMaskHistory_.push_back(found);
            }
        }
    }
    if (PaintMask* mask = defaultMask.Get()) {
        mask->SetEnabled(!curMaskArea_);
    }
}

// Stamps

void PaintStageController::StampAt(DecalPainter& decal, const glm::vec3& position) {
    Transform* point = paintPoint();
    glm::vec3 down = point != nullptr ? -point->up() : glm::vec3(0, -1, 0);
    decal.HandleHitPoint(false, 0, 1, 0, position, LookRotation(down));
}

void PaintStageController::PaintPoint() {
    DecalPainter* decal = pointDecal.Get();
    Transform* point = paintPoint();
    if (decal != nullptr && point != nullptr) {
        StampAt(*decal, point->position());
    }
}

void PaintStageController::AutoPaint() {
    TriggerArea* area = curMaskArea_.Get();
    if (area == nullptr) {
        return;
    }
    const int count = static_cast<int>(_points.size());
    for (int i = std::max(area->fillPointCount, 0); i < count; ++i) {
        if (area->CheckTexture(_pointsCoords[i])) {
            area->fillPointCount = i;
            break;
        }
    }
    const int k = area->fillPointCount;
    if (k < 0 || k >= count) {
        return;
    }
    if (area->CheckTexture(_pointsCoords[k])) {
        if (Transform* point = paintPoint(); gunFollow && point != nullptr) {
            point->SetPosition(_points[k]);
        }
        area->fillPointCount = k + 1;
    }
    if (DecalPainter* decal = fillDecal.Get()) {
        StampAt(*decal, _points[k]);
    }
}

// End of a stroke

void PaintStageController::LeavePainting() {
    ClearMaskStates();
    if (PaintCirclePoint* cursor = paintPointControl.Get()) {
        cursor->SetProgressRatioValue(0);
    }
    progressSlidingCompelete_ = false;
    slidingTimer_ = 0;
    if (fillMode_) {
        VcamController::SwitchSceneCamera(kPaintVcam, BlendStyle::EaseIn, kFillCameraBlend);
    }
}

void PaintStageController::ClearMaskStates() {
    curMaskArea_ = {};
    for (const Ref<TriggerArea>& area : allActiveMask_) {
        if (area) {
            area->SetMaskEnable(false);
        }
    }
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->StopLoopSFX();
    }
    HapticVibration::Instance().Haptic(HapticKind::MediumImpact);
    if (PaintMask* mask = defaultMask.Get()) {
        mask->SetEnabled(true);
    }
    SetGunPainting(false);
}

void PaintStageController::SetGunPainting(bool painting) {
    if (Animator* animator = gunAnim.Get()) {
        animator->SetBool(paintingHash, painting);
    }
}

// Radius, colour and mode

void PaintStageController::OnPaintDecalRadiusChange(const EventPayload& payload) {
    float radius = payload.AsFloat();
    if (PaintCirclePoint* cursor = paintPointControl.Get()) {
        cursor->CenterCircleScale(radius / kRadiusPerDotScale);
    }
    if (DecalPainter* decal = pointDecal.Get()) {
        decal->radius = radius;
    }
    fillMode_ = false;
    ClearMaskStates();
}

void PaintStageController::OnPaintDecalColorChange(const EventPayload& payload) {
    Color color = payload.AsColor();
    if (DecalPainter* decal = pointDecal.Get()) {
        decal->color = color;
    }
    if (DecalPainter* decal = fillDecal.Get()) {
        decal->color = color;
    }
    if (PaintCirclePoint* cursor = paintPointControl.Get()) {
        cursor->SetColor(color);
    }
    if (RopeController* yarn = rope.Get(); yarn != nullptr && yarn->mat) {
        yarn->mat->SetColor(color);
    }
    ClearMaskStates();
}

void PaintStageController::OnChooseFillDecal() {
    if (PaintCirclePoint* cursor = paintPointControl.Get()) {
        cursor->CenterCircleScale(kFillDotScale);
    }
    fillMode_ = true;
    ClearMaskStates();
}

} // namespace pc
