#include <gtest/gtest.h>

#include "app/autoplay/RugTargets.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "game/core/ResourcesManager.h"
#include "game/flow/ColorCase.h"
#include "game/flow/LevelCase.h"
#include "game/scenes/GameSceneFixture.h"

namespace pc::test {
namespace {

// Palette indices of the two yarns the fixture level offers.
constexpr int kCherry = 2;
constexpr int kSky = 12;

class RugTargetsTest : public GameSceneFixture {
protected:
    void SetUp() override {
        UseGeneratedContent();
        auto palette = ResourcesManager::Load<ColorCase>(ResourcesType::ColorCase, "ColorCase1");
        ASSERT_TRUE(palette);
        cherry = palette->colors[kCherry];
        sky = palette->colors[kSky];
    }

    /// A level of two areas on a 6 x 4 mask, the left half and the right half, whose target
    /// picture is `left` over the left half and `right` over the right.
    std::shared_ptr<LevelCase> Level(const Color& left, const Color& right) const {
        auto level = std::make_shared<LevelCase>();
        level->allColorIdx = {kSky, kCherry};
        auto picture = Texture2D::Create(6, 4);
        for (int side = 0; side < 2; ++side) {
            auto mask = Texture2D::Create(6, 4);
            for (int y = 0; y < 4; ++y) {
                for (int x = 0; x < 6; ++x) {
                    bool inside = (x < 3) == (side == 0);
                    mask->SetPixel(x, y, Color(1, 1, 1, inside ? 1.0f : 0.0f));
                    picture->SetPixel(x, y, x < 3 ? left : right);
                }
            }
            level->allFillMaskTex.push_back(mask);
        }
        level->sprite_target = Sprite::Create(picture, Rect(0, 0, 6, 4));
        return level;
    }

    Color cherry, sky;
};

TEST_F(RugTargetsTest, EachAreaTakesTheSwatchNearestItsPartOfThePicture) {
    // The picture's colours are near the swatches, not equal to them.
    RugTargets targets(Level(Color(cherry.r * 0.9f, cherry.g * 0.9f, cherry.b * 0.9f),
                             Color(sky.r * 0.9f + 0.05f, sky.g * 0.9f, sky.b * 0.9f)));
    ASSERT_EQ(targets.areaCount(), 2u);
    EXPECT_EQ(targets.targetSwatch(0), 1); // cherry
    EXPECT_EQ(targets.targetSwatch(1), 0); // sky
}

// The paint has another size than the masks: each mask pixel reads the paint pixel under its
// centre, and only mask pixels at least half in their area count.
TEST_F(RugTargetsTest, TheCoveredShareCountsMaskPixelsByThePaintUnderTheirCentres) {
    std::shared_ptr<LevelCase> level = Level(cherry, sky);
    // One left pixel is under half in its area: it counts nowhere.
    level->allFillMaskTex[0]->SetPixel(0, 0, Color(1, 1, 1, 0.4f));
    RugTargets targets(level);
    // Mask columns 0..5 fall on paint columns 0 1 1 2 3 3; mask rows 0..3 on paint rows 0 0 1 1.
    Texture2D paint(4, 2);
    const Color untufted(0, 0, 0, 0);
    const Color rows[2][4] = {{cherry, sky, sky, untufted}, {cherry, cherry, sky, sky}};
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            paint.SetPixel(x, y, rows[y][x]);
        }
    }
    // Covered: left row 0 to 1 (x 0, the pixel at y 0 left out), rows 2 and 3 (x 0 to 2), and
    // right rows 0 and 1 (x 3), rows 2 and 3 (x 3 to 5): 1 + 6 + 2 + 6 of 23.
    EXPECT_DOUBLE_EQ(targets.CoveredShare(paint), 15.0 / 23.0);

    Texture2D blank(0, 0);
    EXPECT_DOUBLE_EQ(targets.CoveredShare(blank), 0.0);
}

// Masks are read in runs, passing over pixels outside every area: a few area pixels far apart,
// among pixels just under half in, are all found.
TEST_F(RugTargetsTest, AreaPixelsFarApartAreAllFound) {
    auto level = std::make_shared<LevelCase>();
    level->allColorIdx = {kSky, kCherry};
    auto mask = Texture2D::Create(32, 2);
    auto picture = Texture2D::Create(32, 2);
    for (int x = 0; x < 32; ++x) {
        mask->SetPixel(x, 0, Color(1, 1, 1, x >= 12 && x < 26 ? 127 / 255.0f : 0.0f));
        picture->SetPixel(x, 0, sky);
    }
    for (int x : {10, 11, 26}) {
        mask->SetPixel(x, 0, Color(1, 1, 1, 1));
    }
    // The picture is read every other pixel: at 10 a faint sky, at 26 cherry, which wins.
    picture->SetPixel(10, 0, sky.WithAlpha(0.2f));
    picture->SetPixel(26, 0, cherry);
    level->allFillMaskTex.push_back(mask);
    level->sprite_target = Sprite::Create(picture, Rect(0, 0, 32, 2));
    RugTargets targets(level);
    EXPECT_EQ(targets.targetSwatch(0), 1);

    Texture2D paint(32, 2);
    for (int x = 0; x < 32; ++x) {
        paint.SetPixel(x, 0, x == 11 ? Color(0, 0, 0, 0) : cherry);
    }
    EXPECT_DOUBLE_EQ(targets.CoveredShare(paint), 2.0 / 3.0);
}

TEST_F(RugTargetsTest, TheLevelTargetsFollowTheLevelUnderWay) {
    LevelTargets levelTargets;
    std::shared_ptr<LevelCase> first = Level(cherry, sky);
    const RugTargets& targets = levelTargets.For(first);
    EXPECT_EQ(&levelTargets.For(first), &targets);
    EXPECT_EQ(targets.targetSwatch(0), 1);

    const RugTargets& next = levelTargets.For(Level(sky, cherry));
    EXPECT_EQ(next.targetSwatch(0), 0);
    EXPECT_EQ(next.targetSwatch(1), 1);
}

} // namespace
} // namespace pc::test
