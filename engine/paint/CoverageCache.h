#pragma once

#include <cstddef>
#include <map>
#include <tuple>

#include "engine/paint/DecalCoverage.h"

namespace pc {

/// Round coverage tables by radius and hardness, built on first use. Radii are told apart to a
/// sixteenth of a texel, hardness to 1/255; the cache forgets everything once it holds many
/// tables, which only a game that keeps changing sizes would reach.
class CoverageCache {
public:
    const DecalCoverage& Round(float rx, float ry, float hardness);

private:
    static constexpr std::size_t kMaxTables = 64;

    std::map<std::tuple<int, int, int>, DecalCoverage> round_;
};

} // namespace pc
