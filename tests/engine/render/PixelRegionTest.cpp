/*
 * Adds rectangles to a region and checks that walking its runs visits each added pixel exactly
 * once. A table of layouts drives one test, which counts visits per pixel and compares them with
 * the rectangles put in. Up to the region's limit of rectangles the cover must be exact; past it,
 * extra pixels are tolerated but the total must stay well below the bounding box.
 */
#include "engine/render/PixelRegion.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace pc::test {
namespace {

/// How often ForEachRun visits each pixel.
std::map<std::pair<int, int>, int> Visits(const PixelRegion& region) {
    // A map entry starts at zero, so a pixel reached by two runs ends at 2, and one never reached
    // has no entry.
    std::map<std::pair<int, int>, int> visits;
    region.ForEachRun([&](int x, int y, int count) {
        for (int i = 0; i < count; ++i) {
            ++visits[{x + i, y}];
        }
    });
    return visits;
}

/// Stamp boxes of 21 x 21 pixels every 3 pixels along a diagonal.
std::vector<PixelRect> Diagonal(int stamps) {
    // Neighbours overlap by 18 x 18 pixels, so each box after the first adds 441 - 324 = 117 new
    // ones.
    std::vector<PixelRect> boxes;
    for (int i = 0; i < stamps; ++i) {
        boxes.push_back({i * 3, i * 3, 21, 21});
    }
    return boxes;
}

// Every pixel added is visited once, whatever the rectangles' overlaps, and past the limit of
// rectangles the region still holds all of them without becoming their whole box.
TEST(PixelRegionTest, RunsCoverEveryAddedPixelOnce) {
    const struct {
        const char* name;
        std::vector<PixelRect> added;
    } cases[] = {
        {"one", {{2, 3, 4, 5}}},
        {"overlapping", {{0, 0, 6, 4}, {3, 2, 6, 4}}},
        {"inside the first", {{0, 0, 10, 10}, {2, 2, 3, 3}}},
        {"around the first", {{2, 2, 3, 3}, {0, 0, 10, 10}}},
        {"apart", {{0, 0, 2, 2}, {8, 5, 2, 2}}},
        {"side by side", {{0, 0, 3, 3}, {3, 0, 3, 3}}},
        {"empty ones", {{4, 4, 0, 3}, {1, 1, 2, 2}, {5, 5, 3, 0}}},
        {"a long slanted line", Diagonal(150)},
    };
    for (const auto& [name, added] : cases) {
        SCOPED_TRACE(name);
        PixelRegion region;
        PixelRect box;
        for (const PixelRect& rect : added) {
            region.Add(rect);
            box = box.Union(rect);
        }
        EXPECT_EQ(region.bounds(), box);
        EXPECT_LE(region.rects().size(), PixelRegion::kMaxRects);
        const auto visits = Visits(region);
        for (const auto& [pixel, count] : visits) {
            // An assertion, so a broken region stops at the first bad pixel instead of reporting
            // thousands.
            ASSERT_EQ(count, 1) << pixel.first << ", " << pixel.second;
        }
        for (const PixelRect& rect : added) {
            for (int y = rect.y; y < rect.yMax(); ++y) {
                for (int x = rect.x; x < rect.xMax(); ++x) {
                    ASSERT_TRUE(visits.contains({x, y})) << x << ", " << y;
                }
            }
        }
        if (added.size() <= PixelRegion::kMaxRects) {
            size_t covered = 0;
            for (int y = box.y; y < box.yMax(); ++y) {
                for (int x = box.x; x < box.xMax(); ++x) {
                    for (const PixelRect& rect : added) {
                        // A one-pixel rectangle tests membership. The break counts a pixel once
                        // however many rectangles hold it: the overlapping case gives 24 + 24 - 6
                        // = 42.
                        if (!rect.Intersect({x, y, 1, 1}).empty()) {
                            ++covered;
                            break;
                        }
                    }
                }
            }
            EXPECT_EQ(visits.size(), covered) << "nothing but what was added";
        } else {
            // For 150 stamps the box is 468 x 468 = 219024 pixels, so the limit is 54756, while
            // the stamps themselves cover 441 + 149 * 117 = 17874. That leaves room for merged
            // rectangles but not for one big box.
            EXPECT_LT(visits.size(), static_cast<size_t>(box.width) * box.height / 4)
                << "a slanted line is not its whole box";
        }
    }
}

} // namespace
} // namespace pc::test
