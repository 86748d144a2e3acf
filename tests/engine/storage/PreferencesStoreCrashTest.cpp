/*
 * Checks that a process killed at an awkward moment leaves the last completed save in the file.
 * For each case a forked child saves one set of values, changes them to a second set and is killed
 * before or during the second save. The parent waits for it, confirms how it ended and reopens the
 * file to compare the contents. The kill points inside a save are reached through SQLite hooks
 * that are installed on the child's connections.
 */
#include "engine/storage/PreferencesStore.h"

#include <csignal>

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "StorageFixture.h"
#include "engine/base/Log.h"

namespace pc::test {
namespace {

using PreferencesStoreCrashTest = StorageFixture;
using namespace std::string_literals;

enum class Kill {
    Never,
    BeforeSave,
    // Once the unfinished save has put a megabyte into the log.
    WhileWriting,
    // In SQLite's commit hook: every row is in the log, the commit mark is not.
    AtCommit,
};

// What the crashing child does; the child is a copy of this process, so this is its own.
struct KillSwitch {
    Kill kill = Kill::Never;
    // Stays false through the first save, whose commit runs the same hooks and has to succeed.
    bool armed = false;
    std::string log;
};
// Global because the hooks are plain functions registered with a null context argument.
KillSwitch killSwitch;

int KillAtCommit(void*) {
    if (killSwitch.armed && killSwitch.kill == Kill::AtCommit) {
        std::raise(SIGKILL);
    }
    // Zero lets the commit go ahead; another value would turn it into a rollback.
    return 0;
}

int KillWhileWriting(void*) {
    struct stat info {};
    if (killSwitch.armed && killSwitch.kill == Kill::WhileWriting &&
        ::stat(killSwitch.log.c_str(), &info) == 0 && info.st_size > 1024 * 1024) {
        std::raise(SIGKILL);
    }
    // Zero lets the statement go on; another value would interrupt it.
    return 0;
}

// Runs for every connection the child opens, which is how the hooks reach the store's own.
int InstallKillHooks(sqlite3* db, const char**, const sqlite3_api_routines*) {
    sqlite3_commit_hook(db, KillAtCommit, nullptr);
    // Asks for a call about every 20 virtual machine instructions, often enough to notice the
    // log's growth in the middle of a save.
    sqlite3_progress_handler(db, 20, KillWhileWriting, nullptr);
    return SQLITE_OK;
}

// The store after the first and after the second round of play.
PrefMap RoundOne() {
    return {{"CoinCount", int32_t{80}},
            {"LevelCount", int32_t{1}},
            {"CompeleteLevelIndexArray", "3"s},
            {"3", RandomText(20 * 1024, 3)},
            {"Volume", 0.5f}};
}

PrefMap RoundTwo() {
    PrefMap values = {{"CoinCount", int32_t{160}},
                      {"LevelCount", int32_t{2}},
                      {"CompeleteLevelIndexArray", "3|7"s},
                      {"Volume", 0.5f}};
    // Twenty texts of 300 KiB come to nearly 6 MB, well over the one megabyte of log that the kill
    // while writing waits for.
    for (int level = 10; level < 30; ++level) {
        values.emplace(std::to_string(level), RandomText(300 * 1024, level));
    }
    return values;
}

void Apply(PreferencesStore& store, const PrefMap& values) {
    // Keys missing from the new values are removed first, so the store ends up equal to them: "3"
    // from the first round is gone after the second.
    for (const auto& [key, value] : StorageFixture::Contents(store)) {
        if (!values.contains(key)) {
            store.DeleteKey(key);
        }
    }
    for (const auto& [key, value] : values) {
        if (const auto* number = std::get_if<int32_t>(&value)) {
            store.SetInt(key, *number);
        } else if (const auto* real = std::get_if<float>(&value)) {
            store.SetFloat(key, *real);
        } else {
            store.SetString(key, std::get<std::string>(value));
        }
    }
}

// Ends the child by a signal or by _exit, so it does not return into the test runner it was forked
// from. Exit code 2 means the first save failed, 3 the second, and 0 that both worked.
[[noreturn]] void PlayAndCrash(const std::filesystem::path& path, Kill kill) {
    killSwitch = {kill, false, path.string() + "-wal"};
    // Must come before the store is constructed, because SQLite runs automatic extensions when a
    // connection opens.
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(InstallKillHooks));
    PreferencesStore store(path);
    Apply(store, RoundOne());
    if (!store.Save()) {
        _exit(2);
    }
    Apply(store, RoundTwo());
    if (kill == Kill::BeforeSave) {
        std::raise(SIGKILL);
    }
    killSwitch.armed = true;
    // _exit ends the process without running the store's destructor, so the result rests on Save
    // alone.
    _exit(store.Save() ? 0 : 3);
}

struct CrashCase {
    const char* name;
    Kill kill;
    PrefMap expected;
};

TEST_F(PreferencesStoreCrashTest, AfterACrashTheFileHoldsTheLastSave) {
    const CrashCase cases[] = {
        {"NoCrash", Kill::Never, RoundTwo()},
        {"KilledBeforeSave", Kill::BeforeSave, RoundOne()},
        {"KilledWhileWriting", Kill::WhileWriting, RoundOne()},
        {"KilledAtCommit", Kill::AtCommit, RoundOne()},
    };
    for (const CrashCase& crash : cases) {
        SCOPED_TRACE(crash.name);
        // Each case starts from an empty folder, so a file or log of the previous case cannot pass
        // for this one's result.
        std::filesystem::remove_all(Dir());
        std::filesystem::create_directory(Dir());

        // SIGKILL cannot be caught, so the crash needs a process of its own; the parent stays
        // alive to inspect the file.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            PlayAndCrash(PrefsPath(), crash.kill);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (crash.kill == Kill::Never) {
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        } else {
            // Confirms that the kill really happened; a child that missed its kill point would
            // exit normally and prove nothing about crashes.
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        }

        // Cleared first so that the next check covers only the reopening, which has to recover
        // without logging or moving the file aside.
        Log::ClearCapture();
        PreferencesStore reopened(PrefsPath());
        EXPECT_TRUE(Log::Lines().empty()) << Log::Lines()[0].text;
        EXPECT_TRUE(DamagedFiles().empty());
        EXPECT_EQ(Describe(Contents(reopened)), Describe(crash.expected));
    }
}

} // namespace
} // namespace pc::test
