#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/InputRecording.h"
#include "common/ProgramRun.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"

namespace pc::test {
namespace {

/// What one frame showed: its delta and the first touch (phase and position), or no touch.
struct FrameSeen {
    double dt;
    std::optional<TouchPhase> phase;
    glm::vec2 position{0};
    bool keyHeld;
    float wheel;
    bool operator==(const FrameSeen&) const = default;
};

FrameSeen See(Engine& engine) {
    FrameSeen seen{engine.time().unscaledDeltaTime,
                   std::nullopt,
                   {0, 0},
                   Input::GetKey(KeyCode::R),
                   engine.input().wheel().notches};
    if (Input::touchCount() > 0) {
        seen.phase = Input::GetTouch(0).phase;
        seen.position = Input::GetTouch(0).position;
    }
    return seen;
}

// A run may be killed at any moment: what the file holds after each frame is a recording of the
// frames so far.
TEST(InputRecordingTest, EachFrameIsInTheFileOnceItsInputIsTaken) {
    Log::SetEcho(false);
    TempDir dir;
    Engine engine;
    std::string error;
    std::unique_ptr<InputRecorder> recorder =
        InputRecorder::Start(dir / "run.rec", RecordedRun{}, engine, error);
    ASSERT_TRUE(recorder) << error;
    for (int frame = 1; frame <= 3; ++frame) {
        Input::InjectFingerDown(frame, {10.0f * frame, 20});
        engine.Step(1.0 / 60.0);
        ParsedRecording cut = LoadRecording(dir / "run.rec");
        ASSERT_TRUE(cut.ok()) << cut.error;
        EXPECT_EQ(cut.recording.endFrame, frame);
        ASSERT_EQ(cut.recording.events.size(), static_cast<size_t>(frame));
        EXPECT_EQ(cut.recording.events.back().input->point, glm::vec2(10.0f * frame, 20));
    }
    ASSERT_TRUE(recorder->Finish());
    ParsedRecording whole = LoadRecording(dir / "run.rec");
    ASSERT_TRUE(whole.ok()) << whole.error;
    EXPECT_EQ(whole.note, "");
    EXPECT_EQ(whole.recording.events.size(), 3u);
}

// A down and an up queued within one frame, a key, a wheel turn and frame deltas that change:
// the replay shows every frame as the recorded run did, whatever else is injected meanwhile.
TEST(InputRecordingTest, AReplayShowsEveryFrameAsTheRecordedRunDid) {
    Log::SetEcho(false);
    TempDir dir;
    RecordedRun run;
    run.dt = 0.01;
    const std::vector<double> deltas = {0.01, 0.01, 0.05, 0.05, 0.0, 0.02, 0.02};
    std::vector<FrameSeen> recorded;
    {
        Engine engine;
        std::string error;
        std::unique_ptr<InputRecorder> recorder =
            InputRecorder::Start(dir / "run.rec", run, engine, error);
        ASSERT_TRUE(recorder) << error;
        for (size_t frame = 0; frame < deltas.size(); ++frame) {
            if (frame == 1) {
                Input::InjectFingerDown(0, {100.25f, 200.5f});
                Input::InjectKey(KeyCode::R, true);
            } else if (frame == 2) {
                Input::InjectFingerMove(0, {1.0f / 3.0f, 7});
                Input::InjectWheel({5, 5}, 2);
            } else if (frame == 4) {
                Input::InjectFingerUp(0);
                Input::InjectFingerDown(0, {9, 9});
                Input::InjectKey(KeyCode::R, false);
            }
            engine.Step(deltas[frame]);
            recorded.push_back(See(engine));
        }
        ASSERT_TRUE(recorder->Finish());
    }

    ParsedRecording parsed = LoadRecording(dir / "run.rec");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    std::vector<FrameSeen> replayed;
    Engine engine;
    InputReplayer replayer(std::move(parsed.recording), engine);
    while (!replayer.Finished()) {
        Input::InjectFingerDown(1, {50, 50});
        Input::InjectKey(KeyCode::R, true);
        engine.Step(replayer.NextDelta());
        replayed.push_back(See(engine));
        EXPECT_LE(Input::touchCount(), 1) << "the live finger is shut out";
    }
    EXPECT_EQ(replayed, recorded);
}

// A run that ends with input injected after its last frame (a finger lifted as the run stops):
// no frame took that input, so it is left out, and the recording loads and plays to the end.
TEST(InputRecordingTest, InputNoFrameTookIsLeftOutOfTheRecording) {
    Log::SetEcho(false);
    TempDir dir;
    {
        Engine engine;
        std::string error;
        std::unique_ptr<InputRecorder> recorder =
            InputRecorder::Start(dir / "run.rec", RecordedRun{}, engine, error);
        ASSERT_TRUE(recorder) << error;
        Input::InjectFingerDown(0, {10, 10});
        engine.Step(1.0 / 60);
        engine.Step(1.0 / 60);
        Input::InjectFingerUp(0);
        ASSERT_TRUE(recorder->Finish());
    }
    ParsedRecording parsed = LoadRecording(dir / "run.rec");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.recording.endFrame, 2);
    ASSERT_EQ(parsed.recording.events.size(), 1u);
    EXPECT_EQ(parsed.recording.events[0].frame, 1);
}

} // namespace
} // namespace pc::test
