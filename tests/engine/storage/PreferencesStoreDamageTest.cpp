#include "engine/storage/PreferencesStore.h"

#include <functional>
#include <random>

#include "StorageFixture.h"
#include "engine/base/Log.h"

namespace pc::test {
namespace {

using PreferencesStoreDamageTest = StorageFixture;

// The bytes of a healthy prefs file holding a few photos, made at the given path.
std::string HealthyFile(const std::filesystem::path& path) {
    {
        PreferencesStore store(path);
        store.SetInt("CoinCount", 80);
        for (uint32_t level = 1; level <= 4; ++level) {
            store.SetString(std::to_string(level), RandomText(20 * 1024, level));
        }
    }
    return StorageFixture::ReadBytes(path);
}

std::string Garbage(size_t size, uint32_t seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random());
    }
    return bytes;
}

struct DamageCase {
    const char* name;
    // Writes the damaged file at the path given; returns its bytes.
    std::function<std::string(const std::filesystem::path&)> make;
    // Bytes of a log left beside it, if any.
    std::string log;
};

const DamageCase kDamageCases[] = {
    {"EmptyFileWithLog", [](const auto&) { return std::string(); }, Garbage(3000, 4)},
    {"ZeroBytes", [](const auto&) { return std::string(8192, '\0'); }, ""},
    {"Garbage", [](const auto&) { return Garbage(5000, 1); }, ""},
    {"GarbageWithLog", [](const auto&) { return Garbage(4096, 2); }, Garbage(3000, 3)},
    {"Truncated",
     [](const auto& path) {
         const std::string bytes = HealthyFile(path);
         return bytes.substr(0, bytes.size() / 2);
     },
     ""},
    {"HeaderOnly", [](const auto& path) { return HealthyFile(path).substr(0, 100); }, ""},
    {"WriteProtectedHeader",
     [](const auto& path) {
         std::string bytes = HealthyFile(path);
         bytes[18] = 3; // a file format version that only a newer writer would know
         return bytes;
     },
     ""},
    // Passes SQLite's quick check, but its key index does not match its rows, so writes fail.
    {"IndexOutOfStep",
     [](const auto&) {
         return StorageFixture::ReadBytes(PILECRAFT_TEST_FIXTURES
                                          "/engine/storage/fixtures/index_out_of_step.sqlite");
     },
     ""},
    {"ForeignDatabase",
     [](const auto& path) {
         StorageFixture::RunSql(path, "CREATE TABLE scores (name TEXT, points INTEGER)");
         return StorageFixture::ReadBytes(path);
     },
     ""},
    {"ExtraTable",
     [](const auto& path) {
         HealthyFile(path);
         StorageFixture::RunSql(path, "CREATE TABLE extra (x)");
         return StorageFixture::ReadBytes(path);
     },
     ""},
    {"NewerSchema",
     [](const auto& path) {
         HealthyFile(path);
         StorageFixture::RunSql(path, "PRAGMA user_version = 2");
         return StorageFixture::ReadBytes(path);
     },
     ""},
};

TEST_F(PreferencesStoreDamageTest, DamagedFileIsMovedAsideAndAFreshStoreWorks) {
    for (const DamageCase& damage : kDamageCases) {
        SCOPED_TRACE(damage.name);
        const std::filesystem::path scratch = Dir() / "scratch.sqlite";
        const std::string bytes = damage.make(scratch);
        std::filesystem::remove(scratch);
        WriteBytes(PrefsPath(), bytes);
        std::filesystem::path log = PrefsPath();
        log += "-wal";
        if (!damage.log.empty()) {
            WriteBytes(log, damage.log);
        }
        Log::ClearCapture();

        {
            PreferencesStore store(PrefsPath());
            const auto damaged = DamagedFiles();
            ASSERT_EQ(damaged.size(), 1u);
            EXPECT_EQ(ReadBytes(damaged[0]), bytes);
            if (!damage.log.empty()) {
                std::filesystem::path movedLog = damaged[0];
                movedLog += "-wal";
                EXPECT_EQ(ReadBytes(movedLog), damage.log);
            }
            ASSERT_EQ(Log::Lines().size(), 1u);
            const LogLine& line = Log::Lines()[0];
            EXPECT_EQ(line.level, LogLevel::Error);
            EXPECT_NE(line.text.find(PrefsPath().string() + " is damaged"), std::string::npos)
                << line.text;
            EXPECT_NE(line.text.find(damaged[0].string()), std::string::npos) << line.text;

            EXPECT_TRUE(Contents(store).empty());
            store.SetInt("CoinCount", 80);
            EXPECT_TRUE(store.Save());
        }
        Log::ClearCapture();
        {
            PreferencesStore reopened(PrefsPath());
            EXPECT_EQ(reopened.GetInt("CoinCount"), 0 + 80);
            EXPECT_TRUE(Log::Lines().empty());
        }
        std::filesystem::remove_all(Dir());
        std::filesystem::create_directory(Dir());
    }
}

/// The rollback journal a kill leaves in the store's first write, as SQLite begins it: a header
/// not yet made valid (its magic is written once the journal is synced) and no page.
std::string FirstWriteJournal() {
    std::string journal(512, '\0');
    const auto put32 = [&](size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            journal[at + static_cast<size_t>(i)] = static_cast<char>(value >> (24 - 8 * i));
        }
    };
    put32(12, 0x3bc98c22); // the checksum nonce
    put32(20, 512);        // sector size
    put32(24, 4096);       // page size
    return journal;
}

// A first start killed after the file was made and before it got its header leaves it empty,
// alone or with the journal of that first write.
TEST_F(PreferencesStoreDamageTest, AnEmptyFileFromAKilledFirstStartIsAFreshStoreInPlace) {
    for (const bool withJournal : {false, true}) {
        SCOPED_TRACE(withJournal ? "with the first write's journal" : "alone");
        WriteBytes(PrefsPath(), "");
        if (withJournal) {
            std::filesystem::path journal = PrefsPath();
            journal += "-journal";
            WriteBytes(journal, FirstWriteJournal());
        }
        Log::ClearCapture();
        {
            PreferencesStore store(PrefsPath());
            EXPECT_TRUE(Contents(store).empty());
            store.SetInt("CoinCount", 80);
            EXPECT_TRUE(store.Save());
        }
        PreferencesStore reopened(PrefsPath());
        EXPECT_EQ(reopened.GetInt("CoinCount"), 80);
        EXPECT_TRUE(DamagedFiles().empty());
        EXPECT_TRUE(Log::Lines().empty()) << Log::Lines()[0].text;
        std::filesystem::remove_all(Dir());
        std::filesystem::create_directory(Dir());
    }
}

TEST_F(PreferencesStoreDamageTest, EachDamagedFileKeepsItsOwnName) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        std::filesystem::remove(PrefsPath());
        WriteBytes(PrefsPath(), Garbage(4096, seed));
        PreferencesStore store(PrefsPath());
    }
    const auto damaged = DamagedFiles();
    ASSERT_EQ(damaged.size(), 3u);
    std::vector<std::string> contents;
    for (const auto& path : damaged) {
        contents.push_back(ReadBytes(path));
    }
    for (uint32_t seed : {1u, 2u, 3u}) {
        EXPECT_NE(std::find(contents.begin(), contents.end(), Garbage(4096, seed)), contents.end());
    }
}

TEST_F(PreferencesStoreDamageTest, DamageFoundWhileSavingMovesTheFileAsideAndKeepsEverything) {
    PreferencesStore store(PrefsPath());
    store.SetInt("CoinCount", 80);
    store.SetString("3", RandomText(20 * 1024, 3));
    ASSERT_TRUE(store.Save());

    // The disk spoils the pages of the table and its key index under the running game.
    RunSql(PrefsPath(), "PRAGMA wal_checkpoint(TRUNCATE)");
    std::string bytes = ReadBytes(PrefsPath());
    constexpr size_t kPageSize = 4096;
    ASSERT_GE(bytes.size(), 3 * kPageSize);
    bytes.replace(kPageSize, 2 * kPageSize, Garbage(2 * kPageSize, 4));
    WriteBytes(PrefsPath(), bytes);
    RunSql(PrefsPath(), "PRAGMA user_version = 1");

    store.SetInt("LevelCount", 1);
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(Log::Contains("turned out damaged while saving", LogLevel::Error));
    const auto damaged = DamagedFiles();
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_EQ(ReadBytes(damaged[0]).substr(kPageSize, 2 * kPageSize),
              bytes.substr(kPageSize, 2 * kPageSize));

    const PrefMap expected = Contents(store);
    Log::ClearCapture();
    PreferencesStore reopened(PrefsPath());
    EXPECT_TRUE(Log::Lines().empty());
    EXPECT_EQ(Describe(Contents(reopened)), Describe(expected));
    EXPECT_EQ(expected.size(), 3u);
}

} // namespace
} // namespace pc::test
