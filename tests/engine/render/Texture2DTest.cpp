/*
 * Checks the CPU side of textures: how pixels are stored per format, how rows map between texture
 * and image, and how writes are tracked for readers. Tests write through one route, such as
 * SetPixel, LoadImage or ReadPixels, and read back through another, so that a wrong row order or
 * channel order can't cancel itself out. Change tracking has two independent outlets, a dirty
 * rectangle that is emptied by consuming it and a version history that Apply extends. The last
 * tests cover state shared between textures, namely the live byte count and the pool of reusable
 * buffers.
 */
#include <gmock/gmock.h>

#include "common/EngineTest.h"
#include "engine/base/Memory.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace pc::test {
namespace {

using ::testing::ElementsAreArray;

// Compares channel by channel, so a failure names the channel. The default tolerance is far below
// one 8-bit step (1/255, about 0.0039), so a stored byte that is off by one fails.
void ExpectColorNear(const Color& actual, const Color& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

// One format's expectations for the same written colour. A channel that the format doesn't store
// reads back as 1, and the length of `bytes` doubles as the size of a pixel.
struct FormatCase {
    const char* name;
    TextureFormat format;
    Color readBack;
    std::vector<uint8_t> bytes;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of dumping the struct.
void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.name;
}

class TextureFormatTest : public EngineTest, public ::testing::WithParamInterface<FormatCase> {};

// Channels of 51, 102, 153 and 204 out of 255 survive the 8-bit round trip exactly.
TEST_P(TextureFormatTest, WritesBytesInFormatOrderAndReadsThemBack) {
    const FormatCase& c = GetParam();
    Texture2D texture(3, 2, c.format);
    texture.SetPixel(2, 1, Color(0.2f, 0.4f, 0.6f, 0.8f));

    ExpectColorNear(texture.GetPixel(2, 1), c.readBack);
    // Pixel (2, 1) is the last of a 3 x 2 texture, so its bytes end the buffer. For RGB24 that is
    // 18 - 3 = offset 15, which also requires rows without padding.
    size_t last = texture.rawData().size() - c.bytes.size();
    EXPECT_THAT(texture.rawData().subspan(last), ElementsAreArray(c.bytes)) << "top-right pixel";
    // Out-of-range coordinates clamp to the nearest edge pixel.
    ExpectColorNear(texture.GetPixel(7, 9), c.readBack);
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Texture2D, TextureFormatTest,
    ::testing::Values(
        FormatCase{"RGBA32", TextureFormat::RGBA32, {0.2f, 0.4f, 0.6f, 0.8f}, {51, 102, 153, 204}},
        FormatCase{"RGB24", TextureFormat::RGB24, {0.2f, 0.4f, 0.6f, 1.0f}, {51, 102, 153}},
        FormatCase{"ARGB32", TextureFormat::ARGB32, {0.2f, 0.4f, 0.6f, 0.8f}, {204, 51, 102, 153}},
        FormatCase{"Alpha8", TextureFormat::Alpha8, {1.0f, 1.0f, 1.0f, 0.8f}, {204}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, SetPixelClampsCoordinatesAndChannels) {
    Texture2D texture(2, 2);
    texture.SetPixel(-4, 10, Color(2.0f, -1.0f, 0.5f, 1.0f));
    // x = -4 clamps to 0 and y = 10 to 1. The half channel becomes 0.5 * 255 = 127.5, which rounds
    // up to 128.
    ExpectColorNear(texture.GetPixel(0, 1), Color(1.0f, 0.0f, 128 / 255.0f, 1.0f));
    // The opposite corner shows that the clamped write touched nothing else and that a new texture
    // starts transparent.
    ExpectColorNear(texture.GetPixel(1, 0), Color::clear());
}

TEST_F(EngineTest, RowZeroIsTheBottomRowInBytesAndImages) {
    Texture2D texture(2, 2);
    Color red(1, 0, 0, 1);
    texture.SetPixel(0, 0, red);
    EXPECT_THAT(texture.rawData().subspan(0, 4), ElementsAreArray({255, 0, 0, 255}));

    // Images hold the top row first, so the bottom-left pixel is the image's third pixel.
    Image image = texture.ToImage();
    // Fatal on failure, because taking the subspans below from a shorter buffer would be undefined
    // behaviour.
    ASSERT_EQ(image.rgba.size(), 16u);
    EXPECT_THAT(std::span(image.rgba).subspan(8, 4), ElementsAreArray({255, 0, 0, 255}));
    EXPECT_THAT(std::span(image.rgba).subspan(0, 4), ElementsAreArray({0, 0, 0, 0}));

    // ARGB32 has to reorder the channels of an RGBA image while RGBA32 keeps them, so both
    // conversions are exercised.
    for (TextureFormat format : {TextureFormat::ARGB32, TextureFormat::RGBA32}) {
        auto loaded = Texture2D::FromImage(image, format);
        ExpectColorNear(loaded->GetPixel(0, 0), red);
        EXPECT_EQ(loaded->ToImage().rgba, image.rgba);
    }

    // A decoded image handed over whole flips its rows in place, the middle one of an odd
    // count staying.
    for (TextureFormat format : {TextureFormat::ARGB32, TextureFormat::RGBA32}) {
        Image rows{1, 3, {10, 0, 0, 255, 20, 0, 0, 255, 30, 0, 0, 255}};
        // A copy is handed over as the temporary, which leaves `rows` intact for the comparison
        // after the loop.
        auto taken = Texture2D::FromImage(Image(rows), format);
        for (int y = 0; y < 3; ++y) {
            // Row 0 is the image's last row, so y = 0 expects red 30, y = 1 expects 20 and y = 2
            // expects 10.
            ExpectColorNear(taken->GetPixel(0, y), Color::FromBytes(30 - 10 * y, 0, 0, 255));
        }
        EXPECT_EQ(taken->ToImage(), rows);
    }
}

TEST_F(EngineTest, LoadImageTakesTheImageSizeAndRejectsAMismatchedOne) {
    Texture2D texture(512, 512, TextureFormat::ARGB32);
    texture.LoadImage(Image{3, 1, {10, 20, 30, 40, 0, 0, 0, 0, 0, 0, 0, 255}});
    EXPECT_EQ(texture.width(), 3);
    EXPECT_EQ(texture.height(), 1);
    ExpectColorNear(texture.GetPixel(0, 0), Color::FromBytes(10, 20, 30, 40));

    texture.LoadImage(Image{2, 2, {1, 2, 3}});
    // 2 x 2 pixels at 4 bytes need 16 and only 3 are given. The load is refused and the texture
    // keeps the width of the previous image.
    EXPECT_TRUE(Log::Contains("needs 16 bytes", LogLevel::Error));
    EXPECT_EQ(texture.width(), 3);
}

struct BilinearCase {
    const char* name;
    float u, v;
    Color expected;
};

void PrintTo(const BilinearCase& c, std::ostream* os) {
    *os << c.name;
}

class BilinearTest : public EngineTest, public ::testing::WithParamInterface<BilinearCase> {};

// A 4 x 2 texture: red grows by 0.2 per column, green is 0.8 on the top row, and blue is 1 at
// texel (1, 0) only, so each channel shows a different fault of the blend.
TEST_P(BilinearTest, BlendsTheFourTexelsAroundTheCoordinate) {
    const BilinearCase& c = GetParam();
    Texture2D texture(4, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            // Multiples of 0.2 are whole bytes (51, 102, 153, 204), so storage adds no rounding
            // error and the tight default tolerance can hold.
            texture.SetPixel(x, y, Color(0.2f * x, 0.8f * y, x == 1 && y == 0 ? 1.0f : 0.0f, 1));
        }
    }
    // Texel centres lie at half-integers, so the sample position is u * 4 - 0.5, v * 2 - 0.5. For
    // (0.3, 0.55) that is (0.7, 0.6): red 0.2 * 0.7 = 0.14, green 0.8 * 0.6 = 0.48, and blue is
    // the weight of texel (1, 0), 0.7 * 0.4 = 0.28.
    ExpectColorNear(texture.GetPixelBilinear(c.u, c.v), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texture2D, BilinearTest,
    ::testing::Values(BilinearCase{"TexelCentre", 0.375f, 0.25f, {0.2f, 0.0f, 1.0f, 1}},
                      BilinearCase{"BetweenFourTexels", 0.3f, 0.55f, {0.14f, 0.48f, 0.28f, 1}},
                      BilinearCase{"MiddleOfTheTexture", 0.5f, 0.5f, {0.3f, 0.4f, 0.25f, 1}},
                      BilinearCase{"BottomLeftEdge", 0.0f, 0.0f, {0.0f, 0.0f, 0.0f, 1}},
                      BilinearCase{"TopRightEdge", 1.0f, 1.0f, {0.6f, 0.8f, 0.0f, 1}},
                      BilinearCase{"FarOutsideClamps", -2.0f, 5.0f, {0.0f, 0.8f, 0.0f, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, SetPixelsAndGetPixelsRoundTripBottomRowFirst) {
    Texture2D texture(3, 2);
    std::vector<Color> colors;
    for (int i = 0; i < 6; ++i) {
        // Colours built from bytes survive storage unchanged, which is what allows the exact
        // comparison of the vectors below.
        colors.push_back(Color::FromBytes(i * 40, 255 - i * 40, i, 200 + i));
    }
    texture.SetPixels(colors);
    EXPECT_EQ(texture.GetPixels(), colors);
    // Index 4 is y * width + x = 1 * 3 + 1, which pins the order that the round trip alone would
    // not reveal.
    ExpectColorNear(texture.GetPixel(1, 1), colors[4]);

    // One colour short of the six needed: the call must log and leave the earlier pixels as they
    // were.
    texture.SetPixels(std::vector<Color>(5));
    EXPECT_TRUE(Log::Contains("5 colours given for 3 x 2", LogLevel::Error));
    EXPECT_EQ(texture.GetPixels(), colors);
}

TEST_F(EngineTest, DirtyRectangleGrowsWithWritesUntilConsumed) {
    Texture2D texture(8, 4);
    EXPECT_EQ(texture.version(), 1u);
    EXPECT_EQ(texture.ConsumeDirtyRect(), (PixelRect{0, 0, 8, 4})) << "a new texture is dirty";
    EXPECT_EQ(texture.dirtyRect(), std::nullopt);

    texture.SetPixel(1, 1, Color::white());
    texture.SetPixel(3, 2, Color::white());
    // The box around both pixels: x runs from 1 to 3 and y from 1 to 2, hence 3 x 2.
    EXPECT_EQ(texture.dirtyRect(), (PixelRect{1, 1, 3, 2}));
    texture.Apply();
    // Apply raises the version once however many writes preceded it, and leaves the dirty
    // rectangle for its consumer.
    EXPECT_EQ(texture.version(), 2u);
    EXPECT_EQ(texture.ConsumeDirtyRect(), (PixelRect{1, 1, 3, 2}));
    EXPECT_EQ(texture.ConsumeDirtyRect(), std::nullopt);

    // Asking for editable bytes marks the rectangle dirty by itself. Here x covers -5 up to 2 and
    // y covers 2 up to 12, which leaves 2 x 2 inside the 8 x 4 texture.
    texture.EditRawData({-5, 2, 7, 10});
    EXPECT_EQ(texture.ConsumeDirtyRect(), (PixelRect{0, 2, 2, 2})) << "clamped to the texture";
    texture.Fill(Color::black());
    EXPECT_EQ(texture.ConsumeDirtyRect(), (PixelRect{0, 0, 8, 4}));
}

// A reader following the texture by version sees every published write since its version,
// whoever else takes the dirty rectangle, and the whole texture once it has fallen behind.
using Rects = std::vector<PixelRect>;
// Copies the region's rectangles into a vector, so that they can be compared in order with a
// literal list.
Rects RectsOf(const PixelRegion& region) {
    return {region.rects().begin(), region.rects().end()};
}

TEST_F(EngineTest, ChangedSinceJoinsThePublishedWritesAfterAVersion) {
    Texture2D texture(8, 4);
    const PixelRect whole{0, 0, 8, 4};
    uint64_t start = texture.version();
    EXPECT_EQ(RectsOf(texture.ChangedSince(0)), Rects{whole}) << "no version read yet";
    EXPECT_TRUE(texture.ChangedSince(start).empty());

    texture.SetPixel(1, 1, Color::white());
    EXPECT_TRUE(texture.ChangedSince(start).empty()) << "written, not applied";
    texture.Apply();
    // Emptying the dirty rectangle between the two Applys shows that the version history doesn't
    // depend on it.
    texture.ConsumeDirtyRect();
    texture.SetPixel(5, 3, Color::white());
    texture.Apply();
    uint64_t afterTwo = texture.version();
    EXPECT_EQ(RectsOf(texture.ChangedSince(start)), (Rects{{1, 1, 1, 1}, {5, 3, 1, 1}}))
        << "both Applys, each write as written";
    EXPECT_EQ(RectsOf(texture.ChangedSince(start + 1)), (Rects{{5, 3, 1, 1}}));
    // Only the second write is left here, since the first was consumed above; asking for changes
    // consumes nothing.
    EXPECT_EQ(texture.dirtyRect(), (PixelRect{5, 3, 1, 1})) << "the renderer's is untouched";
    EXPECT_EQ(RectsOf(texture.ChangedSince(afterTwo + 1)), Rects{whole})
        << "not a version of this texture";

    // Fills the history exactly. A reader at `afterTwo` can still be answered precisely, while one
    // version earlier has lost an entry and must get the whole texture. Repeated writes to one
    // pixel come back as a single rectangle.
    for (int i = 0; i < Texture2D::kChangeHistory; ++i) {
        texture.SetPixel(0, 0, Color::black());
        texture.Apply();
    }
    EXPECT_EQ(RectsOf(texture.ChangedSince(afterTwo)), (Rects{{0, 0, 1, 1}}));
    EXPECT_EQ(RectsOf(texture.ChangedSince(afterTwo - 1)), Rects{whole})
        << "fallen behind the history";

    texture.LoadImage(Image{2, 2, std::vector<uint8_t>(16)});
    // Loading publishes a version without an Apply, and the change covers the new 2 x 2 size
    // rather than the old 8 x 4.
    EXPECT_EQ(RectsOf(texture.ChangedSince(texture.version() - 1)), (Rects{{0, 0, 2, 2}}));
}

class ReadPixelsTest : public EngineTest {
protected:
    // `target` is declared further down but has its initializer run before this body, so it can be
    // used here.
    ReadPixelsTest() {
        // Each pixel of the 4 x 4 target says where it is: red = x / 4, green = y / 4.
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                target->texture()->SetPixel(x, y, Color::FromBytes(x * 64, y * 64, 0, 255));
            }
        }
    }

    Color TargetPixel(int x, int y) const { return Color::FromBytes(x * 64, y * 64, 0, 255); }

    std::shared_ptr<RenderTexture> target = RenderTexture::Create(4, 4, "target");
};

TEST_F(ReadPixelsTest, CopiesARegionOfTheActiveTargetIntoPlace) {
    RenderTexture::SetActive(target);
    Texture2D texture(3, 3, TextureFormat::RGB24);
    // A new texture is dirty all over, which would hide the rectangle that ReadPixels marks.
    texture.ConsumeDirtyRect();
    texture.ReadPixels(Rect(1, 2, 2, 2), 1, 0);

    // Source (1, 2) lands at (1, 0), so each copied pixel moves by (0, -2) and (2, 3) arrives at
    // (2, 1).
    ExpectColorNear(texture.GetPixel(1, 0), TargetPixel(1, 2));
    ExpectColorNear(texture.GetPixel(2, 1), TargetPixel(2, 3));
    // Pixels outside the region keep their opaque black.
    ExpectColorNear(texture.GetPixel(0, 0), Color::black());
    ExpectColorNear(texture.GetPixel(1, 2), Color::black());
    EXPECT_EQ(texture.dirtyRect(), (PixelRect{1, 0, 2, 2}));
    EXPECT_FALSE(Log::Contains("ReadPixels", LogLevel::Error));
}

TEST_F(ReadPixelsTest, ReadsTheOverlapOfARegionPartlyOutside) {
    RenderTexture::SetActive(target);
    Texture2D texture(4, 4);
    texture.ReadPixels(Rect(2, 2, 4, 4), 0, 0);
    EXPECT_TRUE(Log::Contains("partly outside", LogLevel::Error));
    // Only the 2 x 2 block from (2, 2) exists in the target, so (3, 3) lands at (1, 1).
    // Destination (2, 2) would come from (4, 4), outside the target, and stays clear.
    ExpectColorNear(texture.GetPixel(1, 1), TargetPixel(3, 3));
    ExpectColorNear(texture.GetPixel(2, 2), Color::clear());
}

// The fixture creates a target but this test activates none, so it relies on no target being
// active when it starts.
TEST_F(ReadPixelsTest, NeedsAnActiveTarget) {
    Texture2D texture(4, 4);
    texture.ReadPixels(Rect(0, 0, 4, 4), 0, 0);
    EXPECT_TRUE(Log::Contains("no render target is active", LogLevel::Error));
    ExpectColorNear(texture.GetPixel(3, 3), Color::clear());
}

TEST_F(EngineTest, ClearingARenderTargetFillsAndAppliesIt) {
    auto target = RenderTexture::Create(2, 3);
    uint64_t before = target->texture()->version();
    target->Clear(Color(0, 0, 1, 1));
    EXPECT_EQ(target->texture()->GetPixels(), std::vector<Color>(6, Color(0, 0, 1, 1)));
    // Clear publishes its own fill, so readers following the version notice it without a separate
    // Apply.
    EXPECT_GT(target->texture()->version(), before);
}

} // namespace
} // namespace pc::test

namespace pc::test {
namespace {

TEST_F(EngineTest, LiveBytesCountThePixelsOfEveryTextureAliveNow) {
    // The count spans the whole process, so the test measures differences from this starting
    // value.
    const int64_t before = Texture2D::LiveBytes();
    auto colour = Texture2D::Create(10, 4, TextureFormat::RGBA32);
    auto alpha = Texture2D::Create(10, 4, TextureFormat::Alpha8);
    // 160 bytes at four per pixel plus 40 at one per pixel.
    EXPECT_EQ(Texture2D::LiveBytes() - before, 10 * 4 * 4 + 10 * 4);

    colour->LoadImage(Image{2, 3, std::vector<uint8_t>(2 * 3 * 4, 7)});
    EXPECT_EQ(Texture2D::LiveBytes() - before, 2 * 3 * 4 + 10 * 4) << "a new size replaces the old";
    {
        // The inner scope destroys the copy before the final check, which expects the count back
        // at its start.
        Texture2D copy = *alpha;
        EXPECT_EQ(Texture2D::LiveBytes() - before, 2 * 3 * 4 + 2 * 10 * 4) << "a copy counts too";
    }
    colour.reset();
    alpha.reset();
    EXPECT_EQ(Texture2D::LiveBytes(), before);
}

// A texture's buffer outlives it for a new texture of its size; the new one shows none of the
// old pixels.
TEST_F(EngineTest, ATextureOnAReusedBufferHoldsOnlyItsOwnPixels) {
    // Starts with an empty pool, so a reused buffer can only be one that this test gave back.
    ReusableBuffers::Clear();
    constexpr int kSide = 256; // a buffer of ReusableBuffers::kMinBytes
    // Returns the address of a buffer whose texture is already destroyed. It serves for comparison
    // only and must not be read through.
    const auto freeWhite = [] {
        Texture2D old(kSide, kSide);
        old.Fill(Color::white());
        return old.rawData().data();
    };
    const uint8_t* reused = freeWhite();
    Texture2D blank(kSide, kSide);
    // Without actual reuse the zero check below would prove nothing, so the test stops here if the
    // addresses differ.
    ASSERT_EQ(blank.rawData().data(), reused);
    EXPECT_TRUE(std::ranges::all_of(blank.rawData(), [](uint8_t b) { return b == 0; }))
        << "a new texture is transparent black";

    Image picture{kSide, kSide, std::vector<uint8_t>(size_t{kSide} * kSide * 4)};
    for (size_t i = 0; i < picture.rgba.size(); ++i) {
        // The bytes vary along the buffer, so leftover white or misplaced rows would show up in
        // the comparison.
        picture.rgba[i] = static_cast<uint8_t>(i * 13 / 7);
    }
    reused = freeWhite();
    // Starts at another size, so that loading has to obtain a buffer for the picture's size, the
    // one just freed.
    Texture2D loaded(1, 1);
    // Passed as const, the picture can't have its pixels moved out, so it stays whole for the
    // comparison.
    loaded.LoadImage(std::as_const(picture));
    ASSERT_EQ(loaded.rawData().data(), reused);
    EXPECT_EQ(loaded.ToImage(), picture);
    ReusableBuffers::Clear();
}

} // namespace
} // namespace pc::test
