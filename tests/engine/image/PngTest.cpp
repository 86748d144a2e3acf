/*
 * Checks the PNG encoder and decoder against each other and against files that libpng writes from
 * raw samples. The damage tests start from a good file, change chosen bytes and often repair the
 * chunk CRC, so that a deeper check than the CRC has to notice. Failed decodes must leave an error
 * text and, where the test looks, no pixels. Other tests cover size limits, malformed input to the
 * encoder, reuse of pooled buffers and the choice of palette storage. The helpers at the top build
 * expected pixels and raw pictures for the tables.
 */
#include "engine/image/Png.h"

#include <array>
#include <functional>
#include <initializer_list>

#include <gtest/gtest.h>

#include "PngFixtures.h"
#include "engine/base/Log.h"
#include "engine/base/Memory.h"

namespace pc {
namespace {

using test::RawPng;

using Pixel = std::array<uint8_t, 4>;

// Flattens the pixels into the byte order of Image::rgba, four bytes each, so that a table can
// list whole pixels.
std::vector<uint8_t> Pixels(std::initializer_list<Pixel> pixels) {
    std::vector<uint8_t> bytes;
    for (const Pixel& p : pixels) {
        bytes.insert(bytes.end(), p.begin(), p.end());
    }
    return bytes;
}

Pixel Grey(uint8_t v, uint8_t a = 255) {
    return {v, v, v, a};
}

TEST(PngTest, RoundTripKeepsExactPixels) {
    // Covers the default options and compression levels from 0 to 9, with a different filter for
    // each explicit level.
    const PngOptions options[] = {
        {},
        {0, PngFilter::None},
        {1, PngFilter::Sub},
        {3, PngFilter::Average},
        {9, PngFilter::Paeth},
        {6, PngFilter::Adaptive},
    };
    Image opaque = test::TestPicture(13, 7);
    // Alpha is the fourth byte of a pixel, hence the start at 3 and the step of 4.
    for (size_t i = 3; i < opaque.rgba.size(); i += 4) {
        opaque.rgba[i] = 255;
    }
    // Opaque pictures are written without alpha: one translucent pixel at the very end must
    // still keep it.
    Image lastPixelTranslucent = opaque;
    // The last byte is the alpha of the last pixel. An encoder that stopped its search for
    // translucency early would drop it and fail the comparison below.
    lastPixelTranslucent.rgba.back() = 254;
    for (const Image& image : {test::TestPicture(1, 1), test::TestPicture(13, 7),
                               test::TestPicture(64, 3), opaque, lastPixelTranslucent}) {
        for (const PngOptions& option : options) {
            SCOPED_TRACE(testing::Message() << image.width << "x" << image.height << " level "
                                            << option.compressionLevel << " filter "
                                            << static_cast<int>(option.filter));
            const PngDecoded decoded = Png::Decode(Png::Encode(image, option));
            ASSERT_TRUE(decoded.ok()) << decoded.error;
            EXPECT_EQ(decoded.image, image);
        }
    }
}

// The colour-type table's pictures are all 3x2.
RawPng Raw(int colorType, int bitDepth, std::vector<uint8_t> rows) {
    RawPng png;
    png.width = 3;
    png.height = 2;
    png.colorType = colorType;
    png.bitDepth = bitDepth;
    png.rows = std::move(rows);
    return png;
}

// Marks one colour as fully transparent. Samples that match it exactly decode with alpha 0, the
// others stay opaque.
RawPng Transparent(RawPng png, png_color_16 colour) {
    png.transparent = colour;
    return png;
}

// Rows hold indices into the four colours below. The alpha list applies to the first indices;
// those beyond its end decode as opaque, so {0, 128} leaves colours 2 and 3 at 255.
RawPng Indexed(int bitDepth, std::vector<uint8_t> rows, std::vector<uint8_t> alpha) {
    RawPng png = Raw(PNG_COLOR_TYPE_PALETTE, bitDepth, std::move(rows));
    png.palette = {{200, 0, 0}, {0, 200, 0}, {0, 0, 200}, {9, 8, 7}};
    png.paletteAlpha = std::move(alpha);
    return png;
}

RawPng WithAncillaryChunks(RawPng png) {
    png.ancillaryChunks = true;
    return png;
}

TEST(PngTest, DecodesEveryColourTypeToRgba8) {
    const std::vector<uint8_t> rgb8 = {1,  2,  3,  4,  5,  6,  7,  8,  9,
                                       10, 11, 12, 13, 14, 15, 16, 17, 18};
    // Shared by three cases: plain 8-bit RGB, 16-bit RGB whose samples repeat each byte, and RGB
    // with extra chunks. All must give the same pixels.
    const std::vector<uint8_t> rgb8Expected = Pixels({{1, 2, 3, 255},
                                                      {4, 5, 6, 255},
                                                      {7, 8, 9, 255},
                                                      {10, 11, 12, 255},
                                                      {13, 14, 15, 255},
                                                      {16, 17, 18, 255}});
    struct Case {
        const char* name;
        RawPng png;
        std::vector<uint8_t> expected;
    };
    // Samples narrower than 8 bits are packed from the high bit down and scaled to the full range.
    // In the 2-bit case 0x1C holds 0, 1, 3 and two padding bits, giving 0, 85 and 255. For 16
    // bits, 0x12FF is 4863, and 4863 / 257 is about 18.9, so it must round to 19; keeping just the
    // high byte would give 18. The 2-bit palette row 0x18 holds the indices 0, 1, 2, and 0xE4
    // holds 3, 2, 1.
    const Case cases[] = {
        {"grey 1 bit", Raw(PNG_COLOR_TYPE_GRAY, 1, {0xA0, 0x60}),
         Pixels({Grey(255), Grey(0), Grey(255), Grey(0), Grey(255), Grey(255)})},
        {"grey 2 bit", Raw(PNG_COLOR_TYPE_GRAY, 2, {0x1C, 0xB0}),
         Pixels({Grey(0), Grey(85), Grey(255), Grey(170), Grey(255), Grey(0)})},
        {"grey 4 bit", Raw(PNG_COLOR_TYPE_GRAY, 4, {0x05, 0xF0, 0xA1, 0x80}),
         Pixels({Grey(0), Grey(85), Grey(255), Grey(170), Grey(17), Grey(136)})},
        {"grey 8 bit with a transparent value",
         Transparent(Raw(PNG_COLOR_TYPE_GRAY, 8, {10, 20, 30, 40, 20, 60}), {0, 0, 0, 0, 20}),
         Pixels({Grey(10), Grey(20, 0), Grey(30), Grey(40), Grey(20, 0), Grey(60)})},
        {"grey 16 bit, scaled with rounding",
         Raw(PNG_COLOR_TYPE_GRAY, 16,
             {0x12, 0x12, 0xAB, 0xAB, 0x12, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x80, 0x80}),
         Pixels({Grey(0x12), Grey(0xAB), Grey(19), Grey(255), Grey(0), Grey(0x80)})},
        {"grey and alpha 8 bit",
         Raw(PNG_COLOR_TYPE_GRAY_ALPHA, 8, {10, 0, 20, 128, 30, 255, 40, 1, 50, 2, 60, 3}),
         Pixels(
             {Grey(10, 0), Grey(20, 128), Grey(30, 255), Grey(40, 1), Grey(50, 2), Grey(60, 3)})},
        {"grey and alpha 16 bit",
         Raw(PNG_COLOR_TYPE_GRAY_ALPHA, 16,
             {0x34, 0x34, 0xFF, 0xFF, 0, 0, 0x80, 0x80, 0xAB, 0xAB, 0, 0,
              1,    1,    2,    2,    3, 3, 4,    4,    5,    5,    6, 6}),
         Pixels({Grey(0x34), Grey(0, 0x80), Grey(0xAB, 0), Grey(1, 2), Grey(3, 4), Grey(5, 6)})},
        {"RGB 8 bit", Raw(PNG_COLOR_TYPE_RGB, 8, rgb8), rgb8Expected},
        {"RGB 8 bit with a transparent colour",
         Transparent(Raw(PNG_COLOR_TYPE_RGB, 8,
                         {1, 2, 3, 1, 2, 4, 0, 0, 0, 1, 2, 3, 3, 2, 1, 255, 255, 255}),
                     {0, 1, 2, 3, 0}),
         Pixels({{1, 2, 3, 0},
                 {1, 2, 4, 255},
                 {0, 0, 0, 255},
                 {1, 2, 3, 0},
                 {3, 2, 1, 255},
                 {255, 255, 255, 255}})},
        {"RGB 16 bit",
         Raw(PNG_COLOR_TYPE_RGB, 16,
             {1,  1,  2,  2,  3,  3,  4,  4,  5,  5,  6,  6,  7,  7,  8,  8,  9,  9,
              10, 10, 11, 11, 12, 12, 13, 13, 14, 14, 15, 15, 16, 16, 17, 17, 18, 18}),
         rgb8Expected},
        {"RGBA 16 bit",
         Raw(PNG_COLOR_TYPE_RGB_ALPHA, 16,
             {1,  1,  2,  2,  3,  3,  0,  0,  4,  4,  5,  5,  6,  6,  7,  7,
              8,  8,  9,  9,  10, 10, 11, 11, 12, 12, 13, 13, 14, 14, 15, 15,
              16, 16, 17, 17, 18, 18, 19, 19, 20, 20, 21, 21, 22, 22, 23, 23}),
         Pixels({{1, 2, 3, 0},
                 {4, 5, 6, 7},
                 {8, 9, 10, 11},
                 {12, 13, 14, 15},
                 {16, 17, 18, 19},
                 {20, 21, 22, 23}})},
        {"palette 2 bit with partial transparency", Indexed(2, {0x18, 0xE4}, {0, 128}),
         Pixels({{200, 0, 0, 0},
                 {0, 200, 0, 128},
                 {0, 0, 200, 255},
                 {9, 8, 7, 255},
                 {0, 0, 200, 255},
                 {0, 200, 0, 128}})},
        {"palette 8 bit", Indexed(8, {2, 1, 0, 3, 3, 2}, {}),
         Pixels({{0, 0, 200, 255},
                 {0, 200, 0, 255},
                 {200, 0, 0, 255},
                 {9, 8, 7, 255},
                 {9, 8, 7, 255},
                 {0, 0, 200, 255}})},
        {"RGB 8 bit with gamma, text and time chunks",
         WithAncillaryChunks(Raw(PNG_COLOR_TYPE_RGB, 8, rgb8)), rgb8Expected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // libpng writes the file, so a mistake shared by the project's own encoder and decoder
        // cannot hide here.
        const PngDecoded decoded = Png::Decode(test::WriteRawPng(c.png));
        ASSERT_TRUE(decoded.ok()) << decoded.error;
        EXPECT_EQ(decoded.image.width, 3);
        EXPECT_EQ(decoded.image.height, 2);
        EXPECT_EQ(decoded.image.rgba, c.expected);
    }
}

TEST(PngTest, InterlacedDecodesLikeSequential) {
    std::vector<png_color> sixteenColours;
    // Sixteen colours cover each value a 4-bit sample can have, so the arbitrary bytes filled in
    // below are always valid indices.
    for (uint8_t i = 0; i < 16; ++i) {
        sixteenColours.push_back({static_cast<uint8_t>(i * 16), static_cast<uint8_t>(255 - i),
                                  static_cast<uint8_t>(i * 7)});
    }
    // Odd sizes so that every Adam7 pass has a partial block.
    constexpr int kWidth = 11;
    constexpr int kHeight = 9;
    RawPng palette = Raw(PNG_COLOR_TYPE_PALETTE, 4, {});
    palette.palette = sixteenColours;
    const RawPng formats[] = {
        Raw(PNG_COLOR_TYPE_RGB_ALPHA, 8, {}),
        Raw(PNG_COLOR_TYPE_GRAY, 1, {}),
        Raw(PNG_COLOR_TYPE_GRAY, 16, {}),
        palette,
    };
    // Taken by value because the loop fills in size, rows and the interlace flag.
    for (RawPng png : formats) {
        SCOPED_TRACE(testing::Message()
                     << "colour type " << png.colorType << " depth " << png.bitDepth);
        png.width = kWidth;
        png.height = kHeight;
        // RGBA has four samples per pixel; the other formats in the list have one.
        const int bitsPerPixel = png.bitDepth * (png.colorType == PNG_COLOR_TYPE_RGB_ALPHA ? 4 : 1);
        // The rows start empty in the table and get their size here. At 11 pixels wide, 1 bit per
        // pixel needs (11 + 7) / 8 = 2 bytes per row, 4 bits need 6, 16 bits need 22 and RGBA
        // needs 44.
        png.rows.resize(size_t((kWidth * bitsPerPixel + 7) / 8) * kHeight);
        for (size_t i = 0; i < png.rows.size(); ++i) {
            png.rows[i] = static_cast<uint8_t>(i * 29 + 7);
        }
        const PngDecoded sequential = Png::Decode(test::WriteRawPng(png));
        // The same samples are written a second time, so the two files differ in their interlacing
        // and not in their picture.
        png.interlaced = true;
        const PngDecoded interlaced = Png::Decode(test::WriteRawPng(png));
        ASSERT_TRUE(sequential.ok()) << sequential.error;
        ASSERT_TRUE(interlaced.ok()) << interlaced.error;
        EXPECT_EQ(interlaced.image, sequential.image);
        // 8-bit RGBA needs no conversion, so the decoded bytes must equal the input. This catches
        // an error that both decodes would share, which the comparison above cannot see.
        if (png.colorType == PNG_COLOR_TYPE_RGB_ALPHA) {
            EXPECT_EQ(interlaced.image.rgba, png.rows);
        }
    }
}

TEST(PngTest, RejectsDamagedData) {
    const std::vector<uint8_t> good = Png::Encode(test::TestPicture(13, 7));
    const size_t idat = test::FindChunk(good, "IDAT");
    ASSERT_NE(idat, std::string_view::npos);
    const size_t idatLength = test::GetBigEndian32(good, idat);
    // Skips the 4-byte length and 4-byte type to reach the data, then goes halfway into it, where
    // the compressed stream is.
    const size_t idatMiddle = idat + 8 + idatLength / 2;
    // The first chunk follows the 8-byte signature directly.
    constexpr size_t kIhdr = 8;
    // Offset 24: the chunk's length and type take 8 bytes, then width and height take 4 each.
    constexpr size_t kBitDepth = kIhdr + 8 + 8;

    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> damage;
    };
    // Each entry edits a fresh copy of the good file. Entries that leave the CRC alone can be
    // caught by it; those that repair it reach the checks behind. Cutting 12 bytes removes the
    // whole IEND chunk, which has no data, while cutting 1 byte leaves its CRC incomplete. Both
    // must fail although the pixel data before them is intact.
    const Case cases[] = {
        {"empty", [](auto& png) { png.clear(); }},
        {"signature only", [](auto& png) { png.resize(8); }},
        {"bad signature", [](auto& png) { png[1] = 'Q'; }},
        {"cut inside IHDR", [](auto& png) { png.resize(20); }},
        {"cut inside IDAT", [&](auto& png) { png.resize(idatMiddle); }},
        {"cut before IEND", [](auto& png) { png.resize(png.size() - 12); }},
        {"IEND cut short", [](auto& png) { png.resize(png.size() - 1); }},
        {"IDAT byte flipped", [&](auto& png) { png[idatMiddle] ^= 0x10; }},
        {"IHDR byte flipped", [](auto& png) { png[kBitDepth] ^= 0x01; }},
        {"IDAT byte flipped behind a valid CRC",
         [&](auto& png) {
             // With the CRC made to match again, the fault can show up only inside the zlib
             // stream.
             png[idatMiddle] ^= 0x10;
             test::FixChunkCrc(png, idat);
         }},
        {"zlib checksum damaged behind a valid CRC",
         [&](auto& png) {
             // A zlib stream ends with its Adler-32 checksum, so the last data byte belongs to it.
             // This relies on the small picture fitting into one IDAT chunk.
             png[idat + 8 + idatLength - 1] ^= 0x01;
             test::FixChunkCrc(png, idat);
         }},
        {"more pixel data than the header declares",
         [](auto& png) {
             // Lowers the height from 7 to 6 while the compressed data still holds seven rows. The
             // surplus row must count as damage and not be ignored.
             test::PutBigEndian32(png, kIhdr + 12, 6);
             test::FixChunkCrc(png, kIhdr);
         }},
        {"invalid bit depth behind a valid CRC",
         [](auto& png) {
             // PNG allows depths of 1, 2, 4, 8 and 16, so 7 must be refused even though the chunk
             // is otherwise consistent.
             png[kBitDepth] = 7;
             test::FixChunkCrc(png, kIhdr);
         }},
        {"zero width behind a valid CRC",
         [](auto& png) {
             test::PutBigEndian32(png, kIhdr + 8, 0);
             test::FixChunkCrc(png, kIhdr);
         }},
        {"IDAT length past the end", [&](auto& png) { test::PutBigEndian32(png, idat, 1 << 30); }},
        {"IDAT length over 2^31", [&](auto& png) { test::PutBigEndian32(png, idat, 0xfffffff0); }},
        {"IDAT missing",
         [&](auto& png) { png.erase(png.begin() + idat, png.begin() + idat + 12 + idatLength); }},
        {"ancillary chunk with a bad CRC",
         [](auto& png) {
             // A well-formed text chunk has a keyword, a zero byte and the text. Its last byte
             // belongs to the CRC, which the next line breaks.
             std::vector<uint8_t> text = test::MakeChunk("tEXt", {'a', 0, 'b'});
             text.back() ^= 0xff;
             // IHDR is 25 bytes long, 13 of data and 12 around it, so the chunk lands directly
             // behind it, where a text chunk is allowed.
             png.insert(png.begin() + kIhdr + 25, text.begin(), text.end());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> png = good;
        c.damage(png);
        const PngDecoded decoded = Png::Decode(png);
        EXPECT_FALSE(decoded.ok());
        EXPECT_FALSE(decoded.error.empty());
        // A failure halfway through must not hand out the rows decoded so far.
        EXPECT_TRUE(decoded.image.rgba.empty());
    }
}

// Content files skip the zlib checksum (their manifest vouches for them); the chunk CRCs still
// catch damage, and the pixels are the same.
TEST(PngTest, SkippingTheZlibChecksumStillCatchesDamageTheCrcsSee) {
    const Image picture = test::TestPicture(13, 7);
    const std::vector<uint8_t> good = Png::Encode(picture);
    const size_t idat = test::FindChunk(good, "IDAT");
    ASSERT_NE(idat, std::string_view::npos);
    const size_t idatLength = test::GetBigEndian32(good, idat);

    // The undamaged file comes first, to show that skipping the checksum does not change the
    // pixels.
    const PngDecoded plain = Png::Decode(good, {}, ZlibChecksum::Skip);
    ASSERT_TRUE(plain.ok()) << plain.error;
    EXPECT_EQ(plain.image.rgba, picture.rgba);

    std::vector<uint8_t> checksumDamaged = good;
    checksumDamaged[idat + 8 + idatLength - 1] ^= 0x01;
    test::FixChunkCrc(checksumDamaged, idat);
    // The default decode has to refuse this file. That proves the edit really broke the checksum,
    // so the success below comes from ZlibChecksum::Skip.
    EXPECT_FALSE(Png::Decode(checksumDamaged).ok());
    const PngDecoded trusted = Png::Decode(checksumDamaged, {}, ZlibChecksum::Skip);
    ASSERT_TRUE(trusted.ok()) << trusted.error;
    EXPECT_EQ(trusted.image.rgba, picture.rgba);

    std::vector<uint8_t> pixelsDamaged = good;
    // The chunk CRC is left stale on purpose, since it is the check that must still work when the
    // zlib one is off.
    pixelsDamaged[idat + 8 + idatLength / 2] ^= 0x10;
    EXPECT_FALSE(Png::Decode(pixelsDamaged, {}, ZlibChecksum::Skip).ok());
}

TEST(PngTest, RejectsPicturesBeyondLimitsFromTheHeader) {
    constexpr int64_t kManyPixels = 1 << 20;
    struct Case {
        uint32_t width;
        uint32_t height;
        PngLimits limits;
        const char* error;
    };
    // Each error must name the limit that was broken. With the default limits 4096 x 4096 passes
    // both side checks and fails on the pixel count, and when both sides are too large the width
    // is reported. The last entry allows 90 pixels where the picture has 13 * 7 = 91.
    const Case cases[] = {
        {100000, 1, {}, "width"},
        {1, 100000, {}, "height"},
        {0x7fffffff, 0x7fffffff, {}, "width"},
        {4096, 4096, {}, "pixels"},
        {13, 7, {12, 4096, kManyPixels}, "width"},
        {13, 7, {4096, 6, kManyPixels}, "height"},
        {13, 7, {4096, 4096, 90}, "pixels"},
    };
    const std::vector<uint8_t> good = Png::Encode(test::TestPicture(13, 7));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        std::vector<uint8_t> png = good;
        // Width and height are at offsets 16 and 20, the first two fields of the IHDR data. The
        // pixel data stays that of a 13x7 picture, so the limit has to be applied to the declared
        // size.
        test::PutBigEndian32(png, 16, c.width);
        test::PutBigEndian32(png, 20, c.height);
        // Without a matching CRC the file would be refused as damaged and the limits would not be
        // tested.
        test::FixChunkCrc(png, 8);
        const PngDecoded decoded = Png::Decode(png, c.limits);
        EXPECT_FALSE(decoded.ok());
        EXPECT_NE(decoded.error.find(c.error), std::string::npos) << decoded.error;
    }
    // Limits are inclusive: a picture that meets all three exactly still decodes.
    EXPECT_TRUE(Png::Decode(good, {13, 7, 91}).ok());
}

TEST(PngTest, EncodeRefusesMalformedImages) {
    struct Case {
        const char* name;
        Image image;
        PngOptions options;
    };
    // A 2x2 picture needs 2 * 2 * 4 = 16 bytes, so 15 and 17 are the nearest wrong sizes. The bad
    // compression levels come with a valid picture, so the level alone is at fault.
    const Case cases[] = {
        {"zero width", {0, 4, {}}, {}},
        {"negative height", {4, -1, {}}, {}},
        {"too few pixels", {2, 2, std::vector<uint8_t>(15)}, {}},
        {"too many pixels", {2, 2, std::vector<uint8_t>(17)}, {}},
        {"level above 9", test::TestPicture(2, 2), {10, PngFilter::Up}},
        {"negative level", test::TestPicture(2, 2), {-1, PngFilter::Up}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that an earlier case's message cannot satisfy the check below.
        Log::ClearCapture();
        EXPECT_TRUE(Png::Encode(c.image, c.options).empty());
        EXPECT_TRUE(Log::Contains("PNG encode", LogLevel::Error));
    }
}

// A large picture decodes into a buffer some earlier picture left behind: every byte of it is
// the new picture's, an interlaced one's too (each pass writes only its own pixels).
TEST(PngTest, DecodesIntoAReusedBufferWithNothingOfItsOldBytesLeft) {
    // Empties the pool, so the buffer given below is the one the decoder can find there.
    ReusableBuffers::Clear();
    constexpr int kSide = 256; // a buffer of ReusableBuffers::kMinBytes
    const Image picture = test::TestPicture(kSide, kSide);
    RawPng png;
    png.width = kSide;
    png.height = kSide;
    png.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    png.rows = picture.rgba;
    for (bool interlaced : {false, true}) {
        SCOPED_TRACE(interlaced ? "interlaced" : "sequential");
        png.interlaced = interlaced;
        // Same size as the decoded picture, 256 * 256 * 4 bytes, and filled with a pattern so that
        // a byte left unwritten shows up in the comparison.
        std::vector<uint8_t> stale(picture.rgba.size(), 0xa5);
        // Moving a vector keeps its storage, so this address still identifies the buffer after it
        // went to the pool. It is only compared, not read through.
        const uint8_t* staleBytes = stale.data();
        ReusableBuffers::Give(std::move(stale));
        const PngDecoded decoded = Png::Decode(test::WriteRawPng(png));
        ASSERT_TRUE(decoded.ok()) << decoded.error;
        // Proves that the old buffer was really used. With a fresh one the pixel comparison would
        // say nothing about stale bytes.
        EXPECT_EQ(decoded.image.rgba.data(), staleBytes);
        EXPECT_EQ(decoded.image, picture);
    }
    // Keeps buffers from this test out of the tests that run after it.
    ReusableBuffers::Clear();
}

// Sequential 8-bit palettes are expanded by the decoder itself, interlaced ones by libpng: the
// two agree, transparency entries fewer than the colours included.
TEST(PngTest, EightBitPaletteExpandsLikeLibpngDoes) {
    constexpr int kWidth = 13;
    constexpr int kHeight = 7;
    RawPng png = Raw(PNG_COLOR_TYPE_PALETTE, 8, {});
    png.width = kWidth;
    png.height = kHeight;
    // The third channel wraps: colour 100 has 300 - 256 = 44 there.
    for (int i = 0; i < 200; ++i) {
        png.palette.push_back(
            {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 3)});
    }
    // Five entries for 200 colours, so indices from 5 on have no alpha of their own and must come
    // out opaque.
    png.paletteAlpha = {0, 17, 128, 255, 3};
    for (int i = 0; i < kWidth * kHeight; ++i) {
        // Steps of 37 modulo 200 do not repeat within the 91 pixels, and they mix indices with and
        // without an alpha entry.
        png.rows.push_back(static_cast<uint8_t>(i * 37 % 200));
    }
    const PngDecoded ours = Png::Decode(test::WriteRawPng(png));
    // Changes nothing but the route through the decoder; indices and palette stay the same.
    png.interlaced = true;
    const PngDecoded libpngs = Png::Decode(test::WriteRawPng(png));
    ASSERT_TRUE(ours.ok()) << ours.error;
    ASSERT_TRUE(libpngs.ok()) << libpngs.error;
    EXPECT_EQ(ours.image, libpngs.image);
    // Agreement alone could mean both are wrong, so one pixel is checked by hand. Bytes 4 to 7 are
    // the second pixel, with index 37: 37, 255 - 37 = 218 and 37 * 3 = 111.
    EXPECT_EQ(
        Pixel({ours.image.rgba[4], ours.image.rgba[5], ours.image.rgba[6], ours.image.rgba[7]}),
        (Pixel{37, 218, 111, 255}))
        << "index 37: beyond the transparency entries, opaque";
}

// One row of the table below: how many distinct colours the picture gets, whether they are all
// opaque, whether a palette is requested, and the colour type byte expected in the file.
struct PaletteCase {
    const char* name;
    int colours;
    bool opaque;
    bool paletteAsked;
    int storedColourType;
};

// A picture of 256 colours or fewer is stored as a palette when asked, losslessly; one of more
// colours, or one not asked, keeps the usual layout.
TEST(PngTest, FewColoursAreStoredAsAPaletteWhenAsked) {
    const PaletteCase cases[] = {
        {"MaskOfEveryAlpha", 256, false, true, PNG_COLOR_TYPE_PALETTE},
        {"OpaqueFewColours", 5, true, true, PNG_COLOR_TYPE_PALETTE},
        {"OneColourTooMany", 257, false, true, PNG_COLOR_TYPE_RGB_ALPHA},
        {"OpaqueOneTooMany", 257, true, true, PNG_COLOR_TYPE_RGB},
        {"NotAsked", 256, false, false, PNG_COLOR_TYPE_RGB_ALPHA},
    };
    for (const PaletteCase& c : cases) {
        SCOPED_TRACE(c.name);
        Image image{40, 30, std::vector<uint8_t>(40 * 30 * 4)};
        // The 1200 pixels cycle through the colours, so even the case with 257 uses each of them
        // several times.
        for (size_t i = 0; i < 40 * 30; ++i) {
            // The cast wraps, so index 256 gets the same value here as index 0.
            const auto colour = static_cast<uint8_t>(i % size_t(c.colours));
            uint8_t* p = &image.rgba[i * 4];
            p[0] = 255;
            p[1] = static_cast<uint8_t>(255 - colour);
            // Zero for indices 0 to 255 and 1 for 256. This keeps the 257th colour different from
            // the first; without it the cases with one colour too many would have just 256.
            p[2] = static_cast<uint8_t>(i % size_t(c.colours) / 256);
            p[3] = c.opaque ? 255 : colour;
        }
        PngOptions options;
        options.palette = c.paletteAsked;
        const std::vector<uint8_t> png = Png::Encode(image, options);
        // Guards the direct read of the header byte below.
        ASSERT_GT(png.size(), 26u);
        // The colour type follows the bit depth: 8 bytes of signature, 8 of chunk length and type,
        // 8 of width and height, 1 of depth, hence offset 25.
        EXPECT_EQ(png[25], c.storedColourType) << "the colour type in the header";
        const PngDecoded decoded = Png::Decode(png);
        ASSERT_TRUE(decoded.ok()) << decoded.error;
        EXPECT_EQ(decoded.image, image);
    }
}

} // namespace
} // namespace pc
