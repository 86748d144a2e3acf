/*
 * Checks how the log moves between memory and disk. Opening a file first writes the lines captured
 * so far, then each new line follows at once, and an older file of the same name is kept with .1
 * added. Capture, frame number and open file are shared by all tests, so the fixture and the tests
 * put them back.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "common/ProgramRun.h"
#include "engine/base/Log.h"

namespace pc::test {
namespace {

// A file that cannot be opened reads as an empty string, just like an empty one.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class LogFileTest : public ::testing::Test {
protected:
    LogFileTest() {
        Log::SetEcho(false);
        Log::ClearCapture();
    }
    // Runs before the dir member is destroyed, so the log file is closed while its folder still
    // exists.
    ~LogFileTest() override { Log::CloseFile(); }

    TempDir dir;
};

TEST_F(LogFileTest, HoldsTheLinesBeforeAndAfterItOpensAndKeepsThePreviousRun) {
    Log::SetFrame(3);
    Log::Warning("before the data folder was known");
    // OpenFile returns a description of the problem, so an empty result means success.
    ASSERT_FALSE(Log::OpenFile(dir / "pilecraft.log"));
    Log::SetFrame(4);
    Log::Error("after");
    EXPECT_EQ(ReadText(dir / "pilecraft.log"),
              "3 [warning] before the data folder was known\n4 [error] after\n")
        << "each line is on disk as soon as it is written";

    // Stands in for a new process: without it, the captured lines would be written again at the
    // top of the second file.
    Log::ClearCapture();
    ASSERT_FALSE(Log::OpenFile(dir / "pilecraft.log"));
    Log::Info("the next run");
    Log::CloseFile();
    Log::Info("not in the file");
    EXPECT_EQ(ReadText(dir / "pilecraft.log"), "4 [info] the next run\n");
    EXPECT_EQ(ReadText(dir / "pilecraft.log.1"),
              "3 [warning] before the data folder was known\n4 [error] after\n");
    Log::SetFrame(0);
}

TEST_F(LogFileTest, ADebugLineGoesToTheFileAlone) {
    Log::Debug("not before the file is open");
    ASSERT_FALSE(Log::OpenFile(dir / "pilecraft.log"));
    Log::SetFrame(9);
    Log::Debug("for tools: {}", 1);
    EXPECT_EQ(ReadText(dir / "pilecraft.log"), "9 [debug] for tools: 1\n");
    EXPECT_TRUE(Log::Lines().empty()) << "neither captured nor in the state dump";
    Log::SetFrame(0);
}

TEST_F(LogFileTest, AFileThatCannotBeWrittenIsNamed) {
    std::optional<std::string> problem = Log::OpenFile(dir / "missing/pilecraft.log");
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find("missing/pilecraft.log' cannot be written"), std::string::npos)
        << *problem;
    Log::Info("still captured");
    EXPECT_TRUE(Log::Contains("still captured", LogLevel::Info));
}

} // namespace
} // namespace pc::test
