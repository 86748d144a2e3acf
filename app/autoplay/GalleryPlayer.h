#pragma once

#include "app/autoplay/StagePlayer.h"

namespace pc {

/// The gallery: the first time in a run it opens the wardrobe and puts an item on the model;
/// then it enters the first open level (when none is left, it buys one, or else plays a finished
/// one again), scrolling the list until that level is in view.
class GalleryPlayer : public StagePlayer {
public:
    /// `triedDressUp` is the run's: set once the wardrobe has been tried.
    explicit GalleryPlayer(bool& triedDressUp) : triedDressUp_(triedDressUp) {}
    void Act(AutoplayHand& hand) override;

private:
    /// In the open wardrobe: puts on an unlocked item once, then closes it.
    void WearAnItem(AutoplayHand& hand);

    bool& triedDressUp_;
    bool settled_ = false;
    bool wore_ = false;
    bool entered_ = false;
};

} // namespace pc
