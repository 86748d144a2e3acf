/*
 * Checks an outline by simulating one greedy walk over it. A first pass counts the opaque pixels
 * and fixes the start; the walk then marks pixels as visited and never backtracks. Comparing the
 * walked count with the total, and the last position with the start, yields a fault text or an
 * empty string.
 */
#include "content/generator/KnifeWalk.h"

#include <cstdlib>
#include <vector>

#include <fmt/format.h>

namespace pc::content {
namespace {

/// The outline in texture terms: column x, row y counted from the bottom row.
class Outline {
public:
    explicit Outline(const Image& image) : image_(image) {}

    bool Opaque(int x, int y) const {
        if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) {
            return false;
        }
        // The image stores its top row first, so row y from the bottom is height - 1 - y; the 3
        // selects alpha.
        size_t at = (static_cast<size_t>(image_.height - 1 - y) * image_.width + x) * 4 + 3;
        return image_.rgba[at] > 25; // alpha above 0.1
    }
    int width() const { return image_.width; }
    int height() const { return image_.height; }

private:
    const Image& image_;
};

} // namespace

std::string KnifeWalkFault(const Image& image) {
    Outline outline(image);
    int total = 0, startX = -1, startY = -1;
    for (int x = 0; x < outline.width(); ++x) {
        for (int y = 0; y < outline.height(); ++y) {
            if (outline.Opaque(x, y)) {
                if (startX < 0) {
                    startX = x;
                    startY = y;
                }
                ++total;
            }
        }
    }
    // Also catches an empty image, where the start is still -1,-1 and would index outside visited.
    if (total < 8) {
        return fmt::format("only {} opaque pixels", total);
    }
    std::vector<uint8_t> visited(static_cast<size_t>(outline.width()) * outline.height(), 0);
    auto seen = [&](int x, int y) -> uint8_t& {
        return visited[static_cast<size_t>(y) * outline.width() + x];
    };
    const int steps[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    int x = startX, y = startY, walked = 1;
    seen(x, y) = 1;
    for (bool moved = true; moved;) {
        moved = false;
        for (const auto& step : steps) {
            int nx = x + step[0], ny = y + step[1];
            // Opaque rejects positions outside the image, so it must be tested before seen, which
            // has no bounds check.
            if (outline.Opaque(nx, ny) && !seen(nx, ny)) {
                x = nx;
                y = ny;
                seen(x, y) = 1;
                ++walked;
                moved = true;
                break;
            }
        }
    }
    if (walked != total) {
        return fmt::format("the walk stops at {},{} after {} of {} pixels", x, y, walked, total);
    }
    // A diagonal neighbour has distance 2 and fails too.
    if (std::abs(x - startX) + std::abs(y - startY) != 1) {
        return fmt::format("the walk ends at {},{}, away from its start {},{}", x, y, startX,
                           startY);
    }
    return {};
}

} // namespace pc::content
