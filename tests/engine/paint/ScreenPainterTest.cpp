/*
 * Drives a screen painter with injected fingers and looks for red on the rug below. A touch
 * becomes a ray through a camera, the ray has to hit the rug's collider on an accepted layer, and
 * the decal painter on the same object then lays the stamp. The tests vary the finger, layer mask,
 * camera and missing components, and read pixels back at world points. The scene is built in the
 * fixture's constructor, so each test starts with an unpainted rug.
 */
#include "engine/paint/ScreenPainter.h"

#include <algorithm>
#include <string>

#include "PaintFixture.h"
#include "engine/input/Input.h"
#include "engine/physics/QuadCollider.h"
#include "engine/render/Camera.h"

namespace pc::test {
namespace {

constexpr int kRugLayer = 8;
constexpr int kScreenTexels = 64;

/// A flat rug with a collider on layer 8 under a main camera looking straight down, and a
/// screen painter stamping red.
class ScreenPainterTest : public PaintTest {
protected:
    ScreenPainterTest() {
        rug = MakeRug(kScreenTexels);
        rug->gameObject()->SetLayer(kRugLayer);
        // The painter finds the rug by raycast, so the paintable alone would not be enough.
        rug->gameObject()->AddComponent<QuadCollider>();
        mainCamera = MakeCamera({0, 10, 0}, true);
        GameObject* object = GameObject::Create("painter");
        DecalPainter* decal = object->AddComponent<DecalPainter>();
        decal->radius = 0.3f;
        decal->color = Color(1, 0, 0);
        decal->hardness = 1;
        painter = object->AddComponent<ScreenPainter>();
    }

    static Camera* MakeCamera(const glm::vec3& position, bool isMain) {
        auto* camera = GameObject::Create("camera")->AddComponent<Camera>();
        camera->transform()->SetPosition(position);
        camera->transform()->SetEulerAngles({90, 0, 0});
        // Only a camera marked as main is used when the painter has none of its own; the flag lets
        // a test add a second one that must not be picked by itself.
        camera->isMain = isMain;
        return camera;
    }

    /// Holds the first finger over a world point of the rug for a frame.
    void TouchOver(const glm::vec3& world, const Camera& camera) {
        Down(glm::vec2(camera.WorldToScreenPoint(world)));
    }

    bool PaintedAt(const glm::vec3& world) const {
        // Undoes the rug's placement: 10 units wide, centred on the origin, v along z. The point
        // (2, 0, -3) gives uv (0.7, 0.2) and so texel (44, 12). Points must lie inside the rug's
        // edge, as texel 64 would be out of range.
        glm::vec2 uv = glm::vec2(world.x, world.z) / 10.0f + 0.5f;
        glm::ivec2 texel(uv * float(kScreenTexels));
        // An unpainted rug is transparent and has no red, so red above one half means a stamp
        // landed here.
        return At(*rug, texel.x, texel.y).r > 0.5f;
    }
    bool PaintedAnywhere() const {
        for (int y = 0; y < kScreenTexels; ++y) {
            for (int x = 0; x < kScreenTexels; ++x) {
                if (At(*rug, x, y).a > 0) {
                    return true;
                }
            }
        }
        return false;
    }

    PaintableTexture* rug = nullptr;
    Camera* mainCamera = nullptr;
    ScreenPainter* painter = nullptr;
};

struct TouchCase {
    std::string name;
    bool enabled;
    uint32_t layerMask;
    glm::vec3 target;
    bool stamps;
};

class ScreenPainterTouchTest : public ScreenPainterTest,
                               public ::testing::WithParamInterface<TouchCase> {};

TEST_P(ScreenPainterTouchTest, StampsUnderTheFingerOnlyWhenItsRayHits) {
    const TouchCase& touch = GetParam();
    painter->SetEnabled(touch.enabled);
    painter->layerMask = touch.layerMask;
    TouchOver(touch.target, *mainCamera);
    EXPECT_EQ(PaintedAnywhere(), touch.stamps);
    if (touch.stamps) {
        EXPECT_TRUE(PaintedAt(touch.target));
        // The point mirrored through the centre has to stay bare, which catches a stamp placed
        // with both axes reversed.
        EXPECT_FALSE(PaintedAt(-touch.target)) << "only under the finger";
    }
}

// BesideTheRug aims 0.2 units past the edge at 5. A stamp of radius 0.3 there would still reach
// the rug, so a bare rug shows that the ray's hit decides and not the overlap of the stamp.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenPainterTouchTest,
    ::testing::Values(TouchCase{"OnTheRug", true, LayerMask::kEverything, {2, 0, -3}, true},
                      TouchCase{
                          "OnTheRugsLayer", true, LayerMask::Of({kRugLayer}), {-1, 0, 4}, true},
                      TouchCase{"Disabled", false, LayerMask::kEverything, {2, 0, -3}, false},
                      TouchCase{"OtherLayersOnly", true, LayerMask::Of({0, 3}), {2, 0, -3}, false},
                      TouchCase{"BesideTheRug", true, LayerMask::kEverything, {5.2f, 0, 0}, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(ScreenPainterTest, PaintsEveryFrameAlongTheFirstFingerUntilItLifts) {
    TouchOver({-3, 0, 0}, *mainCamera);
    // Both fingers' events go in before one frame, so the painter sees them together. The first
    // finger stays on z = 0, so paint at z = 3 or -3 could only come from the second.
    Input::InjectFingerDown(1, glm::vec2(mainCamera->WorldToScreenPoint({0, 0, 3})));
    Input::InjectFingerMove(0, glm::vec2(mainCamera->WorldToScreenPoint({3, 0, 0})));
    Frames(1);
    EXPECT_TRUE(PaintedAt({-3, 0, 0}));
    EXPECT_TRUE(PaintedAt({3, 0, 0}));
    EXPECT_FALSE(PaintedAt({0, 0, 3})) << "the second finger paints nothing";

    Input::InjectFingerUp(0);
    // The second finger is still down and moves as the first one lifts. It must not take over as
    // the painting finger in that frame.
    Input::InjectFingerMove(1, glm::vec2(mainCamera->WorldToScreenPoint({0, 0, -3})));
    Frames(1);
    EXPECT_FALSE(PaintedAt({0, 0, -3})) << "in the first finger's Ended frame";
}

TEST_F(ScreenPainterTest, SeesThroughItsOwnCameraWhenOneIsSet) {
    painter->camera = MakeCamera({3, 10, -2}, false);
    // The middle of the screen, where the ray goes straight down from the camera: to (3, 0, -2)
    // through the painter's own and to the origin through the main one.
    Down({540, 960});
    EXPECT_TRUE(PaintedAt({3, 0, -2}));
    EXPECT_FALSE(PaintedAt({0, 0, 0})) << "not through the main camera";
}

TEST_F(ScreenPainterTest, AMissingPartIsLoggedOnceAndPaintsNothing) {
    GameObject::Destroy(painter->GetComponent<DecalPainter>());
    // Lets a frame pass so that the destroyed component is gone before the finger comes down.
    Frames(1);
    Down({540, 960});
    Frames(9);
    EXPECT_FALSE(PaintedAnywhere());
    // Counts afresh on each call, so the later checks include errors logged in between.
    auto errors = [] {
        return std::count_if(Log::Lines().begin(), Log::Lines().end(),
                             [](const LogLine& line) { return line.level == LogLevel::Error; });
    };
    EXPECT_EQ(errors(), 1);
    EXPECT_TRUE(Log::Contains("add a DecalPainter", LogLevel::Error));

    // Swaps one missing part for another: the decal painter is back, but no enabled main camera is
    // left. The new problem stays unreported until the painter is enabled again.
    mainCamera->SetEnabled(false);
    painter->gameObject()->AddComponent<DecalPainter>();
    Frames(5);
    EXPECT_EQ(errors(), 1) << "reported once per enabling";
    painter->SetEnabled(false);
    painter->SetEnabled(true);
    Frames(5);
    EXPECT_TRUE(Log::Contains("no main camera", LogLevel::Error));
    EXPECT_FALSE(PaintedAnywhere());
}

} // namespace
} // namespace pc::test
