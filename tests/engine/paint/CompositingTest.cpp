/*
 * Checks CompositeStamp and ScanRow against slower, plainer versions of the same work. The stamp
 * test composites one walk of stamps into two copies of a picture: one is given the masks' spans
 * and keeps what earlier stamps settled, the other is told nothing that would let it skip a texel.
 * The copies must match after every stamp. ScanRow, which builds the spans of the test masks here,
 * is checked on its own against a value-by-value scan of random rows.
 */
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Random.h"
#include "engine/paint/Compositing.h"

namespace pc::test {
namespace {

// Not whole numbers of pixel groups, so rows end on short runs.
constexpr int kPictureWidth = 93;
constexpr int kPictureHeight = 70;

/// A mask's alpha with the spans CompositeStamp reads, as PaintMask builds them.
struct TestMask {
    std::vector<uint8_t> alpha;
    // For each row, from its first non-zero alpha to one past its last; closed texels may lie
    // inside.
    std::vector<TexelSpan> rows;
    // For each row, the longest run of alpha 255.
    std::vector<TexelSpan> fullRows;

    // Says that a whole row may be open, and noRuns that none of it is known to be full: neither
    // is wrong for any mask, and neither lets a texel be skipped.
    std::vector<TexelSpan> wholeRows = std::vector<TexelSpan>(kPictureHeight, {0, kPictureWidth});
    std::vector<TexelSpan> noRuns = std::vector<TexelSpan>(kPictureHeight);

    // Hands out pointers into the vectors, so the mask must outlive the plane and its vectors must
    // not be resized meanwhile.
    MaskPlane plane() const { return {alpha.data(), rows.data(), fullRows.data()}; }
    /// The alpha alone, with nothing known of its spans.
    MaskPlane unclipped() const { return {alpha.data(), wholeRows.data(), noRuns.data()}; }
};

/// Open on most of the picture, with closed rows and columns, holes in rows, soft edges and
/// patches of partial alpha, so rows have several runs of each kind.
TestMask HoledMask(int seed) {
    TestMask mask;
    mask.alpha.resize(static_cast<size_t>(kPictureWidth) * kPictureHeight);
    for (int y = 0; y < kPictureHeight; ++y) {
        for (int x = 0; x < kPictureWidth; ++x) {
            uint8_t value = 255;
            if ((y + seed) % 17 == 0 || (x + 3 * seed) % 29 == 0) {
                value = 0;
            } else if ((x + y + seed) % 23 < 3) {
                value = static_cast<uint8_t>(40 + 20 * ((x + y) % 9));
            } else if (x < 6 + seed) {
                // Stays within a byte for the seeds used, 0 and 1: x ends at 6, which gives 240. A
                // seed of 2 would reach x = 7 and 280.
                value = static_cast<uint8_t>(x * 40);
            }
            mask.alpha[static_cast<size_t>(y) * kPictureWidth + x] = value;
        }
    }
    for (int y = 0; y < kPictureHeight; ++y) {
        RowExtent extent =
            ScanRow(mask.alpha.data() + static_cast<size_t>(y) * kPictureWidth, kPictureWidth);
        mask.rows.push_back(extent.nonZero);
        mask.fullRows.push_back(extent.full);
    }
    return mask;
}

/// Pixels of every kind a stamp meets: opaque, partly and wholly transparent, and some that
/// already hold the ink.
std::vector<uint8_t> MixedPicture(const StampInk& ink) {
    Rng rng(5);
    std::vector<uint8_t> rgba(static_cast<size_t>(kPictureWidth) * kPictureHeight * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        uint32_t kind = rng.NextBelow(4);
        for (size_t channel = 0; channel < 3; ++channel) {
            rgba[i + channel] = static_cast<uint8_t>(rng.NextBelow(256));
        }
        // Kind 2 keeps its random colour under an alpha of 0, so colour hidden by transparency is
        // compared too.
        rgba[i + 3] = kind == 0 ? 255 : kind == 1 ? static_cast<uint8_t>(rng.NextBelow(256)) : 0;
        if (kind == 3) {
            rgba[i] = ink.r;
            rgba[i + 1] = ink.g;
            rgba[i + 2] = ink.b;
            rgba[i + 3] = 255;
        }
    }
    return rgba;
}

struct SettleCase {
    const char* name;
    BlendMode mode;
    float strength;
    int masks;
};

class CompositeStampTest : public ::testing::TestWithParam<SettleCase> {};

// Stamps of one ink walk over the picture, stopping, turning back and running off its edges.
// Skipping the texels earlier stamps settled and those the masks close must leave every pixel
// as compositing them would, and each stamp must report every pixel it changed.
TEST_P(CompositeStampTest, SkippingTexelsLeavesThePixelsAsCompositingThemWould) {
    const SettleCase& c = GetParam();
    StampInk ink{230, 40, 120, c.strength, c.mode};
    DecalCoverage coverage = DecalCoverage::Round(11.5f, 9.0f, 0.6f);
    std::vector<TestMask> masks;
    std::vector<MaskPlane> planes;
    std::vector<MaskPlane> unclippedPlanes;
    for (int i = 0; i < c.masks; ++i) {
        masks.push_back(HoledMask(i));
    }
    for (const TestMask& mask : masks) {
        planes.push_back(mask.plane());
        unclippedPlanes.push_back(mask.unclipped());
    }
    std::vector<uint8_t> skipping = MixedPicture(ink);
    std::vector<uint8_t> compositing = skipping;
    // Carried from stamp to stamp, unlike nothingSettled below, which starts empty each time so
    // that the second picture is composited in full.
    std::vector<TexelSpan> settled(kPictureHeight);
    RowSpans changed;
    RowSpans unused;
    bool settledAny = false;
    glm::ivec2 centre{-4, 8};
    // One round moves the centre by 20, 10, with two stamps repeated in place and one step back.
    // From -4, 8 the walk is at 96, 58 after five rounds; stamp 40 then reaches x = 99, past 98,
    // and restarts at -3, 12.
    const glm::ivec2 steps[] = {{3, 1}, {0, 0}, {5, 2}, {0, 0}, {7, 0}, {-6, 3}, {2, 5}, {9, -1}};
    for (int i = 0; i < 48; ++i) {
        centre += steps[i % 8];
        if (centre.x > kPictureWidth + 5) {
            centre = {-3, (centre.y + 23) % kPictureHeight};
        }
        PixelRect bounds = StampBounds(coverage, centre, kPictureWidth, kPictureHeight);
        std::vector<uint8_t> before = skipping;
        CompositeStamp(skipping, kPictureWidth, bounds, coverage, centre, planes, ink, settled,
                       changed);
        std::vector<TexelSpan> nothingSettled(kPictureHeight);
        CompositeStamp(compositing, kPictureWidth, bounds, coverage, centre, unclippedPlanes, ink,
                       nothingSettled, unused);
        ASSERT_EQ(skipping, compositing) << "stamp " << i << " at " << centre.x << ", " << centre.y;
        for (int y = 0; y < kPictureHeight; ++y) {
            TexelSpan span = changed.row(y);
            for (int x = 0; x < kPictureWidth; ++x) {
                size_t at = (static_cast<size_t>(y) * kPictureWidth + x) * 4;
                if (std::memcmp(&before[at], &skipping[at], 4) != 0) {
                    ASSERT_TRUE(x >= span.begin && x < span.end)
                        << "stamp " << i << " changed texel " << x << ", " << y << " unreported";
                }
            }
            settledAny = settledAny || !settled[static_cast<size_t>(y)].empty();
        }
    }
    // Without this the comparison could pass with the skipping never put to use. At strength 0.6
    // no texel may settle, since a further stamp can still move it closer to the ink.
    EXPECT_EQ(settledAny, c.strength >= 1.0f) << "only a stamp at full strength settles texels";
}

INSTANTIATE_TEST_SUITE_P(
    Inks, CompositeStampTest,
    ::testing::Values(SettleCase{"Blend", BlendMode::AlphaBlend, 1.0f, 0},
                      SettleCase{"BlendMasked", BlendMode::AlphaBlend, 1.0f, 1},
                      SettleCase{"BlendTwoMasks", BlendMode::AlphaBlend, 1.0f, 2},
                      SettleCase{"BlendWeakMasked", BlendMode::AlphaBlend, 0.6f, 1},
                      SettleCase{"Lower", BlendMode::LowerAlpha, 1.0f, 0},
                      SettleCase{"LowerTwoMasks", BlendMode::LowerAlpha, 1.0f, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScanRowTest, FindsTheNonZeroExtentAndTheLongestFullRun) {
    // Rows long and short, with runs across the 16-value blocks the scan takes at once.
    Rng rng(11);
    for (int count : {0, 1, 5, 15, 16, 17, 31, 33, 64, 100, 203}) {
        for (int trial = 0; trial < 20; ++trial) {
            std::vector<uint8_t> values(static_cast<size_t>(count));
            for (int x = 0; x < count;) {
                int run = 1 + static_cast<int>(rng.NextBelow(24));
                uint32_t kind = rng.NextBelow(3);
                for (int end = std::min(count, x + run); x < end; ++x) {
                    // Partial values run from 1 to 254, so they never pass for closed or full
                    // ones.
                    values[x] = kind == 0   ? 0
                                : kind == 1 ? 255
                                            : static_cast<uint8_t>(1 + rng.NextBelow(254));
                }
            }
            // Begin starts at the far end for min to lower; a row of zeros leaves the span empty.
            TexelSpan nonZero{count, 0};
            TexelSpan longest;
            // Goes one step past the last value so that a run reaching the row's end is closed and
            // measured as well.
            for (int x = 0, run = 0; x <= count; ++x) {
                if (x < count && values[x] != 0) {
                    nonZero = {std::min(nonZero.begin, x), x + 1};
                }
                if (x < count && values[x] == 255) {
                    ++run;
                } else {
                    // Strictly longer, so the first of equal runs is kept: of 2 to 5 and 9 to 12
                    // the answer is 2 to 5, and ScanRow must agree.
                    if (run > longest.end - longest.begin) {
                        longest = {x - run, x};
                    }
                    run = 0;
                }
            }
            RowExtent extent = ScanRow(values.data(), count);
            if (nonZero.empty()) {
                // Where an empty extent lies is left open; only its emptiness is checked.
                EXPECT_TRUE(extent.nonZero.empty()) << count;
            } else {
                EXPECT_EQ(extent.nonZero.begin, nonZero.begin) << count;
                EXPECT_EQ(extent.nonZero.end, nonZero.end) << count;
            }
            EXPECT_EQ(extent.full.begin, longest.begin) << count;
            EXPECT_EQ(extent.full.end, longest.end) << count;
        }
    }
}

} // namespace
} // namespace pc::test
