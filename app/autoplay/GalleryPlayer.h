#pragma once

#include "app/autoplay/StagePlayer.h"

namespace pc {

/// The gallery: the first time in a run it opens the wardrobe and puts an item on the model;
/// then it enters the first open level, scrolling the list until that level is in view. With
/// none open it pays for the first unfinished level it can (coins or a video), and with every
/// level in reach finished it plays one again: the first after the level it played last.
class GalleryPlayer : public StagePlayer {
public:
    /// `triedDressUp` is the run's: set once the wardrobe has been tried. `lastPlayed` is the
    /// id of the level the run completed last (0 before the first).
    GalleryPlayer(bool& triedDressUp, int lastPlayed)
        : triedDressUp_(triedDressUp), lastPlayed_(lastPlayed) {}
    void Act(AutoplayHand& hand) override;

private:
    /// In the open wardrobe: puts on an unlocked item once, then closes it.
    void WearAnItem(AutoplayHand& hand);

    bool& triedDressUp_;
    int lastPlayed_;
    bool settled_ = false;
    bool wore_ = false;
    bool entered_ = false;
};

} // namespace pc
