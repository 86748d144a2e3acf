/*
 * Covers how player progress is loaded from and saved to PlayerPrefs. RegisterAll creates the
 * models and loads them, so a test puts its stored values in place first and changes the model
 * afterwards. Lists are stored as integers joined by a bar; a damaged list is logged and replaced
 * as a whole by the default. Saving an empty list writes nothing, so an older stored value stays,
 * and several tests depend on this rule.
 */
#include "game/core/GameDataModel.h"

#include <algorithm>

#include "common/GameTest.h"
#include "common/ProgramRun.h"
#include "game/core/ModelManager.h"

namespace pc::test {
namespace {

using GameDataModelTest = GameTest;

TEST_F(GameDataModelTest, AFreshInstallStartsEmptyAndItsFirstSaveWritesTheDefaults) {
    TempDir dir;
    // Opens a store on disk in a temporary folder, so the test can start from nothing and check
    // that the save was flushed.
    PlayerPrefs::Open(dir.path() / "prefs.sqlite");
    ModelManager::RegisterAll();
    GameDataModel* data = ModelManager::GetModel<GameDataModel>();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->LevelCount, 0);
    EXPECT_EQ(data->CoinCount, 0);
    EXPECT_TRUE(data->CompeleteLevelIndexArray.empty());
    EXPECT_EQ(data->TotalCount, 30);

    ModelManager::SaveModelData();
    EXPECT_FALSE(PlayerPrefs::Current().IsDirty()) << "the save flushes the store";
    EXPECT_TRUE(PlayerPrefs::HasKey("LevelCount"));
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(PlayerPrefs::GetInt("LevelCount", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("CoinCount", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetString("UnlockColorArray"),
              "0|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19|20|21|22|23|24|25");
    // The completed list is empty, so the save leaves its key out altogether.
    EXPECT_FALSE(PlayerPrefs::HasKey("CompeleteLevelIndexArray"));
}

TEST_F(GameDataModelTest, CompletingALevelTwiceCountsItOnceAndPaysTwice) {
    ModelManager::RegisterAll();
    GameDataModel* data = ModelManager::GetModel<GameDataModel>();
    for (int completion = 0; completion < 2; ++completion) {
        auto& completed = data->CompeleteLevelIndexArray;
        // The test plays the part of the code that completes a level: the index is added once,
        // while the count and the coins grow each time. Two rounds give the list 3, a count of 2
        // and 2 * 80 = 160 coins.
        if (std::find(completed.begin(), completed.end(), 3) == completed.end()) {
            completed.push_back(3);
        }
        data->LevelCount += 1;
        data->CoinCount += 80;
    }
    ModelManager::SaveModelData();
    EXPECT_EQ(PlayerPrefs::GetString("CompeleteLevelIndexArray"), "3");

    // The next start's model reads it all back.
    GameDataModel next;
    // A second model, outside the registry, reads the same store, so these values can only come
    // from what was saved.
    next.Load();
    next.LoadModelData();
    EXPECT_EQ(next.CompeleteLevelIndexArray, (std::vector<int32_t>{3}));
    EXPECT_EQ(next.LevelCount, 2);
    EXPECT_EQ(next.CoinCount, 160);
}

TEST_F(GameDataModelTest, LoadingReadsTheStoredProgressAndResetsTheColours) {
    PlayerPrefs::SetInt("LevelCount", 7);
    PlayerPrefs::SetInt("CoinCount", 240);
    PlayerPrefs::SetString("CompeleteLevelIndexArray", "1|2|5");
    // One stored colour would leave a list of length 1 if it were read. The model sets its own 26,
    // numbered 0 to 25, instead.
    PlayerPrefs::SetString("UnlockColorArray", "4");
    ModelManager::RegisterAll();
    GameDataModel* data = ModelManager::GetModel<GameDataModel>();
    EXPECT_EQ(data->LevelCount, 7);
    EXPECT_EQ(data->CoinCount, 240);
    EXPECT_EQ(data->CompeleteLevelIndexArray, (std::vector<int32_t>{1, 2, 5}));
    EXPECT_EQ(data->UnlockColorIndexArray.size(), 26u) << "the stored colours are never read";
    EXPECT_EQ(data->UnlockColorIndexArray.back(), 25);
}

TEST_F(GameDataModelTest, AListThatBecameEmptyKeepsItsOldStoredValue) {
    PlayerPrefs::SetString("CompeleteLevelIndexArray", "4|9");
    ModelManager::RegisterAll();
    // Clearing the list in memory does not clear it in the store, so the next start would bring 4
    // and 9 back.
    ModelManager::GetModel<GameDataModel>()->CompeleteLevelIndexArray.clear();
    ModelManager::SaveModelData();
    EXPECT_EQ(PlayerPrefs::GetString("CompeleteLevelIndexArray"), "4|9");
}

TEST_F(GameDataModelTest, ADamagedCompletedListLoadsAsNoCompletedLevels) {
    // Just the middle piece is bad, yet 1 and 5 are not kept: a list is taken whole or not at all.
    PlayerPrefs::SetString("CompeleteLevelIndexArray", "1|x|5");
    ModelManager::RegisterAll();
    EXPECT_TRUE(ModelManager::GetModel<GameDataModel>()->CompeleteLevelIndexArray.empty());
    EXPECT_TRUE(Log::Contains(
        fmt::format(GameDataModel::kDamagedListLog, "CompeleteLevelIndexArray"), LogLevel::Error));
}

struct StoredList {
    const char* name;
    const char* text;
    /// Empty: the text is damaged and the default comes back.
    std::vector<int32_t> expected;
};

class IndexArrayReadTest : public GameTest, public ::testing::WithParamInterface<StoredList> {};

TEST_P(IndexArrayReadTest, ReadsWellFormedListsAndFallsBackOnDamagedOnes) {
    const StoredList& stored = GetParam();
    PlayerPrefs::SetString("DressUpChoose", stored.text);
    // No case expects 9, 9, so getting it back always means the fallback was used.
    const std::vector<int32_t> fallback{9, 9};
    std::vector<int32_t> read = GameDataModel::GetIndexArray("DressUpChoose", fallback);
    // An empty expectation stands for damaged text, so every well-formed case must expect at least
    // one number.
    bool damaged = stored.expected.empty();
    EXPECT_EQ(read, damaged ? fallback : stored.expected);
    // The error has to appear for damaged lists and stay away for good ones, so both directions
    // are checked at once.
    EXPECT_EQ(Log::Contains(fmt::format(GameDataModel::kDamagedListLog, "DressUpChoose"),
                            LogLevel::Error),
              damaged);
}

// The pieces are read strictly: a minus sign is accepted, but a plus sign, a space, a fraction or
// an empty piece damages the list. 2147483647 is the largest value that fits, so 2147483648 counts
// as damaged rather than wrapping round.
INSTANTIATE_TEST_SUITE_P(
    Lists, IndexArrayReadTest,
    ::testing::Values(StoredList{"three", "1|2|5", {1, 2, 5}}, StoredList{"one", "7", {7}},
                      StoredList{"negative", "-3|0", {-3, 0}},
                      StoredList{"int_limits", "2147483647|-2147483648", {INT32_MAX, INT32_MIN}},
                      StoredList{"empty_text", "", {}}, StoredList{"empty_piece", "1||2", {}},
                      StoredList{"trailing_separator", "1|2|", {}},
                      StoredList{"other_separator", "1,2", {}},
                      StoredList{"not_a_number", "a|2", {}},
                      StoredList{"too_large", "2147483648", {}}, StoredList{"space", "1| 2", {}},
                      StoredList{"plus_sign", "+1", {}}, StoredList{"fraction", "1.5", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameDataModelTest, AnAbsentListIsTheDefaultAndAnIntegerKeyIsDamaged) {
    const std::vector<int32_t> fallback{0, 2, 1};
    // A missing key is normal on a first start, so the default comes back without an error.
    EXPECT_EQ(GameDataModel::GetIndexArray("DressUpChoose", fallback), fallback);
    EXPECT_FALSE(Log::Contains("", LogLevel::Error));

    // The key exists but holds an integer instead of text, which is treated like a damaged list.
    PlayerPrefs::SetInt("DressUpChoose", 4);
    EXPECT_EQ(GameDataModel::GetIndexArray("DressUpChoose", fallback), fallback);
    EXPECT_TRUE(Log::Contains(fmt::format(GameDataModel::kDamagedListLog, "DressUpChoose"),
                              LogLevel::Error));
}

TEST_F(GameDataModelTest, SavingAListJoinsItAndAnEmptyOneWritesNothing) {
    const std::vector<int32_t> list{3, 7, 12};
    // The result tells whether anything was written: true here, false for the empty list below,
    // which leaves 3|7|12 in place.
    EXPECT_TRUE(GameDataModel::SaveIndexArray("DressUpChoose", list));
    EXPECT_EQ(PlayerPrefs::GetString("DressUpChoose"), "3|7|12");
    EXPECT_EQ(GameDataModel::GetIndexArray("DressUpChoose", {}), list);

    EXPECT_FALSE(GameDataModel::SaveIndexArray("DressUpChoose", {}));
    EXPECT_EQ(PlayerPrefs::GetString("DressUpChoose"), "3|7|12");
}

} // namespace
} // namespace pc::test
