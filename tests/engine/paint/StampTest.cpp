/*
 * Checks the pixels a decal painter leaves: blending, lowering alpha, soft edges, lines, previews,
 * the dirty rectangle, and repainting after the rug has changed. Sizes are given in texels through
 * kTexel and stamps are centred on texel centres, so distances from the centre come out as whole
 * texels and expected values can be worked out by hand. Colours that went through blending
 * arithmetic are compared within one 8-bit step.
 */
#include <functional>
#include <vector>

#include "PaintFixture.h"

namespace pc::test {
namespace {

constexpr int kStampTexels = 64;
// On a 10-unit rug of 64 texels, one texel is 10 / 64 world units.
constexpr float kTexel = 10.0f / kStampTexels;

// The expected colour is not multiplied by its alpha.
struct BlendCase {
    const char* name;
    Color below;
    Color ink;
    float opacity;
    Color expected;
};

class AlphaBlendTest : public PaintTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(AlphaBlendTest, TheStampIsLaidOverThePixelsWithinOneStep) {
    const BlendCase& c = GetParam();
    PaintableTexture* rug = MakeRug(kStampTexels, 10, Plain(kStampTexels, c.below));
    // Hardness is left at 1, so the centre texel gets the full opacity and the blend can be
    // checked without any falloff.
    DecalPainter* painter = MakePainter(4 * kTexel, c.ink);
    painter->opacity = c.opacity;
    PaintAt(painter, WorldOfTexel(*rug, 32, 32));
    ExpectColorNear(At(*rug, 32, 32), c.expected, kOneStep);
}

// The weight is the ink's alpha times the opacity: InkAlphaCounts lays 0.5 * 0.5 = 0.25 of black
// over white, leaving 0.75. OverHalfTransparent ends with alpha 0.5 + 0.5 * 0.5 = 0.75, and its
// colour is divided by that: red 0.5 / 0.75 = 2/3, green 0.25 / 0.75 = 1/3.
INSTANTIATE_TEST_SUITE_P(
    Colours, AlphaBlendTest,
    ::testing::Values(
        BlendCase{"HalfOverOpaque", {1, 0, 0, 1}, {0, 0, 1, 1}, 0.5f, {0.5f, 0, 0.5f, 1}},
        BlendCase{"FullReplaces", {0.2f, 0.7f, 0.1f, 1}, {1, 1, 0, 1}, 1.0f, {1, 1, 0, 1}},
        BlendCase{"FifthOverWhite", {1, 1, 1, 1}, {0, 0, 0, 1}, 0.2f, {0.8f, 0.8f, 0.8f, 1}},
        BlendCase{"InkAlphaCounts", {1, 1, 1, 1}, {0, 0, 0, 0.5f}, 0.5f, {0.75f, 0.75f, 0.75f, 1}},
        BlendCase{"OverTransparentKeepsTheInk", {0, 0, 0, 0}, {0, 0, 1, 1}, 0.5f, {0, 0, 1, 0.5f}},
        BlendCase{"OverHalfTransparent",
                  {0, 1, 0, 0.5f},
                  {1, 0, 0, 1},
                  0.5f,
                  {2.0f / 3, 1.0f / 3, 0, 0.75f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaintTest, LoweringTakesAlphaAwayAndKeepsTheColour) {
    PaintableTexture* rug = MakeRug(kStampTexels, 10, Plain(kStampTexels, {0.3f, 0.6f, 0.9f, 1}));
    // The white ink must leave no trace, since this mode changes alpha alone.
    DecalPainter* razor = MakePainter(4 * kTexel, Color::white());
    razor->blendMode = BlendMode::LowerAlpha;
    razor->opacity = 0.25f;
    PaintAt(razor, WorldOfTexel(*rug, 32, 32));
    ExpectColorNear(At(*rug, 32, 32), {0.3f, 0.6f, 0.9f, 0.75f}, kOneStep);

    razor->opacity = 1.0f;
    PaintAt(razor, WorldOfTexel(*rug, 32, 32));
    // The second full stamp meets alpha 0 already; it has to stay there without wrapping round,
    // and the colour has to survive under it.
    PaintAt(razor, WorldOfTexel(*rug, 32, 32));
    ExpectColorNear(At(*rug, 32, 32), {0.3f, 0.6f, 0.9f, 0}, kOneStep);
    // Row 40 is 8 texels from the centre, twice the radius, so it must still equal a corner no
    // stamp came near.
    EXPECT_EQ(At(*rug, 32, 40), At(*rug, 0, 0)); // outside the stamp
}

TEST_F(PaintTest, ASoftStampFadesFromFullStrengthToNothingAtItsRadius) {
    PaintableTexture* rug = MakeRug(kStampTexels);
    // With a radius of 16 texels and hardness 0.5, full strength holds up to 8 texels out and then
    // falls to zero at 16. The columns read below are 6, 8, 12 and 16 texels from the centre.
    PaintAt(MakePainter(16 * kTexel, Color::white(), 0.5f), WorldOfTexel(*rug, 32, 32));
    EXPECT_FLOAT_EQ(At(*rug, 32, 32).a, 1.0f);
    EXPECT_FLOAT_EQ(At(*rug, 38, 32).a, 1.0f); // inside half the radius
    float edge = At(*rug, 44, 32).a;
    EXPECT_GT(edge, 0.0f);
    EXPECT_LT(edge, 1.0f);
    EXPECT_GT(At(*rug, 40, 32).a, edge);
    EXPECT_FLOAT_EQ(At(*rug, 48, 32).a, 0.0f);
    // Twelve texels off on both axes is about 17 from the centre, beyond the radius although
    // inside the stamp's bounding square.
    EXPECT_FLOAT_EQ(At(*rug, 44, 44).a, 0.0f); // the corner of the square around it
}

TEST_F(PaintTest, ALinePaintsContinuouslyBetweenItsEnds) {
    PaintableTexture* rug = MakeRug(128);
    // The radius is 0.2 * 12.8, about 2.6 texels, with a soft edge, so stamps set too far apart
    // would show as dips in alpha along the line.
    DecalPainter* brush = MakePainter(0.2f, Color::white(), 0.3f);
    brush->HandleHitLine(false, 0, 1, 0, WorldOfTexel(*rug, 20, 64), WorldOfTexel(*rug, 100, 70),
                         LookDown());
    for (int x = 20; x <= 100; ++x) {
        // The row nearest to the line in this column: it rises 6 rows over 80 columns, so x = 60
        // gives 64 + 3 = 67.
        int y = 64 + static_cast<int>(std::lround((x - 20) * 6.0 / 80));
        EXPECT_GT(At(*rug, x, y).a, 0.9f) << "gap at x = " << x;
    }
    EXPECT_EQ(At(*rug, 10, 64).a, 0.0f);
    EXPECT_EQ(At(*rug, 110, 70).a, 0.0f);
}

TEST_F(PaintTest, APreviewPaintsNothingButReportsTheHit) {
    PaintableTexture* rug = MakeRug(kStampTexels);
    uint64_t version = rug->texture()->version();
    DecalPainter* painter = MakePainter(0.5f, Color::white());
    EXPECT_TRUE(painter->HandleHitPoint(true, 0, 1, 0, WorldOfTexel(*rug, 32, 32), LookDown()));
    // The rug ends 5 units from its centre, so a point at 20 misses it, and a preview has to say
    // so too.
    EXPECT_FALSE(painter->HandleHitPoint(true, 0, 1, 0, {20, 0, 0}, LookDown()));
    EXPECT_EQ(rug->texture()->version(), version);
    EXPECT_EQ(At(*rug, 32, 32).a, 0.0f);
}

TEST_F(PaintTest, AStampMarksOnlyItsRectangleDirty) {
    PaintableTexture* rug = MakeRug(kStampTexels);
    // Building the rug dirties its texture as well; taking that rectangle first leaves the stamp's
    // own for the check.
    rug->texture()->ConsumeDirtyRect();
    PaintAt(MakePainter(4 * kTexel, Color::white()), WorldOfTexel(*rug, 10, 20));
    auto dirty = rug->texture()->ConsumeDirtyRect();
    ASSERT_TRUE(dirty.has_value());
    // The centre is at (10.5, 20.5) in texels and the radius is 4, so the stamp spans 6.5 to 14.5
    // across and 16.5 to 24.5 up. That touches columns 6 to 14 and rows 16 to 24, nine of each.
    EXPECT_EQ(*dirty, (PixelRect{6, 16, 9, 9}));
}

constexpr Color kRed{1, 0, 0, 1};

struct RepaintCase {
    const char* name;
    /// What happens to the rug between two stamps of one ink at one place; `stamp` lays one
    /// there with the brush as it is.
    std::function<void(PaintableTexture& rug, DecalPainter& brush,
                       const std::function<void()>& stamp)>
        between;
};

class RepaintTest : public PaintTest, public ::testing::WithParamInterface<RepaintCase> {};

// A stamp leaves alone the texels an earlier stamp of its ink laid at full strength, as long as
// nothing else touched them since: once something did, it paints them again.
TEST_P(RepaintTest, AStampRepaintsWhatChangedSinceItsInkWasLaid) {
    PaintableTexture* rug = MakeRug(kStampTexels, 10, Plain(kStampTexels, {0.5f, 0.5f, 0.5f, 1}));
    DecalPainter* brush = MakePainter(6 * kTexel, kRed);
    // Captures the brush itself, so a case that changes its colour or mode before calling this
    // gets a stamp with those settings.
    auto stamp = [&] { PaintAt(brush, WorldOfTexel(*rug, 32, 32)); };
    // Stored before the first stamp, so that the Undone case has a state to go back to.
    engine.paint().StoreAllStates();
    stamp();
    ASSERT_EQ(At(*rug, 32, 32), kRed);
    GetParam().between(*rug, *brush, stamp);
    // Makes sure the case really altered the centre texel; otherwise the last check would pass
    // without any repainting.
    ASSERT_NE(At(*rug, 32, 32), kRed);
    stamp();
    EXPECT_EQ(At(*rug, 32, 32), kRed);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RepaintTest,
    ::testing::Values(
        RepaintCase{"Undone", [](PaintableTexture& rug, DecalPainter&, auto&) { rug.Undo(); }},
        RepaintCase{"Cleared", [](PaintableTexture& rug, DecalPainter&, auto&) { rug.Clear(); }},
        RepaintCase{"Rebuilt",
                    [](PaintableTexture& rug, DecalPainter&, auto&) {
                        rug.gameObject()->SetActive(false);
                        rug.gameObject()->SetActive(true);
                    }},
        RepaintCase{"WrittenElsewhere",
                    [](PaintableTexture& rug, DecalPainter&, auto&) {
                        // Changes one texel directly in the texture, without going through the
                        // painter or the paintable.
                        rug.texture()->SetPixel(32, 32, Color::black());
                        rug.texture()->Apply();
                    }},
        RepaintCase{"OtherColour",
                    [](PaintableTexture&, DecalPainter& brush, auto& stamp) {
                        brush.color = {0, 0, 1, 1};
                        stamp();
                        // Puts the first ink back, so the final stamp has the same ink as the one
                        // laid before the change.
                        brush.color = kRed;
                    }},
        RepaintCase{"Lowered",
                    [](PaintableTexture&, DecalPainter& brush, auto& stamp) {
                        brush.blendMode = BlendMode::LowerAlpha;
                        stamp();
                        brush.blendMode = BlendMode::AlphaBlend;
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace pc::test
