#include "engine/paint/TextureSampling.h"

#include <gtest/gtest.h>

#include "engine/render/Texture2D.h"

namespace pc::test {
namespace {

/// A texture whose every texel differs in every channel.
std::shared_ptr<Texture2D> Gradient(int width, int height, TextureFormat format) {
    auto texture = Texture2D::Create(width, height, format);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            texture->SetPixel(
                x, y,
                Color::FromBytes(x * 40 + 1, y * 30 + 2, x * 7 + y * 11, 200 - x * 9 - y * 5));
        }
    }
    texture->Apply();
    return texture;
}

// A counter's mask plane is one channel of the texels a nearest resampling takes, whether it
// is read from the bytes or through the words.
TEST(TextureSamplingTest, AChannelIsThatChannelOfTheResampledWords) {
    struct Case {
        int sourceWidth, sourceHeight, width, height;
        TextureFormat format;
    };
    const Case cases[] = {
        {4, 3, 4, 3, TextureFormat::RGBA32}, {19, 2, 19, 2, TextureFormat::RGBA32},
        {2, 3, 5, 7, TextureFormat::RGBA32}, {6, 5, 4, 2, TextureFormat::RGBA32},
        {3, 2, 6, 4, TextureFormat::ARGB32}, {3, 2, 6, 4, TextureFormat::Alpha8},
    };
    for (const Case& test : cases) {
        auto texture = Gradient(test.sourceWidth, test.sourceHeight, test.format);
        std::vector<uint32_t> words = ResampleToWords(*texture, test.width, test.height);
        for (int channel = 0; channel < 4; ++channel) {
            std::vector<uint8_t> bytes =
                ResampleChannel(*texture, test.width, test.height, channel);
            ASSERT_EQ(bytes.size(), words.size());
            for (size_t i = 0; i < bytes.size(); ++i) {
                EXPECT_EQ(bytes[i], static_cast<uint8_t>(words[i] >> (8 * channel)))
                    << test.sourceWidth << "x" << test.sourceHeight << " to " << test.width << "x"
                    << test.height << ", channel " << channel << ", texel " << i;
            }
        }
    }
}

} // namespace
} // namespace pc::test
