/*
 * Checks that the log lines around each save are enough to tell which values the preferences file
 * holds. A save writes a "Saving" line with its changes before the commit and a "Saved" line after
 * it; ApplySaveLog turns these into a committed state and, between the two, a pending one. The
 * first tests compare the log of a real store with its contents, after Save and from inside the
 * commit. The last ones feed handwritten logs to the reader.
 */
#include "engine/storage/PrefsSaveLog.h"

#include <cmath>

#include <sqlite3.h>

#include "StorageFixture.h"
#include "engine/base/Log.h"

namespace pc::test {
namespace {

// Brings a store's contents into the form the log is read back in, so the two can be compared
// directly.
PrefDigests Digests(const PrefMap& values) {
    PrefDigests digests;
    for (const auto& [key, value] : values) {
        digests.emplace(key, PrefValueDigest(value));
    }
    return digests;
}

class PrefsSaveLogTest : public StorageFixture {
protected:
    void SetUp() override {
        StorageFixture::SetUp();
        Log::SetEcho(false);
        Log::ClearCapture();
        // A true result would mean that the file could not be opened.
        ASSERT_FALSE(Log::OpenFile(LogPath()));
    }
    void TearDown() override {
        // The log lies in the test's folder, so it is closed before the fixture's own teardown.
        Log::CloseFile();
        StorageFixture::TearDown();
    }
    std::filesystem::path LogPath() const { return Dir() / "pilecraft.log"; }
    // Starts from an empty state and reads the file anew on each call, while the log is still
    // open. What it returns has therefore already reached the file.
    LoggedSaves ReadLog() const {
        LoggedSaves saves;
        ApplySaveLog(ReadBytes(LogPath()), saves);
        EXPECT_EQ(saves.error, "");
        return saves;
    }
};

TEST_F(PrefsSaveLogTest, EveryCommittedSaveIsInTheLogFileWhenSaveReturns) {
    PreferencesStore store(PrefsPath());
    store.SetInt("Coins", 120);
    store.SetFloat("Volume", 0.25f);
    // The float NaN is not equal to itself, but its digest can be compared like the others.
    store.SetFloat("Odd", std::nanf(""));
    // Space, equals sign, minus, percent and asterisk all have a meaning in a save line, so the
    // key must be escaped to come back intact.
    store.SetString("key with spaces=and-signs%*)", "x");
    store.SetString("Photo", RandomText(300000, 3));
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadLog().committed, Digests(Contents(store)));
    EXPECT_FALSE(ReadLog().pending);

    store.SetInt("Coins", 80);
    store.DeleteKey("Volume");
    ASSERT_TRUE(store.Save());
    LoggedSaves saves = ReadLog();
    EXPECT_EQ(saves.committed, Digests(Contents(store)));
    // Two saves with a line before and a line after each commit.
    EXPECT_EQ(saves.lines, 4);

    store.DeleteAll();
    store.SetInt("Level", 2);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadLog().committed, (PrefDigests{{"Level", "i:2"}}));
    EXPECT_TRUE(Log::Lines().empty()) << "save lines go to the file alone";
}

// Reads the log file from SQLite's commit hook, when the transaction is about to become durable.
struct CommitWitness {
    std::filesystem::path log;
    std::optional<LoggedSaves> seen;
};
// Global because an SQLite extension entry point receives no pointer of the caller's through which
// it could be passed.
CommitWitness witness;

// Returning 0 lets the commit go on; any other value would turn it into a rollback. A later commit
// overwrites what an earlier one saw.
int WatchCommit(void*) {
    LoggedSaves saves;
    ApplySaveLog(StorageFixture::ReadBytes(witness.log), saves);
    witness.seen = saves;
    return 0;
}

// SQLite calls this for each connection opened while it is registered, so registering must come
// before the store is made.
int InstallCommitWatch(sqlite3* db, const char**, const sqlite3_api_routines*) {
    sqlite3_commit_hook(db, WatchCommit, nullptr);
    return SQLITE_OK;
}

TEST_F(PrefsSaveLogTest, ASaveIsLoggedAsPendingBeforeItCommits) {
    witness = {LogPath(), std::nullopt};
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(InstallCommitWatch));
    {
        PreferencesStore store(PrefsPath());
        // Opening a new file may commit a transaction of its own, so what was seen until now is
        // dropped.
        witness.seen.reset();
        store.SetInt("Coins", 7);
        ASSERT_TRUE(store.Save());
    }
    // The registration holds for the whole process and would otherwise hook the connections of
    // later tests too.
    sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(InstallCommitWatch));
    ASSERT_TRUE(witness.seen);
    EXPECT_EQ(witness.seen->committed, PrefDigests{});
    EXPECT_EQ(witness.seen->pending, (PrefDigests{{"Coins", "i:7"}}));
}

// An empty pending means that no save is left open at the end of the log; an empty error means
// that all of it could be read.
struct LogCase {
    std::string name;
    std::string log;
    PrefDigests committed;
    std::optional<PrefDigests> pending;
    std::string error;
};

// GoogleTest prints a parameter through this function, so messages show the case name.
void PrintTo(const LogCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveLogReadingTest : public ::testing::TestWithParam<LogCase> {};

TEST_P(SaveLogReadingTest, GivesTheStatesTheFileMayBeIn) {
    LoggedSaves saves;
    // The log is applied on top of an earlier state, which lets the cases show whether Old is
    // kept, deleted or cleared.
    saves.committed = {{"Old", "i:1"}};
    ApplySaveLog(GetParam().log, saves);
    EXPECT_EQ(saves.error, GetParam().error);
    EXPECT_EQ(saves.committed, GetParam().committed);
    EXPECT_EQ(saves.pending, GetParam().pending);
}

// In "Committed", -Old deletes a key, so {Old=1} becomes {A=2}. In "FailedThenRetried" the second
// save replaces the pending first one, its * clears Old, and B%20c is read as "B c". A last line
// without its newline does not count, so that save stays pending. In "BadKey" the % is followed by
// one digit instead of two. Both error cases leave the committed state as it was.
INSTANTIATE_TEST_SUITE_P(
    Logs, SaveLogReadingTest,
    ::testing::Values(
        LogCase{"Committed",
                "3 [info] other\n4 [debug] Saving preferences (save 1): A=i:2 -Old\n"
                "4 [debug] Saved preferences (save 1)\n",
                {{"A", "i:2"}},
                std::nullopt,
                ""},
        LogCase{"BegunOnly",
                "4 [debug] Saving preferences (save 1): A=i:2\n",
                {{"Old", "i:1"}},
                PrefDigests{{"A", "i:2"}, {"Old", "i:1"}},
                ""},
        LogCase{"FailedThenRetried",
                "4 [debug] Saving preferences (save 1): A=i:2\n"
                "4 [error] Could not save preferences\n"
                "9 [debug] Saving preferences (save 2): * A=i:3 B%20c=s:1:00000000000000ff\n",
                {{"Old", "i:1"}},
                PrefDigests{{"A", "i:3"}, {"B c", "s:1:00000000000000ff"}},
                ""},
        LogCase{"LastLineCutShort",
                "4 [debug] Saving preferences (save 1): A=i:2\n4 [debug] Saved prefe",
                {{"Old", "i:1"}},
                PrefDigests{{"A", "i:2"}, {"Old", "i:1"}},
                ""},
        LogCase{"DoneWithoutStart",
                "4 [debug] Saved preferences (save 3)\n",
                {{"Old", "i:1"}},
                std::nullopt,
                "save 3 is said to be committed but was not begun"},
        LogCase{"BadKey",
                "4 [debug] Saving preferences (save 1): A%2=i:2\n",
                {{"Old", "i:1"}},
                std::nullopt,
                "cannot read the save line '4 [debug] Saving preferences (save 1): A%2=i:2'"}),
    [](const ::testing::TestParamInfo<LogCase>& info) { return info.param.name; });

} // namespace
} // namespace pc::test
