#pragma once

namespace pc {

class AutoplayHand;

/// Plays one stage of a level for the bot: whenever the hand has nothing left to do while the
/// stage lasts, the player looks at the game and queues what comes next. A player lives for one
/// stage of one level.
class StagePlayer {
public:
    virtual ~StagePlayer() = default;
    virtual void Act(AutoplayHand& hand) = 0;
};

} // namespace pc
