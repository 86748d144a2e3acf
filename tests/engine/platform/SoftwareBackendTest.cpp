#include <gtest/gtest.h>

#include "engine/platform/RenderSurface.h"
#include "engine/platform/TriangleSplitter.h"
#include "engine/render/LogicalScreen.h"
#include "engine/render/Texture2D.h"

namespace pc::test {
namespace {

using Rgba = std::array<uint8_t, 4>;

Rgba PixelAt(const Image& image, int x, int rowFromTop) {
    const uint8_t* p = image.rgba.data() + (static_cast<size_t>(rowFromTop) * image.width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

Rgba Bytes(const Color& c) {
    auto b = [](float v) { return static_cast<uint8_t>(std::lround(v * 255)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

/// A quad over the logical rectangle from (x0, y0) to (x1, y1).
void AddRect(DrawList& list, std::shared_ptr<Texture2D> texture, glm::vec2 min, glm::vec2 max,
             const Color& color, bool blend) {
    const glm::vec2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
    const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    list.AddQuad(std::move(texture), corners, color, uvs, blend);
}

// The software surface is a tenth of the logical screen: 10 logical points per pixel.
class SoftwareBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface = RenderSurface::Software(108, 192);
        ASSERT_NE(surface, nullptr);
        ASSERT_EQ(surface->kind(), RenderBackendKind::Software);
    }

    Image Draw(const DrawList& list) {
        surface->Draw(list);
        return surface->ReadPixels();
    }

    std::unique_ptr<RenderSurface> surface;
};

TEST_F(SoftwareBackendTest, SolidQuadFillsExactlyItsPixels) {
    DrawList list;
    AddRect(list, nullptr, {100, 200}, {500, 800}, Color(1, 0, 0), true);
    Image image = Draw(list);
    ASSERT_EQ(image.width, 108);
    ASSERT_EQ(image.height, 192);
    const Rgba kRed = {255, 0, 0, 255};
    Rgba background = Bytes(DrawListRenderer::kBackground);
    for (int row = 0; row < image.height; ++row) {
        for (int x = 0; x < image.width; ++x) {
            // Logical y 200..800 is rows 112..171 from the top.
            bool inside = x >= 10 && x < 50 && row >= 112 && row < 172;
            ASSERT_EQ(PixelAt(image, x, row), inside ? kRed : background) << x << ", " << row;
        }
    }
}

TEST_F(SoftwareBackendTest, RectanglesThatMeetOffThePixelGridNeitherGapNorOverlap) {
    // Translucent, so an overlap would show darker and a gap the background. The shared edges
    // fall a quarter and a half into a pixel, as the slices of a panel at any placement do.
    auto texture = Texture2D::Create(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            texture->SetPixel(x, y, Color(1, 1, 1, 0.5f));
        }
    }
    texture->Apply();
    DrawList list;
    const float edges[] = {100, 252.5f, 375, 500};
    for (int i = 0; i < 3; ++i) {
        AddRect(list, texture, {edges[i], 200}, {edges[i + 1], 800}, Color(1, 0, 0), true);
        AddRect(list, nullptr, {edges[i], 1000}, {edges[i + 1], 1600}, Color(0, 0, 1, 0.5f), true);
    }
    Image image = Draw(list);
    for (int row : {140, 60}) {
        Rgba first = PixelAt(image, 10, row);
        EXPECT_NE(first, Bytes(DrawListRenderer::kBackground)) << row;
        for (int x = 10; x < 50; ++x) {
            ASSERT_EQ(PixelAt(image, x, row), first) << x << ", " << row;
        }
    }
}

TEST_F(SoftwareBackendTest, ClippedItemsDrawOnlyInsideTheirClip) {
    DrawList list;
    AddRect(list, nullptr, {100, 200}, {500, 800}, Color(1, 0, 0), true);
    list.ClipFrom(0, Rect(300, 200, 1000, 300)); // logical x 300.., y 200..500
    Image image = Draw(list);
    const Rgba kRed = {255, 0, 0, 255};
    Rgba background = Bytes(DrawListRenderer::kBackground);
    for (int row = 0; row < image.height; ++row) {
        for (int x = 0; x < image.width; ++x) {
            // Of the quad (x 10..49, rows 112..171) only x 30..49, rows 142..171 remain.
            bool inside = x >= 30 && x < 50 && row >= 142 && row < 172;
            ASSERT_EQ(PixelAt(image, x, row), inside ? kRed : background) << x << ", " << row;
        }
    }
}

// An opaque textured quad replaces the pixels by its texels, alpha included, untinted; with
// its texture coordinates reversed left to right it shows the texture mirrored.
class OpaqueCopyTest : public SoftwareBackendTest, public ::testing::WithParamInterface<bool> {};

TEST_P(OpaqueCopyTest, CopiesTexelsExactly) {
    bool mirrored = GetParam();
    auto texture = Texture2D::Create(8, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            texture->SetPixel(x, y, Color::FromBytes(x * 30, y * 30, 200 - x * y, 40 + x * 25));
        }
    }
    texture->Apply();
    DrawList list;
    const glm::vec2 corners[4] = {{0, 0}, {80, 0}, {80, 80}, {0, 80}};
    const glm::vec2 straight[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const glm::vec2 reversed[4] = {{1, 0}, {0, 0}, {0, 1}, {1, 1}};
    list.AddQuad(texture, corners, Color(0.5f, 0.5f, 0.5f, 0.5f), mirrored ? reversed : straight,
                 false);
    Image image = Draw(list);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Texture row 0 is the bottom row: the surface's last row.
            int texelX = mirrored ? 7 - x : x;
            EXPECT_EQ(PixelAt(image, x, 191 - y), Bytes(texture->GetPixel(texelX, y)))
                << x << ", " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Directions, OpaqueCopyTest, ::testing::Bool());

/// Each channel within 2 of the expected one.
void ExpectNear(const Rgba& actual, const Rgba& expected, const char* what) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(actual[i], expected[i], 2) << what << ", channel " << i;
    }
}

/// `colour` at `alpha` over the background.
Rgba OverBackground(Rgba colour, float alpha) {
    Rgba background = Bytes(DrawListRenderer::kBackground);
    Rgba out{};
    for (int i = 0; i < 3; ++i) {
        out[i] = static_cast<uint8_t>(std::lround(colour[i] * alpha + background[i] * (1 - alpha)));
    }
    out[3] = 255;
    return out;
}

// The opaque texels of a blended quad are copied as they are, the others still blend; a texel
// that stops being opaque blends from its next upload on.
TEST_F(SoftwareBackendTest, OnlyOpaqueTexelsOfABlendedQuadSkipTheBlend) {
    auto texture = Texture2D::Create(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            texture->SetPixel(x, y, x < 2 ? Color(1, 0, 0) : Color(1, 1, 1, 0.5f));
        }
    }
    texture->Apply();
    DrawList list;
    // Texel for pixel: the opaque left half alone, and the whole texture.
    const glm::vec2 left[4] = {{0, 0}, {0.5f, 0}, {0.5f, 1}, {0, 1}};
    const glm::vec2 leftCorners[4] = {{0, 0}, {20, 0}, {20, 40}, {0, 40}};
    list.AddQuad(texture, leftCorners, Color::white(), left, true);
    AddRect(list, texture, {100, 0}, {140, 40}, Color::white(), true);
    Image image = Draw(list);
    EXPECT_EQ(PixelAt(image, 1, 190), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(image, 11, 190), (Rgba{255, 0, 0, 255}));
    ExpectNear(PixelAt(image, 13, 190), OverBackground({255, 255, 255, 255}, 0.5f), "translucent");

    for (int y = 0; y < 4; ++y) {
        texture->SetPixel(0, y, Color(0, 0, 1, 0.5f));
    }
    texture->Apply();
    image = Draw(list);
    ExpectNear(PixelAt(image, 0, 190), OverBackground({0, 0, 255, 255}, 0.5f), "no longer opaque");
    EXPECT_EQ(PixelAt(image, 1, 190), (Rgba{255, 0, 0, 255}));
}

// A stretched, tinted quad shows each texel tinted over its share of the pixels, and the texel
// as it is after the texture changes; a turned one covers the pixels inside it and no others.
TEST_F(SoftwareBackendTest, StretchedTintedAndTurnedQuadsShowTheirTexels) {
    auto texture = Texture2D::Create(2, 2);
    texture->SetPixel(0, 0, Color::FromBytes(200, 100, 40));
    texture->SetPixel(1, 0, Color::FromBytes(20, 220, 90));
    texture->SetPixel(0, 1, Color::FromBytes(0, 0, 0, 0));
    texture->SetPixel(1, 1, Color::FromBytes(255, 255, 255, 128));
    texture->Apply();
    DrawList list;
    // 20 x 20 pixels at the bottom-left corner, texture row 0 at the bottom.
    AddRect(list, texture, {0, 0}, {200, 200}, Color(1, 0.5f, 1), true);
    Image image = Draw(list);
    // Green halved: 100 * 128 / 255 and 220 * 128 / 255.
    for (int row : {182, 191}) {
        for (int x : {0, 9}) {
            EXPECT_EQ(PixelAt(image, x, row), (Rgba{200, 50, 40, 255})) << x << ", " << row;
            EXPECT_EQ(PixelAt(image, x + 10, row), (Rgba{20, 110, 90, 255})) << x << ", " << row;
        }
    }
    EXPECT_EQ(PixelAt(image, 5, 175), Bytes(DrawListRenderer::kBackground)) << "a clear texel";
    ExpectNear(PixelAt(image, 15, 175), OverBackground({255, 128, 255, 255}, 128 / 255.0f),
               "a translucent texel");

    texture->SetPixel(0, 0, Color::FromBytes(0, 200, 250));
    texture->Apply();
    image = Draw(list);
    EXPECT_EQ(PixelAt(image, 4, 185), (Rgba{0, 100, 250, 255})) << "the changed texel";

    // A square of side 40 pixels turned by 45 degrees about the middle of the surface.
    auto white = Texture2D::Create(2, 2);
    white->Fill(Color::white());
    white->Apply();
    DrawList turned;
    const glm::vec2 middle = LogicalScreen::size() * 0.5f;
    const float reach = 200 * std::sqrt(2.0f);
    const glm::vec2 corners[4] = {middle + glm::vec2(0, -reach), middle + glm::vec2(reach, 0),
                                  middle + glm::vec2(0, reach), middle + glm::vec2(-reach, 0)};
    const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    turned.AddQuad(white, corners, Color(0, 0, 1), uvs, true);
    image = Draw(turned);
    const Rgba kBlue{0, 0, 255, 255};
    const Rgba background = Bytes(DrawListRenderer::kBackground);
    // In pixels the middle is (54, 96) and the corners 28.3 away along the axes.
    EXPECT_EQ(PixelAt(image, 54, 96), kBlue);
    EXPECT_EQ(PixelAt(image, 54 + 26, 96), kBlue);
    EXPECT_EQ(PixelAt(image, 54, 96 - 27), kBlue);
    EXPECT_EQ(PixelAt(image, 54 + 18, 96 + 18), background) << "outside the side";
    EXPECT_EQ(PixelAt(image, 54 + 30, 96), background) << "past the corner";
}

// A large translucent picture drawn small and tinted (a sprite in a photograph) is composed from
// the texture's pixels: nothing of it is uploaded.
TEST_F(SoftwareBackendTest, ComposedQuadsUploadNothing) {
    auto texture = Texture2D::Create(400, 400);
    texture->Fill(Color(0.2f, 0.6f, 1, 0.5f));
    texture->Apply();
    DrawList list;
    // 20 x 20 pixels in the middle of the surface.
    AddRect(list, texture, {440, 860}, {640, 1060}, Color(1, 1, 1, 0.8f), true);
    Image image = Draw(list);
    EXPECT_EQ(surface->textures().uploadedPixels(), 0);
    ExpectNear(PixelAt(image, 54, 96), OverBackground({51, 153, 255, 255}, 0.4f), "composed");
    EXPECT_EQ(PixelAt(image, 43, 96), Bytes(DrawListRenderer::kBackground)) << "beside it";
}

// A frame whose first item is an opaque backdrop over the whole surface is not cleared first;
// one whose backdrop leaves a pixel column shows the background there, not the last frame.
TEST_F(SoftwareBackendTest, OnlyAFullOpaqueBackdropStandsInForTheClear) {
    DrawList full;
    AddRect(full, nullptr, {0, 0}, LogicalScreen::size(), Color(1, 0, 0), true);
    Image image = Draw(full);
    EXPECT_EQ(PixelAt(image, 0, 0), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(image, 107, 191), (Rgba{255, 0, 0, 255}));

    DrawList partial;
    AddRect(partial, nullptr, {10, 0}, LogicalScreen::size(), Color(0, 0, 1), true);
    image = Draw(partial);
    EXPECT_EQ(PixelAt(image, 0, 100), Bytes(DrawListRenderer::kBackground));
    EXPECT_EQ(PixelAt(image, 1, 100), (Rgba{0, 0, 255, 255}));
}

// After the first upload, a change of a 16 x 16 rectangle uploads those 256 pixels only, and
// only the pixels showing them change.
TEST_F(SoftwareBackendTest, DirtyRectangleUploadsOnlyThatArea) {
    auto texture = Texture2D::Create(108, 192);
    texture->Fill(Color(0, 0, 1));
    texture->Apply();
    DrawList list;
    AddRect(list, texture, {0, 0}, LogicalScreen::size(), Color::white(), false);
    Image before = Draw(list);
    EXPECT_EQ(surface->textures().uploadedPixels(), 108 * 192);

    PixelRect changed{20, 30, 16, 16};
    std::span<uint8_t> raw = texture->EditRawData(changed);
    for (int y = changed.y; y < changed.yMax(); ++y) {
        for (int x = changed.x; x < changed.xMax(); ++x) {
            raw[(static_cast<size_t>(y) * 108 + x) * 4] = 255;
        }
    }
    texture->Apply();
    Image after = Draw(list);
    EXPECT_EQ(surface->textures().uploadedPixels(), 108 * 192 + 256);
    int differing = 0;
    for (int row = 0; row < 192; ++row) {
        for (int x = 0; x < 108; ++x) {
            if (PixelAt(before, x, row) != PixelAt(after, x, row)) {
                ++differing;
                EXPECT_TRUE(changed.x <= x && x < changed.xMax() && changed.y <= 191 - row &&
                            191 - row < changed.yMax())
                    << x << ", " << row;
            }
        }
    }
    EXPECT_EQ(differing, 256);

    Draw(list);
    EXPECT_EQ(surface->textures().uploadedPixels(), 108 * 192 + 256) << "nothing moved";
}

TEST_F(SoftwareBackendTest, TextLeavesInkInItsRectangle) {
    DrawList list;
    list.AddText(
        {"Pilecraft 42%", 120, Color::black(), Rect(0, 960, 1080, 480), TextAnchor::MiddleCenter});
    Image image = Draw(list);
    Rgba background = Bytes(DrawListRenderer::kBackground);
    int inked = 0;
    for (int row = 0; row < 192; ++row) {
        for (int x = 0; x < 108; ++x) {
            if (PixelAt(image, x, row) != background) {
                ++inked;
                EXPECT_TRUE(row >= 48 && row < 96)
                    << "outside its rectangle at " << x << ", " << row;
            }
        }
    }
    EXPECT_GT(inked, 30);
}

// A text faded out to nothing leaves no ink (the font library would draw a colour of alpha 0 as
// opaque).
TEST_F(SoftwareBackendTest, TextOfAlphaZeroLeavesNoInk) {
    DrawList list;
    list.AddText(
        {"+80", 120, Color(1, 0.8f, 0.2f, 0), Rect(0, 960, 1080, 480), TextAnchor::MiddleCenter});
    Image image = Draw(list);
    Rgba background = Bytes(DrawListRenderer::kBackground);
    int inked = 0;
    for (int row = 0; row < 192; ++row) {
        for (int x = 0; x < 108; ++x) {
            inked += PixelAt(image, x, row) != background ? 1 : 0;
        }
    }
    EXPECT_EQ(inked, 0);
}

// A textured triangle 900 pixels on a side with a 1024 x 1024 texture: SDL 2.26's software
// renderer crashes on it unsplit (area times texture size overflows).
TEST(SoftwareBackendLargeTest, LargeTexturedTriangleIsSplitAndDrawn) {
    auto surface = RenderSurface::Software(1080, 1920);
    ASSERT_NE(surface, nullptr);
    auto texture = Texture2D::Create(1024, 1024);
    texture->Fill(Color(0, 0.5f, 1));
    texture->Apply();
    DrawList list;
    DrawTriangles triangle;
    triangle.texture = texture;
    triangle.blend = false;
    triangle.vertices = {{{0, 1920}, {0, 1}}, {{900, 1920}, {1, 1}}, {{0, 1020}, {0, 0}}};
    triangle.indices = {0, 1, 2};
    list.items.emplace_back(std::move(triangle));
    surface->Draw(list);
    Image image = surface->ReadPixels();
    for (glm::ivec2 pixel : {glm::ivec2(2, 2), glm::ivec2(890, 5), glm::ivec2(400, 400)}) {
        EXPECT_EQ(PixelAt(image, pixel.x, pixel.y), Bytes(Color(0, 0.5f, 1)))
            << pixel.x << ", " << pixel.y;
    }
}

TEST(TriangleSplitterTest, SplitsUntilEveryTriangleFitsAndKeepsTheArea) {
    std::vector<DrawVertex> vertices = {{{0, 0}, {0, 0}}, {{1080, 0}, {1, 0}}, {{0, 1920}, {0, 1}}};
    std::vector<int> indices = {0, 1, 2};
    double maxArea = TriangleSplitter::MaxAreaFor(1024);
    TriangleSplitter::Split(vertices, indices, maxArea);
    ASSERT_GT(indices.size(), 3u);
    double total = 0;
    for (size_t i = 0; i < indices.size(); i += 3) {
        const DrawVertex& a = vertices[indices[i]];
        const DrawVertex& b = vertices[indices[i + 1]];
        const DrawVertex& c = vertices[indices[i + 2]];
        double area =
            std::abs(double(b.position.x - a.position.x) * (c.position.y - a.position.y) -
                     double(b.position.y - a.position.y) * (c.position.x - a.position.x)) /
            2;
        EXPECT_LE(area, maxArea);
        total += area;
        // Texture coordinates stay tied to positions (here uv = position / size).
        EXPECT_NEAR(a.uv.x, a.position.x / 1080, 1e-5);
        EXPECT_NEAR(a.uv.y, a.position.y / 1920, 1e-5);
    }
    EXPECT_NEAR(total, 1080.0 * 1920 / 2, 1.0);
}

} // namespace
} // namespace pc::test
