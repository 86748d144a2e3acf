/*
 * Checks where the data folder is looked for and how it is created. The location test runs a table
 * of flags and environments through a lookup function, so the real environment of the test process
 * plays no part. The creation tests work on real folders below the fixture's directory and check
 * permission bits and the error for a path that cannot become a folder.
 */
#include "engine/storage/DataFolder.h"

#include <map>

#include <sys/stat.h>

#include "StorageFixture.h"

namespace pc::test {
namespace {

using DataFolderTest = StorageFixture;

struct LocateCase {
    const char* name;
    // No value means that no flag was given, which falls through to the environment; an empty path
    // is a flag given without content and is an error.
    std::optional<std::filesystem::path> explicitDir;
    // A missing name reaches the code as null and differs from a name set to "", though both make
    // the search move on from XDG_DATA_HOME.
    std::map<std::string, std::string> environment;
    // Empty when an error is expected.
    std::filesystem::path expected;
};

TEST_F(DataFolderTest, LocatesTheFolderFromFlagThenXdgThenHome) {
    const std::filesystem::path cwd = std::filesystem::current_path();
    // Relative paths are treated differently by source: a relative flag is resolved against the
    // working directory and normalised, a relative XDG_DATA_HOME is skipped in favour of HOME, and
    // a relative HOME is an error.
    const LocateCase cases[] = {
        {"Flag", "/srv/saves", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/u"}}, "/srv/saves"},
        {"RelativeFlag", "saves/../mine", {{"HOME", "/home/u"}}, cwd / "mine"},
        {"EmptyFlag", "", {{"HOME", "/home/u"}}, ""},
        {"Xdg", std::nullopt, {{"XDG_DATA_HOME", "/xdg/"}, {"HOME", "/home/u"}}, "/xdg/pilecraft"},
        {"EmptyXdg",
         std::nullopt,
         {{"XDG_DATA_HOME", ""}, {"HOME", "/home/u"}},
         "/home/u/.local/share/pilecraft"},
        {"RelativeXdg",
         std::nullopt,
         {{"XDG_DATA_HOME", "data"}, {"HOME", "/home/u"}},
         "/home/u/.local/share/pilecraft"},
        {"NoXdg", std::nullopt, {{"HOME", "/home/u"}}, "/home/u/.local/share/pilecraft"},
        {"XdgWithoutHome", std::nullopt, {{"XDG_DATA_HOME", "/xdg"}}, "/xdg/pilecraft"},
        {"NoHome", std::nullopt, {}, ""},
        {"EmptyHome", std::nullopt, {{"HOME", ""}}, ""},
        {"RelativeHome", std::nullopt, {{"HOME", "home"}}, ""},
    };
    for (const LocateCase& test : cases) {
        SCOPED_TRACE(test.name);
        const auto lookup = [&](const char* name) -> const char* {
            const auto found = test.environment.find(name);
            // The pointer refers to a string inside the case's map, which outlives the Locate
            // call.
            return found == test.environment.end() ? nullptr : found->second.c_str();
        };
        const DataFolder::Result result = DataFolder::Locate(test.explicitDir, lookup);
        EXPECT_EQ(result.path, test.expected);
        EXPECT_EQ(static_cast<bool>(result), !test.expected.empty()) << result.error;
    }
}

// Lets the test see the mode that the code sets, not the one the umask leaves.
class UmaskOverride {
public:
    // umask returns the mask it replaces, which the destructor puts back; the mask belongs to the
    // whole process, so later tests would inherit a changed one.
    explicit UmaskOverride(mode_t mask) : saved_(::umask(mask)) {}
    ~UmaskOverride() { ::umask(saved_); }
    UmaskOverride(const UmaskOverride&) = delete;
    UmaskOverride& operator=(const UmaskOverride&) = delete;

private:
    mode_t saved_;
};

mode_t ModeOf(const std::filesystem::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    // Masks off the file type bits, leaving the permission, setuid, setgid and sticky bits.
    return info.st_mode & 07777;
}

TEST_F(DataFolderTest, CreatesMissingFoldersPrivateToTheUser) {
    // Must come before the folders are made: with a usual mask of 022, a folder created as 0777
    // would show up as 0755.
    const UmaskOverride open(0);
    const std::filesystem::path existing = Dir() / "share";
    ::mkdir(existing.c_str(), 0755);

    const DataFolder::Result result =
        DataFolder::Prepare(existing / "deep" / "pilecraft", [](const char*) { return nullptr; });
    ASSERT_TRUE(result) << result.error;
    EXPECT_TRUE(std::filesystem::is_directory(result.path));
    EXPECT_EQ(ModeOf(existing / "deep"), 0700u);
    EXPECT_EQ(ModeOf(existing / "deep" / "pilecraft"), 0700u);
    // A folder that was already there keeps its mode; 0700 goes to the newly made ones, including
    // the one in the middle of the path.
    EXPECT_EQ(ModeOf(existing), 0755u);

    // Preparing it again changes nothing.
    EXPECT_FALSE(DataFolder::Create(result.path).has_value());
}

TEST_F(DataFolderTest, AFileInTheWayIsAnError) {
    // A regular file stands where a parent folder is needed, and the error has to name that file's
    // path.
    WriteBytes(Dir() / "blocker", "x");
    const auto error = DataFolder::Create(Dir() / "blocker" / "pilecraft");
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find((Dir() / "blocker").string()), std::string::npos) << *error;
}

} // namespace
} // namespace pc::test
