/*
 * Checks raycasts against box and quad colliders: which collider is hit for a layer mask, distance
 * and active state, and what the hit reports. Colliders are placed on or near simple axes, so
 * distances, normals and texture coordinates can be worked out by hand. The expected hits also
 * depend on transforms, masks and switches changed just before a cast, mostly with no frame in
 * between, so the cast has to use their current values.
 */
#include <optional>

#include "common/EngineTest.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/QuadCollider.h"

namespace pc::test {
namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class RaycastTest : public EngineTest {
protected:
    // Places the object before adding the collider. The layer is passed on unchecked, which lets a
    // test use one outside the valid range.
    template <typename T>
    T* Make(const std::string& name, const glm::vec3& position, int layer = 0) {
        GameObject* object = GameObject::Create(name);
        object->transform()->SetPosition(position);
        object->SetLayer(layer);
        return object->AddComponent<T>();
    }

    /// The name of the object hit along +z from the origin, or nothing.
    std::optional<std::string> HitAlongZ(uint32_t mask = LayerMask::kEverything,
                                         float maxDistance = 100) {
        auto hit = Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), maxDistance, mask);
        if (!hit) {
            return std::nullopt;
        }
        return hit->collider->gameObject()->name();
    }
};

TEST_F(RaycastTest, TheNearestColliderOnTheMaskedLayersIsHit) {
    // Unit boxes on the +z axis, created far to near so that list order cannot pass for
    // distance order.
    Make<BoxCollider>("far", {0, 0, 15}, 9);
    Make<BoxCollider>("middle", {0, 0, 10}, 8);
    Make<BoxCollider>("near", {0, 0, 5}, 0);
    struct Case {
        uint32_t mask;
        float maxDistance;
        std::optional<std::string> hit;
    };
    // The boxes' near faces are at 4.5, 9.5 and 14.5. Distance is measured to the face and the
    // limit is inclusive, so 9.5 still hits the middle box and 9.4 does not. Layer 31 holds no box
    // and must change nothing, and an empty mask hits nothing.
    const std::vector<Case> cases = {
        {LayerMask::kEverything, 100, "near"},
        {LayerMask::Of({8, 9}), 100, "middle"},
        {LayerMask::Of({9}), 100, "far"},
        {LayerMask::Of({9, 31}), 100, "far"},
        {0, 100, std::nullopt},
        {LayerMask::Of({8, 9}), 9.4f, std::nullopt}, // the middle box's face is at 9.5
        {LayerMask::Of({8, 9}), 9.5f, "middle"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HitAlongZ(c.mask, c.maxDistance), c.hit)
            << "mask " << c.mask << " within " << c.maxDistance;
    }
    // Leaves out distance and mask, so the defaults have to reach the nearest box as well.
    auto hit = Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}));
    ASSERT_TRUE(hit);
    EXPECT_FLOAT_EQ(hit->distance, 4.5f);
    ExpectNear(hit->point, {0, 0, 4.5f});
    ExpectNear(hit->normal, {0, 0, -1});
}

TEST_F(RaycastTest, OnlyEnabledCollidersOnActiveObjectsAreHit) {
    BoxCollider* near = Make<BoxCollider>("near", {0, 0, 5});
    Make<BoxCollider>("far", {0, 0, 10});
    near->SetEnabled(false);
    EXPECT_EQ(HitAlongZ(), "far");
    near->SetEnabled(true);
    EXPECT_EQ(HitAlongZ(), "near");

    near->gameObject()->SetActive(false);
    EXPECT_EQ(HitAlongZ(), "far");
    near->gameObject()->SetActive(true);
    EXPECT_EQ(HitAlongZ(), "near");

    // A collider under an inactive parent, and one added to an inactive object.
    GameObject* parent = GameObject::Create("parent");
    // The parent is inactive before the child exists, so the child's collider is added without
    // ever having been active. It must stay out of raycasts until the parent is switched on, and
    // then be nearest with its face at 1.5.
    parent->SetActive(false);
    GameObject* child = GameObject::Create("child", parent->transform());
    child->transform()->SetPosition({0, 0, 2});
    child->AddComponent<BoxCollider>();
    EXPECT_EQ(HitAlongZ(), "near");
    parent->SetActive(true);
    EXPECT_EQ(HitAlongZ(), "child");

    GameObject::Destroy(child);
    GameObject::Destroy(near->gameObject());
    // Destroyed objects are checked after a frame has passed, with no claim about casts made
    // before that.
    Frames(1);
    EXPECT_EQ(HitAlongZ(), "far");
}

TEST_F(RaycastTest, BoxesFollowTheirTransformAndMissFromInside) {
    // 4 long in local x; turned 90 degrees about y, local x lies along world -z.
    auto* box = Make<BoxCollider>("box", {0, 0, 10});
    // The offset and size are in local space. After the turn, local z lies along world +x, so the
    // box spans x from 0 to 2 and z from 8 to 12. The ray at x = 1 therefore meets it after 8
    // units.
    box->center = {0, 0, 1};
    box->size = {4, 2, 2};
    box->transform()->SetEulerAngles({0, 90, 0});
    auto hit = Physics::Raycast(Ray({1, 0, 0}, {0, 0, 1}));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 8, 1e-4f);
    ExpectNear(hit->normal, {0, 0, -1});
    // Boxes report no texture coordinate; the field stays zero.
    EXPECT_EQ(hit->textureCoord, glm::vec2(0));

    // Stretching local z by 1.5 moves the side face from x = 2 to x = 3.
    box->transform()->SetLocalScale({1, 1, 1.5f});
    // Starts at x = 10 and meets the side face at 3, hence the distance of 7. The offset is scaled
    // along with the size, so the opposite face stays at x = 0.
    hit = Physics::Raycast(Ray({10, 0, 10}, {-1, 0, 0}));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 7, 1e-4f);
    ExpectNear(hit->normal, {1, 0, 0});

    // This ray starts inside the box and the next one points away from it; neither may report a
    // hit, not even on the far side.
    EXPECT_FALSE(Physics::Raycast(Ray({1, 0, 10}, {0, 0, 1})));
    EXPECT_FALSE(Physics::Raycast(Ray({1, 0, 0}, {0, 0, -1})));
    // A zero scale leaves the box without volume and its transform without an inverse; the cast
    // has to give a miss, not a hit with meaningless numbers.
    box->transform()->SetLocalScale({0, 1, 1});
    EXPECT_FALSE(Physics::Raycast(Ray({1, 0, 0}, {0, 0, 1})));
}

// An empty textureCoord means that the ray is expected to miss; the normal is then not looked at.
struct QuadCase {
    const char* name;
    Ray ray;
    std::optional<glm::vec2> textureCoord;
    glm::vec3 normal;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name in messages instead
// of its raw bytes. It has to stay in the namespace of QuadCase for that.
void PrintTo(const QuadCase& c, std::ostream* out) {
    *out << c.name;
}

class QuadRaycastTest : public RaycastTest, public ::testing::WithParamInterface<QuadCase> {};

// The rug: a unit quad scaled to 10 x 10 and turned 90 degrees about x, so it lies flat at
// y = 0 with its front facing up, u along world +x and v along world +z.
TEST_P(QuadRaycastTest, ReportsTheTextureCoordinateOfTheRug) {
    auto* rug = Make<QuadCollider>("rug", {0, 0, 0});
    rug->transform()->SetLocalScale({10, 10, 1});
    rug->transform()->SetEulerAngles({90, 0, 0});
    const QuadCase& c = GetParam();
    auto hit = Physics::Raycast(c.ray);
    // Stops on a mismatch, so inside the block below the expected coordinate is known to be
    // present.
    ASSERT_EQ(hit.has_value(), c.textureCoord.has_value());
    if (hit) {
        EXPECT_NEAR(hit->textureCoord.x, c.textureCoord->x, 1e-5f);
        EXPECT_NEAR(hit->textureCoord.y, c.textureCoord->y, 1e-5f);
        ExpectNear(hit->normal, c.normal);
        EXPECT_NEAR(hit->point.y, 0, 1e-5f);
        // Ties the distance to the point: going that far along the ray has to end at the reported
        // hit. The Slanted case matters here, since its direction is not given at unit length.
        ExpectNear(hit->point, c.ray.GetPoint(hit->distance));
    }
}

// On this rug u is x / 10 + 0.5 and v is z / 10 + 0.5, so (-4, -4.5) gives (0.1, 0.05). Slanted
// comes down at (2.5, 0, -2.5). FromBelow hits the back: the coordinates stay the same as from
// above, but the normal turns towards the ray's origin.
INSTANTIATE_TEST_SUITE_P(
    Rays, QuadRaycastTest,
    ::testing::Values(
        QuadCase{"Centre", Ray({0, 5, 0}, {0, -1, 0}), glm::vec2(0.5f, 0.5f), {0, 1, 0}},
        QuadCase{"NearACorner", Ray({-4, 5, -4.5f}, {0, -1, 0}), glm::vec2(0.1f, 0.05f), {0, 1, 0}},
        QuadCase{
            "Slanted", Ray({0, 10, -10}, {2.5f, -10, 7.5f}), glm::vec2(0.75f, 0.25f), {0, 1, 0}},
        QuadCase{
            "FromBelow", Ray({2.5f, -3, 2.5f}, {0, 1, 0}), glm::vec2(0.75f, 0.75f), {0, -1, 0}},
        QuadCase{"OffTheEdge", Ray({5.1f, 5, 0}, {0, -1, 0}), std::nullopt, {}},
        QuadCase{"Parallel", Ray({0, 0.5f, -20}, {0, 0, 1}), std::nullopt, {}},
        QuadCase{"PointingAway", Ray({0, 5, 0}, {0, 1, 0}), std::nullopt, {}}),
    [](const ::testing::TestParamInfo<QuadCase>& info) { return info.param.name; });

TEST_F(RaycastTest, LayerMasksOutsideTheLayersAreRefused) {
    // Bits 0, 3 and 31 make 1 + 8 + 0x80000000. In the next mask 32 and -1 are dropped, and only
    // bit 2 remains.
    EXPECT_EQ(LayerMask::Of({0, 3, 31}), 0x80000009u);
    EXPECT_EQ(LayerMask::Of({32, -1, 2}), 0x4u);
    EXPECT_TRUE(Log::Contains("layer 32 is outside", LogLevel::Error));
    EXPECT_FALSE(LayerMask::Contains(LayerMask::kEverything, 40));

    // Layer 40 has no bit in a 32-bit mask, so a collider there is missed even by a cast for
    // everything.
    Make<BoxCollider>("odd", {0, 0, 5}, 40);
    EXPECT_EQ(HitAlongZ(), std::nullopt);
}

} // namespace
} // namespace pc::test
