/*
 * Checks the text side of scripting: ParseScript turns a script into a list of actions or one
 * error message, and ParseDumpCondition with CheckDumpCondition judges conditions such as frame>10
 * against a JSON dump. Scripts are parsed here but not played, so the tests read the fields of the
 * resulting actions. Bad lines form a parameter table, and each entry runs as its own test that
 * looks for a fragment of the error. The condition cases share one hand-built dump, whose nesting
 * the dotted paths walk.
 */
#include <gtest/gtest.h>

#include "app/DumpQuery.h"
#include "app/ScriptParser.h"

namespace pc::test {
namespace {

TEST(ScriptParserTest, ReadsEveryActionAndSkipsCommentsAndBlankLines) {
    ParsedScript script = ParseScript("# a session\n"
                                      "wait 1.5\n"
                                      "\n"
                                      "down 540 900   # finger down\n"
                                      "move 600 900 0.5\n"
                                      "up\n"
                                      "down2 300 900\n"
                                      "up2\n"
                                      "tap 10 20\n"
                                      "key S\n"
                                      "keydown C\n"
                                      "keyup C\n"
                                      "until frame>10 2\n"
                                      "dump out.json\n"
                                      "expect prefs.CoinCount=80\n"
                                      "press GameSettlePanel/btn_Next\n");
    ASSERT_TRUE(script.ok()) << script.error;
    // Sixteen lines less the comment and the blank one leave 14 actions. The count is asserted
    // first because the indexing below would read past the end of a shorter list.
    ASSERT_EQ(script.actions.size(), 14u);
    EXPECT_EQ(script.actions[0].seconds, 1.5);
    EXPECT_EQ(script.actions[1].line, 4);
    // The source text kept for messages has lost the trailing comment and the spaces before it.
    EXPECT_EQ(script.actions[1].source, "down 540 900");
    EXPECT_EQ(script.actions[2].point, glm::vec2(600, 900));
    EXPECT_EQ(script.actions[2].seconds, 0.5);
    EXPECT_EQ(script.actions[7].key, KeyCode::S);
    EXPECT_EQ(script.actions[8].verb, ScriptVerb::KeyDown);
    EXPECT_EQ(script.actions[8].key, KeyCode::C);
    EXPECT_EQ(script.actions[9].verb, ScriptVerb::KeyUp);
    EXPECT_EQ(script.actions[10].condition.op, '>');
    // For until, seconds holds the time limit; for wait it is the pause and for move the length of
    // the movement.
    EXPECT_EQ(script.actions[10].seconds, 2);
    EXPECT_EQ(script.actions[12].condition.path, "prefs.CoinCount");
    // The value stays text after parsing; whether it compares as a number is settled when the
    // condition is checked.
    EXPECT_EQ(script.actions[12].condition.value, "80");
    EXPECT_EQ(script.actions[13].verb, ScriptVerb::Press);
    EXPECT_EQ(script.actions[13].text, "GameSettlePanel/btn_Next");
}

// A rug point is stored in the same field as a screen point, as fractions instead of pixels, so
// code that reads point must look at onRug first. Parsing rug:0.25,0.75 gives (0.25, 0.75) with
// onRug true, while tap 10 20 leaves it false.
TEST(ScriptParserTest, RugPointsTakeThePlaceOfAScreenPoint) {
    ParsedScript script = ParseScript("down rug:0.25,0.75\n"
                                      "move rug:1,0 0.5\n"
                                      "up\n"
                                      "tap 10 20\n");
    ASSERT_TRUE(script.ok()) << script.error;
    EXPECT_TRUE(script.actions[0].onRug);
    EXPECT_EQ(script.actions[0].point, glm::vec2(0.25f, 0.75f));
    EXPECT_TRUE(script.actions[1].onRug);
    EXPECT_EQ(script.actions[1].point, glm::vec2(1, 0));
    EXPECT_EQ(script.actions[1].seconds, 0.5);
    EXPECT_FALSE(script.actions[3].onRug);
}

// A script that must be refused, with a fragment its error has to contain; entries give the line
// number in the fragment only where that is part of the check.
struct BadLine {
    const char* script;
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadLine;
// without it a failing case would be printed as raw bytes.
void PrintTo(const BadLine& c, std::ostream* os) {
    *os << c.script;
}

class ScriptParserErrorTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptParserErrorTest, NamesTheLineAndTheProblem) {
    ParsedScript script = ParseScript(GetParam().script);
    EXPECT_FALSE(script.ok());
    EXPECT_NE(script.error.find(GetParam().message), std::string::npos) << script.error;
}

INSTANTIATE_TEST_SUITE_P(
    Script, ScriptParserErrorTest,
    ::testing::Values(
        BadLine{"wait 1\njump 3\n", "line 2: unknown action 'jump'"},
        BadLine{"wait\n", "line 1: wait: expected 'wait SECONDS'"},
        BadLine{"wait -1\n", "not a number of seconds"},
        BadLine{"wait 1s\n", "not a number of seconds"},
        BadLine{"down 540\n", "expected 'down X Y'"},
        BadLine{"tap rug:0.5\n", "is not a rug point rug:U,V"},
        BadLine{"down rug:1.5,0\n", "is not a rug point rug:U,V"},
        BadLine{"move rug:0.5,0.5\n", "expected 'move X Y SECONDS'"},
        BadLine{"\n\ndown x 9\n", "line 3: down: 'x 9' is not a screen point"},
        BadLine{"tap 1e39 960\n", "'1e39 960' is not a screen point"},
        BadLine{"move 540 -1e300 0.5\n", "'540 -1e300' is not a screen point"},
        BadLine{"move 1 2\n", "expected 'move X Y SECONDS'"},
        BadLine{"key Banana\n", "not a key name"}, BadLine{"keydown\n", "expected 'keydown NAME'"},
        BadLine{"keyup Q W\n", "expected 'keyup NAME'"},
        BadLine{"keydown Banana\n", "not a key name"}, BadLine{"expect frame\n", "needs one of"},
        BadLine{"expect =3\n", "needs a field"}, BadLine{"until frame=3\n", "expected 'until"},
        BadLine{"up now\n", "expected 'up'"},
        BadLine{"press\n", "line 1: press: expected 'press PATH'"},
        BadLine{"press Panel Button\n", "expected 'press PATH'"}));

TEST(DumpQueryTest, ComparesNumbersTextAndContainment) {
    // The JSON library reads a brace list of string-keyed pairs as an object and other lists as
    // arrays. So stages is an array holding one object: stages.0.stage is Paint and stages.1 does
    // not exist.
    nlohmann::json dump = {{"frame", 120},
                           {"prefs", {{"CoinCount", 80}, {"VersionCode", "1.0.1"}}},
                           {"rug", {{"tufted", 0.25}}},
                           {"stages", {{{"stage", "Paint"}, {"time", 1.0}}}},
                           {"events", {{{"name", "FirstPainting"}}}}};
    // Equality is numeric where both sides are numbers, so 120 equals 120.0 although the texts
    // differ. Ordering a text such as 1.0.1 against 1 does not hold, and neither does a path that
    // leads nowhere; both are plain false results, not errors.
    struct Case {
        const char* condition;
        bool holds;
    } cases[] = {
        {"frame=120", true},
        {"frame=120.0", true},
        {"frame>119", true},
        {"frame<120", false},
        {"prefs.CoinCount=80", true},
        {"prefs.CoinCount=81", false},
        {"prefs.VersionCode=1.0.1", true},
        {"rug.tufted>0.05", true},
        {"stages.0.stage=Paint", true},
        {"stages.1.stage=Paint", false},
        {"events~FirstPainting", true},
        {"events~Knife", false},
        {"missing.field=1", false},
        {"prefs.VersionCode>1", false},
    };
    for (const Case& c : cases) {
        DumpCondition condition;
        std::string error;
        // Parsing is asserted apart from the result, so that a malformed condition cannot pass for
        // one that is merely false.
        ASSERT_TRUE(ParseDumpCondition(c.condition, condition, error)) << c.condition;
        EXPECT_EQ(CheckDumpCondition(dump, condition).holds, c.holds) << c.condition;
    }
    DumpCondition missing;
    std::string error;
    ParseDumpCondition("nothing.here=1", missing, error);
    EXPECT_EQ(CheckDumpCondition(dump, missing).actual, "missing");
}

} // namespace
} // namespace pc::test
