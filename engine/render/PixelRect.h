#pragma once

#include <algorithm>

namespace pc {

/// A rectangle of whole pixels from its minimum corner (x to the right, y up from the bottom row)
/// and size. An empty rectangle has no area.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;

    int xMax() const { return x + width; }
    int yMax() const { return y + height; }
    bool empty() const { return width <= 0 || height <= 0; }

    /// The smallest rectangle holding both; an empty side is ignored.
    PixelRect Union(const PixelRect& other) const {
        if (empty()) {
            return other;
        }
        if (other.empty()) {
            return *this;
        }
        int minX = std::min(x, other.x);
        int minY = std::min(y, other.y);
        return {minX, minY, std::max(xMax(), other.xMax()) - minX,
                std::max(yMax(), other.yMax()) - minY};
    }
    /// The overlap of both; empty when they do not overlap.
    PixelRect Intersect(const PixelRect& other) const {
        int minX = std::max(x, other.x);
        int minY = std::max(y, other.y);
        int maxX = std::min(xMax(), other.xMax());
        int maxY = std::min(yMax(), other.yMax());
        if (maxX <= minX || maxY <= minY) {
            return {};
        }
        return {minX, minY, maxX - minX, maxY - minY};
    }

    friend constexpr bool operator==(const PixelRect&, const PixelRect&) = default;
};

} // namespace pc
