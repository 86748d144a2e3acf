/*
 * Switches between virtual cameras by priority and checks the view that the main camera ends up
 * with. The fixture builds the scene and runs one frame so that A is live; a test then changes
 * priorities through SwitchTo or directly, steps frames, and reads position, yaw and field of view
 * back from the real camera. A switch takes effect in the next frame, not in the call that changes
 * the priority. The frame that notices the switch still shows the old view, and the blend advances
 * from the following frame on, which is why many tests step one frame before they count time.
 */
#include "engine/vcam/CameraBrain.h"
#include "common/EngineTest.h"
#include "engine/render/Camera.h"
#include "engine/vcam/VirtualCamera.h"

namespace pc::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// The tolerance leaves room for the rounding that builds up when a blend is the sum of many frame
// times.
void ExpectBrainVecNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

/// A main camera with a brain, and three virtual cameras: A (live first, priority 11), B and C.
class CameraBrainTest : public EngineTest {
protected:
    CameraBrainTest() {
        GameObject* object = GameObject::Create("main");
        camera = object->AddComponent<Camera>();
        camera->isMain = true;
        brain = object->AddComponent<CameraBrain>();
        a = MakeVcam("a", {0, 0, 0}, 0, 40);
        b = MakeVcam("b", {10, 0, 0}, 90, 60);
        c = MakeVcam("c", {0, 20, 0}, 0, 80);
        a->SetPriority(11);
        // This frame makes A live before a test body starts. Without it, the first switch would
        // have no earlier view to blend from.
        Frames(1);
    }

    VirtualCamera* MakeVcam(const std::string& name, const glm::vec3& position, float yaw,
                            float fieldOfView) {
        VirtualCamera* vcam = GameObject::Create(name)->AddComponent<VirtualCamera>();
        vcam->transform()->SetPosition(position);
        vcam->transform()->SetEulerAngles({0, yaw, 0});
        vcam->lens.fieldOfView = fieldOfView;
        return vcam;
    }

    /// What the game's camera switcher does: every camera to 10, the chosen one to 11.
    void SwitchTo(VirtualCamera* chosen, CameraBlend blend) {
        // The brain picks up the default blend when it sees the switch in a later frame, so it has
        // to be in place before frames run. A blend already under way is not affected by it.
        brain->defaultBlend = blend;
        for (VirtualCamera* vcam : {a, b, c}) {
            vcam->SetPriority(vcam == chosen ? 11 : 10);
        }
    }

    // B is turned by 90 degrees and A by 0, so during a blend from A to B the yaw in degrees is 90
    // times the share of the way.
    float Yaw() const { return camera->transform()->eulerAngles().y; }

    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
    VirtualCamera* a = nullptr;
    VirtualCamera* b = nullptr;
    VirtualCamera* c = nullptr;
};

TEST_F(CameraBrainTest, TheFirstLiveCameraIsTakenAtOnce) {
    EXPECT_EQ(brain->activeVirtualCamera(), a);
    EXPECT_FALSE(brain->isBlending());
    ExpectBrainVecNear(camera->transform()->position(), {0, 0, 0});
    EXPECT_FLOAT_EQ(camera->lens.fieldOfView, 40);
}

struct BlendCase {
    const char* name;
    BlendStyle style;
    /// The share of the way at a quarter and at half of the blend.
    float atQuarter, atHalf;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BlendCase. A failing case is then printed by its name.
void PrintTo(const BlendCase& c, std::ostream* out) {
    *out << c.name;
}

// WithParamInterface adds GetParam to the existing fixture without bringing in a second test base
// class.
class CameraBlendTest : public CameraBrainTest, public ::testing::WithParamInterface<BlendCase> {};

// A 0.5 s blend from A to B, looked at in the frame of the switch, at 0.125 s, 0.25 s and at
// the end.
TEST_P(CameraBlendTest, BlendsPositionRotationAndLensByTheCurve) {
    const BlendCase& blend = GetParam();
    SwitchTo(b, {blend.style, 0.5f});
    // The frame of the switch already reports B as active, but the share of the way is still 0, so
    // the camera stands at A.
    Frames(1, kFrame);
    EXPECT_EQ(brain->activeVirtualCamera(), b);
    EXPECT_TRUE(brain->isBlending());
    ExpectBrainVecNear(camera->transform()->position(), {0, 0, 0});

    // Half frames are used to land exactly on the quarter: 15 steps of 1/120 s are 0.125 s of the
    // 0.5 s blend.
    Frames(15, kFrame / 2);
    ExpectBrainVecNear(camera->transform()->position(), {10 * blend.atQuarter, 0, 0});
    Frames(15, kFrame / 2);
    ExpectBrainVecNear(camera->transform()->position(), {10 * blend.atHalf, 0, 0});
    // Rotation and lens follow the same curve as position. For EaseIn at half time the share is
    // 0.25, so the yaw is 22.5 and the field of view 40 + 20 * 0.25 = 45.
    EXPECT_NEAR(Yaw(), 90 * blend.atHalf, 0.05f);
    EXPECT_NEAR(camera->lens.fieldOfView, 40 + 20 * blend.atHalf, 1e-3f);
    EXPECT_TRUE(brain->isBlending());

    // Another 15 whole frames add 0.25 s and bring the blend to its full 0.5 s, where it has to
    // report its end and sit on B.
    Frames(15, kFrame);
    EXPECT_FALSE(brain->isBlending());
    ExpectBrainVecNear(camera->transform()->position(), {10, 0, 0});
    EXPECT_NEAR(Yaw(), 90, 0.05f);
    EXPECT_FLOAT_EQ(camera->lens.fieldOfView, 60);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, CameraBlendTest,
    ::testing::Values(BlendCase{"EaseInOut", BlendStyle::EaseInOut, 0.15625f, 0.5f},
                      BlendCase{"EaseIn", BlendStyle::EaseIn, 0.0625f, 0.25f},
                      BlendCase{"EaseOut", BlendStyle::EaseOut, 0.4375f, 0.75f},
                      BlendCase{"Linear", BlendStyle::Linear, 0.25f, 0.5f}),
    [](const ::testing::TestParamInfo<BlendCase>& info) { return info.param.name; });

TEST_F(CameraBrainTest, ACutOrAZeroLengthBlendIsImmediate) {
    // The length is not zero here, so it is the Cut style alone that makes the switch immediate.
    // The EaseIn switch below is the opposite case, where the zero length decides.
    SwitchTo(b, {BlendStyle::Cut, 0.1f});
    Frames(1, kFrame);
    EXPECT_FALSE(brain->isBlending());
    ExpectBrainVecNear(camera->transform()->position(), {10, 0, 0});
    EXPECT_FLOAT_EQ(camera->lens.fieldOfView, 60);

    SwitchTo(c, {BlendStyle::EaseIn, 0});
    Frames(1, kFrame);
    EXPECT_FALSE(brain->isBlending());
    ExpectBrainVecNear(camera->transform()->position(), {0, 20, 0});
}

TEST_F(CameraBrainTest, ASwitchDuringABlendStartsFromTheBlendedView) {
    SwitchTo(b, {BlendStyle::Linear, 1});
    // The first frame starts the blend at 0 and the next 30 cover 0.5 s of its 1 s.
    Frames(1 + 30, kFrame); // half-way: at (5, 0, 0)
    ExpectBrainVecNear(camera->transform()->position(), {5, 0, 0});

    // The blend in progress keeps its own curve; the new default applies to the next switch.
    brain->defaultBlend = {BlendStyle::Cut, 0};
    Frames(1, kFrame);
    ExpectBrainVecNear(camera->transform()->position(), {5.0f + 10.0f / 60.0f, 0, 0});

    // B is not reached yet: 31 of 60 frames are done, so the camera is at about x = 5.17. The new
    // blend has to start there, not at A or B, or the picture would jump.
    SwitchTo(c, {BlendStyle::Linear, 0.5f});
    Frames(1, kFrame);
    EXPECT_EQ(brain->activeVirtualCamera(), c);
    glm::vec3 from = camera->transform()->position();
    ExpectBrainVecNear(from, {5.0f + 10.0f / 60.0f, 0, 0});
    // 15 frames are 0.25 s, half of the new blend, so the camera is midway between the frozen
    // start and C, at about (2.58, 10, 0).
    Frames(15, kFrame);
    ExpectBrainVecNear(camera->transform()->position(), (from + glm::vec3(0, 20, 0)) * 0.5f);
}

TEST_F(CameraBrainTest, TiesGoToTheCameraActivatedOrRaisedLast) {
    SwitchTo(b, {BlendStyle::Cut, 0});
    Frames(1);
    // All at 10 now raises nobody: B, raised last, stays live.
    b->SetPriority(10);
    Frames(1);
    EXPECT_EQ(brain->activeVirtualCamera(), b);

    // Lowering and raising again counts as a raise even though A ends at the 10 it had before, so
    // A moves ahead of B in the tie.
    a->SetPriority(9);
    a->SetPriority(10);
    Frames(1);
    EXPECT_EQ(brain->activeVirtualCamera(), a);

    // Reactivation moves C to the front of the tie without any change of priority.
    c->gameObject()->SetActive(false);
    c->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(brain->activeVirtualCamera(), c);

    // The live camera going away hands over to the next in line.
    c->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(brain->activeVirtualCamera(), a);
    // C is still disabled, so once A is gone B is the one left to take over.
    GameObject::Destroy(a->gameObject());
    Frames(2);
    EXPECT_EQ(brain->activeVirtualCamera(), b);
}

TEST_F(CameraBrainTest, BlendsRunOnScaledTime) {
    SwitchTo(b, {BlendStyle::Linear, 0.5f});
    Frames(1, kFrame);
    Time::SetTimeScale(0);
    // These 60 frames are a full second unscaled, twice the length of the blend. At time scale 0
    // they must not move it.
    Frames(60, kFrame);
    EXPECT_TRUE(brain->isBlending());
    ExpectBrainVecNear(camera->transform()->position(), {0, 0, 0});
    Time::SetTimeScale(1);
    // With the scale back at 1, 30 frames supply the whole 0.5 s, which shows that the stopped
    // second was not counted.
    Frames(30, kFrame);
    EXPECT_FALSE(brain->isBlending());
}

TEST_F(CameraBrainTest, FollowsALiveCameraThatMoves) {
    // No priority changes here: the brain has to read the live camera's transform again after the
    // switch, not keep a copy from when it went live.
    a->transform()->SetPosition({3, 4, 5});
    Frames(1);
    ExpectBrainVecNear(camera->transform()->position(), {3, 4, 5});
}

} // namespace
} // namespace pc::test
