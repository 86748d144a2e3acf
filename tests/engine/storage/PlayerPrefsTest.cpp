/*
 * Checks the static preferences calls, which act on one current store: in memory at first and
 * after Close, backed by a file after Open. The tests follow values through switches between these
 * stores to show what is saved and what is left behind.
 */
#include "engine/storage/PlayerPrefs.h"

#include "StorageFixture.h"

namespace pc::test {
namespace {

class PlayerPrefsTest : public StorageFixture {
protected:
    // The current store is static and outlives a test, so it is closed here, before the fixture's
    // own teardown, and the next test starts without it.
    void TearDown() override {
        PlayerPrefs::Close();
        StorageFixture::TearDown();
    }
};

TEST_F(PlayerPrefsTest, WithoutAnOpenStoreCallsWorkInMemory) {
    PlayerPrefs::Close();
    PlayerPrefs::SetInt("CoinCount", 80);
    PlayerPrefs::SetFloat("Volume", 0.5f);
    PlayerPrefs::SetString("VersionCode", "1.0.1");
    EXPECT_EQ(PlayerPrefs::GetInt("CoinCount"), 80);
    EXPECT_EQ(PlayerPrefs::GetFloat("Volume"), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("VersionCode", "none"), "1.0.1");
    // Save succeeds without a file, so callers need no special case for the in-memory store.
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(PlayerPrefs::Current().Path().empty());

    PlayerPrefs::DeleteKey("CoinCount");
    EXPECT_FALSE(PlayerPrefs::HasKey("CoinCount"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("VersionCode"));
}

TEST_F(PlayerPrefsTest, OpenAndCloseKeepProgressInTheFile) {
    // Goes into the in-memory store, which Open replaces without copying its values into the
    // file's store.
    PlayerPrefs::SetInt("Scratch", 1);
    PlayerPrefs::Open(PrefsPath());
    EXPECT_FALSE(PlayerPrefs::HasKey("Scratch"));
    PlayerPrefs::SetInt("CoinCount", 80);
    PlayerPrefs::SetString("CompeleteLevelIndexArray", "3|7");
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::HasKey("CoinCount"));

    // Opening again saves the current store before the new one reads the same file.
    PlayerPrefs::Open(PrefsPath());
    EXPECT_EQ(PlayerPrefs::GetInt("CoinCount"), 80);
    // There is no Save or Close after this, so reading 160 below proves that Open wrote the old
    // store first.
    PlayerPrefs::SetInt("CoinCount", 160);
    PreferencesStore& reopened = PlayerPrefs::Open(PrefsPath());
    EXPECT_EQ(&reopened, &PlayerPrefs::Current());

    std::vector<std::string> keys;
    PlayerPrefs::ForEach([&](std::string_view key, const PrefValue&) { keys.emplace_back(key); });
    EXPECT_EQ(keys, (std::vector<std::string>{"CoinCount", "CompeleteLevelIndexArray"}));
    EXPECT_EQ(PlayerPrefs::GetInt("CoinCount"), 160);
}

} // namespace
} // namespace pc::test
