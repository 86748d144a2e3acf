#include "engine/paint/Compositing.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include "engine/paint/RowCompositing.h"

namespace pc {

namespace {

constexpr int kGroup = DecalCoverage::kPadding;

} // namespace

static_assert(std::endian::native == std::endian::little, "pixel words assume red in the low byte");

PixelRect StampBounds(const DecalCoverage& coverage, glm::ivec2 centre, int width, int height) {
    PixelRect stamp{centre.x - coverage.halfWidth(), centre.y - coverage.halfHeight(),
                    coverage.width(), coverage.height()};
    return stamp.Intersect({0, 0, width, height});
}

void CompositeStamp(std::span<uint8_t> rgba, int width, const PixelRect& bounds,
                    const DecalCoverage& coverage, glm::ivec2 centre,
                    std::span<const uint8_t* const> masks, const StampInk& ink) {
    if (bounds.empty() || !(ink.strength > 0.0f)) {
        return;
    }
    RowInk rowInk{ink.r, ink.g, ink.b,
                  static_cast<int>(std::lround(std::min(ink.strength, 1.0f) * 256.0f)), ink.mode};
    int left = centre.x - coverage.halfWidth();
    int bottom = centre.y - coverage.halfHeight();
    std::vector<uint8_t> combinedMask(masks.size() > 1 ? bounds.width + kGroup : 0);
    for (int y = bounds.y; y < bounds.yMax(); ++y) {
        int coverageY = y - bottom;
        DecalCoverage::Span span = coverage.span(coverageY);
        int begin = std::max(bounds.x, left + span.begin);
        int end = std::min(bounds.xMax(), left + span.end);
        if (end <= begin) {
            continue;
        }
        size_t rowStart = static_cast<size_t>(y) * width;
        const uint8_t* mask = nullptr;
        if (masks.size() == 1) {
            mask = masks[0] + rowStart + begin;
        } else if (masks.size() > 1) {
            std::fill(combinedMask.begin(), combinedMask.begin() + (end - begin), uint8_t{255});
            for (const uint8_t* plane : masks) {
                for (int x = begin; x < end; ++x) {
                    uint8_t& value = combinedMask[x - begin];
                    value = static_cast<uint8_t>((value * plane[rowStart + x] + 127) / 255);
                }
            }
            mask = combinedMask.data();
        }
        uint8_t* pixels = rgba.data() + (rowStart + begin) * 4;
        const uint8_t* covered = coverage.row(coverageY) + (begin - left);
        // Run on over zero coverage to a whole number of groups where the row allows:
        // those pixels come out unchanged, and the row loop needs no short tail.
        int count = end - begin;
        int whole = (count + kGroup - 1) / kGroup * kGroup;
        CompositeRow(pixels, covered, mask, begin + whole <= width ? whole : count, rowInk);
    }
}

} // namespace pc
