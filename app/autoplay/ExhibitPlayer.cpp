/*
 * Queues one visit to the exhibit stage on the hand: a press on a display object's button, then
 * one on btn_done. Until the controller reports the stage, and again once the visit is queued, Act
 * adds just a short wait.
 */
#include "app/autoplay/ExhibitPlayer.h"

#include "app/autoplay/AutoplayHand.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/exhibit/ExhibitStageController.h"
#include "game/exhibit/ExhibitStagePanel.h"
#include "game/exhibit/ExhibitStencilBtn.h"

namespace pc {

namespace {

/// The button of an unlocked display object other than the one shown, else of the one shown.
GameObject* DisplayObjectToTry() {
    GameObject* object = FindOneAlongPath("ExhibitStagePanel");
    const ExhibitStagePanel* panel = object ? object->GetComponent<ExhibitStagePanel>() : nullptr;
    const ExhibitStageController* exhibit = ExhibitStageController::Instance();
    if (panel == nullptr || exhibit == nullptr) {
        return nullptr;
    }
    GameObject* shown = nullptr;
    for (const Ref<ExhibitStencilBtn>& ref : panel->allStencilBtns) {
        const ExhibitStencilBtn* stencil = ref.Get();
        if (stencil == nullptr || !stencil->isUnlock || !stencil->btn) {
            continue;
        }
        GameObject* button = stencil->btn->gameObject();
        if (stencil->id != exhibit->curChooseId() && PressPoint(*button)) {
            return button;
        }
        // The first unlocked button passed over stays as the fallback, be it the current choice or
        // one with no press point now.
        shown = shown != nullptr ? shown : button;
    }
    return shown;
}

} // namespace

void ExhibitPlayer::Act(AutoplayHand& hand) {
    const ExhibitStageController* exhibit = ExhibitStageController::Instance();
    if (done_ || exhibit == nullptr || !exhibit->isOnExhibitStage) {
        hand.Wait(0.2);
        return;
    }
    done_ = true;
    // The strip slides in first.
    hand.Wait(1);
    // The function itself is queued, not its result, so the choice need not be made before the
    // strip has arrived.
    hand.PressObject(DisplayObjectToTry);
    hand.Wait(0.5);
    hand.Press("ExhibitStagePanel/btn_done");
}

} // namespace pc
