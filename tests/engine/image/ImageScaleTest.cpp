#include "engine/image/ImageScale.h"

#include <array>
#include <string>

#include <gtest/gtest.h>

namespace pc {
namespace {

using Rgba = std::array<uint8_t, 4>;

Image Picture(int width, int height, const std::vector<Rgba>& pixels) {
    Image image{width, height, {}};
    for (const Rgba& pixel : pixels) {
        image.rgba.insert(image.rgba.end(), pixel.begin(), pixel.end());
    }
    return image;
}

Rgba PixelAt(const Image& image, int x, int y) {
    const uint8_t* pixel = image.rgba.data() + (static_cast<size_t>(y) * image.width + x) * 4;
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kWhite{255, 255, 255, 255};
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

TEST(ImageScaleTest, AnEmptyPictureStaysEmpty) {
    EXPECT_EQ(ScaleDown(Image{}, 4, 4), Image{});
}

} // namespace
} // namespace pc
