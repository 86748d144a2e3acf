/*
 * Checks that a picture stored as text is the Base64 form of a PNG file and that the text decodes
 * back to the same pixels. Damaged text must give an error and an image without pixels.
 */
#include "engine/image/PngBase64.h"

#include <gtest/gtest.h>

#include "PngFixtures.h"
#include "engine/image/Base64.h"

namespace pc {
namespace {

TEST(PngBase64Test, StoresPictureAsBase64OfAPngFile) {
    const Image picture = test::TestPicture(9, 5);
    const std::string text = PngBase64::Encode(picture);
    // The PNG signature, as Base64.
    EXPECT_EQ(text.substr(0, 11), "iVBORw0KGgo");
    EXPECT_EQ(Base64::Decode(text), Png::Encode(picture));
    const PngDecoded decoded = PngBase64::Decode(text);
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    EXPECT_EQ(decoded.image, picture);
}

TEST(PngBase64Test, DamagedStoredValueFailsToDecode) {
    const std::string good = PngBase64::Encode(test::TestPicture(9, 5));
    std::string flipped = good;
    // Swapping one character for another of the alphabet keeps the text valid Base64, so the
    // damage has to be found in the PNG data behind it.
    flipped[good.size() / 2] = flipped[good.size() / 2] == 'A' ? 'B' : 'A';
    const std::string cases[] = {
        "",
        "not a picture",
        Base64::Encode(std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o', '!', '!', '!', '!'}),
        good.substr(0, good.size() - 4),
        good.substr(0, good.size() - 1),
        flipped,
        good + "\n",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        const PngDecoded decoded = PngBase64::Decode(text);
        EXPECT_FALSE(decoded.ok());
        EXPECT_TRUE(decoded.image.rgba.empty());
    }
}

} // namespace
} // namespace pc
