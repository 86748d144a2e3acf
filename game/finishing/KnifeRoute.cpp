/*
 * Turns an outline picture into a route for the knife and a mask for the cut. WalkOutline orders
 * the opaque pixels, Waypoints maps them to world places, and OutsideOfOutline floods the rest
 * from the edges. All of them share one alpha test, and the walk and the flood share the same four
 * neighbour steps. HasOutline should be asked first, because a walk over an empty picture still
 * returns one pixel.
 */
#include "game/finishing/KnifeRoute.h"

#include <array>

#include "engine/render/Texture2D.h"

namespace pc::KnifeRoute {

namespace {

/// The neighbour steps in the order they are tried, paired by index.
constexpr std::array<int, 4> kStepCol{0, 1, 0, -1};
constexpr std::array<int, 4> kStepRow{1, 0, -1, 0};

bool Opaque(const Texture2D& outline, int col, int row) {
    return outline.GetPixel(col, row).a > kOutlineAlpha;
}

glm::ivec2 StartPixel(const Texture2D& outline) {
    for (int col = 0; col < outline.width(); ++col) {
        for (int row = 0; row < outline.height(); ++row) {
            if (Opaque(outline, col, row)) {
                return {col, row};
            }
        }
    }
    // Also returned when nothing is opaque, so HasOutline tests the returned pixel again.
    return {0, 0};
}

} // namespace

bool HasOutline(const Texture2D& outline) {
    const glm::ivec2 start = StartPixel(outline);
    return outline.width() > 0 && outline.height() > 0 && Opaque(outline, start.x, start.y);
}

std::vector<glm::ivec2> WalkOutline(const Texture2D& outline) {
    const int width = outline.width();
    const int height = outline.height();
    glm::ivec2 current = StartPixel(outline);
    std::vector<glm::ivec2> pixels{current};
    if (width <= 0 || height <= 0) {
        return pixels;
    }
    std::vector<bool> visited(static_cast<size_t>(width) * height, false);
    auto index = [width](glm::ivec2 pixel) {
        return static_cast<size_t>(pixel.y) * width + pixel.x;
    };
    // The start counts as visited, so a closed outline ends beside it without repeating it.
    visited[index(current)] = true;
    const int maxSteps = width * height;
    for (int step = 0; step < maxSteps; ++step) {
        bool moved = false;
        // The first fitting neighbour wins and the walk never backs up, so side branches can be
        // left out. On a 3 × 3 ring it goes (0, 0), (0, 1), (0, 2), (1, 2), (2, 2), (2, 1), (2,
        // 0), (1, 0) and stops.
        for (size_t k = 0; k < kStepCol.size() && !moved; ++k) {
            glm::ivec2 next(current.x + kStepCol[k], current.y + kStepRow[k]);
            if (next.x < 0 || next.x >= width || next.y < 0 || next.y >= height ||
                visited[index(next)] || !Opaque(outline, next.x, next.y)) {
                continue;
            }
            visited[index(next)] = true;
            pixels.push_back(next);
            current = next;
            moved = true;
        }
        if (!moved) {
            break;
        }
    }
    return pixels;
}

std::vector<bool> OutsideOfOutline(const Texture2D& outline) {
    const int width = outline.width();
    const int height = outline.height();
    std::vector<bool> outside(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0), false);
    std::vector<glm::ivec2> open;
    auto reach = [&](int col, int row) {
        const size_t index = static_cast<size_t>(row) * width + col;
        // Marked when pushed, not when popped, so a pixel enters the stack at most once.
        if (!outside[index] && !Opaque(outline, col, row)) {
            outside[index] = true;
            open.emplace_back(col, row);
        }
    };
    // All four edges are seeded, since an outline touching the border can split the outside into
    // separate areas.
    for (int col = 0; col < width; ++col) {
        reach(col, 0);
        reach(col, height - 1);
    }
    for (int row = 0; row < height; ++row) {
        reach(0, row);
        reach(width - 1, row);
    }
    while (!open.empty()) {
        const glm::ivec2 at = open.back();
        open.pop_back();
        // Without diagonal steps the flood cannot slip between outline pixels that touch only at
        // their corners.
        for (size_t k = 0; k < kStepCol.size(); ++k) {
            const int col = at.x + kStepCol[k];
            const int row = at.y + kStepRow[k];
            if (col >= 0 && col < width && row >= 0 && row < height) {
                reach(col, row);
            }
        }
    }
    return outside;
}

std::vector<glm::vec3> Waypoints(const std::vector<glm::ivec2>& pixels, glm::ivec2 pictureSize,
                                 const glm::vec3& centre, float length) {
    // The floor of 1 avoids dividing by zero for an empty picture. With length 10, centre 0 and
    // 100 × 100 pixels a step is 0.1, so pixel (25, 50) lands at x = 5 - 2.5 = 2.5, z = -5 + 5 =
    // 0.
    const float dCol = length / static_cast<float>(std::max(pictureSize.x, 1));
    const float dRow = length / static_cast<float>(std::max(pictureSize.y, 1));
    const float half = length / 2;
    std::vector<glm::vec3> points;
    points.reserve(pixels.size());
    for (glm::ivec2 pixel : pixels) {
        points.emplace_back(centre.x + half - static_cast<float>(pixel.x) * dCol, centre.y,
                            centre.z - half + static_cast<float>(pixel.y) * dRow);
    }
    return points;
}

std::vector<glm::vec3> BorderSquare(const glm::vec3& centre, float length) {
    const float half = length / 2;
    // Starts at the corner where Waypoints puts pixel (0, 0), and repeats it as the fifth point to
    // close the square.
    return {centre + glm::vec3(half, 0, -half), centre + glm::vec3(half, 0, half),
            centre + glm::vec3(-half, 0, half), centre + glm::vec3(-half, 0, -half),
            centre + glm::vec3(half, 0, -half)};
}

} // namespace pc::KnifeRoute
