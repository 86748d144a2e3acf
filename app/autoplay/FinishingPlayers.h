#pragma once

#include "app/autoplay/StagePlayer.h"

namespace pc {

/// The knife stage: holds the finger down while the knife runs round the outline.
class KnifePlayer : public StagePlayer {
public:
    void Act(AutoplayHand& hand) override;

private:
    bool held_ = false;
};

/// The grass stage: shaves the turned rug in rows, pass after pass, until the stage ends.
class RazorPlayer : public StagePlayer {
public:
    void Act(AutoplayHand& hand) override;

private:
    int passes_ = 0;
};

} // namespace pc
