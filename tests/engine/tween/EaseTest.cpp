/*
 * Checks the easing curves as pure functions, with no engine or tween running. One parameterised
 * test runs the same key-point checks for each row of a table, and two plain tests cover what
 * single points cannot show: the mirror symmetry of the in-out curves and how far the back curves
 * leave the range from 0 to 1. The latter rely on Range, which samples a whole curve and returns
 * its extremes.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace pc::test {
namespace {

struct EaseCase {
    const char* name;
    Ease ease;
    // Expected value at progress 0.5, worked out from the curve's formula: in-cubic gives 0.5 *
    // 0.5 * 0.5 = 0.125, and out-cubic mirrors it as 1 - 0.125 = 0.875.
    float atHalf;
};

class EaseKeyPointTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseKeyPointTest, StartsAtZeroEndsAtOneAndPassesTheMidpointValue) {
    const EaseCase& c = GetParam();
    // The ends are compared exactly, while the midpoint gets a tolerance because the sine and back
    // values are rounded.
    EXPECT_EQ(EaseValue(c.ease, 0), 0.0f);
    EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.atHalf, 1e-5f);
    EXPECT_EQ(EaseValue(c.ease, 1), 1.0f) << "the end value must be exact";
    EXPECT_EQ(EaseValue(c.ease, -0.5f), 0.0f) << "progress is clamped";
    EXPECT_EQ(EaseValue(c.ease, 1.5f), 1.0f) << "progress is clamped";
}

// The in-out rows all expect 0.5, so this table cannot tell those curves apart. The case name
// becomes part of the test name and must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Ease, EaseKeyPointTest,
                         ::testing::Values(EaseCase{"Linear", Ease::Linear, 0.5f},
                                           EaseCase{"InQuad", Ease::InQuad, 0.25f},
                                           EaseCase{"OutQuad", Ease::OutQuad, 0.75f},
                                           EaseCase{"InOutQuad", Ease::InOutQuad, 0.5f},
                                           EaseCase{"InCubic", Ease::InCubic, 0.125f},
                                           EaseCase{"OutCubic", Ease::OutCubic, 0.875f},
                                           EaseCase{"InOutCubic", Ease::InOutCubic, 0.5f},
                                           EaseCase{"InQuart", Ease::InQuart, 0.0625f},
                                           EaseCase{"OutQuart", Ease::OutQuart, 0.9375f},
                                           EaseCase{"InOutQuart", Ease::InOutQuart, 0.5f},
                                           EaseCase{"InSine", Ease::InSine, 0.29289322f},
                                           EaseCase{"OutSine", Ease::OutSine, 0.70710678f},
                                           EaseCase{"InOutSine", Ease::InOutSine, 0.5f},
                                           // (s + 1) / 8 - s / 4 with s = 1.70158
                                           EaseCase{"InBack", Ease::InBack, -0.0876975f},
                                           EaseCase{"OutBack", Ease::OutBack, 1.0876975f},
                                           EaseCase{"InOutBack", Ease::InOutBack, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EaseTest, InOutEasesAreSymmetric) {
    for (Ease ease :
         {Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutSine, Ease::InOutBack}) {
        // Each time is paired with its mirror image, 0.1 with 0.9 for example, and the two eased
        // values must add up to 1.
        for (float t : {0.1f, 0.3f, 0.45f}) {
            EXPECT_NEAR(EaseValue(ease, t) + EaseValue(ease, 1 - t), 1.0f, 1e-5f)
                << "ease " << static_cast<int>(ease) << " at " << t;
        }
    }
}

/// The lowest and highest eased value over a fine sweep of progress.
std::pair<float, float> Range(Ease ease, float overshoot) {
    // Starting from 0 and 1 means that a curve staying inside that range reports exactly these two
    // values, which the exact comparisons below depend on.
    float low = 0, high = 1;
    for (int i = 0; i <= 1000; ++i) {
        float value = EaseValue(ease, static_cast<float>(i) / 1000, overshoot);
        low = std::min(low, value);
        high = std::max(high, value);
    }
    return {low, high};
}

TEST(EaseTest, BackEasesOvershootByTheirParameter) {
    auto [outLow, outHigh] = Range(Ease::OutBack, kBackOvershoot);
    EXPECT_EQ(outLow, 0.0f);
    EXPECT_NEAR(outHigh, 1.1f, 0.005f) << "the usual overshoot passes the end by about 10 %";
    auto [inLow, inHigh] = Range(Ease::InBack, kBackOvershoot);
    // The curve (s + 1)t^3 - s t^2 is lowest at t = 2s / (3(s + 1)); for s = 1.70158 that is t =
    // 0.42 with a value of about -0.1.
    EXPECT_NEAR(inLow, -0.1f, 0.005f) << "in-back first dips below the start";
    EXPECT_EQ(inHigh, 1.0f);
    auto [bothLow, bothHigh] = Range(Ease::InOutBack, kBackOvershoot);
    EXPECT_LT(bothLow, 0.0f);
    EXPECT_GT(bothHigh, 1.0f);

    // By the same formula 0.3 dips only to about -0.0024, near t = 0.15, so the sweep has to be
    // fine enough to catch it.
    float gentle = Range(Ease::InBack, 0.3f).first;
    EXPECT_LT(gentle, 0.0f);
    EXPECT_GT(gentle, inLow) << "a smaller overshoot dips less";
    EXPECT_EQ(Range(Ease::OutBack, 0).second, 1.0f) << "no overshoot without the parameter";
}

} // namespace
} // namespace pc::test
