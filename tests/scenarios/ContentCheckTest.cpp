/*
 * Checks how the program answers a damaged content folder at start-up. For the parametrised cases,
 * ContentCopy makes a private copy of the generated content, the case's function alters that copy,
 * and the program runs headless for one frame with `--content-dir` pointing at it. The exit code
 * and the printed line are then compared with what the case expects. Two plain tests cover the
 * other sides: an intact copy with an extra file in it starts normally, and a missing folder
 * outside a build gets different rebuild advice.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "common/ProgramRun.h"

namespace pc::test {
namespace {

namespace fs = std::filesystem;

/// A copy of the generated content in a build folder of its own (its content folder beside a
/// CMakeCache.txt), which a case may damage.
class ContentCopy {
public:
    ContentCopy() {
        // The build folder has to exist first, since an ofstream does not create folders. The
        // cache file stays empty: its presence is what makes the folder look like a build.
        fs::create_directories(build());
        std::ofstream(build() / "CMakeCache.txt") << "";
        fs::copy(PILECRAFT_CONTENT_DIR, content(), fs::copy_options::recursive);
    }
    fs::path build() const { return dir_.path() / "build"; }
    fs::path content() const { return build() / "content"; }

private:
    TempDir dir_;
};

/// Overwrites one byte in the middle of the file, keeping its size.
void FlipByte(const fs::path& file) {
    // Opening for both reading and writing keeps the existing bytes; with out alone the file would
    // be cut to nothing and its size would change too.
    std::fstream stream(file, std::ios::binary | std::ios::in | std::ios::out);
    // Half the size rounds down, so a file of 101 bytes is changed at offset 50. peek() leaves the
    // position there, and the seek before put() is what a file stream requires between reading and
    // writing.
    stream.seekg(static_cast<std::streamoff>(fs::file_size(file) / 2));
    char byte = static_cast<char>(stream.peek());
    stream.seekp(stream.tellg());
    // XOR with a non-zero constant gives a different value whatever the byte was, so the damage
    // cannot be a no-op.
    stream.put(static_cast<char>(byte ^ 0x5a));
}

struct DamageCase {
    const char* name;
    // Gets the content folder of the copy, not the shared generated one, so it may delete or
    // rewrite anything below it.
    std::function<void(const fs::path& content)> damage;
    /// What the one line names.
    std::string named;
};

// Found by GoogleTest through argument lookup, so a failing case shows its name instead of the
// struct's raw bytes.
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

class DamagedContentTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedContentTest, ExitsTwoNamingTheFileAndTheRebuildCommand) {
    const DamageCase& c = GetParam();
    ContentCopy copy;
    c.damage(copy.content());
    // The data folder is placed beside the content folder, not inside it, so what the run stores
    // does not mix with the files under check.
    ProgramResult run =
        RunProgram({"--headless", "--frames", "1", "--data-dir", (copy.build() / "data").string(),
                    "--content-dir", copy.content().string()});
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(
        run.output.find("pilecraft: content folder " + copy.content().string() + ": " + c.named),
        std::string::npos)
        << run.output;
    // The line break is part of the expected text, so nothing may follow the command on its line.
    EXPECT_NE(run.output.find("rebuild it with: cmake --build " + copy.build().string() +
                              " --target content\n"),
              std::string::npos)
        << run.output;
    // A single line break in the whole output means the complaint comes alone, with no log lines
    // or second error around it.
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Content, DamagedContentTest,
    ::testing::Values(
        DamageCase{"FolderMissing", [](const fs::path& c) { fs::remove_all(c); },
                   "the folder is missing"},
        DamageCase{"ManifestMissing", [](const fs::path& c) { fs::remove(c / "manifest.txt"); },
                   "manifest.txt is missing"},
        DamageCase{"ManifestEmpty",
                   [](const fs::path& c) { std::ofstream(c / "manifest.txt") << ""; },
                   "manifest.txt lists no files"},
        DamageCase{"ManifestLineDamaged",
                   [](const fs::path& c) {
                       // Appending keeps the valid entries in front. The expected text stops
                       // before the line number, which depends on how many files the manifest
                       // lists.
                       std::ofstream(c / "manifest.txt", std::ios::app) << "12 zz LevelCase\n";
                   },
                   "manifest.txt is damaged at line"},
        DamageCase{"LevelRecordMissing",
                   [](const fs::path& c) { fs::remove(c / "LevelCase/LevelCase01.json"); },
                   "LevelCase/LevelCase01.json is missing"},
        DamageCase{"LevelRecordTruncated",
                   [](const fs::path& c) {
                       // The record is still there but 3 bytes shorter, so it must be reported as
                       // damaged rather than missing.
                       fs::resize_file(c / "LevelCase/LevelCase01.json",
                                       fs::file_size(c / "LevelCase/LevelCase01.json") - 3);
                   },
                   "LevelCase/LevelCase01.json is damaged"},
        DamageCase{"OutlineByteChanged",
                   [](const fs::path& c) { FlipByte(c / "LevelCase/Art01/outline.png"); },
                   "LevelCase/Art01/outline.png is damaged"},
        DamageCase{"SoundReplacedByAFolder",
                   [](const fs::path& c) {
                       // The file has to go first, as a folder cannot be created under a name
                       // already taken. A path that exists but is no regular file must count as
                       // missing.
                       fs::remove(c / "Audio/sfx_brush.wav");
                       fs::create_directory(c / "Audio/sfx_brush.wav");
                   },
                   "Audio/sfx_brush.wav is missing"}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST(ContentCheckTest, TheGeneratedContentPassesAndFilesBesideItAreLeftAlone) {
    ContentCopy copy;
    std::ofstream(copy.content() / "notes.txt") << "a file the manifest does not list";
    ProgramResult run =
        RunProgram({"--headless", "--frames", "1", "--data-dir", (copy.build() / "data").string(),
                    "--content-dir", copy.content().string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The complaint contains these words, so their absence shows that the unlisted file was not
    // reported either.
    EXPECT_EQ(run.output.find("content folder"), std::string::npos) << run.output;
}

TEST(ContentCheckTest, AFolderOutsideABuildNamesTheGenerator) {
    TempDir dir;
    // Nothing is created at this path and no CMakeCache.txt lies beside it, so the advice names
    // the generator instead of a cmake build.
    ProgramResult run = RunProgram({"--headless", "--frames", "1", "--content-dir", dir / "gone"});
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("rebuild it with: pilecraft_content_generator " + dir / "gone"),
              std::string::npos)
        << run.output;
}

} // namespace
} // namespace pc::test
