/*
 * Draws small pictures from text, lets a CutTest rig turn them into a pixel route with the A key,
 * and walks a player along it while C is held. The route is checked as a list of pixels, the walk
 * through the player's world position. Key state is injected and takes effect as frames are
 * stepped, so each key change needs a frame before its result is read. Text rows run from the top
 * while pixel rows count from the bottom, and both drawing helpers apply the same flip.
 */
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "common/GameTest.h"
#include "engine/input/Input.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "game/rigs/CutTest.h"

namespace pc::test {
namespace {

/// A picture drawn as text, top row first: '#' is opaque, anything else transparent.
std::shared_ptr<Texture2D> Drawing(const std::vector<std::string>& rows) {
    // The width comes from the first row, so a drawing needs at least one row and rows of equal
    // length.
    int height = static_cast<int>(rows.size());
    auto texture = Texture2D::Create(static_cast<int>(rows[0].size()), height);
    for (int line = 0; line < height; ++line) {
        for (int col = 0; col < static_cast<int>(rows[line].size()); ++col) {
            texture->SetPixel(col, height - 1 - line,
                              rows[line][col] == '#' ? Color::white() : Color::clear());
        }
    }
    texture->Apply();
    return texture;
}

/// The opaque pixels of a drawing as (column, row), row 0 at the bottom.
std::set<std::pair<int, int>> OpaquePixels(const std::vector<std::string>& rows) {
    // Pairs in a set give an order-free comparison with the walk; glm vectors have no operator< to
    // be set keys themselves.
    std::set<std::pair<int, int>> pixels;
    int height = static_cast<int>(rows.size());
    for (int line = 0; line < height; ++line) {
        for (int col = 0; col < static_cast<int>(rows[line].size()); ++col) {
            if (rows[line][col] == '#') {
                pixels.emplace(col, height - 1 - line);
            }
        }
    }
    return pixels;
}

bool EdgeNeighbours(glm::ivec2 a, glm::ivec2 b) {
    // The sum of both distances is 1 for a side neighbour, 2 for a diagonal one and 0 for the same
    // pixel.
    return std::abs(a.x - b.x) + std::abs(a.y - b.y) == 1;
}

class CutTestTest : public GameTest {
protected:
    /// A rig on `texture` whose player starts away from the route.
    CutTest* MakeRig(std::shared_ptr<Texture2D> texture) {
        GameObject* knife = GameObject::Create("knife");
        knife->transform()->SetPosition({3, 1, 3});
        GameObject* object = GameObject::Create("CutTest");
        // Stays inactive until the texture and the player are set, so the rig does not become
        // active without them.
        object->SetActive(false);
        auto* rig = object->AddComponent<CutTest>();
        rig->texture2D = std::move(texture);
        rig->player = knife->transform();
        object->SetActive(true);
        return rig;
    }

    // The frame after the release matters: without it a second Press of the same key would not be
    // seen as a new one.
    void Press(KeyCode key) {
        Input::InjectKey(key, true);
        Frames(1);
        Input::InjectKey(key, false);
        Frames(1);
    }
    // Steps no frame after the release. A caller that reads a paused position must step one
    // itself.
    void Hold(KeyCode key, int frames) {
        Input::InjectKey(key, true);
        Frames(frames);
        Input::InjectKey(key, false);
    }

    // Counts exact matches, which Log::Contains cannot do, to tell one build from two.
    static int LinesReading(const std::string& text) {
        int count = 0;
        for (const LogLine& line : Log::Lines()) {
            count += line.text == text ? 1 : 0;
        }
        return count;
    }
};

struct OnePointCase {
    const char* name;
    std::vector<std::string> drawing;
    glm::ivec2 pixel;
    // Where the player must stand: the pixel's lower corner, not its middle. Column 3 of 4 gives 3
    // * 10 / 4 = 7.5 in x, row 1 of 2 gives 1 * 10 / 2 = 5 in z.
    glm::vec3 world;
};

class CutTestOnePointTest : public CutTestTest,
                            public ::testing::WithParamInterface<OnePointCase> {};

TEST_P(CutTestOnePointTest, TheWalkHoldsThePlayerOnItsPixelsCorner) {
    const OnePointCase& c = GetParam();
    CutTest* rig = MakeRig(Drawing(c.drawing));
    Press(KeyCode::A);
    // A picture without an opaque pixel still yields a route of one point, (0, 0), rather than an
    // empty one.
    EXPECT_EQ(rig->pixelPath, std::vector<glm::ivec2>{c.pixel});
    Hold(KeyCode::C, 3);
    glm::vec3 at = rig->player->position();
    EXPECT_NEAR(at.x, c.world.x, 1e-4f);
    EXPECT_NEAR(at.y, c.world.y, 1e-4f);
    EXPECT_NEAR(at.z, c.world.z, 1e-4f);
}

// A 4 x 2 picture on the 10-unit square: columns are 2.5 units apart along x, rows 5 along z.
INSTANTIATE_TEST_SUITE_P(
    Walks, CutTestOnePointTest,
    ::testing::Values(OnePointCase{"Transparent", {"....", "...."}, {0, 0}, {0, 0, 0}},
                      OnePointCase{"LoneTopRightPixel", {"...#", "...."}, {3, 1}, {7.5f, 0, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RingCase {
    const char* name;
    std::vector<std::string> drawing;
    // The leftmost column decides first, then the lowest pixel in it. In "RaisedLeftColumn" the
    // bottom row begins at column 1, yet the start is (0, 1), not (1, 0).
    glm::ivec2 start;
};

class CutTestRingTest : public CutTestTest, public ::testing::WithParamInterface<RingCase> {};

TEST_P(CutTestRingTest, AOnePixelRingIsWalkedOnceAroundFromItsLeftmostLowestPixel) {
    const RingCase& c = GetParam();
    CutTest* rig = MakeRig(Drawing(c.drawing));
    Press(KeyCode::A);
    const std::vector<glm::ivec2>& walk = rig->pixelPath;
    ASSERT_FALSE(walk.empty());
    EXPECT_EQ(walk.front(), c.start);

    std::set<std::pair<int, int>> visited;
    for (const glm::ivec2& pixel : walk) {
        // emplace reports false for a pixel already visited, so a repeated pixel fails here.
        EXPECT_TRUE(visited.emplace(pixel.x, pixel.y).second) << pixel.x << "," << pixel.y;
    }
    EXPECT_EQ(visited, OpaquePixels(c.drawing));
    for (size_t i = 1; i < walk.size(); ++i) {
        EXPECT_TRUE(EdgeNeighbours(walk[i - 1], walk[i])) << "step " << i;
    }
    // The route closes by adjacency: its last pixel touches the first but does not repeat it.
    EXPECT_TRUE(EdgeNeighbours(walk.back(), walk.front()));
}

INSTANTIATE_TEST_SUITE_P(
    Rings, CutTestRingTest,
    ::testing::Values(RingCase{"Rectangle",
                               {".......", ".#####.", ".#...#.", ".#...#.", ".#####.", "......."},
                               {1, 1}},
                      RingCase{"Stepped",
                               {".......", ".####..", ".#..#..", ".#..###", ".#....#", ".######",
                                "......."},
                               {1, 1}},
                      RingCase{"AlongTheEdges", {"#####", "#...#", "#...#", "#####"}, {0, 0}},
                      RingCase{"RaisedLeftColumn", {"###..", "#.###", "##..#", ".####"}, {0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CutTestTest, PressingATwiceBuildsTheRouteOnce) {
    auto texture = Drawing({"###", "#.#", "###"});
    CutTest* rig = MakeRig(texture);
    Press(KeyCode::A);
    std::vector<glm::ivec2> first = rig->pixelPath;
    // The rig shares this texture. A second build would read the cleared picture and give the
    // single point (0, 0), so an unchanged route proves that none took place.
    texture->Fill(Color::clear());
    texture->Apply();
    Press(KeyCode::A);
    EXPECT_EQ(rig->pixelPath, first);
    EXPECT_EQ(LinesReading("生成路径"), 1);
    EXPECT_EQ(LinesReading("路径以生成"), 2);
}

TEST_F(CutTestTest, ReleasingCPausesWhereItIsAndHoldingAgainGoesOnFromThere) {
    auto texture = Drawing({"#####", "#...#", "#...#", "#####"});
    CutTest* interrupted = MakeRig(texture);
    Press(KeyCode::A);
    Hold(KeyCode::C, 30);
    // Lets the release reach the rig before the position is taken as the paused one.
    Frames(1);
    glm::vec3 pausedAt = interrupted->player->position();
    Frames(20);
    EXPECT_EQ(interrupted->player->position(), pausedAt);
    Hold(KeyCode::C, 30);
    Frames(1);
    glm::vec3 resumedTo = interrupted->player->position();
    EXPECT_NE(resumedTo, pausedAt);
    // Both rigs listen to the same keys, so the first is switched off before A and C are pressed
    // for the second.
    interrupted->gameObject()->SetActive(false);

    CutTest* steady = MakeRig(texture);
    Press(KeyCode::A);
    // 60 frames in one go must match 30 + 30 with a pause between: waiting neither adds progress
    // nor loses it.
    Hold(KeyCode::C, 60);
    Frames(1);
    glm::vec3 steadyAt = steady->player->position();
    EXPECT_NEAR(resumedTo.x, steadyAt.x, 1e-4f);
    EXPECT_NEAR(resumedTo.z, steadyAt.z, 1e-4f);
}

TEST_F(CutTestTest, WithoutATextureNothingIsBuilt) {
    CutTest* rig = MakeRig(nullptr);
    Press(KeyCode::A);
    // Unlike a fully transparent picture, a missing one leaves the route empty.
    EXPECT_TRUE(rig->pixelPath.empty());
    EXPECT_TRUE(Log::Contains("texture2D is not set", LogLevel::Error));
    EXPECT_EQ(LinesReading("生成路径"), 0);
}

} // namespace
} // namespace pc::test
