#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace pc {

class LevelCase;
class Texture2D;

/// What a level's rug should become, read from the level's record as a player reads the target
/// picture: each area's yarn (the offered swatch nearest the picture's colour inside the area),
/// and how much of the rug the paint covers in those yarns.
class RugTargets {
public:
    /// Reads the level's offered swatches from the yarn palette.
    explicit RugTargets(std::shared_ptr<const LevelCase> level);

    const LevelCase* level() const { return level_.get(); }
    size_t areaCount() const { return targets_.size(); }
    /// The swatch (button index) of the area's yarn.
    int targetSwatch(size_t area) const { return targets_[area]; }
    /// The area's points (texture coordinates) on a grid of `spacing` that the paint does not
    /// yet cover in the area's yarn, row by row from the bottom, each row running the other way
    /// from the last, so one stroke can sweep them in order.
    std::vector<glm::vec2> Uncovered(size_t area, const Texture2D& paint, float spacing) const;
    /// Of the points, the index of the one deepest inside the area (the most of its neighbourhood
    /// in the area), where a stroke surely takes the area although the cursor lands a little off.
    size_t Deepest(size_t area, const std::vector<glm::vec2>& points) const;
    /// The share of the areas' pixels the paint covers in their yarn, 0 to 1.
    double CoveredShare(const Texture2D& paint) const;

private:
    int NearestSwatch(const Color& colour) const;
    bool CoveredAt(size_t area, const Texture2D& paint, glm::vec2 uv) const;

    std::shared_ptr<const LevelCase> level_;
    std::vector<Color> swatches_;
    std::vector<int> targets_;
};

/// The targets of the level played last, read once for every stage of it that needs them (the
/// tufting player's strokes, then the covered share when the tufting ends).
class LevelTargets {
public:
    const RugTargets& For(std::shared_ptr<const LevelCase> level);

private:
    std::optional<RugTargets> targets_;
};

} // namespace pc
