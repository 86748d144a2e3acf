/*
 * Looks up round coverage tables by size and hardness rounded to whole steps, so that nearly equal
 * requests share one table.
 */
#include "engine/paint/CoverageCache.h"

#include <algorithm>
#include <cmath>

namespace pc {

namespace {

int Quantise(float value, float steps) {
    return static_cast<int>(std::lround(std::clamp(value, 0.0f, 65536.0f) * steps));
}

} // namespace

const DecalCoverage& CoverageCache::Round(float rx, float ry, float hardness) {
    auto key = std::make_tuple(Quantise(rx, 16), Quantise(ry, 16), Quantise(hardness, 255));
    if (auto found = round_.find(key); found != round_.end()) {
        return found->second;
    }
    // Clearing destroys tables handed out by reference, so a caller must not keep one across a
    // later call.
    if (round_.size() >= kMaxTables) {
        round_.clear();
    }
    // Built from the rounded values, so a key's table does not depend on which request came first:
    // radius 10.03 gives key 160 and is drawn as 10.
    float quantisedRx = static_cast<float>(std::get<0>(key)) / 16.0f;
    float quantisedRy = static_cast<float>(std::get<1>(key)) / 16.0f;
    float quantisedHardness = static_cast<float>(std::get<2>(key)) / 255.0f;
    return round_.emplace(key, DecalCoverage::Round(quantisedRx, quantisedRy, quantisedHardness))
        .first->second;
}

} // namespace pc
