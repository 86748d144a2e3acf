/*
 * Runs the program through RunProgram with chosen options and judges it by its exit code, its
 * output and the files it leaves. Logs and dumps that a test reads back go to that test's own
 * TempDir. Where later checks depend on a good run, the exit code is asserted first, and only then
 * is the dump or log opened. The table at the end pairs short command lines with the status and a
 * piece of the output each must give.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "common/ProgramRun.h"

namespace pc::test {
namespace {

// No --dt is given, so the expected time rests on the default step: 2.0 seconds over 120 frames is
// 1/60 of a second a frame.
TEST(ProgramTest, HeadlessRunWritesTheDumpOfItsLastFrame) {
    TempDir dir;
    ProgramResult run = RunProgram(
        {"--headless", "--frames", "120", "--data-dir", dir / "data", "--dump", dir / "d.json"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    nlohmann::json dump = ReadJson(dir / "d.json");
    ASSERT_TRUE(dump.is_object());
    EXPECT_EQ(dump["frame"], 120);
    EXPECT_NEAR(dump["time"].get<double>(), 2.0, 1e-6);
    EXPECT_EQ(dump["timeScale"], 1.0);
    // Reading an absent key from a json object that is not const adds a null, and a loop over null
    // runs zero times. Without this check a dump with no log would pass.
    ASSERT_TRUE(dump["log"].is_array());
    for (const auto& line : dump["log"]) {
        EXPECT_TRUE(line.contains("frame") && line.contains("level") && line.contains("text"));
    }
}

// The delta has to be above the cap on game time for the two clocks to part: ten frames give 10 x
// 0.5 = 5.0 of real time but 10 x 1/3 = 3.33 of game time.
TEST(ProgramTest, DeltaAndSeedShapeTheRun) {
    TempDir dir;
    ProgramResult run = RunProgram(
        {"--headless", "--frames", "10", "--dt", "0.5", "--seed", "7", "--dump", dir / "d.json"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    nlohmann::json dump = ReadJson(dir / "d.json");
    EXPECT_NEAR(dump["realtime"].get<double>(), 5.0, 1e-6);
    EXPECT_NEAR(dump["time"].get<double>(), 10.0 / 3.0, 1e-6)
        << "game time takes at most a third of a second a frame";
}

TEST(ProgramTest, TheLogGoesToTheDataFolderAndThePreviousRunsIsKept) {
    TempDir dir;
    std::vector<std::string> args = {"--headless", "--frames", "5", "--data-dir", dir / "data"};
    ASSERT_EQ(RunProgram(args).exitCode, 0);
    std::string log = dir / "data/pilecraft.log";
    ASSERT_TRUE(std::filesystem::exists(log));
    // The marker tells the first run's file from the second's. The stream is a temporary that
    // closes at the end of this statement, so the line is on disk before the next run starts.
    std::ofstream(log, std::ios::app) << "the first run\n";

    ProgramResult second = RunProgram(args);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    std::ifstream in(log);
    // Debug lines are for the file alone: the first line the console shows too is an info one.
    std::string first;
    // Stops at the first info line. If the file has none, the loop ends with a string that lacks
    // the tag, and the next check fails.
    while (std::getline(in, first) && first.find("[info] ") == std::string::npos) {
    }
    EXPECT_NE(first.find("[info] "), std::string::npos) << first;
    // Compares from the first bracket on, so whatever the file puts ahead of it need not be in the
    // console output.
    EXPECT_NE(second.output.find(first.substr(first.find('['))), std::string::npos)
        << "the file holds what the run printed";
    std::ifstream previous(dir / "data/pilecraft.log.1");
    std::string text((std::istreambuf_iterator<char>(previous)), {});
    EXPECT_NE(text.find("the first run"), std::string::npos);
}

// The first run leaves out --headless on purpose, so this test needs a machine where the program
// finds no display.
TEST(ProgramTest, WithoutADisplayTheFirstLineSaysTheRunIsHeadlessAndHowItEnds) {
    TempDir dir;
    ProgramResult run = RunProgram({"--frames", "2", "--data-dir", dir / "data"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.substr(0, run.output.find('\n')),
              "pilecraft: no display, running headless; the run ends after --frames N, at the end "
              "of --script FILE, or on Ctrl+C");

    ProgramResult asked = RunProgram({"--headless", "--frames", "2", "--data-dir", dir / "data"});
    EXPECT_EQ(asked.output.find("no display"), std::string::npos) << "--headless says it itself";
}

// Works on a copy of the content, so that a stray file can be added without touching the real
// folder.
TEST(ProgramTest, ListContentPrintsTheFilesOfTheContentFolder) {
    TempDir dir;
    std::filesystem::copy(PILECRAFT_CONTENT_DIR, dir.path(),
                          std::filesystem::copy_options::recursive);
    std::ofstream(dir / "notes.txt") << "not content";
    ProgramResult run = RunProgram({"--list-content", "--content-dir", dir.path().string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The newline in the searched text makes the name end its line: a listing that added a file
    // extension would not match.
    EXPECT_NE(run.output.find("LevelCase/LevelCase01\n"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("notes"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("manifest"), std::string::npos) << run.output;
}

struct CommandCase {
    std::vector<std::string> args;
    int exitCode;
    std::string outputHas;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CommandCase. Failures then show the command line.
void PrintTo(const CommandCase& c, std::ostream* os) {
    for (const std::string& arg : c.args) {
        *os << arg << ' ';
    }
}

class CommandLineTest : public ::testing::TestWithParam<CommandCase> {};

TEST_P(CommandLineTest, ExitsWithAClearStatus) {
    const CommandCase& c = GetParam();
    ProgramResult run = RunProgram(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    EXPECT_NE(run.output.find(c.outputHas), std::string::npos) << run.output;
}

// Status 0 is for options that only print, 2 for a command line that is refused. Near misses
// matter here: "12abc" starts with a valid number, and nan compares false with 0 both ways, so a
// plain "at or below 0" test would let it through. The cases have no names and are numbered by
// position, so one inserted in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Program, CommandLineTest,
    ::testing::Values(CommandCase{{"--help"}, 0, "--frames N"},
                      CommandCase{{"--version"}, 0, "pilecraft "},
                      CommandCase{{"--frobnicate"}, 2, "unknown option '--frobnicate'"},
                      CommandCase{{"--frames"}, 2, "--frames needs a value"},
                      CommandCase{{"--frames", "-3"}, 2, "whole number of frames"},
                      CommandCase{{"--frames", "12abc"}, 2, "whole number of frames"},
                      CommandCase{{"--dt", "0"}, 2, "above 0"},
                      CommandCase{{"--dt", "nan"}, 2, "above 0"},
                      CommandCase{{"--seed", "x"}, 2, "--seed x"},
                      CommandCase{{"--data-dir", ""}, 2, "expects a folder"},
                      CommandCase{{"--ads", "sometimes"}, 2, "expects fill, nofill, fail or off"},
                      CommandCase{{"--remote-config", "AdsOn"}, 2, "expects KEY=VALUE"},
                      CommandCase{{"--remote-config", "=off"}, 2, "expects KEY=VALUE"},
                      CommandCase{{"--headless", "--frames", "1", "--remote-config", "A=1\nb"},
                                  2,
                                  "expects KEY=VALUE on one line"},
                      CommandCase{{"--social", "always"}, 2, "--social always: expects never"},
                      CommandCase{{"--review", "pass"}, 2, "--review pass: expects fail"},
                      CommandCase{{"--scene", "Attic"}, 2, "--scene Attic: no scene of that name"},
                      CommandCase{{"--scene", ""}, 2, "expects a scene name"},
                      CommandCase{{"--replay", ""}, 2, "--replay : expects a recording"},
                      CommandCase{{"--record", "a.rec", "--replay", "b.rec"},
                                  2,
                                  "--record and --replay cannot be given together"},
                      CommandCase{{"--headless", "--frames", "1", "--record", "/nonexistent/a.rec"},
                                  2,
                                  "recording /nonexistent/a.rec cannot be written"}));

} // namespace
} // namespace pc::test
