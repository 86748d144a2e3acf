#include "PaintFixture.h"

namespace pc::test {
namespace {

/// The smallest rectangle of texels with any paint.
PixelRect PaintedBounds(const PaintableTexture& rug) {
    PixelRect bounds;
    for (int y = 0; y < rug.height; ++y) {
        for (int x = 0; x < rug.width; ++x) {
            if (rug.texture()->GetPixel(x, y).a > 0) {
                bounds = bounds.Union({x, y, 1, 1});
            }
        }
    }
    return bounds;
}

TEST_F(PaintTest, AStampAtTheQuadsCentreLandsAtTheTexturesCentre) {
    PaintableTexture* rug = MakeRug(64);
    rug->transform()->SetPosition({3, 1, -2});
    PaintAt(MakePainter(1.0f, Color::white()), {3, 1, -2});
    PixelRect painted = PaintedBounds(*rug);
    EXPECT_NEAR(painted.x + painted.width / 2.0, 32, 1.0);
    EXPECT_NEAR(painted.y + painted.height / 2.0, 32, 1.0);
}

TEST_F(PaintTest, TheWorldRadiusBecomesTexelsThroughTheQuadsSize) {
    PaintableTexture* large = MakeRug(64, 10);
    PaintAt(MakePainter(1.0f, Color::white()), {0, 0, 0});
    PaintableTexture* small = MakeRug(64, 5);
    small->transform()->SetPosition({20, 0, 0});
    PaintAt(MakePainter(1.0f, Color::white()), {20, 0, 0});
    // 1 unit is 6.4 texels on the 10-unit quad and 12.8 on the 5-unit one.
    EXPECT_NEAR(PaintedBounds(*large).width, 2 * 6.4, 1.5);
    EXPECT_NEAR(PaintedBounds(*small).width, 2 * 12.8, 1.5);
}

TEST_F(PaintTest, TexelRowsRunAlongTheQuadsUpAxis) {
    // The rug lies flat: its texture's v runs along world +z, u along +x.
    PaintableTexture* rug = MakeRug(64);
    PaintAt(MakePainter(0.3f, Color::white()), {-4, 0, 4});
    PixelRect painted = PaintedBounds(*rug);
    EXPECT_LT(painted.xMax(), 16);
    EXPECT_GT(painted.y, 48);
}

TEST_F(PaintTest, InactivePaintablesAndPointsOffTheQuadAreNotPainted) {
    PaintableTexture* rug = MakeRug(64);
    DecalPainter* painter = MakePainter(0.5f, Color::white());
    EXPECT_FALSE(painter->HandleHitPoint(false, 0, 1, 0, {8, 0, 0}, LookDown()));
    rug->gameObject()->SetActive(false);
    EXPECT_FALSE(painter->HandleHitPoint(false, 0, 1, 0, {0, 0, 0}, LookDown()));
    EXPECT_TRUE(PaintedBounds(*rug).empty());
}

TEST_F(PaintTest, AShapedDecalTurnsWithItsRotation) {
    PaintableTexture* rug = MakeRug(64);
    DecalPainter* painter = MakePainter(2.0f, Color::white());
    // A bar along the shape's own x axis, a quarter of its height thick.
    painter->shape =
        Picture(16, [](int, int y) { return Color(1, 1, 1, y >= 6 && y < 10 ? 1.0f : 0.0f); });
    painter->HandleHitPoint(false, 0, 1, 0, {0, 0, 0}, LookDown());
    PixelRect flat = PaintedBounds(*rug);
    EXPECT_GT(flat.width, 2 * flat.height);

    rug->Clear();
    // Turned a quarter about the vertical: the decal's up now points along world x.
    painter->HandleHitPoint(false, 0, 1, 0, {0, 0, 0}, LookRotation({0, -1, 0}, {1, 0, 0}));
    PixelRect turned = PaintedBounds(*rug);
    EXPECT_GT(turned.height, 2 * turned.width);
}

} // namespace
} // namespace pc::test
