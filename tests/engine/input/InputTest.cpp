/*
 * Checks how injected touches, keys and wheel turns appear to game code frame by frame. A test
 * injects events through Input, runs frames with Frames and then reads the state, which stays the
 * same throughout a frame. Events that would hide one another, such as a press and release between
 * two frames, are spread over several frames. Further tests cover the switch for multi-touch,
 * logging of misuse and the tap that can drop or supply input. The last test checks the parsing of
 * key names and needs no engine.
 */
#include <functional>
#include <optional>

#include "common/EngineTest.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

namespace pc::test {
namespace {

using Phases = std::vector<TouchPhase>;

class InputTest : public EngineTest {
protected:
    /// The phase of each reported touch, in order, after one more frame.
    Phases NextFramePhases() {
        // Runs the frame before reading, so anything injected since the last frame shows up in the
        // result. An empty list means that no touch is reported.
        Frames(1);
        Phases phases;
        for (int i = 0; i < Input::touchCount(); ++i) {
            phases.push_back(Input::GetTouch(i).phase);
        }
        return phases;
    }
};

/// One frame of a finger's life: what is injected before it, and what the frame shows.
struct FingerFrame {
    // Runs right before the frame; an empty function stands for a finger that rests.
    std::function<void()> inject;
    TouchPhase phase;
    glm::vec2 position;
    // Movement since the previous frame's position, zero when the touch begins.
    glm::vec2 delta;
    // State of mouse button 0, which follows the finger: down for the first frame only, held until
    // the lift, up in the frame of the lift.
    bool buttonDown, buttonHeld, buttonUp;
};

TEST_F(InputTest, TouchPhasesAndThePrimaryPointerFollowTheFingerAcrossFrames) {
    const std::vector<FingerFrame> frames = {
        {[] {
             Input::InjectFingerDown(3, {100, 200});
         },
         TouchPhase::Began,
         {100, 200},
         {0, 0},
         true,
         true,
         false},
        {[] {}, TouchPhase::Stationary, {100, 200}, {0, 0}, false, true, false},
        // Only the last move of a frame counts; the delta is from the previous frame.
        {[] {
             Input::InjectFingerMove(3, {105, 195});
             Input::InjectFingerMove(3, {110, 190});
         },
         TouchPhase::Moved,
         {110, 190},
         {10, -10},
         false,
         true,
         false},
        {[] {
             // A move to the place where the finger already is does not count as movement, so the
             // phase is Stationary.
             Input::InjectFingerMove(3, {110, 190});
         },
         TouchPhase::Stationary,
         {110, 190},
         {0, 0},
         false,
         true,
         false},
        {[] {
             // A move and a lift in the same frame are reported together: the touch ends at the
             // new position with a delta of 130 - 110 = 20.
             Input::InjectFingerMove(3, {130, 190});
             Input::InjectFingerUp(3);
         },
         TouchPhase::Ended,
         {130, 190},
         {20, 0},
         false,
         false,
         true},
    };
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        const FingerFrame& expected = frames[i];
        expected.inject();
        Frames(1);
        // Holds for the last entry too, because a lifted finger is still listed in the frame in
        // which it ends.
        ASSERT_EQ(Input::touchCount(), 1);
        Touch touch = Input::GetTouch(0);
        EXPECT_EQ(touch.fingerId, 3);
        EXPECT_EQ(touch.phase, expected.phase);
        EXPECT_EQ(touch.position, expected.position);
        EXPECT_EQ(touch.deltaPosition, expected.delta);
        EXPECT_EQ(Input::GetMouseButtonDown(0), expected.buttonDown);
        EXPECT_EQ(Input::GetMouseButton(0), expected.buttonHeld);
        EXPECT_EQ(Input::GetMouseButtonUp(0), expected.buttonUp);
        EXPECT_EQ(Input::mousePosition(), expected.position);
        EXPECT_FALSE(Input::GetMouseButton(1));
    }
    // One frame after the lift the touch is gone and button up is over, but the pointer stays
    // where the finger left it.
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(130, 190));
}

TEST_F(InputTest, TapsQueuedWithinOneFrameStillShowBeganThenEnded) {
    // Two whole taps of the same finger injected between two frames.
    Input::InjectFingerDown(0, {10, 10});
    Input::InjectFingerUp(0);
    Input::InjectFingerDown(0, {50, 50});
    Input::InjectFingerMove(0, {60, 60});
    Input::InjectFingerUp(0);

    // The five events take four frames. A lift waits for the frame after its press, and the second
    // press waits until the first tap has ended, so no tap gets lost.
    EXPECT_EQ(NextFramePhases(), Phases{TouchPhase::Began});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(NextFramePhases(), Phases{TouchPhase::Ended});
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(NextFramePhases(), Phases{TouchPhase::Began});
    // The move to (60, 60) was queued behind the press at (50, 50) and is merged into the frame
    // where the touch begins.
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(60, 60));
    EXPECT_EQ(NextFramePhases(), Phases{TouchPhase::Ended});
    EXPECT_EQ(NextFramePhases(), Phases{});
    EXPECT_FALSE(Log::Contains("Input", LogLevel::Error));
}

TEST_F(InputTest, FingersAreListedInTheOrderTheyCameDown) {
    // The higher finger id comes down first, so a list sorted by id would fail the checks below.
    Input::InjectFingerDown(1, {100, 100});
    Frames(1);
    Input::InjectFingerDown(0, {900, 900});
    EXPECT_EQ(NextFramePhases(), (Phases{TouchPhase::Stationary, TouchPhase::Began}));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);

    // The first finger lifts: the pointer stays held and moves on to the other finger.
    Input::InjectFingerUp(1);
    // The lifted finger keeps its place in the list for the frame in which it ends, and is removed
    // in the next one.
    EXPECT_EQ(NextFramePhases(), (Phases{TouchPhase::Ended, TouchPhase::Stationary}));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(NextFramePhases(), Phases{TouchPhase::Stationary});
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::mousePosition(), glm::vec2(900, 900));
    // Passing to another finger is not a new press, so game code sees one continuous hold.
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
}

TEST_F(InputTest, WithMultiTouchOffOnlyTheFirstFingerIsReported) {
    Input::SetMultiTouchEnabled(false);
    EXPECT_FALSE(Input::multiTouchEnabled());
    Input::InjectFingerDown(0, {100, 100});
    Input::InjectFingerDown(1, {500, 500});
    // Both fingers came down before this frame, yet just the first one injected is listed.
    EXPECT_EQ(NextFramePhases(), Phases{TouchPhase::Began});
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);

    // The second finger stays unreported for its whole life, even once the first one lifts.
    Input::InjectFingerMove(1, {520, 520});
    Input::InjectFingerUp(0);
    EXPECT_EQ(NextFramePhases(), Phases{TouchPhase::Ended});
    Input::InjectFingerMove(1, {540, 540});
    EXPECT_EQ(NextFramePhases(), Phases{});
    Input::InjectFingerUp(1);
    // The ignored finger lifts and a new one comes down before the same frame. With no finger
    // left, the new one counts as the first and is reported.
    Input::InjectFingerDown(2, {10, 10});
    EXPECT_EQ(NextFramePhases(), Phases{TouchPhase::Began});
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
    // Moves and the lift of the unreported finger must be dropped silently, not logged as events
    // without a press.
    EXPECT_FALSE(Log::Contains("Input", LogLevel::Error));
}

TEST_F(InputTest, TurningMultiTouchOffCancelsAllButTheFirstFinger) {
    Input::InjectFingerDown(0, {100, 100});
    Input::InjectFingerDown(1, {500, 500});
    Input::InjectFingerDown(2, {700, 700});
    // The parentheses matter: they make a list of three equal phases.
    EXPECT_EQ(NextFramePhases(), Phases(3, TouchPhase::Began));

    Input::SetMultiTouchEnabled(false);
    // The cancelled fingers are reported once as Canceled so that game code can let go of them,
    // and they are gone a frame later.
    EXPECT_EQ(NextFramePhases(),
              (Phases{TouchPhase::Stationary, TouchPhase::Canceled, TouchPhase::Canceled}));
    EXPECT_EQ(NextFramePhases(), Phases{TouchPhase::Stationary});

    // Turning it on again does not bring the cancelled fingers back; they lift quietly.
    Input::SetMultiTouchEnabled(true);
    // Finger 1 was cancelled without having been lifted, so its late lift is expected and must not
    // be logged as an error.
    Input::InjectFingerUp(1);
    Input::InjectFingerDown(3, {800, 800});
    // Finger 2 is still down as well, but stays out of the list. The two touches are fingers 0 and
    // 3.
    EXPECT_EQ(NextFramePhases(), (Phases{TouchPhase::Stationary, TouchPhase::Began}));
    EXPECT_FALSE(Log::Contains("Input", LogLevel::Error));
}

// Records the touch count in each of its callbacks, in the order the engine calls them, and
// injects a finger halfway through a frame.
class InputProbe : public Component {
public:
    std::vector<int> seen;

protected:
    void FixedUpdate() override { seen.push_back(Input::touchCount()); }
    void Update() override {
        seen.push_back(Input::touchCount());
        // Injects while no touch is reported. In the second frame the count is already 1, so the
        // finger is not put down twice.
        if (Input::touchCount() == 0) {
            Input::InjectFingerDown(0, {1, 1});
        }
    }
    void LateUpdate() override { seen.push_back(Input::touchCount()); }
};

TEST_F(InputTest, OneStateServesTheWholeFrameAndInjectionShowsNextFrame) {
    auto* probe = GameObject::Create("probe")->AddComponent<InputProbe>();
    Frames(1, 0.02); // Start, one fixed step, Update injects, LateUpdate
    Frames(1, 0.02);
    // Three values per frame, from FixedUpdate, Update and LateUpdate. The third is still 0
    // although Update injected just before it, and the fourth shows that the next frame has the
    // touch from its fixed step on.
    EXPECT_EQ(probe->seen, (std::vector<int>{0, 0, 0, 1, 1, 1}));
}

TEST_F(InputTest, KeysGoDownAreHeldAndGoUpFrameByFrame) {
    struct KeyFrame {
        bool down, held, up;
    };
    // S is pressed and released in separate frames; Space within one frame.
    Input::InjectKey(KeyCode::S, true);
    Input::InjectKey(KeyCode::Space, true);
    Input::InjectKey(KeyCode::Space, false);
    // The first half of each pair is S, the second Space. The quick press of Space is stretched
    // over two frames: down and held in the first, up in the second.
    const std::vector<std::pair<KeyFrame, KeyFrame>> frames = {
        {{true, true, false}, {true, true, false}},
        {{false, true, false}, {false, false, true}},
        {{false, false, true}, {false, false, false}},
        {{false, false, false}, {false, false, false}},
    };
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        // S is released before the third frame, so it has one frame in which it is held but no
        // longer newly down.
        if (i == 2) {
            Input::InjectKey(KeyCode::S, false);
        }
        Frames(1);
        const auto& [s, space] = frames[i];
        EXPECT_EQ(Input::GetKeyDown(KeyCode::S), s.down);
        EXPECT_EQ(Input::GetKey(KeyCode::S), s.held);
        EXPECT_EQ(Input::GetKeyUp(KeyCode::S), s.up);
        EXPECT_EQ(Input::GetKeyDown(KeyCode::Space), space.down);
        EXPECT_EQ(Input::GetKey(KeyCode::Space), space.held);
        EXPECT_EQ(Input::GetKeyUp(KeyCode::Space), space.up);
    }
}

TEST_F(InputTest, MisuseIsLoggedAndSkipped) {
    // Each of these four calls breaks a rule: a lift and a move of fingers that are not down, a
    // negative finger id, and a number that is no key code. Each has its own message and leaves no
    // touch behind.
    Input::InjectFingerUp(4);
    Input::InjectFingerMove(5, {1, 1});
    Input::InjectFingerDown(-1, {1, 1});
    Input::InjectKey(static_cast<KeyCode>(999), true);
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Log::Contains(fmt::format(InputSystem::kUpWithoutDownLog, 4), LogLevel::Error));
    EXPECT_TRUE(Log::Contains(fmt::format(InputSystem::kMoveWithoutDownLog, 5), LogLevel::Error));
    EXPECT_TRUE(Log::Contains(fmt::format(InputSystem::kNegativeFingerLog, -1), LogLevel::Error));
    EXPECT_TRUE(Log::Contains(fmt::format(InputSystem::kNoKeyCodeLog, 999), LogLevel::Error));

    Input::InjectFingerDown(0, {1, 1});
    Frames(1);
    // The finger is already down, so the second press is dropped and the touch keeps its first
    // position, (1, 1).
    Input::InjectFingerDown(0, {2, 2});
    Frames(1);
    EXPECT_TRUE(Log::Contains(fmt::format(InputSystem::kFingerAlreadyDownLog, 0), LogLevel::Error));
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(1, 1));

    // With one touch present, index 1 is out of range. The caller gets a placeholder with finger
    // id -1 and phase Canceled, plus a logged error.
    Touch missing = Input::GetTouch(1);
    EXPECT_EQ(missing.fingerId, -1);
    EXPECT_EQ(missing.phase, TouchPhase::Canceled);
    EXPECT_TRUE(Log::Contains(fmt::format(Input::kNoSuchTouchLog, 1, 1), LogLevel::Error));
}

TEST_F(InputTest, TheTapSeesEveryInjectionAndCanDropItOrFeedTheFrameItself) {
    std::vector<InjectedInput> seen;
    // Captured by reference, so the test can change the hook's answer later. False drops the
    // event, true lets it through.
    bool pass = false;
    InputTap tap;
    tap.injected = [&](const InjectedInput& input) {
        seen.push_back(input);
        return pass;
    };
    engine.input().SetTap(tap);
    Input::InjectFingerDown(2, {10, 20});
    Input::InjectKey(KeyCode::S, true);
    Input::InjectWheel({5, 6}, 1.5f);
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0) << "dropped";
    EXPECT_FALSE(Input::GetKey(KeyCode::S));
    EXPECT_EQ(engine.input().wheel().notches, 0);
    // The hook saw all three events in the order of injection, even though none of them reached
    // the input state.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].kind, InjectedInput::Kind::FingerDown);
    EXPECT_EQ(seen[0].id, 2);
    EXPECT_EQ(seen[0].point, glm::vec2(10, 20));
    EXPECT_EQ(seen[1].kind, InjectedInput::Kind::KeyDown);
    EXPECT_EQ(seen[1].id, static_cast<int>(KeyCode::S));
    EXPECT_EQ(seen[2].kind, InjectedInput::Kind::Wheel);
    EXPECT_EQ(seen[2].notches, 1.5f);

    // What the sampling hook injects shows in the frame it runs in.
    int64_t feedFrame = engine.time().frameCount + 1;
    tap.sampling = [&] {
        if (engine.time().frameCount == feedFrame) {
            // True just around this injection, so that tap.injected accepts it; anything else is
            // still dropped.
            pass = true;
            Input::InjectFingerDown(0, {30, 40});
            pass = false;
        }
    };
    // The tap is set again because its sampling hook was added after the first call.
    engine.input().SetTap(tap);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(30, 40));

    // An empty tap takes both hooks away. Otherwise the lift below would be dropped, as pass is
    // false again.
    engine.input().SetTap({});
    Input::InjectFingerUp(0);
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended)
        << "without a tap, every injection counts";
}

TEST(ParseKeyCodeTest, ReadsTheNamesScriptsUse) {
    // Letter case does not matter, a digit names the key of the number row, and Enter is not
    // accepted in place of Return. Empty and unknown names give no key rather than a default.
    const std::vector<std::pair<std::string_view, std::optional<KeyCode>>> cases = {
        {"S", KeyCode::S},
        {"s", KeyCode::S},
        {"Space", KeyCode::Space},
        {"escape", KeyCode::Escape},
        {"Return", KeyCode::Return},
        {"7", KeyCode::Alpha7},
        {"LeftArrow", KeyCode::LeftArrow},
        {"Backspace", KeyCode::Backspace},
        {"", std::nullopt},
        {"Enter", std::nullopt},
        {"SS", std::nullopt},
    };
    for (const auto& [name, key] : cases) {
        EXPECT_EQ(Input::ParseKeyCode(name), key) << name;
    }
}

} // namespace
} // namespace pc::test
