#pragma once

#include "app/autoplay/StagePlayer.h"

namespace pc {

/// The exhibit stage: once the strip is up it tries a display object, then presses Done.
class ExhibitPlayer : public StagePlayer {
public:
    void Act(AutoplayHand& hand) override;

private:
    bool done_ = false;
};

} // namespace pc
