/*
 * Loads the generated palette, levels, rewards and sprites through the content store and checks
 * the rules the data has to keep. The colour test converts each pair of a level's yarns with
 * SeenLab, for normal and two kinds of colour-blind sight, and measures how far apart they are.
 * The reward tests read one shared catalogue record for ownership, materials and due levels. The
 * last test loads sprites by path and uses TouchesTheEdge to find model layers that are cut off.
 */
#include <cmath>
#include <map>
#include <set>

#include "engine/assets/ResourceStore.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "game/flow/ColorCase.h"
#include "game/flow/ContentPaths.h"
#include "game/flow/ContentRecords.h"
#include "game/flow/GeneratedContentFixture.h"
#include "game/flow/LevelCase.h"
#include "game/flow/RewardCase.h"

namespace pc::test {
namespace {

/// The palette, the reward catalogue and the sprites the build generated.
class GeneratedCatalogueTest : public GeneratedContentFixture {};

// Failure messages print the number of the value, so 1 stands for protanopia, sight without
// working red cones, and 2 for deuteranopia, without green ones.
enum class Sight { Normal, Protanopia, Deuteranopia };

/// CIELAB of a colour as seen with `sight` (dichromat projections in linear RGB).
glm::vec3 SeenLab(const Color& c, Sight sight) {
    // Undoes the sRGB transfer curve, because the projections and the matrix below hold for linear
    // light. A stored 0.5 becomes about 0.214.
    auto linear = [](float v) {
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    glm::vec3 rgb{linear(c.r), linear(c.g), linear(c.b)};
    if (sight != Sight::Normal) {
        // Red and green collapse into one weighted value, as these viewers cannot tell them apart.
        // The weights add up to 1 and the blue term uses a difference, so greys stay unchanged.
        // For protanopia pure red becomes a dark 0.11238 and pure green 0.88762.
        float red = sight == Sight::Protanopia ? 0.11238f : 0.29275f;
        float blueShift = sight == Sight::Protanopia ? 0.00401f : -0.02234f;
        float rg = red * rgb.x + (1 - red) * rgb.y;
        rgb = {rg, rg, blueShift * (rgb.x - rgb.y) + rgb.z};
    }
    // The rows turn linear sRGB into XYZ. For white they add up to 0.9505, 1 and 1.089, the values
    // used as divisors below, so white comes out at lightness 100 with no colour.
    float x = 0.4124f * rgb.x + 0.3576f * rgb.y + 0.1805f * rgb.z;
    float y = 0.2126f * rgb.x + 0.7152f * rgb.y + 0.0722f * rgb.z;
    float z = 0.0193f * rgb.x + 0.1192f * rgb.y + 0.9505f * rgb.z;
    // Cube root with a straight line near black, where the root would be infinitely steep. The two
    // pieces meet at about 0.008856.
    auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116; };
    float fx = f(x / 0.9505f), fy = f(y), fz = f(z / 1.089f);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

// In Lab, the plain distance between two points approximates how different the colours look, so
// one threshold can serve for all hues and for each kind of sight.
TEST_F(GeneratedCatalogueTest, EveryLevelsYarnsStayApartForColourBlindPlayers) {
    // About the difference between neighbouring yarns a player can tell at a glance.
    constexpr float kThreshold = 11.0f;
    auto palette = store().Load<ColorCase>("ColorCase/ColorCase1");
    ASSERT_TRUE(palette);
    // The walk ends at the first id without a record, so the levels have to be numbered from 1
    // without a gap to be covered.
    for (int id = 1; auto level = store().Load<LevelCase>(LevelCase::PathOf(id)); ++id) {
        const auto& offered = level->allColorIdx;
        for (size_t i = 0; i < offered.size(); ++i) {
            // Starting after i compares each pair once: four yarns make 6 pairs, and 18 distances
            // over the three kinds of sight.
            for (size_t j = i + 1; j < offered.size(); ++j) {
                for (Sight sight : {Sight::Normal, Sight::Protanopia, Sight::Deuteranopia}) {
                    // The level stores positions in the palette, not colours, so a reordered
                    // palette changes what is compared here.
                    float apart = glm::distance(SeenLab(palette->colors[offered[i]], sight),
                                                SeenLab(palette->colors[offered[j]], sight));
                    EXPECT_GE(apart, kThreshold)
                        << "level " << id << ": yarns " << offered[i] << " and " << offered[j]
                        << " in sight " << static_cast<int>(sight);
                }
            }
        }
    }
}

TEST_F(GeneratedCatalogueTest, StencilsComeInExhibitOrderWithTheFirstOwned) {
    auto rewards = store().Load<RewardCase>("RewardCase/RewardCase");
    ASSERT_TRUE(rewards);
    ASSERT_EQ(rewards->exhibitItemList.size(), 6u);
    for (size_t i = 0; i < rewards->exhibitItemList.size(); ++i) {
        const RewardItem& stencil = *rewards->exhibitItemList[i];
        EXPECT_EQ(stencil.itemType, RewardItemType::ExhibitStencil);
        // Of the six stencils the first must be owned from the start and the other five must not.
        EXPECT_EQ(stencil.defaultUnlock(), i == 0) << stencil.itemName;
        EXPECT_TRUE(stencil.itemIcon && stencil.itemIcon_white) << stencil.itemName;
    }
}

TEST_F(GeneratedCatalogueTest, EveryClassDressesTheModel) {
    auto rewards = store().Load<RewardCase>("RewardCase/RewardCase");
    ASSERT_TRUE(rewards);
    // The pointers borrow from the catalogue, which the local rewards keeps alive. Items keep
    // their catalogue order within a class, so index 0 below is the first item listed for it.
    std::map<DressUpItemClass, std::vector<const DressUpItem*>> byClass;
    for (const auto& item : rewards->dressUpItems) {
        byClass[item->dressUpItemClass].push_back(item.get());
    }
    for (DressUpItemClass c : {DressUpItemClass::Skin, DressUpItemClass::Hair,
                               DressUpItemClass::Btm, DressUpItemClass::Top}) {
        // Looking up a class without items creates an empty list, so the size check fails instead
        // of the lookup.
        const auto& items = byClass[c];
        ASSERT_GE(items.size(), 4u) << static_cast<int>(c);
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i]->defaultUnlock(), i == 0) << items[i]->itemName;
            // A skin carries two materials; hair, bottoms and tops carry one.
            EXPECT_EQ(items[i]->materials.size(), c == DressUpItemClass::Skin ? 2u : 1u)
                << items[i]->itemName;
        }
    }
}

TEST_F(GeneratedCatalogueTest, RewardsFallDueOverTheFirstTwentyLevels) {
    auto rewards = store().Load<RewardCase>("RewardCase/RewardCase");
    ASSERT_TRUE(rewards);
    // Shared by stencils and clothes, so no two rewards may fall due at the same count even across
    // the two lists. The counts 0 to 20 leave room for 21 locked rewards at most.
    std::set<int> dueAt;
    int video = 0, locked = 0;
    auto note = [&](const RewardItem& item) {
        if (item.defaultUnlock()) {
            return;
        }
        ++locked;
        // The flag adds 1 for a reward unlocked by video and 0 otherwise.
        video += item.unlockRV;
        // The first at the end of the first level, while no level has been completed yet.
        EXPECT_TRUE(item.condition_levelCount >= 0 && item.condition_levelCount <= 20)
            << item.itemName;
        // Inserting reports false when the count is already taken, which marks the second reward
        // due at it.
        EXPECT_TRUE(dueAt.insert(item.condition_levelCount).second)
            << item.itemName << " falls due with another reward";
    };
    for (const auto& item : rewards->exhibitItemList) {
        note(*item);
    }
    for (const auto& item : rewards->dressUpItems) {
        note(*item);
    }
    // Together the two checks ask for a mix: at least one locked reward needs a video and at least
    // one does not.
    EXPECT_GT(video, 0);
    EXPECT_LT(video, locked);
}

/// Whether any pixel on the picture's border is not wholly transparent.
bool TouchesTheEdge(const Texture2D& picture) {
    int w = picture.width();
    int h = picture.height();
    // Reads the top and bottom rows, then the left and right columns, and stops at the first
    // visible pixel. Even a faint alpha counts.
    for (int x = 0; x < w; ++x) {
        if (picture.GetPixel(x, 0).a > 0 || picture.GetPixel(x, h - 1).a > 0) {
            return true;
        }
    }
    for (int y = 0; y < h; ++y) {
        if (picture.GetPixel(0, y).a > 0 || picture.GetPixel(w - 1, y).a > 0) {
            return true;
        }
    }
    return false;
}

TEST_F(GeneratedCatalogueTest, EverySpritePathLoads) {
    std::vector<std::string> paths{ContentPaths::kCursorDot,
                                   ContentPaths::kCursorFrame,
                                   ContentPaths::kCursorProgressColor,
                                   ContentPaths::kCursorProgressWhite,
                                   ContentPaths::kGun,
                                   ContentPaths::kGunNeedle,
                                   ContentPaths::kKnife,
                                   ContentPaths::kRazor,
                                   ContentPaths::kFrame,
                                   ContentPaths::kBackdrop,
                                   ContentPaths::kCoin,
                                   ContentPaths::kLock,
                                   ContentPaths::kTick,
                                   ContentPaths::kVideoBadge,
                                   ContentPaths::kStarBadge,
                                   ContentPaths::kNewBadge,
                                   ContentPaths::kButtonRound,
                                   ContentPaths::kButtonPill,
                                   ContentPaths::kButtonGreen,
                                   ContentPaths::kButtonOrange,
                                   ContentPaths::kPanel,
                                   ContentPaths::kPanelDark,
                                   ContentPaths::kDressUpFrame,
                                   ContentPaths::kBackArrow};
    paths.insert(paths.end(), ContentPaths::kDisplayObjects.begin(),
                 ContentPaths::kDisplayObjects.end());
    paths.insert(paths.end(), ContentPaths::kDressUpTabIcons.begin(),
                 ContentPaths::kDressUpTabIcons.end());
    // The cast covers the item types numbered 0 to 5, so a new type needs a higher limit to have
    // its frame checked.
    for (int type = 0; type < 6; ++type) {
        paths.push_back(ContentPaths::PhotoCardFrame(ExhibitItemType(type)));
    }
    for (const std::string& path : paths) {
        // A failure does not end the test here, so one run names all the paths that fail to load.
        EXPECT_TRUE(store().Load<Sprite>(path)) << path;
    }
    for (int pose = 0; pose < ContentPaths::kModelPoseCount; ++pose) {
        // The skin sets the size for its pose. Layers are drawn on top of one another, so a part
        // of another size would sit out of place.
        std::shared_ptr<Sprite> skin = store().Load<Sprite>(ContentPaths::ModelPart(pose, "skin"));
        ASSERT_TRUE(skin) << pose;
        for (const char* part : ContentPaths::kModelParts) {
            auto layer = store().Load<Sprite>(ContentPaths::ModelPart(pose, part));
            // Must stop the test on failure, because the layer is dereferenced right after.
            ASSERT_TRUE(layer) << pose << " " << part;
            EXPECT_EQ(layer->rect().width, skin->rect().width) << "layers must stack";
            EXPECT_EQ(layer->rect().height, skin->rect().height) << "layers must stack";
            // A part drawn whole leaves a transparent border around it, so visible pixels on the
            // border mean it ran past the picture. The whole texture is examined, not just the
            // sprite's rectangle.
            EXPECT_FALSE(TouchesTheEdge(*layer->texture()))
                << pose << " " << part << " is cut off by its picture's edge";
        }
    }
}

} // namespace
} // namespace pc::test
