/*
 * Runs the content generator with a table of argument lists that ask for help or are refused, and
 * checks the exit code, a phrase of the output and that nothing was written.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "common/ProgramRun.h"

namespace pc::test {
namespace {

struct GeneratorCase {
    std::vector<std::string> args;
    int exitCode;
    std::string outputHas;
};

void PrintTo(const GeneratorCase& c, std::ostream* os) {
    for (const std::string& arg : c.args) {
        *os << arg << ' ';
    }
}

class ContentGeneratorCommandTest : public ::testing::TestWithParam<GeneratorCase> {};

/// None of these may write anything: neither a folder named after an option nor a sheet.
TEST_P(ContentGeneratorCommandTest, AnswersWithoutWritingAnything) {
    const GeneratorCase& c = GetParam();
    TempDir dir;
    // The run gets a fresh folder, so a relative name such as `out` would show up there and fail
    // the emptiness check below.
    ProgramResult run = RunCommand(PILECRAFT_GENERATOR, c.args, dir.path());
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    EXPECT_NE(run.output.find(c.outputHas), std::string::npos) << run.output;
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// Help wins even after a folder name, but `--help` straight after `--sprite-sheet` is refused as a
// missing file name. No argument and one empty argument are separate cases with separate messages.
INSTANTIATE_TEST_SUITE_P(
    Generator, ContentGeneratorCommandTest,
    ::testing::Values(
        GeneratorCase{{"--help"}, 0, "usage: "},
        GeneratorCase{{"-h"}, 0, "--contact-sheet FILE.png"},
        GeneratorCase{{"out", "--help"}, 0, "usage: "}, GeneratorCase{{}, 2, "no output folder"},
        GeneratorCase{{"--output"}, 2, "unknown option '--output'"},
        GeneratorCase{{"-out"}, 2, "may not begin with '-'"},
        GeneratorCase{{""}, 2, "the output folder is empty"},
        GeneratorCase{{"out", "more"}, 2, "only one output folder"},
        GeneratorCase{{"out", "--contact-sheet"}, 2, "--contact-sheet needs a FILE.png"},
        GeneratorCase{{"out", "--sprite-sheet", "--help"}, 2, "--sprite-sheet needs a FILE.png"}));

} // namespace
} // namespace pc::test
