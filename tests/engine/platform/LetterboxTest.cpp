/*
 * Checks how a window of any shape maps onto the 1080 x 1920 logical screen, first point by point
 * through a table of cases, then through the scale and offset themselves. Window y grows downwards
 * and logical y upwards, so the mapping also flips y.
 */
#include <gtest/gtest.h>

#include "engine/platform/Letterbox.h"

namespace pc {
namespace {

struct LetterboxCase {
    // Also becomes the suffix of the test's name, so it must be unique and hold only letters,
    // digits or underscores.
    const char* name;
    glm::vec2 windowSize;
    glm::vec2 windowPoint;
    glm::vec2 logicalPoint;
};

// GoogleTest finds this by overload and prints the case's name instead of its raw bytes.
void PrintTo(const LetterboxCase& c, std::ostream* out) {
    *out << c.name;
}

class LetterboxTest : public ::testing::TestWithParam<LetterboxCase> {};

TEST_P(LetterboxTest, MapsWindowPointsOntoTheLogicalScreen) {
    const LetterboxCase& c = GetParam();
    // For WideInside, x is (365 - 230) / 0.5 = 270 and y is 1920 - 720 / 0.5 = 480. Points in a
    // bar land on the nearest screen edge, and a window without area maps at scale 1.
    glm::vec2 mapped = Letterbox::Fit(c.windowSize).ToLogical(c.windowPoint);
    EXPECT_NEAR(mapped.x, c.logicalPoint.x, 1e-3f);
    EXPECT_NEAR(mapped.y, c.logicalPoint.y, 1e-3f);
}

// 540 x 960 fits exactly at half scale. 1000 x 960 is wider: the screen is 540 wide, centred,
// with 230-unit bars left and right. 540 x 1200 is taller: 120-unit bars above and below.
INSTANTIATE_TEST_SUITE_P(
    Windows, LetterboxTest,
    ::testing::Values(LetterboxCase{"ExactTopLeft", {540, 960}, {0, 0}, {0, 1920}},
                      LetterboxCase{"ExactBottomRight", {540, 960}, {540, 960}, {1080, 0}},
                      LetterboxCase{"ExactInside", {540, 960}, {135, 240}, {270, 1440}},
                      LetterboxCase{"WideCentre", {1000, 960}, {500, 480}, {540, 960}},
                      LetterboxCase{"WideInside", {1000, 960}, {365, 720}, {270, 480}},
                      LetterboxCase{"WideLeftBar", {1000, 960}, {100, 480}, {0, 960}},
                      LetterboxCase{"TallInside", {540, 1200}, {135, 360}, {270, 1440}},
                      LetterboxCase{"TallTopBar", {540, 1200}, {270, 50}, {540, 1920}},
                      LetterboxCase{"NoArea", {0, 0}, {10, 20}, {10, 1900}}),
    [](const ::testing::TestParamInfo<LetterboxCase>& info) { return info.param.name; });

TEST(LetterboxFitTest, ScaleAndOffsetCentreTheScreen) {
    Letterbox wide = Letterbox::Fit({1000, 960});
    EXPECT_FLOAT_EQ(wide.scale, 0.5f);
    EXPECT_EQ(wide.offset, glm::vec2(230, 0));
    // Width allows scale 1 and height 1.25; the smaller wins, and the spare 480 units split into
    // 240 above and below.
    Letterbox tall = Letterbox::Fit({1080, 2400});
    EXPECT_FLOAT_EQ(tall.scale, 1.0f);
    EXPECT_EQ(tall.offset, glm::vec2(0, 240));
}

} // namespace
} // namespace pc
