/*
 * Puts a CameraMoveTest rig above a paintable rug and feeds it fingers, to check how it chooses
 * between painting, panning and pinching. A still finger starts painting after a hold time, an
 * early move pans, and two fingers change the distance. Results are read from the camera's
 * position, the rig's offset and distance, and the rug's texels. Down, Move and Lift each step a
 * frame of touchDt, while the Inject calls wait for the next stepped frame, which lets two fingers
 * change together.
 */
#include "game/rigs/CameraMoveTest.h"

#include <string>

#include "common/GameTest.h"
#include "engine/input/Input.h"
#include "engine/paint/DecalPainter.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/paint/ScreenPainter.h"
#include "engine/physics/Physics.h"
#include "engine/physics/QuadCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"

namespace pc::test {
namespace {

constexpr glm::vec2 kCentre{540, 960};
constexpr int kTexels = 64;

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

/// The rig on a camera looking straight down from 10 units over the middle of a 10 x 10 rug,
/// with a screen painter; after the first frame the camera sits `distance` (10) further back.
class FreeCameraRigTest : public GameTest {
protected:
    void SetUp() override {
        // Makes the touch helpers step as long a frame as Step(), so hold times and pinch amounts
        // can be worked out from kDt.
        touchDt = kDt;
        StartSdk();
        GameObject* rugObject = GameObject::Create("rug");
        // Inactive until the texture size is set, so the rug comes up with kTexels on each side.
        rugObject->SetActive(false);
        rugObject->transform()->SetLocalScale({10, 10, 1});
        rugObject->transform()->SetEulerAngles({90, 0, 0});
        rug = rugObject->AddComponent<PaintableTexture>();
        rug->width = kTexels;
        rug->height = kTexels;
        rugObject->AddComponent<QuadCollider>();
        rugObject->SetActive(true);

        GameObject* cameraObject = GameObject::Create("RigCamera");
        cameraObject->transform()->SetPosition({0, 10, 0});
        cameraObject->transform()->SetEulerAngles({90, 0, 0});
        // The camera has to be on the object before the rig: the rig reports a missing one as soon
        // as it is added.
        camera = cameraObject->AddComponent<Camera>();
        camera->isMain = true;
        rig = cameraObject->AddComponent<CameraMoveTest>();

        GameObject* painterObject = GameObject::Create("painter");
        DecalPainter* decal = painterObject->AddComponent<DecalPainter>();
        decal->radius = 0.3f;
        decal->color = Color(1, 0, 0);
        painter = painterObject->AddComponent<ScreenPainter>();
        rig->paintDecal = painter;
        // The rig's first frame moves the camera from y = 10 to 20 and leaves the painter
        // disabled, the state the tests start from.
        Step();
    }

    void Step(int count = 1) { Frames(count, kDt); }

    /// The rug's point seen at a screen point now.
    glm::vec3 GroundAt(glm::vec2 screenPoint) const {
        // Uses the camera's present position, so the same screen point gives another ground point
        // after a pan. A miss fails the test and returns the origin.
        auto hit = Physics::Raycast(camera->ScreenPointToRay(screenPoint));
        EXPECT_TRUE(hit) << "off the rug";
        return hit ? hit->point : glm::vec3(0);
    }
    bool PaintedAt(glm::vec3 world) const {
        // Maps world x and z from -5..5 to 0..64: the middle of the rug, 0, gives 0.5 * 64 = 32.
        // The point must lie inside the rug, as an edge at 5 would give 64, one past the last
        // texel.
        glm::ivec2 texel((glm::vec2(world.x, world.z) / 10.0f + 0.5f) * float(kTexels));
        // The decal is pure red, so a high red channel marks a painted texel.
        return rug->texture()->GetPixel(texel.x, texel.y).r > 0.5f;
    }

    static constexpr double kDt = 0.1;
    PaintableTexture* rug = nullptr;
    Camera* camera = nullptr;
    CameraMoveTest* rig = nullptr;
    ScreenPainter* painter = nullptr;
};

TEST_F(FreeCameraRigTest, HoldingStillPaintsThroughThePainterUntilTheFingersLift) {
    ExpectNear(camera->transform()->position(), {0, 20, 0});
    EXPECT_FALSE(painter->enabled()) << "not painting yet";
    glm::vec2 spot = kCentre + glm::vec2(200, -300);
    Down(spot);
    Step(3);
    EXPECT_FALSE(painter->enabled()) << "0.3 s held is not past the hold time";
    Step();
    EXPECT_TRUE(rig->isPainting());
    EXPECT_TRUE(painter->enabled());
    // The painter was enabled only in the step before, so one more frame passes before the rug is
    // read.
    Step();
    glm::vec3 first = GroundAt(spot);
    EXPECT_TRUE(PaintedAt(first));
    // One haptic marks the start of painting. The count is still 1 at the end, so moving and
    // lifting add none.
    EXPECT_EQ(sdk->haptics().plays().size(), 1u);

    glm::vec2 further = spot + glm::vec2(-400, 500);
    Move(further);
    Step();
    EXPECT_FALSE(rig->cameraMoving()) << "a painting finger does not pan";
    ExpectNear(camera->transform()->position(), {0, 20, 0});
    EXPECT_TRUE(PaintedAt(GroundAt(further)));

    Down(kCentre, 1);
    Move(kCentre + glm::vec2(0, 100), 1);
    EXPECT_TRUE(rig->isPainting()) << "a second finger does not stop painting";
    EXPECT_FALSE(rig->cameraMoving());
    Input::InjectFingerUp(0);
    Input::InjectFingerUp(1);
    Step(2);
    EXPECT_FALSE(rig->isPainting());
    EXPECT_FALSE(painter->enabled());
    EXPECT_EQ(sdk->haptics().plays().size(), 1u);
}

TEST_F(FreeCameraRigTest, AFingerMovingBeforeTheHoldTimePansTheGroundAlongWithIt) {
    // Taken before the drag: this ground point must end up under the finger, which ties the pan to
    // the real projection.
    glm::vec3 grabbed = GroundAt(kCentre);
    Down(kCentre);
    glm::vec2 dropped = kCentre + glm::vec2(150, 250);
    Move(dropped);
    EXPECT_TRUE(rig->cameraMoving());
    glm::vec3 seen = camera->WorldToScreenPoint(grabbed);
    EXPECT_NEAR(seen.x, dropped.x, 0.05f);
    EXPECT_NEAR(seen.y, dropped.y, 0.05f);
    EXPECT_FLOAT_EQ(camera->transform()->position().y, 20) << "the height stays";

    // A full second at rest, far past the hold time, yet the touch keeps the role its first move
    // gave it until it lifts.
    Step(10);
    EXPECT_FALSE(rig->isPainting()) << "a pan stays a pan";
    EXPECT_FALSE(painter->enabled());
    EXPECT_FALSE(PaintedAt(GroundAt(dropped)));
    Lift();
    EXPECT_FALSE(rig->cameraMoving());
    Down(dropped);
    Step(5);
    EXPECT_TRUE(rig->isPainting()) << "the next touch may paint";
}

TEST_F(FreeCameraRigTest, ThePanStopsAtTheOffsetBounds) {
    rig->xMin = -1;
    rig->xMax = 1;
    rig->zMin = -2;
    rig->zMax = 2;
    Down(kCentre);
    Move({1000, 1800});
    // The camera moves against the finger: dragging right and up drives x and z to their lower
    // bounds, and the way back to the upper ones. The height part, 10, has no bound here.
    ExpectNear(rig->m_CameraOffset, {-1, 10, -2});
    Move({50, 100});
    ExpectNear(rig->m_CameraOffset, {1, 10, 2});
}

struct PinchCase {
    std::string name;
    float scaleFactor;
    /// How much further apart the fingers get in one frame of 1/60 s.
    float spread;
    // The result is 10 - spread * scaleFactor / 60, held within 5 and 30. A spread of 600 would
    // give 0 and stops at 5; -150 with factor 10 would give 35 and stops at 30.
    float distance;
};

class FreeCameraPinchTest : public FreeCameraRigTest,
                            public ::testing::WithParamInterface<PinchCase> {};

TEST_P(FreeCameraPinchTest, SpreadingBringsTheCameraCloserWithinItsBounds) {
    const PinchCase& pinch = GetParam();
    rig->scaleFactor = pinch.scaleFactor;
    Down({440, 960});
    Down({640, 960}, 1);
    // Each finger takes half the spread, so the midpoint stays at x = 540 and no pan mixes in.
    // Both moves are injected before one frame, so the rig sees a single change.
    Input::InjectFingerMove(0, {440 - pinch.spread / 2, 960});
    Input::InjectFingerMove(1, {640 + pinch.spread / 2, 960});
    Frames(1, 1.0 / 60);
    EXPECT_TRUE(rig->cameraMoving());
    EXPECT_NEAR(rig->distance, pinch.distance, 1e-3f);
    ExpectNear(rig->m_CameraOffset, {0, 10, 0});
    ExpectNear(camera->transform()->position(), {0, 10 + pinch.distance, 0});
}

INSTANTIATE_TEST_SUITE_P(Spreads, FreeCameraPinchTest,
                         ::testing::Values(PinchCase{"Spread100", 1, 100, 10 - 100 / 60.0f},
                                           PinchCase{"Closed100", 1, -100, 10 + 100 / 60.0f},
                                           PinchCase{"TwiceAsSensitive", 2, 100, 10 - 200 / 60.0f},
                                           PinchCase{"FarApartStopsAtMin", 1, 600, 5},
                                           PinchCase{"CloseTogetherStopsAtMax", 10, -150, 30}),
                         [](const auto& info) { return info.param.name; });

TEST_F(FreeCameraRigTest, TwoFingersLandingTogetherStartFromTheirOwnPositions) {
    // An earlier pinch far off leaves its finger positions behind.
    Down({100, 300});
    Down({900, 1700}, 1);
    Move({950, 1750}, 1);
    // Injected without a frame of its own, so both fingers leave in the frame that Lift steps and
    // no lone finger is left to pan.
    Input::InjectFingerUp(0);
    Lift(1);
    // The earlier pinch changed the distance, so it is put back for the sum below.
    rig->distance = 10;
    glm::vec3 offset = rig->m_CameraOffset;

    // Both fingers land in one frame. Measured from the old positions, the gap would seem to
    // shrink from about 1681 pixels to 200 and throw the distance to its upper bound.
    Input::InjectFingerDown(0, {440, 960});
    Input::InjectFingerDown(1, {640, 960});
    Step();
    Input::InjectFingerMove(0, {390, 960});
    Input::InjectFingerMove(1, {690, 960});
    Frames(1, 1.0 / 60);
    EXPECT_NEAR(rig->distance, 10 - 100 / 60.0f, 1e-3f);
    ExpectNear(rig->m_CameraOffset, offset); // no pan: the midpoint stayed
}

TEST_F(FreeCameraRigTest, ThePlainInputStepPansAndPinchesButNeverPaints) {
    // Disabled, the rig does not act on frames by itself; the direct InputHandler() calls do the
    // work, each after the frame that delivers the touch.
    rig->SetEnabled(false);
    glm::vec3 grabbed = GroundAt(kCentre);
    Down(kCentre);
    rig->InputHandler();
    Move(kCentre + glm::vec2(100, 0));
    rig->InputHandler();
    EXPECT_LT(rig->m_CameraOffset.x, -0.1f) << "the ground moved right with the finger";
    Step(10);
    rig->InputHandler();
    EXPECT_FALSE(rig->isPainting());

    Down({300, 960}, 1);
    rig->InputHandler();
    Move({280, 960}, 1);
    rig->InputHandler();
    // The gap grows from 340 to 360 pixels, and the last frame lasted 0.1 s: 20 * 0.1 = 2, so the
    // distance goes from 10 to 8.
    EXPECT_NEAR(rig->distance, 10 - 20 * kDt, 1e-3f);
    // InputHandler() changes the offset and the distance but not the transform, so the screen's
    // middle still shows the same ground point.
    EXPECT_EQ(GroundAt(kCentre), grabbed) << "the camera itself stays where it was";
}

TEST_F(FreeCameraRigTest, WithoutACameraOnItsObjectItSaysSoAndDoesNotMove) {
    GameObject* object = GameObject::Create("NoCamera");
    object->transform()->SetPosition({0, 5, 0});
    auto* bare = object->AddComponent<CameraMoveTest>();
    EXPECT_TRUE(Log::Contains("add a Camera", LogLevel::Error));
    Down(kCentre);
    Move(kCentre + glm::vec2(100, 0));
    // Called directly as well, so the missing camera is covered both in the stepped frames and in
    // the method itself.
    bare->MoveCamera({0, 0});
    ExpectNear(object->transform()->position(), {0, 5, 0});
}

} // namespace
} // namespace pc::test
