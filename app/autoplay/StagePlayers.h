#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "app/autoplay/GalleryPlayer.h"
#include "app/autoplay/RugTargets.h"
#include "app/autoplay/StagePlayer.h"

namespace pc {

/// Makes the bot's player of each stage, keeping what lasts across the stages of a run: whether
/// the wardrobe was tried, the levels' prices read so far, the level played last, and the seeded
/// tosses that claim or decline rewards.
class StagePlayers {
public:
    explicit StagePlayers(uint64_t seed) : tosses_(seed) {}

    /// The player of the stage (as Autoplay::CurrentStage names it), or null for a stage the bot
    /// does not play.
    std::unique_ptr<StagePlayer> For(const std::string& stage);
    /// The id of the level the run completed last.
    void SetLastPlayed(int id) { lastPlayed_ = id; }
    /// What the rug of the level under way should become.
    LevelTargets& levelTargets() { return levelTargets_; }

private:
    std::mt19937_64 tosses_;
    bool triedDressUp_ = false;
    LevelPrices prices_;
    int lastPlayed_ = 0;
    LevelTargets levelTargets_;
};

} // namespace pc
