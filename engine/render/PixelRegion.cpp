#include "engine/render/PixelRegion.h"

namespace pc {

namespace {

bool Contains(const PixelRect& outer, const PixelRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.xMax() <= outer.xMax() &&
           inner.yMax() <= outer.yMax();
}

} // namespace

void PixelRegion::Add(const PixelRect& rect) {
    if (rect.empty()) {
        return;
    }
    bounds_ = bounds_.Union(rect);
    // Only the latest rectangle is compared: writes come in runs (a row of pixels, a stamp over
    // its own edge), and overlaps cost nothing but a longer list.
    if (!rects_.empty()) {
        PixelRect& last = rects_.back();
        const bool sameRows = rect.y == last.y && rect.height == last.height &&
                              rect.x <= last.xMax() && last.x <= rect.xMax();
        const bool sameColumns = rect.x == last.x && rect.width == last.width &&
                                 rect.y <= last.yMax() && last.y <= rect.yMax();
        if (Contains(last, rect)) {
            return;
        }
        if (Contains(rect, last) || sameRows || sameColumns) {
            last = last.Union(rect);
            return;
        }
    }
    if (rects_.size() == kMaxRects) {
        // Neighbours in the list are mostly neighbours on the texture (the stamps of a line, the
        // rows of a picture), so joining them in pairs keeps the region close to what was added.
        for (std::size_t i = 0; i < kMaxRects / 2; ++i) {
            rects_[i] = rects_[2 * i].Union(rects_[2 * i + 1]);
        }
        rects_.resize(kMaxRects / 2);
    }
    rects_.push_back(rect);
}

void PixelRegion::Add(const PixelRegion& other) {
    for (const PixelRect& rect : other.rects_) {
        Add(rect);
    }
}

void PixelRegion::Clear() {
    rects_.clear();
    bounds_ = {};
}

} // namespace pc
