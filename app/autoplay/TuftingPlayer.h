#pragma once

#include "app/autoplay/RugTargets.h"
#include "app/autoplay/StagePlayer.h"

namespace pc {

/// The tufting stage: for each area in turn it picks the area's yarn in the colour picker and
/// sweeps strokes over what the area still lacks, then presses Done.
class TuftingPlayer : public StagePlayer {
public:
    explicit TuftingPlayer(LevelTargets& levelTargets) : levelTargets_(levelTargets) {}
    void Act(AutoplayHand& hand) override;

private:
    /// Queues the choice of the swatch unless it is chosen already.
    void ChooseSwatch(AutoplayHand& hand, int swatch);
    /// Queues one stroke through the points, in order.
    void Stroke(AutoplayHand& hand, const std::vector<glm::vec2>& points);

    LevelTargets& levelTargets_;
    const RugTargets* targets_ = nullptr;
    size_t area_ = 0;
    int strokes_ = 0;
    bool done_ = false;
};

} // namespace pc
