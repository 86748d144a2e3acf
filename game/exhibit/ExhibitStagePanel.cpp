/*
 * Drives the strip of display-object buttons and the done button: it slides them in and out,
 * frames the chosen one and turns clicks into events. The choice arrives through the
 * ChangeExhibitStencil event; curChooseId follows it and is sent along when the player confirms.
 * Entrance and exit share sliding_, so each kills the running slide before starting its own.
 * Clicks are let through only when the entrance has finished.
 */
#include "game/exhibit/ExhibitStagePanel.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/core/AudioManager.h"
#include "game/core/EventCenter.h"
#include "game/core/HapticVibration.h"
#include "game/economy/RewardManager.h"
#include "game/exhibit/ExhibitStencilBtn.h"
#include "game/flow/RewardItem.h"

namespace pc {

namespace {

void Feedback() {
    HapticVibration::Instance().Haptic(HapticKind::Selection);
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayButtonClickSFX();
    }
}

} // namespace

void ExhibitStagePanel::Awake() {
    if (Button* done = btn_done.Get()) {
        done->onClick().AddListener([this] { OnBtnDoneClick(); });
    }
    if (Button* feel = btn_feel.Get()) {
        feel->onClick().AddListener([this] { OnBtnFeelClick(); });
    }
    std::vector<std::shared_ptr<RewardItem>> records =
        RewardManager::Instance().GetAllExhibitItems();
    // Buttons and records are paired by index, and surplus buttons are hidden: with 6 buttons and
    // 4 records, buttons 0 to 3 are set up and 4 and 5 switched off.
    for (size_t k = 0; k < allStencilBtns.size(); ++k) {
        ExhibitStencilBtn* button = allStencilBtns[k].Get();
        if (button == nullptr) {
            continue;
        }
        bool used = k < records.size();
        button->gameObject()->SetActive(used);
        if (used) {
            button->Init(records[k]);
        }
    }
    EventCenter::Instance().AddListener<&ExhibitStagePanel::OnChangeExhibitStencil>(
        MyEventType::ChangeExhibitStencil, this);
}

void ExhibitStagePanel::OnDestroy() {
    // The slide's completion callback captures this panel, so it must not outlive it.
    sliding_.Kill();
    for (const Ref<Button>& button : {btn_done, btn_feel}) {
        if (Button* target = button.Get()) {
            target->onClick().RemoveAllListeners();
        }
    }
    EventCenter::Instance().RemoveListener<&ExhibitStagePanel::OnChangeExhibitStencil>(
        MyEventType::ChangeExhibitStencil, this);
}

ExhibitStencilBtn* ExhibitStagePanel::ButtonOf(int id) const {
    if (id < 0 || id >= static_cast<int>(allStencilBtns.size())) {
        return nullptr;
    }
    return allStencilBtns[static_cast<size_t>(id)].Get();
}

void ExhibitStagePanel::SetBlocking(bool blocks) {
    canvasGroup()->SetBlocksRaycasts(blocks);
}

void ExhibitStagePanel::OnEnter() {
    gameObject()->SetActive(true);
    SetBlocking(false);
    // The old frame is whitened while curChooseId still names it; after the reset to 0 a button
    // chosen on an earlier visit would stay coloured.
    if (ExhibitStencilBtn* old = ButtonOf(curChooseId)) {
        old->SetFrameColor(Color::white());
    }
    curChooseId = 0;
    if (ExhibitStencilBtn* first = ButtonOf(0)) {
        first->SetFrameColor(choosenColor);
    }
    auto* done = btn_done.Get() ? btn_done->GetComponent<RectTransform>() : nullptr;
    RectTransform* strip = choosePanelBase.Get();
    // Both parts are put at their hidden places at once, so the slide starts there wherever an
    // earlier one stopped.
    if (done != nullptr) {
        done->SetAnchoredX(kDoneHiddenX);
    }
    if (strip != nullptr) {
        strip->SetAnchoredPosition({0, kStripHiddenY});
    }
    for (const Ref<ExhibitStencilBtn>& button : allStencilBtns) {
        if (ExhibitStencilBtn* target = button.Get()) {
            target->Refresh();
        }
    }
    // An exit slide may still be running, and its completion would switch the reopened panel off.
    sliding_.Kill();
    sliding_ = Sequence::Create();
    if (strip != nullptr) {
        sliding_.Append(
            TweenAnchoredY(strip, kStripShownY, kSlideSeconds).SetEase(Ease::OutBack, 0.4f));
    }
    if (done != nullptr) {
        // Joined to the strip's slide, so both move at the same time rather than one after the
        // other.
        sliding_.Join(TweenAnchoredX(done, kDoneShownX, kSlideSeconds));
    }
    sliding_.OnComplete([this] { SetBlocking(true); });
}

// Clicks are cut off at once, but the object stays active until the slide ends, as switching it
// off earlier would hide the movement.
void ExhibitStagePanel::OnExit() {
    SetBlocking(false);
    sliding_.Kill();
    sliding_ = Sequence::Create();
    auto* done = btn_done.Get() ? btn_done->GetComponent<RectTransform>() : nullptr;
    if (RectTransform* strip = choosePanelBase.Get()) {
        sliding_.Append(TweenAnchoredY(strip, kStripHiddenY, kSlideSeconds).SetEase(Ease::InSine));
    }
    if (done != nullptr) {
        sliding_.Join(TweenAnchoredX(done, kDoneLeavingX, kSlideSeconds));
    }
    sliding_.OnComplete([this] { gameObject()->SetActive(false); });
}

// The frame moves in answer to the event, not to the click itself, so it also follows a change
// raised elsewhere.
void ExhibitStagePanel::OnChangeExhibitStencil(const EventPayload& payload) {
    int id = payload.AsInt();
    if (id == curChooseId) {
        return;
    }
    if (ExhibitStencilBtn* old = ButtonOf(curChooseId)) {
        old->SetFrameColor(Color::white());
    }
    if (ExhibitStencilBtn* chosen = ButtonOf(id)) {
        chosen->SetFrameColor(choosenColor);
    }
    curChooseId = id;
}

void ExhibitStagePanel::OnBtnDoneClick() {
    Feedback();
    // Blocking before the event keeps a second tap from confirming again while the stage closes.
    SetBlocking(false);
    EventCenter::Instance().Invoke(MyEventType::OnExhibitStageEnd, curChooseId);
}

void ExhibitStagePanel::OnBtnFeelClick() {
    Feedback();
    EventCenter::Instance().Invoke(MyEventType::CloseRewardPanel);
}

} // namespace pc
