/*
 * Runs the whole program headless on script files and judges it from outside, by its exit status,
 * its output and the JSON dumps it leaves. Play writes the script into the fixture's temporary
 * directory and starts the program with its data and final dump there too, so runs do not share
 * saved state. One test follows a finger from touch to release, and a parameter table covers
 * scripts that must stop the program with a message.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "common/ProgramRun.h"

namespace pc::test {
namespace {

class ScriptSessionTest : public ::testing::Test {
protected:
    ProgramResult Play(const std::string& script) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the program opens it.
        std::ofstream(dir / "session.txt") << script;
        return RunProgram({"--headless", "--data-dir", dir / "data", "--script",
                           dir / "session.txt", "--dump", dir / "end.json"});
    }
    TempDir dir;
};

TEST_F(ScriptSessionTest, HoldStillThenDragIsSeenThroughTheDump) {
    // The expect and dump lines take no frame of their own, so each sees the state left by the
    // action above it. That is why the phase still reads Moved after the move is over, and Ended
    // right after up.
    ProgramResult run = Play("down 540 900\n"
                             "wait 0.5\n"
                             "expect touches.0.phase=Stationary\n"
                             "expect touches.0.position.0=540\n"
                             "move 700 900 0.5\n"
                             "expect touches.0.phase=Moved\n"
                             "expect touches.0.position.0=700\n"
                             "dump " +
                             (dir / "held.json") +
                             "\n"
                             "up\n"
                             "expect touches.0.phase=Ended\n"
                             "wait 0.1\n"
                             "expect touches=[]\n"
                             "until frame>90 2\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    nlohmann::json held = ReadJson(dir / "held.json");
    // One frame for down, 30 held, 30 of movement.
    EXPECT_EQ(held["frame"], 61);
    EXPECT_EQ(held["touches"][0]["fingerId"], 0);
    // The release and the 0.1 s wait bring the count from 61 to 68; until then runs on to 91, the
    // first frame above 90, well inside its limit of 2 s.
    EXPECT_EQ(ReadJson(dir / "end.json")["frame"], 91);
}

struct FailingScript {
    const char* script;
    const char* message;
};

void PrintTo(const FailingScript& c, std::ostream* os) {
    *os << c.script;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from ScriptSessionTest.
class FailingScriptTest : public ScriptSessionTest,
                          public ::testing::WithParamInterface<FailingScript> {};

TEST_P(FailingScriptTest, StopsWithStatusOneNamingTheLine) {
    ProgramResult run = Play(GetParam().script);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find(GetParam().message), std::string::npos) << run.output;
}

// Waiting 0.1 s at 60 frames a second is six frames, hence frame is 6. A limit of 0.5 s allows
// about 30 frames, far short of 1000, so that until must time out.
INSTANTIATE_TEST_SUITE_P(
    Script, FailingScriptTest,
    ::testing::Values(
        FailingScript{"wait 0.1\n\ntwirl 3\n", "line 3: unknown action 'twirl'"},
        FailingScript{"wait 0.1\nexpect frame=3\n", "line 2: expect frame=3: frame is 6"},
        FailingScript{"until frame>1000 0.5\n",
                      "line 1: until frame>1000 0.5: still not true after 0.5 s"},
        FailingScript{"move 1 2 0.5\n", "line 1: move 1 2 0.5: finger 0 is not down"},
        FailingScript{"down 1 2\ndown 3 4\n", "line 2: down 3 4: finger 0 is already down"},
        FailingScript{"wait 0.1\npress Panel/btn_nothing\n",
                      "line 2: press Panel/btn_nothing: no active object lies along the path"}));

TEST_F(ScriptSessionTest, MissingScriptFileIsReported) {
    ProgramResult run = RunProgram({"--headless", "--script", dir / "nowhere.txt"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("cannot be read"), std::string::npos) << run.output;
}

} // namespace
} // namespace pc::test
