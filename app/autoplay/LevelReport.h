#pragma once

#include <cstdint>
#include <string>

namespace pc {

/// What one level of an autoplay run came to, as its line on standard output says it.
struct LevelReport {
    int level = 0;
    int64_t frames = 0;
    /// Seconds of the game's clock (unscaled: an ad's pause counts) and of the wall clock.
    double gameSeconds = 0;
    double wallSeconds = 0;
    /// The share of the rug tufted in its target yarns, and the share shaved, 0 to 1.
    double covered = 0;
    double shaved = 0;
    /// Coins stored once the level was left.
    int coins = 0;
    /// The size of the level's stored photograph (PNG bytes).
    int64_t photoBytes = 0;
    int64_t rssKb = 0;
};

/// The level's line: one JSON object, fields in a fixed order, figures rounded so that two runs
/// with one seed and one store print the same line apart from the wall time and the memory.
std::string LevelLine(const LevelReport& report);

/// The summary line of a run of `wanted` levels of which `reports` were completed; `failedStage`
/// names the stage that did not end, empty when none failed.
std::string SummaryLine(int wanted, int completed, int64_t frames, double gameSeconds,
                        double wallSeconds, const std::string& failedStage, int64_t rssKb);

/// The bytes of the PNG stored as the level's photograph; 0 when there is none.
int64_t StoredPhotoBytes(int level);

} // namespace pc
