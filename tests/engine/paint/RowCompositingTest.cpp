/*
 * Holds the SSE2 and AVX2 row compositors to the same bytes and the same reported span of changed
 * texels, for several inks with and without a mask. The rows come from seeded random numbers, so a
 * failure repeats from run to run. A second test checks that a row already at the full effect of
 * an ink no longer changes under that ink at any weight, which the skipping of settled texels
 * relies on.
 */
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Random.h"
#include "engine/paint/RowCompositing.h"

namespace pc::test {
namespace {

// Strength runs up to 256 for full weight, so 77 is about 0.3. An unmasked case passes a null
// mask.
struct RowCase {
    const char* name;
    BlendMode mode;
    int strength;
    bool masked;
};

class RowCompositingTest : public ::testing::TestWithParam<RowCase> {};

// Only one of the two builds runs in the game on a given processor; both must agree.
TEST_P(RowCompositingTest, TheSse2AndAvx2BuildsGiveTheSamePixels) {
    // Running AVX2 instructions on a processor without them would end the whole test program, so
    // support is asked for first.
    if (!__builtin_cpu_supports("avx2")) {
        GTEST_SKIP() << "this processor has no AVX2";
    }
    const RowCase& c = GetParam();
    Rng rng(17);
    constexpr int kCount = 203; // not a whole number of groups
    // The 32 spare bytes behind the row are compared at the end, to catch a vector store that runs
    // past the last texel.
    std::vector<uint8_t> pixels(4 * kCount + 32);
    std::vector<uint8_t> coverage(kCount + 8);
    std::vector<uint8_t> mask(kCount + 8);
    for (int i = 0; i < kCount; ++i) {
        // Runs of plain and mixed values, so the loops' shortcuts are taken and skipped.
        bool plain = (i / 16) % 2 == 0;
        for (int channel = 0; channel < 4; ++channel) {
            pixels[4 * i + channel] = static_cast<uint8_t>(rng.NextBelow(256));
        }
        if (plain) {
            // Plain runs have i % 32 from 0 to 15, so their first eight texels are opaque and the
            // next eight fully transparent.
            pixels[4 * i + 3] = i % 32 < 8 ? 255 : 0;
        }
        // Plain runs alternate between full and no coverage: texels 0 to 15 get 255, 32 to 47 get
        // 0. With the alphas above, both extremes of coverage meet both extremes of alpha.
        coverage[i] = plain ? (i % 64 < 16 ? 255 : 0) : static_cast<uint8_t>(rng.NextBelow(256));
        mask[i] = static_cast<uint8_t>(rng.NextBelow(256));
    }
    RowInk ink{200, 30, 90, c.strength, c.mode};
    std::vector<uint8_t> bySse2 = pixels;
    std::vector<uint8_t> byAvx2 = pixels;
    const uint8_t* maskBytes = c.masked ? mask.data() : nullptr;
    TexelSpan sse2Changed =
        CompositeRowSse2(bySse2.data(), coverage.data(), maskBytes, kCount, ink);
    TexelSpan avx2Changed =
        CompositeRowAvx2(byAvx2.data(), coverage.data(), maskBytes, kCount, ink);
    EXPECT_EQ(bySse2, byAvx2);
    // Guards against two builds that agree because neither did anything, and ensures that the
    // search below finds a changed texel.
    EXPECT_NE(bySse2, pixels);
    // Finds the changed span independently by comparing texels before and after. The reported span
    // is half open, so its end is one past the last changed texel; texels between the two ends may
    // be unchanged.
    int first = kCount;
    int last = -1;
    for (int i = 0; i < kCount; ++i) {
        if (!std::equal(pixels.begin() + 4 * i, pixels.begin() + 4 * i + 4,
                        bySse2.begin() + 4 * i)) {
            first = std::min(first, i);
            last = i;
        }
    }
    for (TexelSpan changed : {sse2Changed, avx2Changed}) {
        EXPECT_EQ(changed.begin, first);
        EXPECT_EQ(changed.end, last + 1);
    }
    EXPECT_EQ(std::vector<uint8_t>(bySse2.begin() + 4 * kCount, bySse2.end()),
              std::vector<uint8_t>(pixels.begin() + 4 * kCount, pixels.end()))
        << "wrote past the row";
}

// Stamps skip the texels an earlier stamp of their ink gave full weight, on the grounds that
// any weight of the same ink leaves them as they are.
TEST_P(RowCompositingTest, OverWhatItsInkGivesAtFullWeightARowStaysAsItIs) {
    const RowCase& c = GetParam();
    Rng rng(29);
    constexpr int kCount = 203;
    std::vector<uint8_t> settled(4 * kCount);
    for (uint8_t& byte : settled) {
        byte = static_cast<uint8_t>(rng.NextBelow(256));
    }
    std::vector<uint8_t> full(kCount + 8, 255);
    RowInk ink{200, 30, 90, c.strength, c.mode};
    RowInk fullInk = ink;
    fullInk.strength = 256;
    // Brings random pixels to the ink's end state, with full coverage, full strength and no mask.
    // For lowering that means alpha 0; for blending it means the ink itself.
    CompositeRow(settled.data(), full.data(), nullptr, kCount, fullInk);
    std::vector<uint8_t> coverage(kCount + 8);
    std::vector<uint8_t> mask(kCount + 8);
    for (int i = 0; i < kCount; ++i) {
        coverage[i] = static_cast<uint8_t>(rng.NextBelow(256));
        mask[i] = static_cast<uint8_t>(rng.NextBelow(256));
    }
    const uint8_t* maskBytes = c.masked ? mask.data() : nullptr;
    std::vector<uint8_t> pixels = settled;
    // An empty span is required as well as equal bytes, so rounding may not nudge a channel by
    // even one step at partial weights.
    EXPECT_TRUE(CompositeRowSse2(pixels.data(), coverage.data(), maskBytes, kCount, ink).empty());
    EXPECT_EQ(pixels, settled);
    if (__builtin_cpu_supports("avx2")) {
        // Can reuse the same pixels, since the check above showed that the SSE2 pass left them as
        // they were.
        EXPECT_TRUE(
            CompositeRowAvx2(pixels.data(), coverage.data(), maskBytes, kCount, ink).empty());
        EXPECT_EQ(pixels, settled);
    }
}

INSTANTIATE_TEST_SUITE_P(Inks, RowCompositingTest,
                         ::testing::Values(RowCase{"Blend", BlendMode::AlphaBlend, 256, false},
                                           RowCase{"BlendMasked", BlendMode::AlphaBlend, 256, true},
                                           RowCase{"BlendWeak", BlendMode::AlphaBlend, 77, true},
                                           RowCase{"Lower", BlendMode::LowerAlpha, 256, false},
                                           RowCase{"LowerWeakMasked", BlendMode::LowerAlpha, 100,
                                                   true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace pc::test
