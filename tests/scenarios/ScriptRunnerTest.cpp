/*
 * Plays key actions through ScriptRunner on the engine alone and writes down one letter per frame
 * for what Input reports, so that a whole press, hold and release can be compared as a short
 * string.
 */
#include <string>

#include "app/ScriptParser.h"
#include "app/ScriptRunner.h"
#include "common/EngineTest.h"
#include "engine/input/Input.h"

namespace pc::test {
namespace {

class ScriptRunnerTest : public EngineTest {
protected:
    static constexpr double kDelta = 1.0 / 60.0;

    /// Plays the script to its end, noting after each frame the state of the key.
    std::string KeyFrames(const std::string& text, KeyCode key) {
        ParsedScript script = ParseScript(text);
        EXPECT_TRUE(script.ok()) << script.error;
        ScriptRunner runner(std::move(script.actions), kDelta);
        std::string frames;
        for (int frame = 0; frame < 20; ++frame) {
            ScriptRunner::Status status = runner.Advance();
            // The status is looked at before the engine steps, so the string has exactly one
            // letter for each frame the script asked for.
            if (status != ScriptRunner::Status::NeedsFrame) {
                EXPECT_EQ(status, ScriptRunner::Status::Finished) << runner.failure();
                return frames;
            }
            engine.Step(kDelta);
            // Down and up are asked before held, because a key also counts as held in the frame it
            // goes down and would otherwise show as h.
            frames += Input::GetKeyDown(key) ? 'D'
                      : Input::GetKeyUp(key) ? 'U'
                      : Input::GetKey(key)   ? 'h'
                                             : '.';
        }
        ADD_FAILURE() << "the script did not end";
        return frames;
    }
};

TEST_F(ScriptRunnerTest, KeyActionsPressTheKeyTheirLineNamesInAnyCase) {
    EXPECT_EQ(KeyFrames("key escape\n", KeyCode::Escape), "DU");
    // At 60 frames a second 0.05 s is three frames, which gives the three h between the press and
    // the release.
    EXPECT_EQ(KeyFrames("keydown s\nwait 0.05\nkeyup S\n", KeyCode::S), "DhhhU");
    // Watching S while Space is pressed shows that only the named key changes; the two dots are
    // the one frame each action takes.
    EXPECT_EQ(KeyFrames("keydown Space\nkeyup space\n", KeyCode::S), "..");
}

} // namespace
} // namespace pc::test
