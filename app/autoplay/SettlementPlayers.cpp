/*
 * Answers the settlement and next-level panels by queueing presses on the hand. SettlementPlayer
 * leaves the celebration for the reward view, then answers one reward per Act.
 * NextLevelOfferPlayer answers its offer once, going by price and stored coins. Both queue a short
 * wait while their panel is not ready.
 */
#include "app/autoplay/SettlementPlayers.h"

#include "app/autoplay/AutoplayHand.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameDataModel.h"
#include "game/core/ModelManager.h"
#include "game/economy/GameSettlePanel.h"
#include "game/flow/LevelCard.h"
#include "game/flow/NextLevelPanel.h"

namespace pc {

void SettlementPlayer::Act(AutoplayHand& hand) {
    const GameSettlePanel* panel = GameSettlePanel::Instance();
    if (panel == nullptr) {
        hand.Wait(0.2);
        return;
    }
    if (!next_) {
        next_ = true;
        // Next may have been pressed already (a player, or random input, got there first).
        if (panel->shownView() != GameSettlePanel::View::Reward) {
            // The celebration counts the coins up and sends them to the counter first.
            hand.Wait(5);
            hand.Press("GameSettlePanel/btn_Next");
            return;
        }
    }
    if (panel->shownView() != GameSettlePanel::View::Reward || !panel->canClick) {
        hand.Wait(0.1);
        return;
    }
    size_t due = panel->rewardItems.size();
    hand.Press(toss_() ? "GameSettlePanel/btn_claim" : "GameSettlePanel/btn_nothanks");
    // The count is captured by value because the condition outlives this call, and the panel is
    // fetched anew since it may be gone by then. With 3 rewards due, the wait ends at 2.
    hand.WaitUntil([due] {
        const GameSettlePanel* panel = GameSettlePanel::Instance();
        return panel == nullptr || panel->rewardItems.size() < due ||
               panel->shownView() != GameSettlePanel::View::Reward;
    });
}

void NextLevelOfferPlayer::Act(AutoplayHand& hand) {
    GameObject* object = FindOneAlongPath("NextLevelPanel");
    const NextLevelPanel* panel = object ? object->GetComponent<NextLevelPanel>() : nullptr;
    if (answered_ || panel == nullptr || !panel->nextLevelCase) {
        hand.Wait(0.2);
        return;
    }
    answered_ = true;
    const GameDataModel* data = ModelManager::GetModel<GameDataModel>();
    const LevelCard& next = *panel->nextLevelCase;
    // A balance equal to the price is enough: 100 coins meet a price of 100. Another unlock
    // condition, or no data model, leads to btn_nothanks.
    bool affordable = next.unlockCondition == UnlockCondition::Coin && data != nullptr &&
                      data->CoinCount >= next.coinCount;
    hand.Wait(0.5);
    hand.Press(affordable ? "NextLevelPanel/btn_Claim" : "NextLevelPanel/btn_nothanks");
}

} // namespace pc
