/*
 * Offers the level after the current one and turns a claim into a stored purchase followed by a
 * scene load. Each opening fixes the level id and loads its card; the button's look and the
 * claim's route both follow that card's unlock condition. Paying with coins and finishing a
 * rewarded ad meet in the same last step, while declining leaves a note for the next scene in
 * shared switch info and loads the same scene.
 */
#include "game/flow/NextLevelPanel.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/core/EventCenter.h"
#include "game/core/GameDataModel.h"
#include "game/core/ModelManager.h"
#include "game/core/ResourcesManager.h"
#include "game/core/SceneLevelManager.h"
#include "game/core/SceneSwitchInfo.h"
#include "game/flow/GalleryLevel.h"
#include "game/flow/LevelCard.h"
#include "game/flow/LevelCase.h"
#include "game/flow/MainGameController.h"
#include "game/services/AdMediation.h"

namespace pc {

namespace {

void Show(const Ref<GameObject>& object, bool shown) {
    if (GameObject* target = object.Get()) {
        target->SetActive(shown);
    }
}

// Without a controller the current level counts as 0, so level 1 is offered; during level 4 it is
// 5.
int NextLevelId() {
    MainGameController* main = MainGameController::Instance();
    return (main ? main->curLevelId : 0) + 1;
}

} // namespace

void NextLevelPanel::Awake() {
    if (Button* claim = btn_Claim.Get()) {
        claim->onClick().AddListener([this] { OnBtnClaimClick(); });
    }
    if (Button* decline = btn_nothanks.Get()) {
        decline->onClick().AddListener([this] { OnBtnNoThanksClick(); });
    }
}

// Clears every listener on the two buttons, not just those added in Awake.
void NextLevelPanel::OnDestroy() {
    for (const Ref<Button>& ref : {btn_Claim, btn_nothanks}) {
        if (Button* button = ref.Get()) {
            button->onClick().RemoveAllListeners();
        }
    }
}

void NextLevelPanel::OnEnter() {
    UIBase::OnEnter();
    // Kept for the whole opening, so the purchase is stored under the same id whose card was
    // shown.
    nextLevelId_ = NextLevelId();
    std::string path = LevelCase::PathOf(nextLevelId_);
    nextLevelCase = ResourcesManager::LoadPart<LevelCard>(path);
    // With no card the claim button does nothing, since its handler returns on the null card;
    // declining still works.
    if (!nextLevelCase) {
        Log::Error(kNoNextLevelLog, path);
        return;
    }
    if (UiImage* picture = img_levelCaseRef.Get()) {
        picture->SetSprite(nextLevelCase->sprite_target);
    }
    SetupButton();
}

void NextLevelPanel::SetupButton() {
    if (!nextLevelCase) {
        return;
    }
    // Null when the button or its image is missing; the price and badge are still switched below.
    UiImage* claimImage = btn_Claim ? btn_Claim->GetComponent<UiImage>() : nullptr;
    switch (nextLevelCase->unlockCondition) {
    case UnlockCondition::Coin:
        Show(RVPart, false);
        Show(coinPart, true);
        if (Text* price = txt_costCoin.Get()) {
            price->SetText(std::to_string(nextLevelCase->coinCount));
        }
        if (claimImage != nullptr) {
            claimImage->SetSprite(sprite_oriangeBtn);
        }
        break;
    case UnlockCondition::Ad:
        Show(RVPart, true);
        Show(coinPart, false);
        if (claimImage != nullptr) {
            claimImage->SetSprite(sprite_greenBtn);
        }
        break;
    // Neither part is touched here, so both keep the state they already had.
    case UnlockCondition::None:
        break;
    }
}

void NextLevelPanel::OnBtnClaimClick() {
    if (!nextLevelCase) {
        return;
    }
    switch (nextLevelCase->unlockCondition) {
    case UnlockCondition::Coin: {
        GameDataModel* data = ModelManager::GetModel<GameDataModel>();
        // Having exactly the price is enough: 100 coins buy a level costing 100 and leave 0, while
        // 99 change nothing.
        if (data == nullptr || data->CoinCount < nextLevelCase->coinCount) {
            return;
        }
        data->CoinCount -= nextLevelCase->coinCount;
        // Sent after the subtraction, so a listener reading the count sees the new balance.
        EventCenter::Instance().Invoke(MyEventType::RefreshCoinCount_Minus);
        EnterBoughtLevel();
        return;
    }
    case UnlockCondition::Ad: {
        // The reward arrives later than the click, so the panel is looked up again at that moment
        // instead of being captured directly.
        Ref<NextLevelPanel> self(this);
        AdMediation::AD()->ShowRewardedAd("LevelUnlock", [self] {
            if (NextLevelPanel* panel = self.Get()) {
                panel->EnterBoughtLevel();
            }
        });
        return;
    }
    case UnlockCondition::None:
        return;
    }
}

void NextLevelPanel::EnterBoughtLevel() {
    // Stored before the load starts, so the purchase is already on record when the game scene
    // comes up.
    PlayerPrefs::SetInt(GalleryLevel::BoughtKey(nextLevelId_), 1);
    SceneLevelManager::Loading(kGameScene);
}

void NextLevelPanel::OnBtnNoThanksClick() {
    // This object is shared and outlives the panel, so both fields are set before the load is
    // requested.
    SceneSwitchInfo& switchInfo = SceneSwitchInfo::Instance();
    switchInfo.openDressUp = false;
    switchInfo.nextLevelCaseID = 0;
    SceneLevelManager::Loading(kGameScene);
}

} // namespace pc
