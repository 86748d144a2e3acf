// Kills autoplay runs of the game at random moments, one after another on one data folder, and
// after each checks the store: it passes SQLite's integrity check and holds exactly what the
// saves in the run's log say it may hold (see engine/storage/PrefsSaveLog.h), and the run's
// start loaded it without a complaint. The last run is left to finish its levels.

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/storage/PrefsSaveLog.h"

// POSIX leaves it to the program to declare this. Run hands it to posix_spawn, so each child gets
// the variables main has set.
extern char** environ;

namespace pc {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kUsage =
    "usage: crash_test [--runs N] [--seed S] [--levels L] [--work DIR] [--program PATH]\n"
    "  Starts PATH --headless --autoplay L N times on one data folder in DIR (fresh at the\n"
    "  first), kills each but the last at a random moment and checks the store after each.\n";

// A flag that is not given keeps its default here. The seed feeds both the generator that picks
// the kill moments and the seed each run is started with.
struct Options {
    int runs = 1000;
    uint64_t seed = 1;
    int levels = 1;
    fs::path work = "build/crash-test";
    std::string program = PILECRAFT_BINARY;
};

// Arguments are read as pairs of flag and value, so a flag left without a value is refused just
// like an unknown one. When a flag is repeated, the last value stands.
std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc) {
            return std::nullopt;
        }
        const std::string value = argv[++i];
        char* end = nullptr;
        if (flag == "--runs" || flag == "--levels") {
            const long number = std::strtol(value.c_str(), &end, 10);
            // An empty value is refused here too: strtol then gives 0, which is below 1.
            if (*end != '\0' || number < 1 || number > 1000000) {
                return std::nullopt;
            }
            (flag == "--runs" ? options.runs : options.levels) = static_cast<int>(number);
        } else if (flag == "--seed") {
            options.seed = std::strtoull(value.c_str(), &end, 10);
            // For a seed 0 is valid, so an empty value, which strtoull also turns into 0, needs a
            // test of its own.
            if (*end != '\0' || value.empty()) {
                return std::nullopt;
            }
        } else if (flag == "--work") {
            options.work = value;
        } else if (flag == "--program") {
            options.program = value;
        } else {
            return std::nullopt;
        }
    }
    return options;
}

// A file that cannot be opened reads as empty text. RunOnce relies on this for a run killed before
// it opened its log.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What the store's file holds, read as the next start would find it.
struct StoreContents {
    // Empty when the file passed the integrity check.
    std::string integrity;
    // Digests by key. Empty when there is no file or no prefs table, which equals an expected
    // state without keys.
    PrefDigests values;
};

// A store row's value as the store reads it (type 0 integer, 1 float, 2 text).
std::optional<PrefValue> RowValue(sqlite3_stmt* row) {
    switch (sqlite3_column_int(row, 1)) {
    case 0:
        return PrefValue(static_cast<int32_t>(sqlite3_column_int64(row, 2)));
    case 1:
        // SQLite stores a NaN as NULL, so a null in a float row is turned back into NaN before its
        // digest is taken.
        return sqlite3_column_type(row, 2) == SQLITE_NULL
                   ? PrefValue(std::numeric_limits<float>::quiet_NaN())
                   : PrefValue(static_cast<float>(sqlite3_column_double(row, 2)));
    case 2: {
        // SQLite returns a null pointer for an empty blob, and std::string must not be built from
        // one. Taking the length from the column keeps zero bytes inside the text.
        const auto* text = static_cast<const char*>(sqlite3_column_blob(row, 2));
        return PrefValue(std::string(text == nullptr ? "" : text,
                                     static_cast<size_t>(sqlite3_column_bytes(row, 2))));
    }
    default:
        return std::nullopt;
    }
}

StoreContents ReadStore(const fs::path& file) {
    StoreContents contents;
    std::error_code error;
    // No file counts as an intact, empty store, since a run may be killed before it makes one. If
    // keys were expected, the comparison in RunOnce still reports them as lost.
    if (!fs::exists(file, error)) {
        return contents;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite normally hands back a connection even when opening fails. The message belongs to
        // that connection, so it is read before the close.
        contents.integrity = fmt::format("cannot open it: {}", sqlite3_errmsg(db));
        sqlite3_close(db);
        return contents;
    }
    // Runs one statement, hands each row to onRow and returns the error text, empty on success.
    // Setting rc back to SQLITE_OK after a row keeps the loop going, so it ends on SQLITE_DONE or
    // an error. Finalizing the null statement left by a failed prepare does nothing.
    auto query = [&](const char* sql, auto&& onRow) {
        sqlite3_stmt* statement = nullptr;
        int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
            onRow(statement);
            rc = SQLITE_OK;
        }
        sqlite3_finalize(statement);
        return rc == SQLITE_DONE || rc == SQLITE_OK ? std::string()
                                                    : std::string(sqlite3_errmsg(db));
    };
    std::string verdict;
    // A sound file gives the single row "ok"; a damaged one gives a row for each problem. The rows
    // are joined, so only a lone "ok" passes the tests below.
    std::string failed = query("PRAGMA integrity_check", [&](sqlite3_stmt* row) {
        verdict += fmt::format("{}{}", verdict.empty() ? "" : "; ",
                               reinterpret_cast<const char*>(sqlite3_column_text(row, 0)));
    });
    int tables = 0;
    if (failed.empty() && verdict == "ok") {
        failed = query("SELECT count(*) FROM sqlite_schema WHERE name = 'prefs'",
                       [&](sqlite3_stmt* row) { tables = sqlite3_column_int(row, 0); });
    }
    // A start killed before it made the table leaves a file without one.
    if (failed.empty() && verdict == "ok" && tables == 1) {
        failed = query("SELECT key, type, value FROM prefs", [&](sqlite3_stmt* row) {
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
            std::optional<PrefValue> value = RowValue(row);
            // A row of unknown type is kept under its key with a text in place of a digest, so
            // that it appears as a difference instead of vanishing.
            contents.values.emplace(key == nullptr ? "" : key,
                                    value ? PrefValueDigest(*value) : "unreadable");
        });
    }
    sqlite3_close(db);
    // A failed query comes first because the verdict may then be empty or cut short.
    if (!failed.empty()) {
        contents.integrity = failed;
    } else if (verdict != "ok") {
        contents.integrity = verdict;
    }
    return contents;
}

// The keys whose values differ between what the log says and what the store holds.
std::string Differences(const PrefDigests& logged, const PrefDigests& stored) {
    std::string text;
    // This pass finds keys that are lost or changed; the one below finds keys that only the store
    // has. Both are needed, as neither map need contain the other.
    for (const auto& [key, value] : logged) {
        const auto found = stored.find(key);
        if (found == stored.end()) {
            text += fmt::format(" {} lost ({})", key, value);
        } else if (found->second != value) {
            text += fmt::format(" {} is {} but the log says {}", key, found->second, value);
        }
    }
    for (const auto& [key, value] : stored) {
        if (!logged.contains(key)) {
            text += fmt::format(" {} ({}) is not in the log", key, value);
        }
    }
    return text;
}

// The lines of a run's log that say the store could not be loaded or saved.
std::string StoreComplaints(const std::string& log) {
    std::string complaints;
    for (size_t start = 0; start < log.size();) {
        // The last line may lack its newline when the run was killed while writing. It then ends
        // at the end of the text, and start moves beyond the size, which ends the loop.
        size_t end = log.find('\n', start);
        end = end == std::string::npos ? log.size() : end;
        const std::string line = log.substr(start, end - start);
        start = end + 1;
        if ((line.find("[error]") != std::string::npos ||
             line.find("[warning]") != std::string::npos) &&
            line.find("references") != std::string::npos) {
            complaints += fmt::format("\n    {}", line);
        }
    }
    return complaints;
}

// The lines in which the program says why it failed.
std::string ProgramMessages(const std::string& output) {
    std::string messages;
    for (size_t start = 0; start < output.size();) {
        size_t end = output.find('\n', start);
        end = end == std::string::npos ? output.size() : end;
        // Ten is the length of the prefix, so only lines that begin with it are taken, not those
        // that mention it further on.
        if (output.compare(start, 10, "pilecraft:") == 0) {
            messages += fmt::format("\n    {}", output.substr(start, end - start));
        }
        start = end + 1;
    }
    return messages;
}

// `killed` means that Run's own SIGKILL ended the program, whether sent at the chosen moment or at
// the limit; `hung` tells that it was the limit. `exitCode` is 127 when the program could not be
// started and 128 plus the signal number when a signal ended it, so 137 after SIGKILL.
struct RunResult {
    bool killed = false;
    int exitCode = 0;
    bool hung = false;
    double seconds = 0;
};

// Runs the program, killing it after `killAfter` seconds when given (and after `limit` anyway).
RunResult Run(const std::vector<std::string>& args, const fs::path& output,
              std::optional<double> killAfter, double limit) {
    std::vector<char*> argv;
    for (const std::string& arg : args) {
        // These pointers lead into `args`, which must stay unchanged until the spawn. The cast is
        // there because posix_spawn takes non-const pointers.
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The actions run in the order they were added: standard output must already be the file when
    // standard error is made a copy of it.
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    RunResult result;
    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    // posix_spawn does not search PATH, so the program has to be given as a path.
    const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) {
        result.exitCode = 127;
        return result;
    }
    int status = 0;
    bool signalled = false;
    // Polls about every 0.2 ms, which is how closely a kill can follow its chosen moment. The
    // signal is sent once, and the loop goes on until waitpid has collected the child, so the
    // program is gone before its files are checked.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        if (!signalled && ((killAfter && elapsed >= *killAfter) || elapsed >= limit)) {
            result.hung = !(killAfter && elapsed >= *killAfter);
            kill(pid, SIGKILL);
            signalled = true;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // The program can end by itself between the last poll and the signal. Its status then shows
    // its own exit, and the run does not count as killed although a signal was sent.
    result.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL && signalled;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

// The old target is removed first so that nothing of an earlier copy mixes with the new one. A
// missing source, as before the first run, gives an empty folder.
void CopyFolder(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::remove_all(to, error);
    if (fs::exists(from, error)) {
        fs::copy(from, to, fs::copy_options::recursive, error);
    } else {
        fs::create_directories(to, error);
    }
}

// After each kill the window of kill moments widens by this factor.
constexpr double kWidening = 1.02;

// Main times one undisturbed run, then calls RunOnce for each run in turn. Every run starts on the
// data folder the one before it left, so the order matters: expected_ carries the store's known
// contents from run to run, and window_ the range the kill moments are drawn from.
class CrashTest {
public:
    // random_ is seeded from options_, so options_ must stay declared before it.
    explicit CrashTest(Options options) : options_(std::move(options)), random_(options_.seed) {}

    int Main() {
        const Clock::time_point start = Clock::now();
        std::error_code error;
        // Everything in the work folder is deleted, so --work must name a folder that holds
        // nothing worth keeping.
        fs::remove_all(options_.work, error);
        fs::create_directories(options_.work, error);
        if (error) {
            std::fprintf(stderr, "crash-test: cannot make %s: %s\n", options_.work.c_str(),
                         error.message().c_str());
            return 2;
        }
        // How long a whole run takes: kills land anywhere within that.
        RunResult calibration = Run(Command(options_.work / "calibration", 0),
                                    options_.work / "calibration.out", std::nullopt, 600);
        if (calibration.exitCode != 0) {
            std::fprintf(stderr, "crash-test: the program does not complete a run (exit %d): %s\n",
                         calibration.exitCode, ReadText(options_.work / "calibration.out").c_str());
            return 2;
        }
        // The timing run had a data folder of its own, so run 1 still starts without a store.
        window_ = calibration.seconds;
        for (int run = 1; run <= options_.runs; ++run) {
            RunOnce(run, run == options_.runs);
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        std::printf("crash-test: %d runs, %d losses, %d integrity failures, %d failed runs, %d "
                    "killed (%d during a save) (%.0f s)\n",
                    options_.runs, losses_, integrityFailures_, failedRuns_, killed_, killedInSave_,
                    seconds);
        // Kills are expected and do not count against the test. Exit status 1 means that some run
        // had findings; 2 is kept for bad options or a failed setup.
        return losses_ + integrityFailures_ + failedRuns_ == 0 ? 0 : 1;
    }

private:
    fs::path Data() const { return options_.work / "data"; }

    std::vector<std::string> Command(const fs::path& data, int run) const {
        // With --seed 3, run 12 plays with seed 3012; run 0 is the timing run. The recording has
        // one path for all runs, so Keep must copy it before the next run starts.
        return {options_.program, "--headless",
                "--autoplay",     std::to_string(options_.levels),
                "--seed",         std::to_string(options_.seed * 1000 + static_cast<uint64_t>(run)),
                "--data-dir",     data.string(),
                "--record",       (options_.work / "run.rec").string()};
    }

    void RunOnce(int run, bool last) {
        const fs::path before = options_.work / "data-before";
        // Taken before the program starts, because a replay needs the state the run began with.
        CopyFolder(Data(), before);
        std::optional<double> killAfter;
        if (!last) {
            killAfter = std::uniform_real_distribution<double>(0, window_)(random_);
        }
        // A window of 3 s gives a limit of 120 s. The kill moment lies within the window, so it
        // comes before the limit, and only a run without a kill moment can be taken for hung.
        const double limit = 20 * window_ + 60;
        const RunResult result =
            Run(Command(Data(), run), options_.work / "run.out", killAfter, limit);
        killed_ += result.killed ? 1 : 0;
        // Runs take longer as the levels grow: the window follows the last run that ended by
        // itself, widening a little after each kill so that some run always gets to its end.
        if (!result.killed && !result.hung && result.exitCode == 0) {
            window_ = result.seconds;
        } else if (result.killed) {
            // Thirty-five kills in a row about double the window. A kill moment that falls after
            // the program's own end lets the run complete, and that sets the window anew.
            window_ *= kWidening;
        }

        std::string findings;
        const fs::path logFile = Data() / "pilecraft.log";
        const std::string log = ReadText(logFile);
        // A hung run is tested first because it was normally killed too and would slip past the
        // exit status test. Only one branch is taken, so a run adds at most one to failedRuns_;
        // the store is checked below whatever is found here.
        if (result.hung) {
            findings += fmt::format("\n  the run did not end within {:.0f} s", limit);
            ++failedRuns_;
        } else if (!result.killed && result.exitCode != 0) {
            findings += fmt::format("\n  the run ended with exit status {}:{}", result.exitCode,
                                    ProgramMessages(ReadText(options_.work / "run.out")));
            ++failedRuns_;
        } else if (std::string complaints = StoreComplaints(log); !complaints.empty()) {
            findings += fmt::format("\n  the run logged trouble with the store:{}", complaints);
            ++failedRuns_;
        }

        LoggedSaves saves;
        // The log tells only of this run's saves, so they are applied on top of what the store
        // held when it began.
        saves.committed = expected_;
        ApplySaveLog(log, saves);
        const StoreContents store = ReadStore(Data() / "prefs.sqlite");
        killedInSave_ += result.killed && saves.pending ? 1 : 0;
        // The order matters: without a readable log there is nothing to compare with, and the
        // values of a store that failed its check may be incomplete.
        if (!saves.error.empty()) {
            findings += fmt::format("\n  its log cannot be read: {}", saves.error);
            ++losses_;
        } else if (!store.integrity.empty()) {
            findings += fmt::format("\n  the store fails its integrity check: {}", store.integrity);
            ++integrityFailures_;
        } else if (store.values == saves.committed) {
            expected_ = saves.committed;
        } else if (saves.pending && store.values == *saves.pending) {
            // A kill during a save can fall on either side of the store's commit, so both states
            // are right, and the one found becomes the next run's start. If the log has a key at 1
            // and a pending save sets it to 2, the store may hold 1 or 2; 3 or no such key is a
            // loss.
            expected_ = *saves.pending;
        } else {
            // The differences are listed against the committed state, even when a pending save was
            // ruled out as well.
            findings += fmt::format("\n  the store is not what the log says:{}",
                                    Differences(saves.committed, store.values));
            ++losses_;
            // Go on from what is there, so that one loss is counted once.
            expected_ = store.values;
        }
        if (!findings.empty()) {
            // Has to come before the log is moved away below, as Keep copies the data folder with
            // the log in it.
            Keep(run, result, findings);
        }
        // The next run's log is its own: one that is not there was never opened.
        std::error_code error;
        fs::rename(logFile, options_.work / "last.log", error);
    }

    // Keeps what reproduces a failed run and says how.
    void Keep(int run, const RunResult& result, const std::string& findings) {
        const fs::path kept = options_.work / fmt::format("failed-{}", run);
        std::error_code error;
        fs::create_directories(kept, error);
        CopyFolder(options_.work / "data-before", kept / "data-before");
        CopyFolder(Data(), kept / "data-after");
        fs::copy_file(options_.work / "run.rec", kept / "run.rec",
                      fs::copy_options::overwrite_existing, error);
        fs::copy_file(options_.work / "run.out", kept / "run.out",
                      fs::copy_options::overwrite_existing, error);
        const fs::path replay = kept / "replay";
        // The command replays on a new copy of data-before each time, so it can be repeated
        // without changing the kept state.
        std::printf("crash-test: run %d (%s after %.3f s) failed:%s\n  replay: rm -rf %s && cp -r "
                    "%s %s && %s --headless --data-dir %s --replay %s\n",
                    run, result.killed ? "killed" : "ended", result.seconds, findings.c_str(),
                    replay.c_str(), (kept / "data-before").c_str(), replay.c_str(),
                    options_.program.c_str(), replay.c_str(), (kept / "run.rec").c_str());
        // Shows the failure at once, even when the output goes to a file or pipe and the remaining
        // runs take long.
        std::fflush(stdout);
    }

    Options options_;
    std::mt19937_64 random_;
    // In seconds. Main replaces this value before the first kill moment is drawn.
    double window_ = 1;
    // What the store must hold when the next run starts. It begins empty because run 1 has no
    // store.
    PrefDigests expected_;
    int losses_ = 0;
    int integrityFailures_ = 0;
    int failedRuns_ = 0;
    int killed_ = 0;
    int killedInSave_ = 0;
};

} // namespace
} // namespace pc

int main(int argc, char** argv) {
    std::optional<pc::Options> options = pc::ParseOptions(argc, argv);
    if (!options) {
        std::fputs(pc::kUsage, stderr);
        return 2;
    }
    // Set before any program is started, since children get a copy of the environment at their
    // start. The dummy drivers let SDL work without a display or sound device.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return pc::CrashTest(*std::move(options)).Main();
}
