/*
 * Checks Base64 in both directions against known pairs, then over every byte value, and then on
 * text the decoder has to refuse. The decoder is strict: it accepts only the exact text the
 * encoder would produce, and reports anything else as an empty optional. An optional second
 * argument limits the length of the text.
 */
#include "engine/image/Base64.h"

#include <gtest/gtest.h>

namespace pc {
namespace {

std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(Base64Test, MatchesKnownVectorsBothWays) {
    struct Case {
        std::vector<uint8_t> bytes;
        std::string_view text;
    };
    // The bytes fb ff bf split into the six-bit groups 62, 63, 62, 63, which spell +/+/.
    const Case cases[] = {
        // RFC 4648, section 10.
        {Bytes(""), ""},
        {Bytes("f"), "Zg=="},
        {Bytes("fo"), "Zm8="},
        {Bytes("foo"), "Zm9v"},
        {Bytes("foob"), "Zm9vYg=="},
        {Bytes("fooba"), "Zm9vYmE="},
        {Bytes("foobar"), "Zm9vYmFy"},
        // The two characters where the standard and URL-safe alphabets differ.
        {{0xfb, 0xff, 0xbf}, "+/+/"},
        {{0x00, 0x00, 0x00}, "AAAA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Base64::Encode(c.bytes), c.text);
        EXPECT_EQ(Base64::Decode(c.text), c.bytes);
    }
}

TEST(Base64Test, RoundTripsEveryByteAtEveryTailLength) {
    std::vector<uint8_t> all;
    for (int i = 0; i < 256; ++i) {
        all.push_back(static_cast<uint8_t>(255 - i));
    }
    // Lengths 250 to 256 leave remainders of 1, 2 and 0 when divided by 3, so each kind of padding
    // occurs. The bytes count down from 255, so only the full length includes the value 0.
    for (size_t length = 250; length <= all.size(); ++length) {
        const std::span<const uint8_t> bytes(all.data(), length);
        const std::string text = Base64::Encode(bytes);
        EXPECT_EQ(text.size() % 4, 0u);
        const auto decoded = Base64::Decode(text);
        ASSERT_TRUE(decoded.has_value()) << text;
        EXPECT_TRUE(std::equal(decoded->begin(), decoded->end(), bytes.begin(), bytes.end()));
    }
}

TEST(Base64Test, RejectsAnythingButCanonicalText) {
    using namespace std::string_view_literals;
    // The sv suffix keeps the embedded zero bytes, where a plain C string would end. Zh== and Zm9=
    // have the right shape, but bits that belong to no byte are set: h is 33, or 100001, and its
    // last four bits must be zero, as in Zg==.
    const std::string_view cases[] = {
        "Zg"sv,       "Zg="sv,     "Zm9vY"sv,    "="sv,      "===="sv,         "Z==="sv,
        "Zg==Zg=="sv, "Zm=v"sv,    "Z=9v"sv,     "Zm9=v"sv,  "Zh=="sv,         "Zm9="sv,
        "Zm9vYh=="sv, "Zm 9v"sv,   " Zm9v"sv,    "Zm9v\n"sv, "Zm9v\r\n"sv,     "Zm-v"sv,
        "Zm_v"sv,     "Zm9\xff"sv, "Zm9v===="sv, "Zm.v"sv,   "Zg==\0\0\0\0"sv, "Zm\0v"sv,
    };
    for (std::string_view text : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(text)));
        EXPECT_EQ(Base64::Decode(text), std::nullopt);
    }
}

TEST(Base64Test, RejectsTextLongerThanTheLimit) {
    // The limit counts characters of text, not decoded bytes: the six bytes here would fit into 7,
    // but their eight characters do not. A text exactly at the limit passes.
    EXPECT_EQ(Base64::Decode("Zm9vYmFy", 7), std::nullopt);
    EXPECT_EQ(Base64::Decode("Zm9vYmFy", 8), Bytes("foobar"));
}

} // namespace
} // namespace pc
