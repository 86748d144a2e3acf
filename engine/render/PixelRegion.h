#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

#include "engine/render/PixelRect.h"

namespace pc {

/// Pixels held as a few rectangles that may overlap: what one or more Applys of a texture
/// changed. A painted line is one rectangle per stamp, so a reader redoes the stamps' pixels
/// and not the whole box around a slanted line. Once it holds kMaxRects, the rectangles are
/// joined in pairs in the order they came (the region only ever grows to hold more).
class PixelRegion {
public:
    static constexpr std::size_t kMaxRects = 64;

    PixelRegion() = default;
    /// The rectangle alone; nothing when it is empty.
    explicit PixelRegion(const PixelRect& rect) { Add(rect); }

    void Add(const PixelRect& rect);
    void Add(const PixelRegion& other);
    void Clear();

    bool empty() const { return rects_.empty(); }
    /// The smallest rectangle holding every pixel of the region.
    const PixelRect& bounds() const { return bounds_; }
    std::span<const PixelRect> rects() const { return rects_; }

    /// Calls visit(x, y, width) for each run of the region's pixels in a row, bottom row first
    /// and left to right: every pixel of the region once, no other.
    template <typename Visit>
    void ForEachRun(Visit&& visit) const;

private:
    std::vector<PixelRect> rects_;
    PixelRect bounds_;
};

template <typename Visit>
void PixelRegion::ForEachRun(Visit&& visit) const {
    // Left edges in order, so each row's runs come out in order and join as they come.
    std::vector<PixelRect> byLeft(rects_.begin(), rects_.end());
    std::sort(byLeft.begin(), byLeft.end(),
              [](const PixelRect& a, const PixelRect& b) { return a.x < b.x; });
    for (int y = bounds_.y; y < bounds_.yMax(); ++y) {
        int start = 0;
        int end = 0;
        bool open = false;
        for (const PixelRect& rect : byLeft) {
            if (y < rect.y || y >= rect.yMax()) {
                continue;
            }
            if (open && rect.x <= end) {
                end = std::max(end, rect.xMax());
                continue;
            }
            if (open) {
                visit(start, y, end - start);
            }
            start = rect.x;
            end = rect.xMax();
            open = true;
        }
        if (open) {
            visit(start, y, end - start);
        }
    }
}

} // namespace pc
