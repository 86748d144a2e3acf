/*
 * Chooses the bot's player by exact stage name and makes a new one on each call, so what a player
 * remembers ends with it, and only the members kept here carry over between stages.
 */
#include "app/autoplay/StagePlayers.h"

#include "app/autoplay/ExhibitPlayer.h"
#include "app/autoplay/FinishingPlayers.h"
#include "app/autoplay/GalleryPlayer.h"
#include "app/autoplay/SettlementPlayers.h"
#include "app/autoplay/TuftingPlayer.h"

namespace pc {

std::unique_ptr<StagePlayer> StagePlayers::For(const std::string& stage) {
    if (stage == "Gallery") {
        return std::make_unique<GalleryPlayer>(triedDressUp_, prices_, lastPlayed_);
    }
    if (stage == "Paint") {
        return std::make_unique<TuftingPlayer>(levelTargets_);
    }
    if (stage == "KnifeCut") {
        return std::make_unique<KnifePlayer>();
    }
    if (stage == "GrassCut") {
        return std::make_unique<RazorPlayer>();
    }
    if (stage == "Exhibit") {
        return std::make_unique<ExhibitPlayer>();
    }
    if (stage == "Settlement") {
        // The toss draws from the run's shared generator through this, so the player must not
        // outlive this object. An even draw claims the reward, an odd one declines it.
        return std::make_unique<SettlementPlayer>([this] { return (tosses_() & 1) == 0; });
    }
    if (stage == "NextLevel") {
        return std::make_unique<NextLevelOfferPlayer>();
    }
    return nullptr;
}

} // namespace pc
