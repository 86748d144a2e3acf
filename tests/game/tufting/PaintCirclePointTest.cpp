#include "game/tufting/PaintCirclePoint.h"
#include "common/GameTest.h"
#include "engine/render/ProgressRingEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

namespace pc::test {
namespace {

/// A cursor with its four sprites, awake, with the design's frame scales (1 at rest, 1.3 held).
class PaintCirclePointTest : public GameTest {
protected:
    PaintCirclePointTest() {
        GameObject* root = GameObject::Create("cursor");
        root->SetActive(false);
        cursor = root->AddComponent<PaintCirclePoint>();
        cursor->sp_center = Sprite("dot", root);
        cursor->centerTrans = cursor->sp_center->transform();
        cursor->sp_frame = Sprite("frame", root);
        cursor->frameTrans = cursor->sp_frame->transform();
        shared = Material::Create(std::string(ProgressRingEffect::kShaderName));
        cursor->sp_progress_color = Sprite("progress color", root);
        cursor->sp_progress_color->SetMaterial(shared);
        cursor->sp_progress_white = Sprite("progress white", root);
        cursor->sp_progress_white->SetMaterial(shared);
        root->SetActive(true);
    }

    static SpriteRenderer* Sprite(const char* name, GameObject* parent) {
        return GameObject::Create(name, parent->transform())->AddComponent<SpriteRenderer>();
    }

    /// "_Angle" on the coloured and the white layer.
    std::pair<float, float> Angles() const {
        return {cursor->progress_mat()->GetFloat(ProgressRingEffect::kAngle),
                cursor->progress_mat_white()->GetFloat(ProgressRingEffect::kAngle)};
    }

    glm::vec3 FrameScale() const { return cursor->frameTrans->localScale(); }

    PaintCirclePoint* cursor = nullptr;
    std::shared_ptr<Material> shared;
};

// Each layer gets its own material, drawn by its own renderer, and starts out empty.
TEST_F(PaintCirclePointTest, LayersTakeTheirOwnMaterialsAndStartEmpty) {
    ASSERT_NE(cursor->progress_mat(), nullptr);
    ASSERT_NE(cursor->progress_mat_white(), nullptr);
    EXPECT_NE(cursor->progress_mat(), shared);
    EXPECT_NE(cursor->progress_mat(), cursor->progress_mat_white());
    EXPECT_EQ(cursor->sp_progress_color->sharedMaterial(), cursor->progress_mat());
    EXPECT_EQ(cursor->progress_mat()->shaderName(), ProgressRingEffect::kShaderName);
    EXPECT_EQ(Angles(), std::make_pair(-180.0f, -180.0f)) << "empty once awake, before a frame";

    cursor->SetProgressRatioValue(0.5f);
    Frames(1);
    EXPECT_EQ(Angles(), std::make_pair(-180.0f, -180.0f)) << "Start empties the ring";
    EXPECT_FALSE(shared->HasProperty(ProgressRingEffect::kAngle));
}

struct RatioCase {
    float ratio;
    float angle;
};

class ProgressRatioTest : public PaintCirclePointTest,
                          public ::testing::WithParamInterface<RatioCase> {};

TEST_P(ProgressRatioTest, RatioIsClampedAndSpreadOverTheTurn) {
    cursor->SetProgressRatioValue(GetParam().ratio);
    EXPECT_EQ(Angles(), std::make_pair(GetParam().angle, GetParam().angle));
}

INSTANTIATE_TEST_SUITE_P(Ratios, ProgressRatioTest,
                         ::testing::Values(RatioCase{-0.5f, -180}, RatioCase{0, -180},
                                           RatioCase{0.25f, -90}, RatioCase{0.5f, 0},
                                           RatioCase{1, 180}, RatioCase{3, 180}));

TEST_F(PaintCirclePointTest, HideEmptiesTheRing) {
    cursor->SetProgressRatioValue(0.8f);
    cursor->HideFrameSp();
    EXPECT_EQ(Angles(), std::make_pair(-180.0f, -180.0f));
}

// Value 1 rests the ring at its smallest, 0 holds it at its largest.
TEST_F(PaintCirclePointTest, FrameScaleRunsFromMaxAtZeroToMinAtOne) {
    const std::pair<float, float> cases[] = {{1, 1.0f}, {0, 1.3f}, {0.5f, 1.15f}};
    for (auto [value, scale] : cases) {
        cursor->FrameCircleScale(value);
        EXPECT_NEAR(glm::distance(FrameScale(), glm::vec3(scale)), 0, 1e-5f) << value;
    }
}

// The controller passes radius / 0.2: 0.2 is the base dot, 1.2 six times it.
TEST_F(PaintCirclePointTest, DotScaleFollowsTheRadius) {
    cursor->CenterCircleScale(0.2f / 0.2f);
    EXPECT_NEAR(glm::distance(cursor->centerTrans->localScale(), glm::vec3(0.05f)), 0, 1e-6f);
    cursor->CenterCircleScale(1.2f / 0.2f);
    EXPECT_NEAR(glm::distance(cursor->centerTrans->localScale(), glm::vec3(0.3f)), 0, 1e-6f);
}

TEST_F(PaintCirclePointTest, ColourTintsDotAndFrameOnly) {
    Color yarn(0.9f, 0.2f, 0.3f);
    cursor->SetColor(yarn);
    EXPECT_EQ(cursor->sp_center->color(), yarn);
    EXPECT_EQ(cursor->sp_frame->color(), yarn);
    EXPECT_EQ(cursor->sp_progress_color->color(), Color::white());
}

// The punch swells the ring by up to 0.3 of its scale and ends, 0.4 s later, exactly where it
// began; punching again mid-swing does not take the swollen scale for the ring's own.
TEST_F(PaintCirclePointTest, PunchReturnsToTheBaseScale) {
    cursor->FrameCircleScale(0);
    const glm::vec3 base = FrameScale();
    cursor->ShowFrameSP();
    float largest = 0;
    for (int frame = 0; frame < 6; ++frame) {
        Frames(1);
        largest = std::max(largest, FrameScale().x);
    }
    EXPECT_GT(largest, base.x * 1.1f);
    EXPECT_LE(largest, base.x * 1.3f + 1e-4f);
    cursor->ShowFrameSP();
    Frames(30);
    EXPECT_NEAR(glm::distance(FrameScale(), base), 0, 1e-5f);
}

// A scale set during a punch stays: the punch would otherwise end on the scale it began at.
TEST_F(PaintCirclePointTest, SetScaleWinsOverAPunch) {
    cursor->FrameCircleScale(0);
    cursor->ShowFrameSP();
    Frames(3);
    cursor->FrameCircleScale(1);
    Frames(30);
    EXPECT_NEAR(FrameScale().x, 1.0f, 1e-5f);
}

class PaintCirclePointBareTest : public GameTest {};

// A cursor whose scene settings were never made: reported at Awake, and every call is skipped.
TEST_F(PaintCirclePointBareTest, MissingPartsAreLoggedAndSkipped) {
    auto* cursor = GameObject::Create("cursor")->AddComponent<PaintCirclePoint>();
    EXPECT_TRUE(Log::Contains(fmt::format(PaintCirclePoint::kNoRingLayerLog, "sp_progress_color"),
                              LogLevel::Error));
    EXPECT_TRUE(Log::Contains(fmt::format(PaintCirclePoint::kNoRingLayerLog, "sp_progress_white"),
                              LogLevel::Error));
    EXPECT_EQ(cursor->progress_mat(), nullptr);
    Frames(1);
    cursor->SetProgressRatioValue(1);
    cursor->SetColor(Color::white());
    cursor->ShowFrameSP();
    cursor->CenterCircleScale(6);
    cursor->FrameCircleScale(0);
    Frames(1);
}

} // namespace
} // namespace pc::test
