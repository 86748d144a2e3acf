/*
 * Drives the grass cutting stage from the first stroke to the start of the exhibit. Update reads
 * the pointer and watches the cut ratio, while FixedUpdate moves the razor and paints the cut,
 * with isPressing linking the two. Past kEndRatio the OnGrassStageEnd event moves the stage on and
 * shows an interstitial, and FinishStage runs from its callback. An automatic sweep then plays for
 * a set time before OnExhibitStageStart is raised.
 */
#include "game/finishing/GrassCutController_R.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "engine/paint/ChangeCounter.h"
#include "engine/paint/DecalPainter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/core/AudioManager.h"
#include "game/core/EventCenter.h"
#include "game/core/HapticVibration.h"
#include "game/core/UIManager.h"
#include "game/flow/MainGameController.h"
#include "game/services/AdMediation.h"

namespace pc {

// Turns from one angle towards another by the shorter way, at most maxAngularSpeed degrees a
// second. From 350 to 10 the raw difference of -340 wraps to 20; with a 0.02 s step and a speed of
// 500 the limit is 10, so the result is 360. The result is not wrapped back below 360.
float GrassCutController_R::RemoveJittersAngles(float before, float after, float maxAngularSpeed) {
    float delta = std::remainder(after - before, 360.0f);
    float limit = Time::fixedDeltaTime() * maxAngularSpeed;
    return before + std::clamp(delta, -limit, limit);
}

bool GrassCutController_R::isOnGrassStage() const {
    MainGameController* main = MainGameController::Instance();
    return main != nullptr && main->curStage() == Stage::GrassCut;
}

void GrassCutController_R::OnEnable() {
    EventCenter::Instance().AddListener<&GrassCutController_R::OnGrassStageEnd>(
        MyEventType::OnGrassStageEnd, this);
}

void GrassCutController_R::OnDisable() {
    EventCenter::Instance().RemoveListener<&GrassCutController_R::OnGrassStageEnd>(
        MyEventType::OnGrassStageEnd, this);
}

void GrassCutController_R::OnDestroy() {
    // Without this the pending sequence could still raise OnExhibitStageStart after the controller
    // is gone.
    finish_.Kill();
}

void GrassCutController_R::Update() {
    // Once OnGrassStageEnd has moved the stage on, this check stops both the input and further end
    // events.
    if (!isOnGrassStage()) {
        return;
    }
    InputHandler();
    if (static_cast<double>(ChangeCounter::TotalRatio()) > kEndRatio) {
        EventCenter::Instance().Invoke(MyEventType::OnGrassStageEnd);
    }
}

void GrassCutController_R::InputHandler() {
    if (Input::GetMouseButtonDown(0)) {
        isPressing = true;
        // Starts the drag at the press, so the first step does not jump by the distance from an
        // old pointer position.
        _lastMousePos = Input::mousePosition();
        PlaySprays(true);
    } else if (Input::GetMouseButtonUp(0)) {
        PlaySprays(false);
        _lastMousePos = glm::vec2(0);
        ResetRazor();
    }
    if (!isPressing) {
        return;
    }
    AudioManager* audio = AudioManager::Instance();
    // The sound is started again whenever no effect is playing, which keeps it going for as long
    // as the button is held.
    if (audio != nullptr && !audio->SFXIsPlaying() && Input::GetMouseButton(0)) {
        audio->PlaySFX(sfx_razorLoop);
    }
    if (timer < hapticInterval) {
        timer += Time::deltaTime();
    } else {
        timer = 0;
        HapticVibration::Instance().Haptic(HapticKind::SoftImpact);
    }
}

void GrassCutController_R::FixedUpdate() {
    // The sweep does not depend on a press or on the current stage, because it runs after the
    // stage has moved on.
    if (autoGrassCutTrigger) {
        AutoGrassCut();
    }
    if (!isPressing) {
        return;
    }
    // The razor moves first, so the decal is painted at this step's position.
    RazorMoveHandler0();
    Transform* point = grassCutPoint.Get();
    DecalPainter* decal = grassCutDecal.Get();
    if (point != nullptr && decal != nullptr) {
        decal->HandleHitPoint(false, 0, 1, 0, point->position(), LookRotation(-point->up()));
    }
}

// Moves the cut point by the pointer's travel since the last step and turns the razor towards that
// travel.
void GrassCutController_R::RazorMoveHandler0() {
    glm::vec2 pointer = Input::mousePosition();
    glm::vec2 delta = pointer - _lastMousePos;
    // Updated even when the move is too small to use, so travel inside the dead zone is dropped
    // and does not build up into a later jump.
    _lastMousePos = pointer;
    Transform* point = grassCutPoint.Get();
    MainGameController* main = MainGameController::Instance();
    if (point == nullptr || main == nullptr) {
        return;
    }
    if (glm::length(delta) > kDeadZonePixels) {
        // Screen up becomes world z and screen right world x, scaled by moveCoeff: a drag of (10,
        // 5) pixels at 0.01 moves the point by (0.1, 0, 0.05).
        glm::vec3 translation = glm::vec3(delta.x, 0, delta.y) * main->moveCoeff();
        point->Translate(translation, Space::World);
        glm::vec3 direction = point->forward() * translation.z + point->right() * translation.x;
        float target = EulerAngles(LookRotation(direction, point->up())).y;
        // Only the razor's y angle changes, and by a limited amount, so small shakes of the finger
        // do not make it spin.
        if (Transform* razor = razorBase.Get()) {
            glm::vec3 angles = razor->localEulerAngles();
            angles.y = RemoveJittersAngles(angles.y, target, maxAngularSpeed);
            razor->SetLocalEulerAngles(angles);
        }
    }
    // Clamped on each step, with or without a move, so the point is within bounds before
    // FixedUpdate paints.
    main->ClampRazorMove(*point);
}

void GrassCutController_R::AutoGrassCut() {
    Transform* point = autoCutPoint.Get();
    if (point == nullptr) {
        return;
    }
    point->Translate(glm::vec3(0, 0, 1) * kSweepSpeed * Time::deltaTime(), Space::Self);
    Transform* cut = grassCutPoint.Get();
    // The sweep cuts in the same direction as the razor, or straight down in the world when there
    // is no cut point.
    glm::vec3 down = cut != nullptr ? -cut->up() : glm::vec3(0, -1, 0);
    if (DecalPainter* decal = autoCutDecal.Get()) {
        decal->HandleHitPoint(false, 1, 1, 0, point->position(), LookRotation(down));
    }
}

void GrassCutController_R::ResetRazor() {
    isPressing = false;
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->StopCurSFX();
    }
}

void GrassCutController_R::PlaySprays(bool play) {
    for (const Ref<ParticleSystem>& spray :
         {grassCutVFX, grassCutVFX2, grassCutVFX3, grassCutVFX4}) {
        if (ParticleSystem* vfx = spray.Get()) {
            play ? vfx->Play() : vfx->Stop();
        }
    }
}

void GrassCutController_R::OnGrassStageEnd() {
    // The event may come again or from elsewhere; outside the grass stage it must not start a
    // second ending. This check also proves that the MainGameController used below exists.
    if (!isOnGrassStage()) {
        return;
    }
    // The stage moves before the ad is shown, so Update cannot raise the end event again while the
    // ad is up.
    MainGameController::Instance()->MoveStage(Stage::GrassCut, Stage::Exhibit);
    if (GameObject* base = grassCutBase.Get()) {
        base->SetActive(false);
    }
    Ref<GrassCutController_R> self(this);
    // FinishStage waits for the ad's callback, and the Ref makes that callback do nothing if the
    // controller is gone by then.
    AdMediation::AD()->ShowInterstitial("Interstitial", [self] {
        if (GrassCutController_R* controller = self.Get()) {
            controller->FinishStage();
        }
    });
}

void GrassCutController_R::FinishStage() {
    // Update has stopped reading input by now, so a finger still down would never be seen lifting.
    // Without this reset isPressing would stay true and FixedUpdate would go on cutting.
    ResetRazor();
    PlaySprays(false);
    UIManager::Instance().CloseNormalUI(PanelName::GrassStagePanel);
    autoGrassCutTrigger = true;
    if (MainGameController* main = MainGameController::Instance()) {
        main->PlayGrassEndVFX();
    }
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayCompeleteSFX();
    }
    Ref<GrassCutController_R> self(this);
    // Ends a sequence left from an earlier finish, so that two of them cannot both raise the
    // exhibit event.
    finish_.Kill();
    // The sweep runs for kSweepSeconds and is switched off, then kExhibitDelaySeconds pass before
    // the exhibit starts, so the event comes after the sum of both.
    finish_ = Sequence::Create()
                  .AppendInterval(kSweepSeconds)
                  .AppendCallback([self] {
                      if (GrassCutController_R* controller = self.Get()) {
                          controller->autoGrassCutTrigger = false;
                      }
                  })
                  .AppendInterval(kExhibitDelaySeconds)
                  .AppendCallback([self] {
                      if (GrassCutController_R* controller = self.Get()) {
                          controller->finish_ = {};
                      }
                      EventCenter::Instance().Invoke(MyEventType::OnExhibitStageStart);
                  });
}

} // namespace pc
