#include "game/tufting/RopeController.h"
#include "common/GameTest.h"
#include "engine/render/SplineMesh.h"
#include "engine/scene/GameObject.h"

namespace pc::test {
namespace {

/// Moves its object to a new place in Update, as the controller moves the cursor and its gun.
class Mover : public Component {
public:
    glm::vec3 to{0};

protected:
    void Update() override { transform()->SetPosition(to); }
};

class RopeControllerTest : public GameTest {
protected:
    /// A mover made first (so it moves before the rope follows, as the controller does), a
    /// rope of `nodes` nodes along x, ending near the gun.
    void Build(int nodes) {
        GameObject* gunObject = GameObject::Create("gun");
        gunObject->transform()->SetPosition({2, 1, 0});
        gun = gunObject->AddComponent<Mover>();
        gun->to = {2, 1, 0};
        GameObject* ropeObject = GameObject::Create("rope");
        spline = ropeObject->AddComponent<SplineMesh>();
        std::vector<glm::vec3> positions;
        for (int i = 0; i < nodes; ++i) {
            positions.push_back({-7 + i, 0.5f, 3});
        }
        spline->SetNodes(positions);
        rope = ropeObject->AddComponent<RopeController>();
        rope->ropeFollow = gunObject->transform();
        rope->mat = Material::Create("Yarn");
        spline->material = rope->mat;
    }

    Mover* gun = nullptr;
    SplineMesh* spline = nullptr;
    RopeController* rope = nullptr;
};

// Node 9 keeps the offset it had from the gun before the first frame; the nodes between the
// cone and the end trail after it to their hanging places; the cone and the nodes past the end
// stay.
TEST_F(RopeControllerTest, RopeEndFollowsTheGunWithItsOffset) {
    Build(12);
    Frames(1);
    const glm::vec3 offset = glm::vec3(2, 0.5f, 3) - glm::vec3(2, 1, 0);
    EXPECT_EQ(rope->spline.Get(), spline);
    EXPECT_NEAR(glm::distance(rope->offset9, offset), 0, 1e-5f);

    const glm::vec3 places[] = {{-3, 0.01f, 4}, {4.5f, 0.01f, -4}, {0, 0.01f, 0}};
    for (const glm::vec3& place : places) {
        gun->to = place;
        Frames(1);
        EXPECT_NEAR(glm::distance(spline->nodePosition(RopeController::node9), place + offset), 0,
                    1e-5f)
            << "same frame as the move";
    }
    // Built straight, the rope hangs on the line from the cone to the end, trailing behind.
    Frames(30);
    gun->to = {6, 0.01f, 6};
    Frames(1);
    glm::vec3 cone = spline->nodePosition(0);
    glm::vec3 end = spline->nodePosition(RopeController::node9);
    glm::vec3 middle = glm::mix(cone, end, 5.0f / 9);
    EXPECT_GT(glm::distance(spline->nodePosition(5), middle), 0.1f) << "trailing";
    Frames(60);
    EXPECT_NEAR(glm::distance(spline->nodePosition(5), middle), 0, 1e-3f);
    EXPECT_NEAR(glm::distance(cone, glm::vec3(-7, 0.5f, 3)), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(spline->nodePosition(10), glm::vec3(3, 0.5f, 3)), 0, 1e-5f);

    rope->SetColor(Color(0.1f, 0.5f, 0.9f));
    EXPECT_EQ(spline->material->color(), Color(0.1f, 0.5f, 0.9f)) << "the rope draws with it";
}

// Too short a spline is reported once and left alone.
TEST_F(RopeControllerTest, ShortSplineIsReportedOnceAndLeftAlone) {
    Build(9);
    gun->to = {-4, 0, -4};
    Frames(5);
    EXPECT_TRUE(
        Log::Contains(fmt::format(RopeController::kShortSplineLog, "rope", 9, 9), LogLevel::Error));
    int reports = 0;
    for (const LogLine& line : Log::Lines()) {
        reports += line.level == LogLevel::Error ? 1 : 0;
    }
    EXPECT_EQ(reports, 1);
    EXPECT_NEAR(glm::distance(spline->nodePosition(8), glm::vec3(1, 0.5f, 3)), 0, 1e-5f);
}

} // namespace
} // namespace pc::test
