/*
 * Checks the build's generated content by loading it through the resource store and judging the
 * records and pixels themselves. Most of the work is per level: the fill masks are summed sample
 * by sample and compared with the rug's mask and with the small knife texture. Two pixel helpers
 * serve that check, one walking the knife's outline and one flooding the area around it, and both
 * rest on the same opacity test. The remaining tests cover the gallery groups, the rewards, the
 * photo cards and the sounds.
 */
#include <algorithm>
#include <set>
#include <utility>

#include "engine/assets/ResourceStore.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Texture2D.h"
#include "game/flow/ColorCase.h"
#include "game/flow/ContentRecords.h"
#include "game/flow/GallerySetting.h"
#include "game/flow/GeneratedContentFixture.h"
#include "game/flow/LevelCase.h"
#include "game/flow/PhotoCase.h"
#include "game/flow/RewardCase.h"

namespace pc::test {
namespace {

// Drives both the range of level tests and the check that the next record does not exist, so it
// has to change together with the number of generated levels.
constexpr int kLevelCount = 32;

/// The content the build generated.
class GeneratedContentTest : public GeneratedContentFixture {};

// A position off the texture counts as not opaque, so callers may step past an edge without
// checking bounds themselves.
bool Opaque(const Texture2D& t, int x, int y) {
    return x >= 0 && y >= 0 && x < t.width() && y < t.height() && t.GetPixel(x, y).a > 0.1f;
}

/// Walks the outline as the knife does (first the row above, then right, below, left) and says
/// whether it visits every opaque pixel once and ends beside the start.
::testing::AssertionResult KnifeWalksAClosedLoop(const Texture2D& t) {
    std::vector<std::pair<int, int>> opaque;
    for (int x = 0; x < t.width(); ++x) {
        for (int y = 0; y < t.height(); ++y) {
            if (Opaque(t, x, y)) {
                opaque.emplace_back(x, y);
            }
        }
    }
    // The smallest loop that encloses a pixel is the ring of 8 around it. Without this limit a
    // solid 2 by 2 block would pass every check below, since its walk closes and each pixel has
    // two neighbours.
    if (opaque.size() < 8) {
        return ::testing::AssertionFailure() << "only " << opaque.size() << " opaque pixels";
    }
    // The scan runs column by column, so the start is the lowest opaque y of the leftmost opaque
    // column.
    std::set<std::pair<int, int>> visited{opaque.front()};
    auto [x, y] = opaque.front();
    const int steps[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    for (bool moved = true; moved;) {
        moved = false;
        // The directions are tried from the first again after each move, so their order decides
        // the path. The walk stops when no unvisited opaque neighbour is left.
        for (const auto& s : steps) {
            std::pair<int, int> next{x + s[0], y + s[1]};
            if (Opaque(t, next.first, next.second) && !visited.count(next)) {
                std::tie(x, y) = next;
                visited.insert(next);
                moved = true;
                break;
            }
        }
    }
    if (visited.size() != opaque.size()) {
        return ::testing::AssertionFailure()
               << "the walk visits " << visited.size() << " of " << opaque.size() << " pixels";
    }
    auto [sx, sy] = opaque.front();
    // A distance of exactly 1 means that one more straight step would close the loop; a diagonal
    // neighbour has distance 2 and fails.
    if (std::abs(sx - x) + std::abs(sy - y) != 1) {
        return ::testing::AssertionFailure() << "the walk ends away from its start";
    }
    // A closed walk alone does not rule out a thick line. A solid 2 by 4 block is walked up one
    // column and down the other, ending beside its start, but its middle pixels have 3 neighbours
    // and are caught here.
    for (auto [px, py] : opaque) {
        int n = Opaque(t, px + 1, py) + Opaque(t, px - 1, py) + Opaque(t, px, py + 1) +
                Opaque(t, px, py - 1);
        if (n != 2) {
            return ::testing::AssertionFailure()
                   << "pixel " << px << "," << py << " has " << n << " loop neighbours";
        }
    }
    return ::testing::AssertionSuccess();
}

/// The knife texture's pixels outside its loop: reachable from the border without crossing it.
std::vector<uint8_t> OutsideOfLoop(const Texture2D& t) {
    std::vector<uint8_t> outside(static_cast<size_t>(t.width()) * t.height(), 0);
    std::vector<std::pair<int, int>> stack;
    // A pixel is marked when it is pushed, not when it is popped, so it enters the stack at most
    // once. The loop's own pixels are never marked and so count as not outside.
    auto visit = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < t.width() && y < t.height() && !Opaque(t, x, y) &&
            !outside[static_cast<size_t>(y) * t.width() + x]) {
            outside[static_cast<size_t>(y) * t.width() + x] = 1;
            stack.emplace_back(x, y);
        }
    };
    // One index seeds all four borders, so the texture has to be square. IsPlayable asserts that
    // before it calls this function.
    for (int i = 0; i < t.width(); ++i) {
        visit(i, 0);
        visit(i, t.height() - 1);
        visit(0, i);
        visit(t.width() - 1, i);
    }
    while (!stack.empty()) {
        auto [x, y] = stack.back();
        stack.pop_back();
        visit(x + 1, y);
        visit(x - 1, y);
        visit(x, y + 1);
        visit(x, y - 1);
    }
    return outside;
}

// The first two groups hold 10 levels each, so levels from 21 on fall into the third group, index
// 2, which has a required count but no level count of its own.
TEST_F(GeneratedContentTest, GalleryGroupsCoverTheLevels) {
    auto gallery = store().Load<GallerySetting>(GallerySetting::kPath);
    ASSERT_TRUE(gallery);
    EXPECT_EQ(gallery->GroupLevelCount(), (std::vector<int>{10, 10}));
    EXPECT_EQ(gallery->GroupRequiredCount(), (std::vector<int>{0, 5, 12}));
    EXPECT_TRUE(store().Load<LevelCase>(LevelCase::PathOf(kLevelCount)));
    // A missing record loads as an empty pointer, which pins level 32 as the last one.
    EXPECT_FALSE(store().Load<LevelCase>(LevelCase::PathOf(kLevelCount + 1)));
    EXPECT_EQ(gallery->GetLevelCaseGalleryGroupIndex(kLevelCount), 2);
}

class GeneratedLevelTest : public GeneratedContentTest,
                           public ::testing::WithParamInterface<int> {};

// Asserts stop the test where later lines would dereference or index something bad; expectations
// let it go on and report further faults of the same level.
TEST_P(GeneratedLevelTest, IsPlayable) {
    auto level = store().Load<LevelCase>(LevelCase::PathOf(GetParam()));
    ASSERT_TRUE(level);
    auto palette = store().Load<ColorCase>("ColorCase/ColorCase1");
    ASSERT_TRUE(palette);
    ASSERT_EQ(palette->colors.size(), 26u);

    EXPECT_GE(level->allColorIdx.size(), 3u);
    EXPECT_LE(level->allColorIdx.size(), 8u);
    for (int index : level->allColorIdx) {
        EXPECT_TRUE(index >= 0 && index < 26) << index;
    }
    // Only levels unlocked by coins need a price; for the other conditions the count is not looked
    // at.
    if (level->unlockCondition == UnlockCondition::Coin) {
        EXPECT_GT(level->coinCount, 0);
    }

    const auto& masks = level->allFillMaskTex;
    ASSERT_GE(masks.size(), 2u);
    ASSERT_LE(masks.size(), 8u);
    const Texture2D& rug = *level->defalutMaskTex;
    EXPECT_EQ(rug.width(), 1024);
    EXPECT_EQ(rug.height(), 1024);
    EXPECT_EQ(level->outlineTex->width(), rug.width());
    EXPECT_EQ(level->colorCounterTex->width(), 256);
    EXPECT_EQ(level->pixelTex->width(), 64);
    ASSERT_EQ(level->pixelTex->width(), level->pixelTex->height());
    // Masks and rug are read at the same coordinates below, so their sizes have to match exactly.
    for (const auto& mask : masks) {
        ASSERT_EQ(mask->width(), rug.width());
        ASSERT_EQ(mask->height(), rug.height());
    }
    std::vector<uint8_t> knifeOutside = OutsideOfLoop(*level->pixelTex);
    std::vector<int> inside(masks.size(), 0);
    int overlapping = 0, overfull = 0, outsideKnife = 0;
    // Every second pixel in both directions is sampled, a quarter of the rug, so the counts below
    // are samples and not pixels.
    for (int y = 0; y < rug.height(); y += 2) {
        for (int x = 0; x < rug.width(); x += 2) {
            float sum = 0;
            int strong = 0;
            for (size_t i = 0; i < masks.size(); ++i) {
                float a = masks[i]->GetPixel(x, y).a;
                sum += a;
                inside[i] += a > 0.1f;
                strong += a > 0.5f;
            }
            // Areas may share a border pixel as long as at most one of them covers more than half
            // of it.
            overlapping += strong > 1;
            // The knife stands on its pixels' lower left corners, so a rug point belongs to the
            // knife pixel whose corner is nearest.
            const Texture2D& knife = *level->pixelTex;
            // With a rug of 1024 and a knife of 64, one knife pixel spans 16 rug pixels and adding
            // half the rug's width rounds to the nearest. So x = 6 gives 0, x = 8 gives 1, and x =
            // 1022 would give 64, which the minimum brings back to 63.
            int kx =
                std::min(knife.width() - 1, (x * knife.width() + rug.width() / 2) / rug.width());
            int ky = std::min(knife.height() - 1,
                              (y * knife.height() + rug.height() / 2) / rug.height());
            outsideKnife +=
                sum > 0.5f && knifeOutside[static_cast<size_t>(ky) * knife.width() + kx];
            // Each mask's alpha may be off by half a step of 1/255 through rounding, so the
            // allowance grows with the number of masks: 8 masks may reach about 1.016.
            overfull += sum > 1.0f + 0.5f * masks.size() / 255.0f;
            EXPECT_NEAR(rug.GetPixel(x, y).a, std::min(sum, 1.0f), 0.02f) << x << "," << y;
        }
    }
    for (size_t i = 0; i < masks.size(); ++i) {
        EXPECT_GT(inside[i], 20) << "area " << i << " is empty";
    }
    EXPECT_EQ(overlapping, 0) << "areas overlap";
    EXPECT_EQ(overfull, 0) << "areas' shares add up to more than the pixel";
    EXPECT_EQ(outsideKnife, 0) << "rug pixels outside the knife's loop";

    EXPECT_TRUE(KnifeWalksAClosedLoop(*level->pixelTex));
}

// The upper end of Range is exclusive, hence the added 1.
INSTANTIATE_TEST_SUITE_P(Levels, GeneratedLevelTest, ::testing::Range(1, kLevelCount + 1));

TEST_F(GeneratedContentTest, RewardsPhotoCardsAndSoundsLoad) {
    auto rewards = store().Load<RewardCase>("RewardCase/RewardCase");
    ASSERT_TRUE(rewards);
    EXPECT_EQ(rewards->exhibitItemList.size(), 6u);
    // The set drops repeated names, so a name used twice, even once in each list, makes it smaller
    // than the two lists together.
    std::set<std::string> names;
    for (const auto& item : rewards->exhibitItemList) {
        names.insert(item->itemName);
    }
    for (const auto& item : rewards->dressUpItems) {
        names.insert(item->itemName);
    }
    EXPECT_EQ(names.size(), rewards->exhibitItemList.size() + rewards->dressUpItems.size())
        << "item names are storage keys and must be unique";

    for (int type = 0; type < 6; ++type) {
        for (int pose = 0; pose < 6; ++pose) {
            auto card = store().Load<PhotoCase>(PhotoCase::PathOf(ExhibitItemType(type), pose));
            ASSERT_TRUE(card) << type << " " << pose;
            // The ID repeats the pose only, so cards of different types share IDs.
            EXPECT_EQ(card->ID, pose);
        }
    }
    // The names are looked up exactly as spelled here, so a clip renamed in the content has to be
    // renamed in this list too.
    for (const char* clip : {"btnClickSFX", "stageCompeleteSFX", "sfx_brush", "sfx_tuftingLoop",
                             "sfx_knifeCut", "sfx_razorLoop", "sfx_feelIt", "sfx_commentPop",
                             "sfx_rewardPop", "sfx_coinBrust", "sfx_coinFlyin"}) {
        EXPECT_TRUE(store().Load<AudioClip>(std::string("Audio/") + clip)) << clip;
    }
}

} // namespace
} // namespace pc::test
