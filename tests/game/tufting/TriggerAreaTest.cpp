/*
 * Checks the area that decides whether a point lies on its texture's shape and that keeps a
 * history of fill counts for undo. The fixture wires a renderer and a paint mask to the area, Init
 * hands a texture to both, and CheckTexture samples its alpha. The history tests need no texture:
 * they set fillPointCount and then call OneFillDone or UndoFill.
 */
#include <gtest/gtest.h>

#include "common/GameTest.h"
#include "engine/paint/PaintMask.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "game/tufting/TriggerArea.h"

namespace pc::test {
namespace {

class TriggerAreaTest : public GameTest {
protected:
    void SetUp() override {
        GameObject* object = GameObject::Create("TriggerArea");
        renderer = object->AddComponent<MeshRenderer>();
        renderer->SetMaterial(Material::Create("Transparent"));
        mask = object->AddComponent<PaintMask>();
        area = object->AddComponent<TriggerArea>();
        area->mr = renderer;
        area->mask = mask;
        // The references are set before this first frame, so the components start with them in
        // place.
        Frames(1);
    }

    TriggerArea* area = nullptr;
    MeshRenderer* renderer = nullptr;
    PaintMask* mask = nullptr;
};

TEST_F(TriggerAreaTest, InitPutsOneTextureOnTheRendererAndTheMask) {
    auto texture = Texture2D::Create(4, 4);
    area->Init(texture);
    EXPECT_EQ(renderer->sharedMaterial()->mainTexture(), texture);
    EXPECT_EQ(mask->texture(), texture);
}

struct AlphaCase {
    float alpha;
    bool inside;
};

class TriggerAreaAlphaTest : public TriggerAreaTest,
                             public ::testing::WithParamInterface<AlphaCase> {};

TEST_P(TriggerAreaAlphaTest, APointIsInsideWhenTheAlphaIsAboveATenth) {
    auto texture = Texture2D::Create(2, 2);
    // All four pixels share one alpha, so blending between them cannot change the sampled value.
    texture->SetPixels(std::vector<Color>(4, Color(1, 1, 1, GetParam().alpha)));
    texture->Apply();
    area->Init(texture);
    EXPECT_EQ(area->CheckTexture({0.5f, 0.5f}), GetParam().inside);
}

// Alpha is stored in 8 bits: 26/255 is the first value above a tenth.
INSTANTIATE_TEST_SUITE_P(Alphas, TriggerAreaAlphaTest,
                         ::testing::Values(AlphaCase{0, false}, AlphaCase{25 / 255.0f, false},
                                           AlphaCase{26 / 255.0f, true}, AlphaCase{1, true}));

TEST_F(TriggerAreaTest, BilinearSamplingCountsAPointNearTheEdgeAsInside) {
    // Left column opaque, right column clear: halfway between the texel centres the blend is
    // one half.
    auto texture = Texture2D::Create(2, 1);
    texture->SetPixel(0, 0, Color(1, 1, 1, 1));
    texture->SetPixel(1, 0, Color(1, 1, 1, 0));
    texture->Apply();
    area->Init(texture);
    // Texel centres lie at 0.25 and 0.75, so at 0.55 the blend is 1 - 0.3 / 0.5 = 0.4, which is
    // inside. Taking the nearest texel would give the clear one.
    EXPECT_TRUE(area->CheckTexture({0.55f, 0.5f}));
    // Here the blend is about 0.02, below the tenth.
    EXPECT_FALSE(area->CheckTexture({0.74f, 0.5f}));
}

TEST_F(TriggerAreaTest, TheFillHistoryRecordsOnlyProgressAndUndoesDownToZero) {
    EXPECT_EQ(area->historyFillIndex(), std::vector<int>{0});
    area->fillPointCount = 23;
    area->OneFillDone();
    // The count is still 23, so this call adds no entry.
    area->OneFillDone();
    area->fillPointCount = 41;
    area->OneFillDone();
    EXPECT_EQ(area->historyFillIndex(), (std::vector<int>{0, 23, 41}));

    // Drops 41 and restores the entry before it.
    area->UndoFill();
    EXPECT_EQ(area->fillPointCount, 23);
    area->UndoFill();
    EXPECT_EQ(area->fillPointCount, 0);
    area->fillPointCount = 5;
    // Only the starting 0 is left: undo restores it but does not remove it.
    area->UndoFill();
    EXPECT_EQ(area->fillPointCount, 0);
    EXPECT_EQ(area->historyFillIndex(), std::vector<int>{0});

    area->ClearHistory();
    area->fillPointCount = 7;
    // Clearing removes even the starting 0, and undo on an empty history must still give zero.
    area->UndoFill();
    EXPECT_EQ(area->fillPointCount, 0);
    EXPECT_TRUE(area->historyFillIndex().empty());
    area->fillPointCount = 3;
    area->OneFillDone();
    EXPECT_EQ(area->historyFillIndex(), std::vector<int>{3});
}

} // namespace
} // namespace pc::test
