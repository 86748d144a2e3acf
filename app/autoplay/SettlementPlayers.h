#pragma once

#include <cstdint>
#include <functional>

#include "app/autoplay/StagePlayer.h"

namespace pc {

/// The settlement: once the coins have flown it presses Next, then claims or declines each
/// reward offered as the coin tosses it is handed say.
class SettlementPlayer : public StagePlayer {
public:
    /// `toss` answers true for claim, false for decline.
    explicit SettlementPlayer(std::function<bool()> toss) : toss_(std::move(toss)) {}
    void Act(AutoplayHand& hand) override;

private:
    std::function<bool()> toss_;
    bool next_ = false;
};

/// The offer of the next rug: bought with coins when there are enough, otherwise declined.
class NextLevelOfferPlayer : public StagePlayer {
public:
    void Act(AutoplayHand& hand) override;

private:
    bool answered_ = false;
};

} // namespace pc
