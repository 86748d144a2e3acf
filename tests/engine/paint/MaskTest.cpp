/*
 * Checks how masks limit a stamp, by painting a rug and reading texels back through At. The cases
 * cover masks multiplying together, a mask stretched over a larger rug, masks tied to one target,
 * and masks switched off or edited between two stamps.
 */
#include <vector>

#include "PaintFixture.h"

namespace pc::test {
namespace {

constexpr int kMaskTexels = 64;

struct MaskCase {
    const char* name;
    std::vector<float> alphas;
    // Matched to alphas by index, so both lists must have the same length.
    std::vector<bool> enabled;
    /// The share of the ink that gets through.
    float expectedShare;
};

class MaskShareTest : public PaintTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(MaskShareTest, EnabledMasksScaleTheStampByTheirAlpha) {
    const MaskCase& c = GetParam();
    PaintableTexture* rug = MakeRug(kMaskTexels, 10, Plain(kMaskTexels, Color::white()));
    for (size_t i = 0; i < c.alphas.size(); ++i) {
        MakeMask(rug, Plain(kMaskTexels, {1, 1, 1, c.alphas[i]}))->SetEnabled(c.enabled[i]);
    }
    // Black ink on white leaves 1 minus the share in the red channel: two masks of 0.5 let 0.25
    // through, and red ends near 0.75.
    PaintAt(MakePainter(0.5f, Color::black()), WorldOfTexel(*rug, 32, 32));
    EXPECT_NEAR(At(*rug, 32, 32).r, 1.0f - c.expectedShare, 2 * kOneStep);
}

INSTANTIATE_TEST_SUITE_P(
    Masks, MaskShareTest,
    ::testing::Values(MaskCase{"None", {}, {}, 1.0f}, MaskCase{"Half", {0.5f}, {true}, 0.5f},
                      MaskCase{"Closed", {0.0f}, {true}, 0.0f},
                      MaskCase{"DisabledDoesNotRestrict", {0.0f}, {false}, 1.0f},
                      MaskCase{"TwoMultiply", {0.5f, 0.5f}, {true, true}, 0.25f},
                      MaskCase{"OnlyEnabledOnesCount", {0.5f, 0.0f}, {true, false}, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaintTest, AStampLandsOnlyWhereTheMaskAllows) {
    PaintableTexture* rug = MakeRug(kMaskTexels);
    // The mask's picture is a quarter of the rug's size: it is stretched over the rug.
    MakeMask(rug, Picture(16, [](int x, int) { return Color(1, 1, 1, x < 8 ? 1.0f : 0.0f); }));
    PaintAt(MakePainter(2.0f, Color::white()), WorldOfTexel(*rug, 32, 32));
    // Each mask texel covers 4 rug texels across, so column 7 ends at x = 31 and column 8 starts
    // at 32; the edge must be sharp.
    for (int x = 20; x < 44; ++x) {
        EXPECT_EQ(At(*rug, x, 32).a, x < 32 ? 1.0f : 0.0f) << "x = " << x;
    }
}

TEST_F(PaintTest, AMaskConfinesOnlyItsOwnTargetAndOnlyWhileActive) {
    PaintableTexture* rug = MakeRug(kMaskTexels);
    PaintableTexture* other = MakeRug(kMaskTexels);
    // The layers let the painter pick one rug at a time through layerMask.
    other->gameObject()->SetLayer(3);
    PaintMask* mask = MakeMask(other, Plain(kMaskTexels, Color::clear()));
    DecalPainter* painter = MakePainter(0.5f, Color::white());
    painter->layerMask = 1u << 0;
    PaintAt(painter, WorldOfTexel(*rug, 32, 32));
    EXPECT_EQ(At(*rug, 32, 32).a, 1.0f);

    painter->layerMask = 1u << 3;
    PaintAt(painter, WorldOfTexel(*other, 32, 32));
    EXPECT_EQ(At(*other, 32, 32).a, 0.0f);
    mask->gameObject()->SetActive(false);
    PaintAt(painter, WorldOfTexel(*other, 32, 32));
    EXPECT_EQ(At(*other, 32, 32).a, 1.0f);
}

TEST_F(PaintTest, AMaskFollowsEditsToItsTexture) {
    PaintableTexture* rug = MakeRug(kMaskTexels);
    auto picture = Plain(kMaskTexels, Color::clear());
    MakeMask(rug, picture);
    DecalPainter* painter = MakePainter(0.5f, Color::white());
    // This stamp makes the painter use the mask while it is clear, so the next one lands only if
    // the edit is noticed.
    PaintAt(painter, WorldOfTexel(*rug, 32, 32));
    EXPECT_EQ(At(*rug, 32, 32).a, 0.0f);
    picture->Fill(Color::white());
    picture->Apply();
    PaintAt(painter, WorldOfTexel(*rug, 32, 32));
    EXPECT_EQ(At(*rug, 32, 32).a, 1.0f);
}

} // namespace
} // namespace pc::test
