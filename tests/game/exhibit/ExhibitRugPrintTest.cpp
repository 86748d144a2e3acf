#include <algorithm>

#include <gtest/gtest.h>

#include "engine/render/Texture2D.h"
#include "game/exhibit/ExhibitRugPrint.h"

namespace pc::test {
namespace {

/// A rug in four quarters (red bottom-left, green bottom-right, blue top-right, yellow top-left).
std::shared_ptr<Texture2D> QuarteredRug() {
    auto rug = Texture2D::Create(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            bool right = x >= 32;
            bool top = y >= 32;
            rug->SetPixel(x, y,
                          top ? (right ? Color(0, 0, 1) : Color(1, 1, 0))
                              : (right ? Color(0, 1, 0) : Color(1, 0, 0)));
        }
    }
    rug->Apply();
    return rug;
}

/// A face picture lit at `light` everywhere but its left quarter, where the print may not show.
std::shared_ptr<Texture2D> Face(int light) {
    auto face = Texture2D::Create(100, 100);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            float grey = light / 255.0f;
            face->SetPixel(x, y, Color(grey, grey, grey, x < 25 ? 0.0f : 1.0f));
        }
    }
    face->Apply();
    return face;
}

constexpr ExhibitPrintFace kFlat{{{{-0.8f, -0.8f}, {0.8f, -0.8f}, {0.8f, 0.8f}, {-0.8f, 0.8f}}}};

TEST(ExhibitRugPrintTest, TheRugsCornersLandOnTheFacesCornersMaskedByItsAlpha) {
    auto print = PrintRugOnFace(*QuarteredRug(), *Face(kExhibitFaceNeutralLight), kFlat);
    ASSERT_EQ(print->width(), 100);
    // The face spans pixels 10 to 90; the quarter of the rug on each side of its middle.
    EXPECT_EQ(print->GetPixel(80, 15), Color(0, 1, 0));
    EXPECT_EQ(print->GetPixel(80, 85), Color(0, 0, 1));
    EXPECT_EQ(print->GetPixel(40, 85), Color(1, 1, 0));
    EXPECT_EQ(print->GetPixel(40, 15), Color(1, 0, 0));
    // Masked off on the left, and nothing outside the face.
    EXPECT_EQ(print->GetPixel(15, 50).a, 0);
    EXPECT_EQ(print->GetPixel(95, 50).a, 0);
    EXPECT_EQ(print->GetPixel(50, 5).a, 0);

    // From the pile side the rug reads mirrored, left to right only.
    auto pile = PrintRugOnFace(*QuarteredRug(), *Face(kExhibitFaceNeutralLight), kFlat, true);
    EXPECT_EQ(pile->GetPixel(80, 15), Color(1, 0, 0));
    EXPECT_EQ(pile->GetPixel(80, 85), Color(1, 1, 0));
}

TEST(ExhibitRugPrintTest, TheFacesLightShadesThePrint) {
    auto print = PrintRugOnFace(*QuarteredRug(), *Face(kExhibitFaceNeutralLight / 2), kFlat);
    Color shaded = print->GetPixel(80, 15);
    EXPECT_NEAR(shaded.g, 0.5f, 0.01f);
    EXPECT_EQ(shaded.r, 0);
}

/// A rug whose red channel is its u coordinate.
std::shared_ptr<Texture2D> GradientRug() {
    auto rug = Texture2D::Create(256, 4);
    for (int x = 0; x < 256; ++x) {
        for (int y = 0; y < 4; ++y) {
            rug->SetPixel(x, y, Color((x + 0.5f) / 256, 0, 0));
        }
    }
    rug->Apply();
    return rug;
}

TEST(ExhibitRugPrintTest, ASwollenFaceShowsTheRugsMiddleLargerAndATaperedFaceTapersIt) {
    ExhibitPrintFace domed = kFlat;
    domed.dome = 0.3f;
    auto flat = PrintRugOnFace(*GradientRug(), *Face(kExhibitFaceNeutralLight), kFlat);
    auto swollen = PrintRugOnFace(*GradientRug(), *Face(kExhibitFaceNeutralLight), domed);
    // Half-way from the middle to the edge the flat print shows u = 0.75; the swollen one shows
    // a point nearer the rug's middle, and at the edge both show the rug's edge.
    EXPECT_NEAR(flat->GetPixel(70, 50).r, 0.75f, 0.02f);
    EXPECT_LT(swollen->GetPixel(70, 50).r, 0.72f);
    EXPECT_GT(swollen->GetPixel(70, 50).r, 0.55f);
    EXPECT_NEAR(swollen->GetPixel(89, 50).r, flat->GetPixel(89, 50).r, 0.03f);

    // A face narrower at the top: the top corners come in, and the rug's right edge with them.
    ExhibitPrintFace tapered = kFlat;
    tapered.corners[2] = {0.4f, 0.8f};
    tapered.corners[3] = {-0.4f, 0.8f};
    auto bag = PrintRugOnFace(*QuarteredRug(), *Face(kExhibitFaceNeutralLight), tapered);
    EXPECT_EQ(bag->GetPixel(85, 12).a, 1);
    EXPECT_EQ(bag->GetPixel(85, 88).a, 0);
    EXPECT_EQ(bag->GetPixel(68, 88), Color(0, 0, 1));
}

} // namespace
// An RGBA rug (the grass layer's output) is read from its bytes, any other through its pixels:
// the same rug in either format prints the same, texel for texel, on a swollen face where the
// samples fall between texels and at the rug's edges.
TEST(ExhibitRugPrintTest, TheRugPrintsTheSameInEveryFormat) {
    auto rgba = Texture2D::Create(37, 23);
    auto argb = Texture2D::Create(37, 23, TextureFormat::ARGB32);
    for (int y = 0; y < 23; ++y) {
        for (int x = 0; x < 37; ++x) {
            Color c = Color::FromBytes((x * 53 + y * 7) % 256, (x * y * 11) % 256,
                                       (y * 29 + 3) % 256, (x * 17 + y * 13) % 256);
            rgba->SetPixel(x, y, c);
            argb->SetPixel(x, y, c);
        }
    }
    rgba->Apply();
    argb->Apply();
    ExhibitPrintFace swollen = kFlat;
    swollen.dome = 0.2f;
    auto face = Face(kExhibitFaceNeutralLight - 20);
    auto fromBytes = PrintRugOnFace(*rgba, *face, swollen, true);
    auto fromPixels = PrintRugOnFace(*argb, *face, swollen, true);
    EXPECT_TRUE(std::ranges::equal(fromBytes->rawData(), fromPixels->rawData()));
    EXPECT_GT(std::ranges::count_if(fromBytes->rawData(), [](uint8_t b) { return b != 0; }), 1000);
}

} // namespace pc::test
