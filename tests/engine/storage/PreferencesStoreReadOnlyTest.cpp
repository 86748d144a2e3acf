#include "engine/storage/PreferencesStore.h"

#include <unistd.h>

#include "StorageFixture.h"
#include "engine/base/Log.h"

namespace pc::test {
namespace {

using PreferencesStoreReadOnlyTest = StorageFixture;

/// Takes write permission away from a file or folder for its lifetime.
class WriteProtection {
public:
    explicit WriteProtection(std::filesystem::path path) : path_(std::move(path)) {
        using std::filesystem::perms;
        saved_ = std::filesystem::status(path_).permissions();
        std::filesystem::permissions(
            path_, saved_ & ~(perms::owner_write | perms::group_write | perms::others_write));
    }
    ~WriteProtection() {
        std::error_code error;
        std::filesystem::permissions(path_, saved_, error);
    }
    WriteProtection(const WriteProtection&) = delete;
    WriteProtection& operator=(const WriteProtection&) = delete;

    /// False when the permissions do not stop this process (it runs as root, say).
    bool Holds() const { return ::access(path_.c_str(), W_OK) != 0; }

private:
    std::filesystem::path path_;
    std::filesystem::perms saved_{};
};

constexpr const char* kCannotProtect =
    "this process can write to write-protected files (it runs as root?), so there is no "
    "read-only store to open";

TEST_F(PreferencesStoreReadOnlyTest, AGoodStoreIsLoadedAndWarnsOnceThatNothingWillBeSaved) {
    const struct {
        const char* name;
        bool folder;
    } protectedParts[] = {{"read-only folder", true}, {"read-only file", false}};
    for (const auto& [name, folder] : protectedParts) {
        SCOPED_TRACE(name);
        {
            PreferencesStore store(PrefsPath());
            store.SetInt("CoinCount", 50);
            store.SetString("1", RandomText(300, 1));
        }
        const std::string bytes = ReadBytes(PrefsPath());
        {
            WriteProtection protection(folder ? Dir() : PrefsPath());
            if (!protection.Holds()) {
                GTEST_SKIP() << kCannotProtect;
            }
            Log::ClearCapture();
            {
                PreferencesStore store(PrefsPath());
                EXPECT_EQ(store.GetInt("CoinCount"), 50);
                EXPECT_EQ(store.GetString("1"), RandomText(300, 1));
                store.SetInt("CoinCount", 70);
                EXPECT_FALSE(store.Save());
                EXPECT_FALSE(store.Save());
                EXPECT_EQ(store.GetInt("CoinCount"), 70) << "memory keeps the change";
            }
            ASSERT_EQ(Log::Lines().size(), 1u)
                << "one warning for the open, the saves and the close";
            const LogLine& line = Log::Lines()[0];
            EXPECT_EQ(line.level, LogLevel::Warning);
            EXPECT_NE(line.text.find(PrefsPath().string()), std::string::npos) << line.text;
            EXPECT_NE(line.text.find("will not be saved"), std::string::npos) << line.text;
            EXPECT_TRUE(DamagedFiles().empty());
        }
        EXPECT_EQ(ReadBytes(PrefsPath()), bytes);
        std::filesystem::remove_all(Dir());
        std::filesystem::create_directory(Dir());
    }
}

// Opening read-only changes nothing for a damaged file: it still goes aside when it can.
TEST_F(PreferencesStoreReadOnlyTest, ADamagedReadOnlyFileIsStillMovedAside) {
    const std::string garbage(5000, '\x5a');
    WriteBytes(PrefsPath(), garbage);
    WriteProtection protection(PrefsPath());
    if (!protection.Holds()) {
        GTEST_SKIP() << kCannotProtect;
    }
    {
        PreferencesStore store(PrefsPath());
        const auto damaged = DamagedFiles();
        ASSERT_EQ(damaged.size(), 1u);
        EXPECT_EQ(ReadBytes(damaged[0]), garbage);
        EXPECT_TRUE(Contents(store).empty());
        store.SetInt("CoinCount", 50);
        EXPECT_TRUE(store.Save());
    }
    PreferencesStore reopened(PrefsPath());
    EXPECT_EQ(reopened.GetInt("CoinCount"), 50);
}

} // namespace
} // namespace pc::test
