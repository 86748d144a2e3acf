#include "engine/render/SplineMesh.h"
#include "common/EngineTest.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldRenderer.h"

namespace pc::test {
namespace {

/// A rope in front of a camera at (0, 0, -10) looking along +z.
class SplineMeshTest : public EngineTest {
protected:
    SplineMeshTest() {
        camera = GameObject::Create("camera")->AddComponent<Camera>();
        camera->transform()->SetPosition({0, 0, -10});
        rope = GameObject::Create("rope")->AddComponent<SplineMesh>();
        rope->material = Material::Create("Yarn");
        rope->material->SetColor(Color(0.2f, 0.6f, 1.0f));
    }

    const DrawTriangles& Draw() {
        list.Clear();
        renderer.Render(*camera, list);
        EXPECT_EQ(list.items.size(), 1u);
        return std::get<DrawTriangles>(list.items.at(0));
    }

    glm::vec2 Screen(const glm::vec3& world) const {
        return glm::vec2(camera->WorldToScreenPoint(world));
    }

    /// The drawn vertices along the ribbon's middle (v = 0.5).
    static std::vector<glm::vec2> Middle(const DrawTriangles& triangles) {
        std::vector<glm::vec2> points;
        for (const DrawVertex& v : triangles.vertices) {
            if (std::abs(v.uv.y - 0.5f) < 1e-5f) {
                points.push_back(v.position);
            }
        }
        return points;
    }

    Camera* camera = nullptr;
    SplineMesh* rope = nullptr;
    WorldRenderer renderer;
    DrawList list;
};

const std::vector<glm::vec3> kArc{{-3, 0, 0},  {-2, 1.2f, 0.5f}, {-1, 0.4f, 1},   {0, -0.6f, 0},
                                  {1, -1, -1}, {2, 0.2f, 0},     {3, 1.5f, 0.5f}, {3.5f, 2, 1}};

// Nodes are read and set in world space but ride on the rope's object.
TEST_F(SplineMeshTest, NodesAreWorldPositionsCarriedByTheObject) {
    rope->transform()->SetPosition({5, 0, 0});
    rope->transform()->SetEulerAngles({0, 90, 0});
    rope->SetNodes({{5, 0, 0}, {6, 1, 2}});
    rope->SetNodePosition(1, {7, 1, 2});
    EXPECT_NEAR(glm::distance(rope->nodePosition(1), glm::vec3(7, 1, 2)), 0, 1e-5f);
    rope->transform()->Translate({0, 3, 0}, Space::World);
    EXPECT_NEAR(glm::distance(rope->nodePosition(1), glm::vec3(7, 4, 2)), 0, 1e-5f);
    EXPECT_EQ(rope->nodeCount(), 2);
}

// The sampled curve holds every node, in order, with no gap wider than the rope and no kink:
// consecutive steps turn by a small angle only.
TEST_F(SplineMeshTest, CurvePassesSmoothlyThroughEveryNode) {
    rope->width = 0.2f;
    rope->SetNodes(kArc);
    std::vector<glm::vec3> curve = rope->SampleCurve();
    size_t next = 0;
    for (const glm::vec3& point : curve) {
        if (next < kArc.size() && glm::distance(point, kArc[next]) < 1e-5f) {
            ++next;
        }
    }
    EXPECT_EQ(next, kArc.size()) << "node " << next << " missing or out of order";
    EXPECT_NEAR(glm::distance(curve.back(), kArc.back()), 0, 1e-5f);
    for (size_t i = 1; i + 1 < curve.size(); ++i) {
        glm::vec3 in = curve[i] - curve[i - 1];
        glm::vec3 out = curve[i + 1] - curve[i];
        ASSERT_LE(glm::length(in), rope->width) << i;
        ASSERT_GT(glm::dot(glm::normalize(in), glm::normalize(out)), std::cos(glm::radians(25.0f)))
            << "kink at sample " << i;
    }
}

// The rope's end pulled far back past its neighbours (as the gun drags it across the rug): the
// short span between the two close nodes stays a short, gentle bend instead of a loop.
TEST_F(SplineMeshTest, PulledEndNeitherLoopsNorOvershoots) {
    rope->width = 0.05f;
    rope->SetNodes({{0, 0, 0}, {2, 0, 0}, {2.2f, 0, 0.1f}, {-4, 0, 3}});
    std::vector<glm::vec3> curve = rope->SampleCurve();
    glm::vec3 from(2, 0, 0);
    glm::vec3 to(2.2f, 0, 0.1f);
    bool inSpan = false;
    for (const glm::vec3& point : curve) {
        if (glm::distance(point, from) < 1e-5f) {
            inSpan = true;
        } else if (glm::distance(point, to) < 1e-5f) {
            break;
        } else if (inSpan) {
            EXPECT_LT(glm::distance(point, (from + to) * 0.5f), glm::distance(from, to) * 0.75f);
        }
    }
    EXPECT_TRUE(inSpan);
}

// On screen the ribbon's middle runs through every node.
TEST_F(SplineMeshTest, RibbonMiddleRunsThroughTheNodesOnScreen) {
    rope->SetNodes(kArc);
    std::vector<glm::vec2> middle = Middle(Draw());
    for (const glm::vec3& node : kArc) {
        glm::vec2 expected = Screen(node);
        float nearest = std::numeric_limits<float>::max();
        for (const glm::vec2& p : middle) {
            nearest = std::min(nearest, glm::distance(p, expected));
        }
        EXPECT_LT(nearest, 0.05f) << node.x;
    }
}

// A straight rope across the view at depth 10 is `width` tall on screen wherever it runs, and
// its rows stand square to it.
TEST_F(SplineMeshTest, RibbonIsWidthWideFacingTheCamera) {
    rope->width = 0.5f;
    rope->SetNodes({{-3, 0, 0}, {-1, 0, 0}, {1, 0, 0}, {3, 0, 0}});
    const DrawTriangles& ribbon = Draw();
    float expected = Screen({0, 0.25f, 0}).y - Screen({0, -0.25f, 0}).y;
    float centre = Screen({0, 0, 0}).y;
    float top = -1e9f;
    float bottom = 1e9f;
    for (const DrawVertex& v : ribbon.vertices) {
        float offset = v.position.y - centre;
        // v = 0 on one edge, 1 on the other: the offset across is linear in v.
        EXPECT_NEAR(std::abs(offset), std::abs(v.uv.y - 0.5f) * expected, 0.05f);
        top = std::max(top, v.position.y);
        bottom = std::min(bottom, v.position.y);
    }
    EXPECT_NEAR(top - bottom, expected, 0.05f);
    EXPECT_GT(expected, 10.0f) << "a width that shows";
}

// Seen end-on, the side is taken square to the line of sight: a rope running toward the camera
// keeps its width at the screen's right instead of collapsing.
TEST_F(SplineMeshTest, RibbonAlongTheLineOfSightKeepsItsWidth) {
    rope->width = 0.5f;
    rope->SetNodes({{0, 0, 0}, {0, 0, 2}, {0, 0, 4}});
    const DrawTriangles& ribbon = Draw();
    float left = 1e9f;
    float right = -1e9f;
    for (const DrawVertex& v : ribbon.vertices) {
        ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
        left = std::min(left, v.position.x);
        right = std::max(right, v.position.x);
    }
    EXPECT_NEAR(right - left, Screen({0.25f, 0, 0}).x - Screen({-0.25f, 0, 0}).x, 0.05f);
}

// The yarn's colour shaded round: edges darker than the middle, alpha kept.
TEST_F(SplineMeshTest, ShadingDarkensTheEdgesOfTheYarnColour) {
    rope->material->SetColor(Color(0.2f, 0.6f, 0.9f, 0.8f));
    rope->SetNodes(kArc);
    const DrawTriangles& ribbon = Draw();
    EXPECT_EQ(ribbon.texture, nullptr);
    for (const DrawVertex& v : ribbon.vertices) {
        ASSERT_FLOAT_EQ(v.color.a, 0.8f);
        // Hue kept: every channel scaled alike.
        ASSERT_NEAR(v.color.r / v.color.b, 0.2f / 0.9f, 1e-3f);
        float across = std::abs(v.uv.y - 0.5f) * 2;
        if (across > 0.99f) {
            EXPECT_LT(v.color.b, 0.6f);
        } else if (across < 0.01f) {
            EXPECT_GT(v.color.b, 0.75f);
        }
    }
}

TEST_F(SplineMeshTest, DrawsNothingWithoutMaterialNodesOrWidth) {
    rope->SetNodes({{0, 0, 0}});
    list.Clear();
    renderer.Render(*camera, list);
    EXPECT_TRUE(list.items.empty()) << "one node";

    rope->SetNodes(kArc);
    rope->width = 0;
    renderer.Render(*camera, list);
    EXPECT_TRUE(list.items.empty()) << "no width";

    rope->width = 0.1f;
    rope->material = nullptr;
    renderer.Render(*camera, list);
    EXPECT_TRUE(list.items.empty()) << "no material";
}

} // namespace
} // namespace pc::test
