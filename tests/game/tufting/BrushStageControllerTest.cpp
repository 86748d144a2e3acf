/*
 * Drags the pointer over a paintable rug and checks both where the brush point ends up and which
 * texels were painted. A press only sets the origin; every Move is a further held frame that
 * shifts the brush by 0.1 unit per screen point and paints the stretch it covered. Tests that call
 * MakeClampingController add a main controller that limits the brush afterwards; the others run
 * without one, on the default step and with no limit.
 */
#include <gtest/gtest.h>

#include "engine/paint/PaintFixture.h"
#include "engine/scene/GameObject.h"
#include "game/core/EventPayload.h"
#include "game/core/GameContext.h"
#include "game/flow/MainGameController.h"
#include "game/tufting/BrushStageController.h"

namespace pc::test {
namespace {

/// A 20-unit rug of 10 texels per unit at the origin, a hard round brush on it and the brush
/// point at `start`. Screen points move the brush 0.1 unit each (the main controller's default).
class BrushStageControllerTest : public PaintTest {
protected:
    void SetUp() override {
        rug = MakeRug(200, 20);
        GameObject* point = GameObject::Create("brushPoint");
        point->transform()->SetPosition(kStart);
        brush = point->transform();
        brushController = GameObject::Create("brush")->AddComponent<BrushStageController>();
        brushController->brushDecal = MakePainter(0.2f, Color::white());
        brushController->brushPoint = brush;
        // Set directly, so most tests need no stage event before the brush reacts to the pointer.
        brushController->isOnBrushStage = true;
    }

    /// A main controller that only answers moveCoeff and ClampMove: awake, never started.
    void MakeClampingController(const glm::vec3& low, const glm::vec3& high) {
        GameObject* object = GameObject::Create("MainGameController");
        object->SetActive(false);
        auto* main = object->AddComponent<MainGameController>();
        // Disabled while the object is still inactive, so that activating it runs Awake, which
        // sets Instance, but not Start.
        main->SetEnabled(false);
        for (const glm::vec3& corner : {low, low, high}) {
            GameObject* marker = GameObject::Create("quadPos");
            marker->transform()->SetPosition(corner);
            main->quadPos.push_back(marker->transform());
        }
        object->SetActive(true);
        ASSERT_EQ(MainGameController::Instance(), main);
    }

    // Turns a world point into a texel: adding 10 moves the rug's corner to 0 and 10 texels make a
    // unit, so x = -1 gives column 90 and z = -2 gives row 80. The height is ignored. The point
    // must lie on the rug, from -10 up to but not including 10, as nothing here checks the range.
    bool PaintedAt(const glm::vec3& world) const {
        int x = static_cast<int>(std::floor((world.x + 10) * 10));
        int y = static_cast<int>(std::floor((world.z + 10) * 10));
        return At(*rug, x, y).a > 0;
    }
    bool NothingPainted() const {
        for (const Color& pixel : rug->texture()->GetPixels()) {
            if (pixel.a > 0) {
                return false;
            }
        }
        return true;
    }
    static void ExpectAt(Transform* transform, const glm::vec3& expected) {
        glm::vec3 at = transform->position();
        EXPECT_NEAR(at.x, expected.x, 1e-4f);
        EXPECT_NEAR(at.y, expected.y, 1e-4f);
        EXPECT_NEAR(at.z, expected.z, 1e-4f);
    }

    static constexpr glm::vec3 kStart{-2, 0, -2};
    /// The bus and the main controller's instance that the brush reaches.
    GameContext game;
    PaintableTexture* rug = nullptr;
    Transform* brush = nullptr;
    BrushStageController* brushController = nullptr;
};

TEST_F(BrushStageControllerTest, ThePressPaintsNothingAndEachHeldFramePaintsItsOwnSegment) {
    Down({500, 500});
    EXPECT_TRUE(NothingPainted());
    ExpectAt(brush, kStart);

    Move({520, 500});
    ExpectAt(brush, kStart + glm::vec3(2, 0, 0));
    // The middle of the 2-unit segment, which shows that a line was painted and not just a dot at
    // its end. The point checked next lies one unit to the side, out of the brush's reach.
    EXPECT_TRUE(PaintedAt(kStart + glm::vec3(1, 0, 0)));
    EXPECT_FALSE(PaintedAt(kStart + glm::vec3(0, 0, 1)));

    Move({520, 520});
    ExpectAt(brush, kStart + glm::vec3(2, 0, 2));
    EXPECT_TRUE(PaintedAt(kStart + glm::vec3(2, 0, 1)));
    // Each frame's line runs from that frame's start, never across from the drag's start.
    EXPECT_FALSE(PaintedAt(kStart + glm::vec3(1, 0, 1)));

    // The whole picture is compared, so a dab anywhere on release or in the idle frames after it
    // would be noticed.
    std::vector<Color> beforeRelease = rug->texture()->GetPixels();
    Up();
    Frames(2);
    EXPECT_EQ(rug->texture()->GetPixels(), beforeRelease);
    ExpectAt(brush, kStart + glm::vec3(2, 0, 2));
}

TEST_F(BrushStageControllerTest, TheBrushMovesAlongItsOwnAxes) {
    // After a quarter turn the brush's own x axis points along world -z, so 10 screen points to
    // the right become one unit in that direction.
    brush->SetRotation(Euler(0, 90, 0));
    Down({500, 500});
    Move({510, 500});
    ExpectAt(brush, kStart + glm::vec3(0, 0, -1));
}

TEST_F(BrushStageControllerTest, TheClampComesAfterTheSegmentIsPainted) {
    MakeClampingController({-3, 0, -3}, {3, 0, 3});
    brush->SetPosition({2, 0, 0});
    Down({500, 500});
    // 30 points are 3 units, from x = 2 to 5, which is past the limit of 3. Paint at 4.5 shows
    // that the line was drawn to the unclamped end before the brush was pulled back to 3.
    Move({530, 500});
    EXPECT_TRUE(PaintedAt({4.5f, 0, 0}));
    ExpectAt(brush, {3, 0, 0});

    // One unit back from the clamped 3 gives 2. Had the brush kept counting from 5, it would be at
    // 4 and be clamped to 3 again.
    Move({520, 500});
    ExpectAt(brush, {2, 0, 0});
    EXPECT_FALSE(Log::Contains(fmt::format(BrushStageController::kNoControllerLog, 0.1f),
                               LogLevel::Warning));
}

TEST_F(BrushStageControllerTest, WithoutAMainControllerTheBrushIsNotClampedAndSaysSoOnce) {
    Down({500, 500});
    // 200 points carry the brush 20 units to x = 18, beyond the rug's edge at 10, so any limit
    // would show.
    Move({700, 500});
    Move({700, 600});
    ExpectAt(brush, kStart + glm::vec3(20, 0, 10));
    int warnings = 0;
    // The lines are counted because Log::Contains cannot tell one warning from one per frame.
    for (const LogLine& line : Log::Lines()) {
        warnings += line.text == fmt::format(BrushStageController::kNoControllerLog, 0.1f) ? 1 : 0;
    }
    EXPECT_EQ(warnings, 1);
}

TEST_F(BrushStageControllerTest, SwitchedOffItIgnoresThePointerAndSwitchedOnMidHoldItStartsThere) {
    // The stage handlers are called directly: the end of the brush stage switches the brush off,
    // and the end of the paint stage switches it on further down.
    brushController->OnBrushStageEnd({});
    Down({500, 500});
    Move({600, 500});
    EXPECT_TRUE(NothingPainted());
    ExpectAt(brush, kStart);

    brushController->OnPaintStageEnd({});
    // The first frame after switching on only takes 610 as the new origin. Measuring from the
    // press at 500 instead would make the brush jump 11 units.
    Move({610, 500});
    ExpectAt(brush, kStart);
    Move({620, 500});
    ExpectAt(brush, kStart + glm::vec3(1, 0, 0));
}

} // namespace
} // namespace pc::test
