/*
 * Feeds finger touches to the step that decides whether a gesture paints or moves the camera, and
 * checks the callbacks it makes and its public state. A small component runs InputHandler from
 * each frame's Update. A finger that stays near its touch-down until the press time has passed
 * starts a stroke, which then reports a point per held frame and ends after the last finger lifts.
 * One that strays too far first, or a second finger before painting has begun, makes it a camera
 * gesture, and a touch that starts on a widget does neither.
 */
#include "game/tufting/PaintCameraMove.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/GameTest.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/vcam/VirtualCamera.h"

namespace pc::test {
namespace {

/// Runs the input step from the frame's Update, as the paint stage controller does.
class RunsInput : public Component {
public:
    PaintCameraMove* input = nullptr;

protected:
    void Update() override { input->InputHandler(); }
};

constexpr glm::vec2 kOnRug{540, 1200};
/// The centre of a panel button 200 x 100 points (from 250 to 350 high).
constexpr glm::vec2 kOnButton{540, 300};

class PaintCameraMoveTest : public GameTest {
protected:
    void SetUp() override {
        // Gives the frames run by the touch helpers the same 0.1 s as Step, so both count equally
        // towards the press time.
        touchDt = 0.1;
        StartSdk();
        GameObject* object = GameObject::Create("PaintCameraControl");
        input = object->AddComponent<PaintCameraMove>();
        object->AddComponent<RunsInput>()->input = input;
        input->onPaintingBegin = [this](glm::vec2 point) { begins.push_back(point); };
        input->onPainting = [this](glm::vec2 point) { paints.push_back(point); };
        input->onPaintingEnd = [this] { ++ends; };
    }

    /// Steps of 0.1 s: the 0.3 s press time is over on the fourth held step.
    void Step(int count = 1) { Frames(count, 0.1); }

    void AddPanelButton() {
        RectTransform* canvas = RectTransform::Create("Canvas");
        canvas->gameObject()->AddComponent<Canvas>();
        RectTransform* button = RectTransform::Create("Undo", canvas);
        button->Place({0, 0}, kOnButton, {200, 100});
        button->SetPivot({0.5f, 0.5f});
        button->gameObject()->AddComponent<UiImage>();
    }

    long LightHaptics() const {
        const auto& plays = sdk->haptics().plays();
        return std::count_if(plays.begin(), plays.end(), [](const HapticPlay& play) {
            return play.kind == HapticKind::LightImpact;
        });
    }

    PaintCameraMove* input = nullptr;
    std::vector<glm::vec2> begins;
    std::vector<glm::vec2> paints;
    int ends = 0;
};

struct PressCase {
    float pressingTimer;
    double dt;
    /// The held step (after the one the finger came down in) on which painting begins.
    int beginStep;
};

// GoogleTest finds this by argument-dependent lookup when it prints the parameter, so it has to
// stay in the same namespace as PressCase.
void PrintTo(const PressCase& press, std::ostream* out) {
    *out << press.pressingTimer << " s pressed in steps of " << press.dt << " s";
}

class PressTimeTest : public PaintCameraMoveTest,
                      public ::testing::WithParamInterface<PressCase> {};

TEST_P(PressTimeTest, BeginsOnTheFirstHeldStepPastThePressTime) {
    const PressCase& press = GetParam();
    input->pressingTimer = press.pressingTimer;
    Input::InjectFingerDown(0, kOnRug);
    // The frame the finger comes down in, which adds nothing to the timer.
    Frames(1, press.dt);
    // Runs the held steps that must not paint yet. With 0.3 s and steps of 0.1 s these are three,
    // after which the timer has only reached the press time; the fourth step passes it.
    for (int step = 1; step < press.beginStep; ++step) {
        Frames(1, press.dt);
        ASSERT_TRUE(begins.empty()) << "held step " << step << ", timer " << input->timer;
    }
    Frames(1, press.dt);
    EXPECT_EQ(begins, std::vector<glm::vec2>{kOnRug});
    EXPECT_EQ(paints, std::vector<glm::vec2>{kOnRug}) << "the first stroke point comes with it";
    EXPECT_TRUE(input->isPainting());
    EXPECT_EQ(LightHaptics(), 1);

    // One point came with the beginning and three more steps add one each, hence four points but
    // still a single beginning.
    Frames(3, press.dt);
    EXPECT_EQ(begins.size(), 1u);
    EXPECT_EQ(paints.size(), 4u);
    EXPECT_EQ(LightHaptics(), 1) << "one haptic per stroke";
}

// The timer reaching the press time exactly is not enough; the step the finger came down in
// does not count.
INSTANTIATE_TEST_SUITE_P(Steps, PressTimeTest,
                         ::testing::Values(PressCase{0.3f, 0.1, 4}, PressCase{0.3f, 0.15, 3},
                                           PressCase{0.5f, 0.25, 3}));

struct SlideCase {
    std::string name;
    /// The finger's offset from where it came down, one per held step of 0.1 s; the fourth
    /// step is the one the press time runs out on.
    std::vector<glm::vec2> offsets;
    bool paints;
};

class SlideTest : public PaintCameraMoveTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(SlideTest, OnlyAFingerWithinTenPixelsOfItsTouchDownPaints) {
    Down(kOnRug);
    // Offsets are added to the touch-down point, not to the previous position, so each Move is one
    // held step at an absolute place.
    for (glm::vec2 offset : GetParam().offsets) {
        Move(kOnRug + offset);
    }
    // Short paths have not used up the press time yet; ten more steps make sure that every case
    // has been decided.
    Step(10);
    EXPECT_EQ(input->isPainting(), GetParam().paints);
    EXPECT_EQ(input->cameraMoving(), !GetParam().paints);
    EXPECT_EQ(begins.size(), GetParam().paints ? 1u : 0u);
    Lift();
    EXPECT_FALSE(input->cameraMoving()) << "the gesture ends with the touch";

    // A second touch checks that nothing of the first gesture, such as the camera flag or the
    // timer, is left over.
    Down(kOnRug);
    Step(4);
    EXPECT_TRUE(input->isPainting()) << "the next touch paints again";
}

// The limit is the straight distance from the touch-down and includes ten itself: (6, -8) is
// exactly 10 and paints, (8, 8) is about 11.3 and does not. Creeping fails because 12 is measured
// from the start, though each step is only 6. Going out and back fails because leaving the circle
// once decides the gesture. Crossing on the fourth step still paints, as the press time runs out
// in that same step and takes precedence.
INSTANTIATE_TEST_SUITE_P(
    Paths, SlideTest,
    ::testing::Values(
        SlideCase{"HeldStill", {{0, 0}}, true}, SlideCase{"TenPixels", {{10, 0}}, true},
        SlideCase{"TenPixelsDiagonally", {{6, -8}}, true},
        SlideCase{"WanderingWithinTenPixels", {{5, 0}, {-5, 0}, {0, 9}, {-7, -7}}, true},
        SlideCase{
            "CrossingTenPixelsAsThePressTimeRunsOut", {{0, 0}, {0, 0}, {0, 0}, {11, 0}}, true},
        SlideCase{"ElevenPixels", {{11, 0}}, false},
        SlideCase{"EightPixelsBothWays", {{8, 8}}, false},
        SlideCase{"CreepingSixPixelsAStep", {{6, 0}, {12, 0}}, false},
        SlideCase{"OutAndBack", {{0, 11}, {0, 0}}, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(PaintCameraMoveTest, ATouchThatStartsOnAWidgetIsNeitherPaintNorCamera) {
    AddPanelButton();
    Down(kOnButton);
    Step(5);
    // Dragging off the button onto the rug must not free the touch; it stays blocked until it
    // lifts.
    Move(kOnRug);
    Step(5);
    EXPECT_TRUE(begins.empty());
    EXPECT_TRUE(paints.empty());
    EXPECT_FALSE(input->cameraMoving());
    EXPECT_TRUE(input->isBlocking);
    Lift();
    EXPECT_FALSE(input->isBlocking);

    // Comes down at a height of 356, just above the button's top edge at 350, and slides to 348,
    // inside it. The slide is 8 pixels, so it stays within the limit for painting.
    Down(kOnButton + glm::vec2(0, 56));
    Move(kOnButton + glm::vec2(0, 48));
    Step(5);
    EXPECT_EQ(begins.size(), 1u) << "only where the touch came down counts";
}

TEST_F(PaintCameraMoveTest, TwoFingersLandingWithOneOnAWidgetAreIgnored) {
    AddPanelButton();
    const glm::vec2 fingers[] = {kOnRug, kOnButton};
    // The second round swaps the fingers, so the widget is found under either of them.
    for (int second = 0; second < 2; ++second) {
        Input::InjectFingerDown(0, fingers[second]);
        Input::InjectFingerDown(1, fingers[1 - second]);
        Step();
        // The fingers move in opposite directions, which changes the gap between them from 900 to
        // 1300 in the first round and to 500 in the second. Without the block this would be a
        // pinch.
        Input::InjectFingerMove(0, fingers[second] + glm::vec2(0, 200));
        Input::InjectFingerMove(1, fingers[1 - second] - glm::vec2(0, 200));
        Step(2);
        EXPECT_FALSE(input->cameraMoving()) << "widget under finger " << 1 - second;
        EXPECT_EQ(input->distance, 0) << "no pinch";
        // Both fingers have to be gone, and the frame after them run, before the next round starts
        // from a clean state.
        Up(0);
        Lift(1);
    }
}

TEST_F(PaintCameraMoveTest, AStrokeEndsOnceTheFrameAfterTheLastFingerLifts) {
    Down(kOnRug);
    Step(4);
    ASSERT_TRUE(input->isPainting());
    // Far beyond ten pixels: the limit only applies while the press time is running, not once a
    // stroke has begun.
    Move(kOnRug + glm::vec2(300, 0));
    EXPECT_EQ(paints.back(), kOnRug + glm::vec2(300, 0)) << "a stroke moves freely";
    size_t painted = paints.size();

    // Up runs just the frame in which the touch is reported as ended; the step after it is the
    // first without a touch, and that is where the stroke ends.
    Up();
    EXPECT_EQ(ends, 0) << "the finger's Ended frame is still one touch";
    EXPECT_EQ(paints.size(), painted) << "nor is it painted";
    Step();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(input->isPainting());
    EXPECT_EQ(input->timer, 0);
    // Idle frames must not report the end of the stroke again.
    Step(10);
    EXPECT_EQ(ends, 1);
}

TEST_F(PaintCameraMoveTest, ASecondFingerNeitherEndsNorRestartsAStroke) {
    Down(kOnRug);
    Step(4);
    ASSERT_TRUE(input->isPainting());
    // The second finger lands and moves after the stroke has begun, so it may neither add points
    // of its own nor start a pinch.
    Down({200, 600}, 1);
    Move({100, 500}, 1);
    Move({50, 400}, 1);
    EXPECT_EQ(paints.back(), kOnRug) << "the stroke follows the first finger";
    EXPECT_FALSE(input->cameraMoving());
    EXPECT_EQ(input->distance, 0) << "no pinch while painting";
    size_t painted = paints.size();

    Lift(1);
    Move(kOnRug + glm::vec2(40, 0));
    EXPECT_GT(paints.size(), painted);
    EXPECT_EQ(paints.back(), kOnRug + glm::vec2(40, 0));
    // Lifting the second finger leaves the same stroke running: no new beginning, no end, and one
    // haptic in total.
    EXPECT_EQ(begins.size(), 1u);
    EXPECT_EQ(ends, 0);
    Lift();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(LightHaptics(), 1);
}

TEST_F(PaintCameraMoveTest, LiftingOneOfTwoFingersKeepsACameraGesture) {
    Down(kOnRug);
    Down({700, 1200}, 1);
    Move({800, 1200}, 1);
    ASSERT_TRUE(input->cameraMoving());
    Lift(1);
    EXPECT_EQ(input->lastSingleTouchPosition, kOnRug) << "the finger left is the new touch-down";
    // A full second of holding still, well past the press time. Only the camera state, which lasts
    // until both fingers are gone, keeps this from becoming a stroke.
    Step(10);
    EXPECT_TRUE(input->cameraMoving());
    EXPECT_TRUE(begins.empty());
    EXPECT_GT(input->timer, input->pressingTimer) << "the press time carried on";

    Lift();
    EXPECT_FALSE(input->cameraMoving());
    Down(kOnRug);
    Step(4);
    EXPECT_EQ(begins.size(), 1u);
}

TEST_F(PaintCameraMoveTest, APinchOnlyChangesTheZoomValue) {
    auto* camera = GameObject::Create("PaintCamera")->AddComponent<VirtualCamera>();
    camera->transform()->SetPosition({1, 12, -4});
    input->paintCamera = camera;
    input->distance = 20;
    Down({440, 1000});
    Down({640, 1000}, 1);
    // Both moves are injected before one Step so that the whole change falls into a single frame.
    // The gap grows from 200 to 300 pixels, and `distance` drops from 20 to 10.
    Input::InjectFingerMove(0, {390, 1000});
    Input::InjectFingerMove(1, {690, 1000});
    Step();
    EXPECT_TRUE(input->cameraMoving());
    EXPECT_FLOAT_EQ(input->distance, 10) << "100 px spread over 0.1 s";
    EXPECT_EQ(input->oldPosition2, glm::vec2(690, 1000));
    // The pinch changes the zoom value alone; neither the recorded offset nor the camera itself
    // may move.
    EXPECT_EQ(input->m_CameraOffset, glm::vec3(1, 12, -4));
    EXPECT_EQ(camera->transform()->position(), glm::vec3(1, 12, -4));
}

TEST_F(PaintCameraMoveTest, StartRecordsTheCameraAndResetReturnsToIt) {
    auto* camera = GameObject::Create("PaintCamera")->AddComponent<VirtualCamera>();
    camera->transform()->SetPosition({1, 12, -4});
    // Assigned before the first frame, because the camera's position is recorded when the
    // component starts during the Step below.
    input->paintCamera = camera;
    Step();
    EXPECT_EQ(input->oriCameraPos, glm::vec3(1, 12, -4));
    // Both values are changed by hand so that the reset has something to restore: the offset goes
    // back to the recorded position and the zoom value to 0.
    input->m_CameraOffset = {0, 0, 0};
    input->distance = 17;
    input->ResetCamera();
    EXPECT_EQ(input->m_CameraOffset, glm::vec3(1, 12, -4));
    EXPECT_EQ(input->distance, 0);
}

TEST_F(PaintCameraMoveTest, WorksWithoutCameraOrCallbacks) {
    // All three callbacks are cleared and no camera is assigned, so a stroke has to begin, paint
    // and end with nobody listening, and the recorded camera position stays at zero.
    input->onPaintingBegin = nullptr;
    input->onPainting = nullptr;
    input->onPaintingEnd = nullptr;
    Down(kOnRug);
    Step(4);
    EXPECT_TRUE(input->isPainting());
    Lift();
    EXPECT_FALSE(input->isPainting());
    EXPECT_EQ(input->oriCameraPos, glm::vec3(0));
    EXPECT_FALSE(Log::Contains("", LogLevel::Error));
}

} // namespace
} // namespace pc::test
