#include "engine/render/Camera.h"
#include "common/EngineTest.h"
#include "engine/render/LogicalScreen.h"

namespace pc::test {
namespace {

void ExpectCameraVecNear(const glm::vec3& actual, const glm::vec3& expected,
                         float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public EngineTest {
protected:
    Camera* MakeCamera(const std::string& name, bool orthographic) {
        Camera* camera = GameObject::Create(name)->AddComponent<Camera>();
        camera->orthographic = orthographic;
        return camera;
    }
};

class CameraProjectionTest : public CameraTest, public ::testing::WithParamInterface<bool> {};

// For screen points across the screen and depths in front of and behind the camera:
// ScreenToWorldPoint and WorldToScreenPoint undo each other, the ray through the screen point
// passes through the world point, and the view and projection matrices put it at the same
// screen point.
TEST_P(CameraProjectionTest, ScreenPointsRaysAndMatricesAgree) {
    Camera* camera = MakeCamera("camera", GetParam());
    camera->transform()->SetPosition({1, 8, -6});
    camera->transform()->LookAt({0, 0, 1});
    glm::mat4 worldToClip = camera->projectionMatrix() * camera->worldToCameraMatrix();

    const std::vector<glm::vec2> screenPoints = {{540, 960}, {0, 0},      {1080, 1920}, {0, 1920},
                                                 {1080, 0},  {200, 1500}, {900, 310}};
    for (glm::vec2 screen : screenPoints) {
        Ray ray = camera->ScreenPointToRay(screen);
        for (float depth : {0.3f, 4.0f, 12.5f, -1.0f}) {
            SCOPED_TRACE(testing::Message()
                         << "screen (" << screen.x << ", " << screen.y << ") depth " << depth);
            glm::vec3 world = camera->ScreenToWorldPoint({screen, depth});
            // Screen points run to 1920: a hundredth of a point is float rounding.
            ExpectCameraVecNear(camera->WorldToScreenPoint(world), {screen, depth}, 0.01f);
            if (depth > 0) {
                float along = glm::dot(world - ray.origin, ray.direction);
                ExpectCameraVecNear(ray.GetPoint(along), world);
                glm::vec4 clip = worldToClip * glm::vec4(world, 1);
                glm::vec2 fromMatrices =
                    (glm::vec2(clip) / clip.w + 1.0f) * 0.5f * LogicalScreen::size();
                EXPECT_NEAR(fromMatrices.x, screen.x, 0.05f);
                EXPECT_NEAR(fromMatrices.y, screen.y, 0.05f);
            }
        }
        // The ray starts on the near plane.
        EXPECT_NEAR(camera->WorldToScreenPoint(ray.origin).z, camera->lens.nearClipPlane, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Projections, CameraProjectionTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Orthographic" : "Perspective";
                         });

TEST_F(CameraTest, ScreenAxesFollowTheCameraRightAndUp) {
    // An unturned camera at the origin looks along +z; the edges of the view at depth 10.
    Camera* perspective = MakeCamera("perspective", false);
    float halfHeight = 10 * std::tan(30 * Mathf::Deg2Rad);
    float halfWidth = halfHeight * 9.0f / 16.0f;
    ExpectCameraVecNear(perspective->WorldToScreenPoint({halfWidth, halfHeight, 10}),
                        {1080, 1920, 10});
    ExpectCameraVecNear(perspective->WorldToScreenPoint({-halfWidth, -halfHeight, 10}), {0, 0, 10});
    ExpectCameraVecNear(perspective->ScreenPointToRay({540, 960}).direction, {0, 0, 1}, 1e-5f);

    Camera* orthographic = MakeCamera("orthographic", true);
    orthographic->lens.orthographicSize = 4;
    ExpectCameraVecNear(orthographic->WorldToScreenPoint({2.25f, 4, 7}), {1080, 1920, 7});
    ExpectCameraVecNear(orthographic->ScreenPointToRay({0, 0}).direction, {0, 0, 1}, 1e-5f);

    // Looking straight down from above, screen right is world +x and screen up is world +z.
    orthographic->transform()->SetPosition({0, 20, 0});
    orthographic->transform()->SetEulerAngles({90, 0, 0});
    ExpectCameraVecNear(orthographic->WorldToScreenPoint({2.25f, 0, 4}), {1080, 1920, 20});
}

TEST_F(CameraTest, MainIsTheFirstEnabledMarkedCameraOnAnActiveObject) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* unmarked = MakeCamera("unmarked", false);
    Camera* disabled = MakeCamera("disabled", false);
    disabled->isMain = true;
    disabled->SetEnabled(false);
    Camera* inactive = MakeCamera("inactive", false);
    inactive->isMain = true;
    inactive->gameObject()->SetActive(false);
    Camera* first = MakeCamera("first", false);
    first->isMain = true;
    Camera* second = MakeCamera("second", false);
    second->isMain = true;
    EXPECT_EQ(Camera::main(), first);

    first->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), second);
    inactive->gameObject()->SetActive(true);
    EXPECT_EQ(Camera::main(), inactive);
    EXPECT_NE(Camera::main(), unmarked);
}

} // namespace
} // namespace pc::test
