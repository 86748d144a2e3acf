/*
 * Checks that JSON content records turn into typed assets, that faulty ones are refused with an
 * error saying why, and that ownership of rewards is kept in PlayerPrefs. The fixture makes a
 * temporary folder the resource store's content folder and puts a few small pictures there for
 * records to refer to. A test then writes its JSON into that folder and loads it through the store
 * by a path without the extension. Two tables drive the decoding tests: a good record brings its
 * own check function, a broken one the error text that must appear in the log.
 */
#include <fstream>
#include <functional>

#include "common/GameTest.h"
#include "common/ProgramRun.h"
#include "engine/assets/ResourceStore.h"
#include "engine/image/Png.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/flow/ColorCase.h"
#include "game/flow/ContentRecords.h"
#include "game/flow/ExhibitItemConfig.h"
#include "game/flow/GallerySetting.h"
#include "game/flow/LevelCase.h"
#include "game/flow/PhotoCase.h"
#include "game/flow/RewardCase.h"

namespace pc::test {
namespace {

// Shared ground for the record tests. The pictures have to exist before a record is loaded,
// because a record naming a texture that cannot be found is refused as a whole.
class ContentRecordsTest : public GameTest {
protected:
    void SetUp() override {
        // The folder and the record types are set up here, ahead of any load, so a test body only
        // has to write its file and ask the store for it.
        engine.resources().SetContentFolder(dir.path());
        RegisterContentRecords(engine.resources());
        // 4 x 4 pixels of 4 bytes make the 64 bytes, all 255: an opaque white square. The three
        // pictures have the same content, so the tests tell them apart by name.
        Image square{4, 4, std::vector<uint8_t>(64, 255)};
        for (const char* name : {"a", "b", "c"}) {
            Write(std::string("Art/") + name + ".png", Png::Encode(square));
        }
        // 2 x 2 pixels, 16 bytes. The different size lets a test recognise this picture by its
        // width and gives the broken records a mask that does not fit the 4 x 4 default mask.
        Write("Art/small.png", Png::Encode(Image{2, 2, std::vector<uint8_t>(16, 255)}));
    }

    // Creates the folders on the way, so a record path may be nested, as in PhotoCase/heiban.
    // Binary mode keeps PNG bytes from being altered as line ends. The stream is a temporary that
    // closes at the end of the statement, so the file is complete before the test loads it.
    void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
        std::filesystem::create_directories(std::filesystem::path(dir / path).parent_path());
        std::ofstream(dir / path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    // Takes the JSON literals: a const char* converts to std::string but not to a byte vector, so
    // the call is unambiguous. The bytes go out unchanged, without a terminating zero.
    void Write(const std::string& path, const std::string& text) {
        Write(path, std::vector<uint8_t>(text.begin(), text.end()));
    }

    ResourceStore& store() { return engine.resources(); }

    // Belongs to the fixture object, which googletest creates anew for each test, so it outlasts
    // every load in the test body.
    TempDir dir;
};

// A complete level without the optional backdrop. colorIndex counts from 0, so 2 is the last valid
// entry of the three in allColorIdx and selects 25. pixelTex is 2 x 2 beside 4 x 4 masks, which
// shows that its size need not match theirs.
constexpr const char* kLevel = R"({"type": "LevelCase", "unlockCondition": "Coin",
    "coinCount": 150, "outline_On": true, "outlineTex": "Art/a", "defalutMaskTex": "Art/a",
    "colorCounterTex": "Art/b", "sprite_target": "Art/c", "allFillMaskTex": ["Art/a", "Art/b"],
    "allColorIdx": [4, 7, 25], "colorIndex": 2, "pixelTex": "Art/small"})";

// One item owned from the start and one that has to be earned, used by both the decoding and the
// ownership test. A Hair item is accepted with a single material, whereas the broken records
// include a Skin item refused for having just one.
constexpr const char* kRewards = R"({"type": "RewardCase",
    "exhibitItemList": [{"itemIcon": "Art/a", "itemIcon_white": "Art/b",
        "condition_levelCount": 0, "itemName": "cushion", "defaultUnlock": true,
        "itemType": "ExhibitStencil"}],
    "dressUpItems": [{"itemIcon": "Art/a", "itemIcon_white": "Art/b",
        "condition_levelCount": 3, "unlockRV": true, "itemName": "curls",
        "itemType": "DressUpItem", "dressUpItemClass": "Hair",
        "materials": [{"color": [1, 0.5, 0, 1], "mainTexture": "Art/c"}]}]})";

// A record that must load. The check receives the store and path and does the loading itself,
// because the asset type differs from entry to entry.
struct GoodRecord {
    const char* path;
    const char* json;
    std::function<void(ResourceStore&, const std::string&)> check;
};

class ContentRecordDecodeTest : public ContentRecordsTest,
                                public ::testing::WithParamInterface<GoodRecord> {};

// A failed ASSERT inside the check returns only from that lambda, so the log is still examined
// afterwards and can show why the record did not load.
TEST_P(ContentRecordDecodeTest, DecodesEveryField) {
    Write(std::string(GetParam().path) + ".json", GetParam().json);
    GetParam().check(store(), GetParam().path);
    EXPECT_FALSE(Log::Contains("unusable", LogLevel::Error));
}

INSTANTIATE_TEST_SUITE_P(
    Records, ContentRecordDecodeTest,
    ::testing::Values(GoodRecord{"LevelCase/LevelCase07", kLevel,
                                 [](ResourceStore& s, const std::string& path) {
                                     auto level = s.Load<LevelCase>(path);
                                     ASSERT_TRUE(level);
                                     EXPECT_EQ(level->unlockCondition, UnlockCondition::Coin);
                                     EXPECT_EQ(level->coinCount, 150);
                                     EXPECT_TRUE(level->outline_On);
                                     // An ASSERT rather than an EXPECT, so that a short list ends
                                     // the check before element 1 is read.
                                     ASSERT_EQ(level->allFillMaskTex.size(), 2u);
                                     EXPECT_EQ(level->allFillMaskTex[1]->name(), "b");
                                     // The extra parentheses keep the commas in the braces from
                                     // being taken as separate macro arguments.
                                     EXPECT_EQ(level->allColorIdx, (std::vector<int>{4, 7, 25}));
                                     EXPECT_EQ(level->colorIndex, 2);
                                     // Width 2 identifies Art/small, as the other pictures are 4
                                     // wide.
                                     EXPECT_EQ(level->pixelTex->width(), 2);
                                     EXPECT_EQ(level->sprite_target->texture()->name(), "c");
                                     EXPECT_FALSE(level->bgSprite) << "the backdrop is optional";
                                 }},
                      GoodRecord{
                          "ColorCase/ColorCase1",
                          R"({"type": "ColorCase", "colors": [[1, 0, 0, 1], [0, 0.5, 1, 0.25]]})",
                          [](ResourceStore& s, const std::string& path) {
                              auto palette = s.Load<ColorCase>(path);
                              ASSERT_TRUE(palette);
                              ASSERT_EQ(palette->colors.size(), 2u);
                              EXPECT_EQ(palette->colors[1], Color(0, 0.5f, 1, 0.25f));
                          }},
                      GoodRecord{"RewardCase/RewardCase", kRewards,
                                 [](ResourceStore& s, const std::string& path) {
                                     auto rewards = s.Load<RewardCase>(path);
                                     ASSERT_TRUE(rewards);
                                     ASSERT_EQ(rewards->exhibitItemList.size(), 1u);
                                     ASSERT_EQ(rewards->dressUpItems.size(), 1u);
                                     const DressUpItem& curls = *rewards->dressUpItems[0];
                                     EXPECT_EQ(curls.itemName, "curls");
                                     EXPECT_EQ(curls.itemType, RewardItemType::DressUpItem);
                                     EXPECT_EQ(curls.dressUpItemClass, DressUpItemClass::Hair);
                                     EXPECT_TRUE(curls.unlockRV);
                                     EXPECT_EQ(curls.condition_levelCount, 3);
                                     ASSERT_EQ(curls.materials.size(), 1u);
                                     EXPECT_EQ(curls.materials[0]->color(), Color(1, 0.5f, 0, 1));
                                     EXPECT_EQ(curls.materials[0]->mainTexture()->name(), "c");
                                 }},
                      GoodRecord{"PhotoCase/heiban/PhotoCase_heiban_3",
                                 R"({"type": "PhotoCase", "exhibitItemType": "heiban", "ID": 3,
                       "rawImage": "Art/a", "img_bg": [1, 1, 1, 1]})",
                                 [](ResourceStore& s, const std::string& path) {
                                     // The path built from type and ID has to equal the one the
                                     // file was stored under, otherwise lookups by card would miss
                                     // it.
                                     EXPECT_EQ(PhotoCase::PathOf(ExhibitItemType::heiban, 3), path);
                                     auto card = s.Load<PhotoCase>(path);
                                     ASSERT_TRUE(card);
                                     EXPECT_EQ(card->exhibitItemType, ExhibitItemType::heiban);
                                     EXPECT_EQ(card->ID, 3);
                                 }},
                      GoodRecord{"GameSettings/GallerySetting",
                                 R"({"type": "GallerySetting", "groupLevelCount": [10, 10],
                       "groupRequiredCount": [0, 5, 12]})",
                                 [](ResourceStore& s, const std::string& path) {
                                     auto gallery = s.Load<GallerySetting>(path);
                                     ASSERT_TRUE(gallery);
                                     // Levels count from 1. With sizes 10 and 10, levels 1 to 10
                                     // are group 0 and 11 to 20 are group 1; everything later
                                     // falls into the last group, which needs no size of its own.
                                     EXPECT_EQ(gallery->GetLevelCaseGalleryGroupIndex(10), 0);
                                     EXPECT_EQ(gallery->GetLevelCaseGalleryGroupIndex(11), 1);
                                     EXPECT_EQ(gallery->GetLevelCaseGalleryGroupIndex(20), 1);
                                     EXPECT_EQ(gallery->GetLevelCaseGalleryGroupIndex(21), 2);
                                     // The second argument is measured against the group's
                                     // required count, and reaching it is enough: level 11 is in
                                     // group 1 and needs 5, so 4 fails and 5 passes. Level 40 is
                                     // in group 2 and needs 12.
                                     EXPECT_TRUE(gallery->IsLevelCaseUnlockInGallery(10, 0));
                                     EXPECT_FALSE(gallery->IsLevelCaseUnlockInGallery(11, 4));
                                     EXPECT_TRUE(gallery->IsLevelCaseUnlockInGallery(11, 5));
                                     EXPECT_FALSE(gallery->IsLevelCaseUnlockInGallery(40, 11));
                                     EXPECT_TRUE(gallery->IsLevelCaseUnlockInGallery(40, 12));
                                 }},
                      // The two first groups' sizes add up beyond an int.
                      GoodRecord{"GameSettings/GallerySetting",
                                 R"({"type": "GallerySetting", "groupLevelCount": [10, 2147483647],
                       "groupRequiredCount": [0, 5, 12]})",
                                 [](ResourceStore& s, const std::string& path) {
                                     auto gallery = s.Load<GallerySetting>(path);
                                     ASSERT_TRUE(gallery);
                                     // Group 1 ends at 10 + 2147483647 = 2147483657. Summed in a
                                     // 32-bit int that would wrap to a negative end, and both
                                     // levels would land in group 2 instead of 1.
                                     EXPECT_EQ(gallery->GetLevelCaseGalleryGroupIndex(20), 1);
                                     EXPECT_EQ(gallery->GetLevelCaseGalleryGroupIndex(2147483647),
                                               1);
                                 }},
                      GoodRecord{"ExhibitItemConfig/bao1",
                                 R"({"type": "ExhibitItemConfig", "uISprite": "Art/a",
                       "exhibitItemType": "bao1"})",
                                 [](ResourceStore& s, const std::string& path) {
                                     auto config = s.Load<ExhibitItemConfig>(path);
                                     ASSERT_TRUE(config);
                                     // The JSON key exhibitItemType fills the field called type;
                                     // the JSON's own "type" names the kind of record.
                                     EXPECT_EQ(config->type, ExhibitItemType::bao1);
                                 }}));

// A record that must be refused, with a fragment of the error expected for it.
struct BrokenRecord {
    const char* json;
    const char* logged;
};

class ContentRecordBrokenTest : public ContentRecordsTest,
                                public ::testing::WithParamInterface<BrokenRecord> {};

TEST_P(ContentRecordBrokenTest, YieldsNothingAndNamesThePath) {
    Write("Broken/Record.json", GetParam().json);
    // Loading as the base class Asset lets one test body serve every kind of record.
    EXPECT_FALSE(store().Load<Asset>("Broken/Record")) << GetParam().json;
    EXPECT_TRUE(Log::Contains("Record 'Broken/Record'", LogLevel::Error));
    EXPECT_TRUE(Log::Contains(GetParam().logged, LogLevel::Error)) << GetParam().json;
}

// Several entries sit just past a limit. colorIndex 2 with two colours is one beyond the last
// index, 1. The ID 4294967296 is 2^32, which would become 0 if cut to 32 bits, and 2.5 must not be
// rounded. The last entry gives one group size for three required counts, though groups 0 and 1
// both need one. Errors inside lists are expected to name the element, as in exhibitItemList[0].
INSTANTIATE_TEST_SUITE_P(
    Records, ContentRecordBrokenTest,
    ::testing::Values(
        BrokenRecord{R"({"type": "LevelCase", "unlockCondition": "None"})",
                     "'outlineTex' is missing"},
        BrokenRecord{R"({"type": "LevelCase", "unlockCondition": "Gift", "outlineTex": "Art/a"})",
                     "unknown value 'Gift'"},
        BrokenRecord{R"({"type": "LevelCase", "unlockCondition": "None", "outlineTex": "Art/a",
            "defalutMaskTex": "Art/a", "colorCounterTex": "Art/a", "sprite_target": "Art/a",
            "allFillMaskTex": ["Art/a", "Art/gone"], "allColorIdx": [1], "colorIndex": 0,
            "pixelTex": "Art/a"})",
                     "texture 'Art/gone'"},
        BrokenRecord{R"({"type": "LevelCase", "unlockCondition": "None", "outlineTex": "Art/a",
            "defalutMaskTex": "Art/a", "colorCounterTex": "Art/a", "sprite_target": "Art/a",
            "allFillMaskTex": ["Art/a", "Art/small"], "allColorIdx": [1], "colorIndex": 0,
            "pixelTex": "Art/a"})",
                     "does not match the default mask's size"},
        BrokenRecord{R"({"type": "LevelCase", "unlockCondition": "None", "outlineTex": "Art/a",
            "defalutMaskTex": "Art/a", "colorCounterTex": "Art/a", "sprite_target": "Art/a",
            "allFillMaskTex": ["Art/a"], "allColorIdx": [1, 2], "colorIndex": 2,
            "pixelTex": "Art/a"})",
                     "'colorIndex' is not an entry"},
        BrokenRecord{R"({"type": "ColorCase", "colors": [[1, 0, 0, 1], "red"]})",
                     "'colors' has the wrong type"},
        BrokenRecord{R"({"type": "ColorCase", "colors": [[2, 0, 0, 1]]})", "outside 0..1"},
        BrokenRecord{R"({"type": "PhotoCase", "exhibitItemType": "heiban", "ID": 2.5,
            "rawImage": "Art/a", "img_bg": [1, 1, 1, 1]})",
                     "'ID' is not a whole number in range"},
        BrokenRecord{R"({"type": "PhotoCase", "exhibitItemType": "heiban", "ID": 4294967296,
            "rawImage": "Art/a", "img_bg": [1, 1, 1, 1]})",
                     "'ID' is not a whole number in range"},
        BrokenRecord{R"({"type": "GallerySetting", "groupLevelCount": [10, 3e99],
            "groupRequiredCount": [0, 5, 12]})",
                     "'groupLevelCount' is not a whole number in range"},
        BrokenRecord{R"({"type": "RewardCase", "exhibitItemList": [{"itemIcon": "Art/a",
            "itemIcon_white": "Art/b", "condition_levelCount": "one", "itemName": "x",
            "itemType": "ExhibitStencil"}], "dressUpItems": []})",
                     "exhibitItemList[0]: the field 'condition_levelCount' has the wrong type"},
        BrokenRecord{R"({"type": "RewardCase", "exhibitItemList": [], "dressUpItems": [{
            "itemIcon": "Art/a", "itemIcon_white": "Art/b", "condition_levelCount": 1,
            "itemName": "skin", "itemType": "DressUpItem", "dressUpItemClass": "Skin",
            "materials": [{"color": [1, 1, 1, 1], "mainTexture": "Art/a"}]}]})",
                     "dressUpItems[0]: 'materials' holds fewer than 2"},
        BrokenRecord{R"({"type": "PhotoCase", "exhibitItemType": "heiban", "ID": 1,
            "rawImage": "Art/none", "img_bg": [1, 1, 1, 1]})",
                     "texture 'Art/none'"},
        BrokenRecord{R"({"type": "GallerySetting", "groupLevelCount": [10],
            "groupRequiredCount": [0, 5, 12]})",
                     "groups 0 and 1"}));

TEST_F(ContentRecordsTest, RewardOwnershipFollowsTheStoredKey) {
    Write("RewardCase/RewardCase.json", kRewards);
    auto rewards = store().Load<RewardCase>("RewardCase/RewardCase");
    ASSERT_TRUE(rewards);
    // References to the catalogue's own items, so what LoadFromData and Unlock change is seen
    // through them; they are valid only while rewards lives.
    RewardItem& cushion = *rewards->exhibitItemList[0];
    RewardItem& curls = *rewards->dressUpItems[0];

    // Stored before LoadFromData so that the call meets a value that is neither absent nor 1. The
    // key is "Reward_" followed by the item's name.
    PlayerPrefs::SetInt("Reward_curls", 2);
    rewards->LoadFromData();
    EXPECT_TRUE(cushion.isUnlock()) << "owned from the start without reading the key";
    EXPECT_FALSE(curls.isUnlock()) << "only exactly 1 means owned";

    // Unlocking replaces the stored 2 with 1, the one value that counts as owned on the next load.
    curls.Unlock();
    EXPECT_TRUE(curls.isUnlock());
    EXPECT_EQ(PlayerPrefs::GetInt("Reward_curls"), 1);

    // Repeating the unlock on an owned item is reported as an error that names its key.
    curls.Unlock();
    EXPECT_TRUE(Log::Contains(fmt::format(RewardItem::kAlreadyUnlockedLog, "Reward_curls"),
                              LogLevel::Error));
    cushion.Unlock();
    EXPECT_FALSE(PlayerPrefs::HasKey("Reward_cushion")) << "an owned item writes nothing";

    // A second copy of the catalogue sees the stored ownership.
    auto reloaded = store().Load<RewardCase>("RewardCase/RewardCase");
    reloaded->LoadFromData();
    EXPECT_TRUE(reloaded->dressUpItems[0]->isUnlock());
}

// Two digits are a minimum width, not a fixed one: 9 is padded to 09, while 100 keeps all three.
// No fixture is needed, since the path is computed without the store.
TEST(LevelCasePath, HasAtLeastTwoDigits) {
    EXPECT_EQ(LevelCase::PathOf(9), "LevelCase/LevelCase09");
    EXPECT_EQ(LevelCase::PathOf(10), "LevelCase/LevelCase10");
    EXPECT_EQ(LevelCase::PathOf(100), "LevelCase/LevelCase100");
}

} // namespace
} // namespace pc::test
