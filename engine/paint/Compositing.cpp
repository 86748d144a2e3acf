/*
 * Lays one stamp into RGBA pixels row by row. Each row is narrowed to a span by the coverage, the
 * bounds and the masks, the texels already settled are cut out, and the rest goes to CompositeRow.
 * The walk leaves two results per row: the texels whose values changed, and a settled span that
 * later stamps can skip. The settled spans carry over between calls, so they hold only while the
 * ink stays the same and nothing else rewrites those pixels.
 */
#include "engine/paint/Compositing.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include "engine/paint/RowCompositing.h"

namespace pc {

namespace {

// A run rounded up to whole groups goes at most 7 texels past its end, so it reads no further than
// the zeros that follow each coverage row.
constexpr int kGroup = DecalCoverage::kPadding;

} // namespace

static_assert(std::endian::native == std::endian::little, "pixel words assume red in the low byte");

// A coverage 7 texels wide centred on x = 1 spans -2 up to 5 and is cut to 0 up to 5, which leaves
// 5 columns.
PixelRect StampBounds(const DecalCoverage& coverage, glm::ivec2 centre, int width, int height) {
    PixelRect stamp{centre.x - coverage.halfWidth(), centre.y - coverage.halfHeight(),
                    coverage.width(), coverage.height()};
    return stamp.Intersect({0, 0, width, height});
}

void CompositeStamp(std::span<uint8_t> rgba, int width, const PixelRect& bounds,
                    const DecalCoverage& coverage, glm::ivec2 centre,
                    std::span<const MaskPlane> masks, const StampInk& ink,
                    std::span<TexelSpan> settled, RowSpans& changed) {
    // Done before the early return, so a stamp that lays nothing does not leave an earlier stamp's
    // spans behind.
    changed.Reset(bounds.y, bounds.height);
    // The negated comparison also turns away a strength that is NaN.
    if (bounds.empty() || !(ink.strength > 0.0f)) {
        return;
    }
    // Strength becomes a whole number of 256ths: 0.5 gives 128, and 1 or more gives 256, the only
    // value that may settle texels.
    RowInk rowInk{ink.r, ink.g, ink.b,
                  static_cast<int>(std::lround(std::min(ink.strength, 1.0f) * 256.0f)), ink.mode};
    bool fullStrength = rowInk.strength >= 256;
    int left = centre.x - coverage.halfWidth();
    int bottom = centre.y - coverage.halfHeight();
    // A single mask is read in place, so scratch space is needed only for two or more, with room
    // for a run that goes on past the bounds.
    std::vector<uint8_t> combinedMask(masks.size() > 1 ? bounds.width + kGroup : 0);
    for (int y = bounds.y; y < bounds.yMax(); ++y) {
        int coverageY = y - bottom;
        TexelSpan visit =
            Overlap(Shifted(coverage.span(coverageY), left), {bounds.x, bounds.xMax()});
        TexelSpan full = fullStrength ? Overlap(Shifted(coverage.fullSpan(coverageY), left), visit)
                                      : TexelSpan{};
        // A texel keeps full weight only where every mask is 255 as well, so the full span shrinks
        // along with the visited one.
        for (const MaskPlane& plane : masks) {
            visit = Overlap(visit, plane.rows[y]);
            full = Overlap(full, plane.fullRows[y]);
        }
        if (visit.empty()) {
            continue;
        }
        size_t rowStart = static_cast<size_t>(y) * width;
        // Composites [from, to) and returns the texels it changed. The run goes on past `to`
        // to a whole number of groups where that stays below `runLimit`, so the row loop
        // needs no short tail: the texels it runs on over must come out as they are.
        auto composite = [&](int from, int to, int runLimit) __attribute__((always_inline))
                             ->TexelSpan {
            int count = to - from;
            int whole = (count + kGroup - 1) / kGroup * kGroup;
            // From 10 to 21 is 11 texels, rounded up to 16: the run ends at 26 if `runLimit`
            // allows it, and otherwise stops at 21.
            int run = from + whole <= runLimit ? whole : count;
            const uint8_t* mask = nullptr;
            if (masks.size() == 1) {
                mask = masks[0].alpha + rowStart + from;
            } else if (masks.size() > 1) {
                std::fill(combinedMask.begin(), combinedMask.begin() + run, uint8_t{255});
                for (const MaskPlane& plane : masks) {
                    for (int x = from; x < from + run; ++x) {
                        uint8_t& value = combinedMask[x - from];
                        // Adding 127 rounds to nearest, and a plane value of 255 leaves the
                        // product as it was.
                        value =
                            static_cast<uint8_t>((value * plane.alpha[rowStart + x] + 127) / 255);
                    }
                }
                mask = combinedMask.data();
            }
            return Shifted(CompositeRow(rgba.data() + (rowStart + from) * 4,
                                        coverage.row(coverageY) + (from - left), mask, run, rowInk),
                           from);
        };
        // Past `visit` the weight is zero, and the settled texels keep their values.
        TexelSpan& rowSettled = settled[static_cast<size_t>(y)];
        TexelSpan skip = Overlap(visit, rowSettled);
        if (skip.empty()) {
            changed.Set(y, composite(visit.begin, visit.end, width));
        } else {
            // The limit is the end of the settled span: running on into settled texels changes
            // nothing, but going beyond it would composite texels that the second run visits
            // again.
            TexelSpan before = visit.begin < skip.begin
                                   ? composite(visit.begin, skip.begin, skip.end)
                                   : TexelSpan{};
            TexelSpan after =
                skip.end < visit.end ? composite(skip.end, visit.end, width) : TexelSpan{};
            changed.Set(y, Joined(before, after));
        }
        // Updated only after compositing, since these texels reach their final value in this
        // stamp. A settled 10 to 20 joined by 15 to 30 becomes 10 to 30, while a separate 40 to 45
        // is dropped as the shorter.
        rowSettled = UnionOrLonger(rowSettled, full);
    }
}

} // namespace pc
