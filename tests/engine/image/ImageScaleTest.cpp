/*
 * Checks that shrinking a picture gives each new pixel the mean of the source area it covers, with
 * colours weighted by alpha. Small pictures with results worked out by hand come first, then a
 * random picture is compared with a slow, direct calculation of the same mean. Comparisons allow a
 * difference of 1 per channel, so the exact rounding is left open.
 */
#include "engine/image/ImageScale.h"

#include <array>
#include <cmath>
#include <random>
#include <string>

#include <gtest/gtest.h>

namespace pc {
namespace {

using Rgba = std::array<uint8_t, 4>;

// Pixels are given row by row from the top. Their number is not checked against the size, so the
// caller must pass width times height of them.
Image Picture(int width, int height, const std::vector<Rgba>& pixels) {
    Image image{width, height, {}};
    for (const Rgba& pixel : pixels) {
        image.rgba.insert(image.rgba.end(), pixel.begin(), pixel.end());
    }
    return image;
}

Rgba PixelAt(const Image& image, int x, int y) {
    // The cast comes first so that the whole offset is computed in size_t. Coordinates are not
    // checked and must lie inside the image.
    const uint8_t* pixel = image.rgba.data() + (static_cast<size_t>(y) * image.width + x) * 4;
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kWhite{255, 255, 255, 255};
// Fully transparent but with full red, so any colour leaking from a clear pixel would show in the
// result.
constexpr Rgba kClearRed{255, 0, 0, 0};
constexpr Rgba kBlue{0, 0, 255, 255};

TEST(ImageScaleTest, EachNewPixelAveragesTheSourcePixelsItCovers) {
    struct Case {
        std::string name;
        Image source;
        int width;
        int height;
        std::vector<Rgba> expected;
    };
    // In the three-to-two case each new pixel covers 1.5 source pixels: the left one is (0 * 1 +
    // 255 * 0.5) / 1.5 = 85, the right one all white. For clear red beside blue, only blue has
    // weight, so the colour stays pure blue while alpha averages to 127.5.
    const Case cases[] = {
        {"black and white columns halve to grey",
         Picture(4, 1, {kBlack, kWhite, kBlack, kWhite}),
         2,
         1,
         {{128, 128, 128, 255}, {128, 128, 128, 255}}},
        {"a clear pixel lends no colour, only its share of cover",
         Picture(2, 1, {kClearRed, kBlue}),
         1,
         1,
         {{0, 0, 255, 128}}},
        {"three to two splits the middle pixel between both",
         Picture(3, 1, {kBlack, kWhite, kWhite}),
         2,
         1,
         {{85, 85, 85, 255}, {255, 255, 255, 255}}},
        {"rows and columns shrink apart",
         Picture(2, 2, {kBlack, kBlack, kWhite, kWhite}),
         2,
         1,
         {{128, 128, 128, 255}, {128, 128, 128, 255}}},
        {"a larger size keeps the source's",
         Picture(2, 1, {kBlack, kWhite}),
         5,
         3,
         {kBlack, kWhite}},
        {"a size below one counts as one",
         Picture(2, 1, {kBlack, kWhite}),
         0,
         -4,
         {{128, 128, 128, 255}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image scaled = ScaleDown(c.source, c.width, c.height);
        // The expected size lies between 1 and the source's own: 5 by 3 asked of a 2 by 1 picture
        // stays 2 by 1, and 0 by -4 becomes 1 by 1. The sources in the table must not be empty, as
        // std::clamp needs its upper bound to be at least the lower.
        int width = std::clamp(c.width, 1, c.source.width);
        int height = std::clamp(c.height, 1, c.source.height);
        ASSERT_EQ(scaled.width, width);
        ASSERT_EQ(scaled.height, height);
        ASSERT_EQ(scaled.rgba.size(), static_cast<size_t>(width) * height * 4);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const Rgba& want = c.expected[static_cast<size_t>(y * width + x)];
                Rgba got = PixelAt(scaled, x, y);
                for (int channel = 0; channel < 4; ++channel) {
                    EXPECT_NEAR(got[channel], want[channel], 1) << x << "," << y << " " << channel;
                }
            }
        }
    }
}

// Every target pixel against the area-and-alpha weighted mean worked out directly, over a
// picture that shrinks by sides of no common measure.
TEST(ImageScaleTest, ShrinksAsTheWeightedMeanOfTheCoveredArea) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255);
    Image source{37, 23, std::vector<uint8_t>(37 * 23 * 4)};
    for (uint8_t& value : source.rgba) {
        value = static_cast<uint8_t>(byte(random));
    }
    const int width = 10, height = 7;
    const Image scaled = ScaleDown(source, width, height);
    const double stepX = 37.0 / width, stepY = 23.0 / height;
    // Length of the part of a source pixel that lies within the span from begin to end, or 0 when
    // they do not meet. The first column spans 0 to 3.7, so source pixels 0, 1 and 2 count fully
    // and pixel 3 counts 0.7.
    auto overlap = [](double begin, double end, int pixel) {
        return std::max(0.0, std::min(end, pixel + 1.0) - std::max(begin, double(pixel)));
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            double sum[4] = {}, area = 0;
            for (int sy = 0; sy < source.height; ++sy) {
                for (int sx = 0; sx < source.width; ++sx) {
                    double weight = overlap(x * stepX, (x + 1) * stepX, sx) *
                                    overlap(y * stepY, (y + 1) * stepY, sy);
                    const uint8_t* pixel = source.rgba.data() + (sy * source.width + sx) * 4;
                    // Alpha times covered area is the weight of a colour, so opaque pixels pull
                    // the mean more than faint ones.
                    double alpha = pixel[3] * weight;
                    for (int channel = 0; channel < 3; ++channel) {
                        sum[channel] += pixel[channel] * alpha;
                    }
                    sum[3] += alpha;
                    area += weight;
                }
            }
            const Rgba got = PixelAt(scaled, x, y);
            for (int channel = 0; channel < 3; ++channel) {
                // Colour is divided by the summed alpha weight, which must not be zero; each new
                // pixel covers about 12 random source pixels, so some cover is there.
                EXPECT_NEAR(got[channel], std::lround(sum[channel] / sum[3]), 1) << x << "," << y;
            }
            // Alpha is divided by the plain area instead, 3.7 * 23 / 7 or about 12.16, so clear
            // pixels do lower it.
            EXPECT_NEAR(got[3], std::lround(sum[3] / area), 1) << x << "," << y;
        }
    }
}

TEST(ImageScaleTest, AnEmptyPictureStaysEmpty) {
    // Asking for 4 by 4 must not invent pixels where the source has none.
    EXPECT_EQ(ScaleDown(Image{}, 4, 4), Image{});
}

} // namespace
} // namespace pc
