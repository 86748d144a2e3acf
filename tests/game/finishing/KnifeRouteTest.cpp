#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Texture2D.h"
#include "game/finishing/KnifeRoute.h"

namespace pc::test {
namespace {

/// A picture drawn as rows of text, top row first: '#' is an outline pixel, '.' clear.
std::shared_ptr<Texture2D> Picture(const std::vector<std::string>& rows) {
    const int height = static_cast<int>(rows.size());
    const int width = static_cast<int>(rows.front().size());
    auto picture = Texture2D::Create(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool outline =
                rows[static_cast<size_t>(height - 1 - y)][static_cast<size_t>(x)] == '#';
            picture->SetPixel(x, y, outline ? Color::white() : Color::white().WithAlpha(0));
        }
    }
    picture->Apply();
    return picture;
}

using Walk = std::vector<glm::ivec2>;

struct WalkCase {
    const char* name;
    std::vector<std::string> rows;
    Walk expected;
};

// Rows are drawn top first, so the bottom row is row 0.
const WalkCase kWalks[] = {
    // The lowest pixel of the leftmost opaque column starts; up (row + 1) beats right.
    {"up before right", {"##.", "##.", "..."}, {{0, 1}, {0, 2}, {1, 2}, {1, 1}}},
    // With right and down only, right comes first.
    {"right before down", {"...", "##.", ".#."}, {{0, 1}, {1, 1}, {1, 0}}},
    // A closed ring: every pixel once, ending beside the start.
    {"ring",
     {"###", "#.#", "###"},
     {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}, {1, 0}}},
    // A gap ends the walk at its first dead end.
    {"gap", {"#.#", "#..", "#.#"}, {{0, 0}, {0, 1}, {0, 2}}},
    // No outline at all: the single pixel (0, 0).
    {"empty", {"..", ".."}, {{0, 0}}},
};

TEST(KnifeRouteTest, TheWalkStartsLowestInTheLeftmostColumnAndTriesUpRightDownLeft) {
    for (const WalkCase& walk : kWalks) {
        EXPECT_EQ(KnifeRoute::WalkOutline(*Picture(walk.rows)), walk.expected) << walk.name;
    }
    EXPECT_FALSE(KnifeRoute::HasOutline(*Picture({"..", ".."})));
    EXPECT_TRUE(KnifeRoute::HasOutline(*Picture({"..", ".#"})));
}

// The rug is turned over about world z before the knife: the picture's columns run along
// world -x, its rows along +z, over a square of `length` centred on the rug.
TEST(KnifeRouteTest, WaypointsMirrorColumnsOntoWorldMinusXAndRowsOntoPlusZ) {
    const glm::vec3 centre(1, 0.5f, -2);
    Walk pixels{{0, 0}, {5, 0}, {0, 5}, {9, 9}};
    std::vector<glm::vec3> points = KnifeRoute::Waypoints(pixels, {10, 10}, centre, 10);
    ASSERT_EQ(points.size(), pixels.size());
    EXPECT_EQ(points[0], centre + glm::vec3(5, 0, -5));
    EXPECT_EQ(points[1], centre + glm::vec3(0, 0, -5));
    EXPECT_EQ(points[2], centre + glm::vec3(5, 0, 0));
    EXPECT_EQ(points[3], centre + glm::vec3(-4, 0, 4));
}

// What the outline encloses stays with the rug; what a flood from the edge reaches is waste.
TEST(KnifeRouteTest, TheWasteIsWhatLiesOutsideTheOutline) {
    auto ring = Picture({".....", ".###.", ".#.#.", ".###.", "....."});
    std::vector<bool> outside = KnifeRoute::OutsideOfOutline(*ring);
    ASSERT_EQ(outside.size(), 25u);
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 5; ++col) {
            const bool edge = row == 0 || row == 4 || col == 0 || col == 4;
            EXPECT_EQ(outside[static_cast<size_t>(row) * 5 + col], edge) << col << "," << row;
        }
    }
}

TEST(KnifeRouteTest, TheBorderSquareGoesOnceRoundTheRugAtItsHeight) {
    const glm::vec3 centre(0, 1, 0);
    std::vector<glm::vec3> square = KnifeRoute::BorderSquare(centre, 10);
    ASSERT_EQ(square.size(), 5u);
    EXPECT_EQ(square.front(), square.back());
    for (size_t i = 0; i + 1 < square.size(); ++i) {
        EXPECT_FLOAT_EQ(glm::length(square[i + 1] - square[i]), 10) << i;
        EXPECT_FLOAT_EQ(square[i].y, 1);
        EXPECT_FLOAT_EQ(std::abs(square[i].x), 5);
        EXPECT_FLOAT_EQ(std::abs(square[i].z), 5);
    }
}

} // namespace
} // namespace pc::test
