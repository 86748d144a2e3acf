/*
 * Opens stores whose file or folder has lost its write permission and checks what is loaded,
 * logged and saved. The test process creates the files and puts a WriteProtection on one of them,
 * then RunUnprivileged runs the checks, in a forked child if the process is root. The child
 * inherits the protected files but hands back only its exit status, so whatever must be compared
 * afterwards is read from disk by the parent.
 */
#include "engine/storage/PreferencesStore.h"

#include <cstdlib>

#include <grp.h>
#include <unistd.h>

#include "StorageFixture.h"
#include "engine/base/Log.h"

namespace pc::test {
namespace {

/// Write protection does not stop root, so as root the checks run in a child process that has
/// given up its privileges for the user "nobody", to whom the test's folder is open.
class PreferencesStoreReadOnlyTest : public StorageFixture {
protected:
    void SetUp() override {
        StorageFixture::SetUp();
        // The unprivileged user is not the folder's owner, so it needs the permissions for others
        // to enter it and create files there.
        std::filesystem::permissions(Dir(), std::filesystem::perms::all);
    }

    static constexpr uid_t kNobody = 65534;

    // The checks may capture by reference, but in the child they work on copies: changes to
    // variables or to the captured log do not reach the parent.
    template <typename Checks>
    void RunUnprivileged(Checks checks) {
        if (::geteuid() != 0) {
            checks();
            return;
        }
        // Groups go first and the user last, because after setuid the process may no longer change
        // its groups. The exit status is 0 when the checks pass, 1 when one fails and 2 when root
        // could not be given up. _Exit flushes no buffers, hence the fflush before it.
        EXPECT_EXIT(
            {
                if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 ||
                    ::setuid(kNobody) != 0) {
                    std::fprintf(stderr, "cannot give up root\n");
                    std::_Exit(2);
                }
                ::dup2(STDERR_FILENO, STDOUT_FILENO); // the checks' failures show in the parent
                checks();
                std::fflush(stdout);
                std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
            },
            ::testing::ExitedWithCode(0), "");
    }
};

/// Takes write permission away from a file or folder for its lifetime.
class WriteProtection {
public:
    // The old permissions are read before they are changed, for the destructor to put back. For
    // example 0755 becomes 0555.
    explicit WriteProtection(std::filesystem::path path) : path_(std::move(path)) {
        using std::filesystem::perms;
        saved_ = std::filesystem::status(path_).permissions();
        std::filesystem::permissions(
            path_, saved_ & ~(perms::owner_write | perms::group_write | perms::others_write));
    }
    // The error_code overload does not throw, which a destructor must not do, even if the path is
    // gone by then.
    ~WriteProtection() {
        std::error_code error;
        std::filesystem::permissions(path_, saved_, error);
    }
    // A copy would restore the permissions at its own end, while the other object still counts on
    // them being removed.
    WriteProtection(const WriteProtection&) = delete;
    WriteProtection& operator=(const WriteProtection&) = delete;

    /// False when the permissions do not stop this process (root, say).
    bool Holds() const { return ::access(path_.c_str(), W_OK) != 0; }

private:
    std::filesystem::path path_;
    std::filesystem::perms saved_{};
};

TEST_F(PreferencesStoreReadOnlyTest, AGoodStoreIsLoadedAndWarnsOnceThatNothingWillBeSaved) {
    // In the folder case the file itself stays writable, but SQLite cannot create its journal
    // files beside it.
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
            // Set up outside the checks, so it is in place before the fork and is lifted by the
            // parent.
            WriteProtection protection(folder ? Dir() : PrefsPath());
            RunUnprivileged([&] {
                ASSERT_TRUE(protection.Holds());
                Log::ClearCapture();
                {
                    // The block closes the store before the log is counted. The change to 70 is
                    // still unsaved then, so closing is one more occasion that must not add a
                    // second warning.
                    PreferencesStore store(PrefsPath());
                    EXPECT_EQ(store.GetInt("CoinCount"), 50);
                    EXPECT_EQ(store.GetString("1"), RandomText(300, 1));
                    store.SetInt("CoinCount", 70);
                    EXPECT_FALSE(store.Save());
                    EXPECT_FALSE(store.Save());
                    EXPECT_EQ(store.GetInt("CoinCount"), 70) << "memory keeps the change";
                }
                // Fatal, because the next line reads the first entry.
                ASSERT_EQ(Log::Lines().size(), 1u)
                    << "one warning for the open, the saves and the close";
                const LogLine& line = Log::Lines()[0];
                EXPECT_EQ(line.level, LogLevel::Warning);
                EXPECT_NE(line.text.find(PrefsPath().string()), std::string::npos) << line.text;
                EXPECT_NE(line.text.find("will not be saved"), std::string::npos) << line.text;
                EXPECT_TRUE(DamagedFiles().empty());
            });
        }
        // Compared in the parent once the protection is lifted: neither the saves nor the close
        // may have touched the file.
        EXPECT_EQ(ReadBytes(PrefsPath()), bytes);
        // The second case starts from an empty folder. The new one has default permissions, so
        // those given in SetUp must be given again.
        std::filesystem::remove_all(Dir());
        std::filesystem::create_directory(Dir());
        std::filesystem::permissions(Dir(), std::filesystem::perms::all);
    }
}

// Opening read-only changes nothing for a damaged file: it still goes aside when it can.
TEST_F(PreferencesStoreReadOnlyTest, ADamagedReadOnlyFileIsStillMovedAside) {
    // These bytes lack the header that an SQLite database starts with. Moving the file aside works
    // although it is protected, because renaming needs write permission on the folder and not on
    // the file.
    const std::string garbage(5000, '\x5a');
    WriteBytes(PrefsPath(), garbage);
    WriteProtection protection(PrefsPath());
    RunUnprivileged([&] {
        ASSERT_TRUE(protection.Holds());
        {
            PreferencesStore store(PrefsPath());
            // Looked up before anything is saved, so it is the opening that moves the file.
            const auto damaged = DamagedFiles();
            ASSERT_EQ(damaged.size(), 1u);
            EXPECT_EQ(ReadBytes(damaged[0]), garbage);
            EXPECT_TRUE(Contents(store).empty());
            store.SetInt("CoinCount", 50);
            EXPECT_TRUE(store.Save());
        }
        PreferencesStore reopened(PrefsPath());
        EXPECT_EQ(reopened.GetInt("CoinCount"), 50);
    });
}

} // namespace
} // namespace pc::test
