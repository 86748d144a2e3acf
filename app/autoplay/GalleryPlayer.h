#pragma once

#include <map>

#include "app/autoplay/StagePlayer.h"
#include "game/flow/LevelCase.h"

namespace pc {

/// How a level is bought, as the bot has read it from the level's record.
struct LevelPrice {
    UnlockCondition condition = UnlockCondition::None;
    int coins = 0;
};
/// The prices read so far in a run, by level id: each record is read once and let go at once,
/// so looking at prices keeps no record (and its masks) alive.
using LevelPrices = std::map<int, LevelPrice>;

/// The gallery: the first time in a run it opens the wardrobe and puts an item on the model;
/// then it enters the first open level, scrolling the list until that level is in view. With
/// none open it pays for the first unfinished level it can (coins or a video), and with every
/// level in reach finished it plays one again: the first after the level it played last.
class GalleryPlayer : public StagePlayer {
public:
    /// `triedDressUp` and `prices` are the run's: set once the wardrobe has been tried, and the
    /// prices read so far. `lastPlayed` is the id of the level the run completed last (0 before
    /// the first).
    GalleryPlayer(bool& triedDressUp, LevelPrices& prices, int lastPlayed)
        : triedDressUp_(triedDressUp), prices_(prices), lastPlayed_(lastPlayed) {}
    void Act(AutoplayHand& hand) override;

private:
    /// In the open wardrobe: puts on an unlocked item once, then closes it.
    void WearAnItem(AutoplayHand& hand);

    bool& triedDressUp_;
    LevelPrices& prices_;
    int lastPlayed_;
    bool settled_ = false;
    bool wore_ = false;
    bool entered_ = false;
};

} // namespace pc
