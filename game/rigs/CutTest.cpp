/*
 * Turns the opaque pixels of a texture into a route and moves an object along it. Awake takes the
 * texture's size, from which the world scale and the visited flags follow. PrintPixelPath finds
 * the start, repeats SearchPixelPath until it is stuck, converts the pixels to world points and
 * lets PlayerMove build the paused tween that Update plays while C is held. The current pixel and
 * the visited flags carry the walk from one step to the next.
 */
#include "game/rigs/CutTest.h"

#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace pc {

namespace {

constexpr float kSuitableAlpha = 0.1f;
/// Seconds of one trip along the route.
constexpr float kTripSeconds = 3;
/// Samples per route segment in the animation's length table.
constexpr int kPathResolution = 1;

} // namespace

void CutTest::Awake() {
    if (!texture2D) {
        Log::Error("CutTest: texture2D is not set; pressing A builds nothing");
        return;
    }
    height_Pixel = texture2D->height();
    width_Pixel = texture2D->width();
    // Both axes span `length`, so a picture that isn't square is stretched: at length 10, 100 x 50
    // pixels give 0.1 units per column and 0.2 per row.
    dCol = length / static_cast<float>(width_Pixel);
    dRow = length / static_cast<float>(height_Pixel);
    visited_.assign(static_cast<size_t>(width_Pixel) * height_Pixel, false);
}

void CutTest::Update() {
    if (Input::GetKeyDown(KeyCode::A)) {
        if (!_hasCreate) {
            PrintPixelPath();
            if (_hasCreate) {
                Log::Info("生成路径");
            }
        }
        Log::Info("路径以生成");
    }
    if (cutTween.IsActive()) {
        if (Input::GetKey(KeyCode::C)) {
            if (!cutTween.IsPlaying()) {
                cutTween.Play();
            }
        } else {
            cutTween.Pause();
        }
    }
}

void CutTest::PrintPixelPath() {
    if (width_Pixel == 0 || height_Pixel == 0) {
        Log::Error("CutTest.PrintPixelPath: the texture was missing or empty when the object was "
                   "created");
        return;
    }
    // The old tween and walk are dropped first, so that a repeated call starts afresh.
    cutTween.Kill();
    pixelPath.clear();
    knifePath.clear();
    visited_.assign(visited_.size(), false);
    glm::ivec2 start = GetStartPixel();
    pixelPath.push_back(start);
    Visit(start);

    // A ceiling the walk can't exceed, since each step takes a new pixel: 4 x 4 pixels allow 15
    // steps after the start, below the limit of 16.
    const int maxSteps = width_Pixel * height_Pixel;
    int steps = 0;
    while (steps < maxSteps && SearchPixelPath()) {
        ++steps;
    }
    Log::Info("CutTest: walked {} steps from ({}, {})", steps, start.x, start.y);

    knifePath.reserve(pixelPath.size());
    for (const glm::ivec2& pixel : pixelPath) {
        // Columns run along x and rows along z: with 0.1 and 0.2 units per pixel, (3, 2) becomes
        // (0.3, 0, 0.4).
        knifePath.emplace_back(static_cast<float>(pixel.x) * dCol, 0.0f,
                               static_cast<float>(pixel.y) * dRow);
    }
    PlayerMove();
    _hasCreate = true;
}

glm::ivec2 CutTest::GetStartPixel() {
    for (int col = 0; col < width_Pixel; ++col) {
        for (int row = 0; row < height_Pixel; ++row) {
            if (CheckPixelSuitable(col, row)) {
                curCol = col;
                curRow = row;
                return {col, row};
            }
        }
    }
    return {0, 0};
}

// The walk never backtracks: it ends at the first pixel without a free neighbour, even if opaque
// pixels remain elsewhere. From (2, 2) it tries (2, 3), (3, 2), (2, 1), then (1, 2).
bool CutTest::SearchPixelPath() {
    for (size_t k = 0; k < directionCol_4.size(); ++k) {
        int col = curCol + directionCol_4[k];
        int row = curRow + directionRow_4[k];
        // The bounds test must come first because it guards the flag index: at width 4, column -1
        // of row 1 would give 3, the flag of column 3 in row 0.
        if (!InTexture(col, row) || visited_[static_cast<size_t>(row) * width_Pixel + col] ||
            !CheckPixelSuitable(col, row)) {
            continue;
        }
        curCol = col;
        curRow = row;
        pixelPath.emplace_back(col, row);
        Visit({col, row});
        return true;
    }
    return false;
}

bool CutTest::CheckPixelSuitable(int col, int row) const {
    return texture2D && InTexture(col, row) && texture2D->GetPixel(col, row).a > kSuitableAlpha;
}

void CutTest::PlayerMove() {
    Transform* moved = player.Get();
    if (moved == nullptr) {
        Log::Error("CutTest.PlayerMove: player is not set; nothing follows the route");
        return;
    }
    cutTween = TweenPath(moved, knifePath, kTripSeconds, kPathResolution, lookAhead).SetLoops(-1);
    // Paused at once, so the player stands still until C is held.
    cutTween.Pause();
}

bool CutTest::InTexture(int col, int row) const {
    return col >= 0 && col < width_Pixel && row >= 0 && row < height_Pixel;
}

void CutTest::Visit(glm::ivec2 pixel) {
    if (InTexture(pixel.x, pixel.y)) {
        visited_[static_cast<size_t>(pixel.y) * width_Pixel + pixel.x] = true;
    }
}

} // namespace pc
