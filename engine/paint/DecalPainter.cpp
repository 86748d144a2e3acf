/*
 * Turns hits in world space into stamps on each paintable whose layer is in the painter's mask. A
 * point is handled as a line whose ends coincide, so both handlers share one path. For each
 * paintable that path maps the line into texels, rejects misses, chooses a coverage table and
 * passes evenly spaced centres on in a single call. A preview stops after the miss test and
 * changes no pixels.
 */
#include "engine/paint/DecalPainter.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/base/CurrentInstance.h"
#include "engine/base/Log.h"
#include "engine/paint/PaintSystem.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace pc {

namespace {

uint8_t ToByte(float channel) {
    return static_cast<uint8_t>(std::lround(Mathf::Clamp01(channel) * 255.0f));
}

// Stamps this many radii apart leave no gap, even between soft edges.
constexpr float kSpacingInRadii = 0.25f;
// Checked before the step count is converted to an integer, which also bounds the list of centres.
constexpr float kMaxStampsPerLine = 65536.0f;

} // namespace

bool DecalPainter::HandleHitPoint(bool preview, int /*priority*/, float pressure, int /*seed*/,
                                  const glm::vec3& position, const glm::quat& rotation) {
    return Paint(preview, pressure, position, position, rotation);
}

bool DecalPainter::HandleHitLine(bool preview, int /*priority*/, float pressure, int /*seed*/,
                                 const glm::vec3& from, const glm::vec3& to,
                                 const glm::quat& rotation) {
    return Paint(preview, pressure, from, to, rotation);
}

bool DecalPainter::Paint(bool preview, float pressure, const glm::vec3& from, const glm::vec3& to,
                         const glm::quat& rotation) {
    bool hit = false;
    // Stamping activates nothing, so the list stays as it is during the loop.
    const std::vector<PaintableTexture*>& paintables =
        CurrentInstance<PaintSystem>::Get().paintables();
    for (PaintableTexture* paintable : paintables) {
        if (LayerMask::Contains(layerMask, paintable->gameObject()->layer())) {
            // `|=` does not short-circuit, so later paintables are still painted after one has
            // been hit.
            hit |= PaintInto(*paintable, preview, pressure, from, to, rotation);
        }
    }
    return hit;
}

bool DecalPainter::PaintInto(PaintableTexture& paintable, bool preview, float pressure,
                             const glm::vec3& from, const glm::vec3& to,
                             const glm::quat& rotation) {
    std::shared_ptr<Texture2D> pixels = paintable.texture();
    if (!pixels || pixels->width() == 0 || pixels->height() == 0) {
        return false;
    }
    glm::mat4 localToWorld = paintable.transform()->localToWorldMatrix();
    // The lengths of the first two matrix columns are the world size of the quad's sides, without
    // its rotation.
    float quadWidth = glm::length(glm::vec3(localToWorld[0]));
    float quadHeight = glm::length(glm::vec3(localToWorld[1]));
    // A quad with no width or height would make the radius divisions and the inverse below
    // meaningless.
    if (quadWidth < 1e-6f || quadHeight < 1e-6f) {
        return false;
    }
    glm::mat4 worldToLocal = glm::inverse(localToWorld);
    auto toTexels = [&](const glm::vec3& world) {
        // The quad spans -0.5 to 0.5 in local x and y, so local x = 0 on a texture 256 wide is
        // texel 128. Local z is dropped, so distance from the quad's plane does not matter here.
        glm::vec3 local(worldToLocal * glm::vec4(world, 1));
        return glm::vec2((local.x + 0.5f) * static_cast<float>(pixels->width()),
                         (local.y + 0.5f) * static_cast<float>(pixels->height()));
    };
    glm::vec2 start = toTexels(from);
    glm::vec2 end = toTexels(to);
    // The radius is in world units and is converted per axis: 0.5 on a quad 2 wide with 256 texels
    // across gives 64. A stretched quad gets an ellipse in texels that looks round in the world.
    float rx = radius / quadWidth * static_cast<float>(pixels->width());
    float ry = radius / quadHeight * static_cast<float>(pixels->height());
    // Misses when the whole line stays more than a radius outside the texture.
    glm::vec2 lowest = glm::min(start, end) - glm::vec2(rx, ry);
    glm::vec2 highest = glm::max(start, end) + glm::vec2(rx, ry);
    if (highest.x < 0 || highest.y < 0 || lowest.x > static_cast<float>(pixels->width()) ||
        lowest.y > static_cast<float>(pixels->height())) {
        return false;
    }
    if (preview) {
        return true;
    }

    // Declared out here so that a table built from the shape lives until StampLine has used it; a
    // round one belongs to the cache.
    std::optional<DecalCoverage> shaped;
    const DecalCoverage* coverage = nullptr;
    if (shape) {
        // The decal's up axis seen in the texture gives its turn about the quad's normal.
        glm::vec3 up(worldToLocal * glm::vec4(rotation * glm::vec3(0, 1, 0), 0));
        glm::vec2 upInTexels(up.x * static_cast<float>(pixels->width()),
                             up.y * static_cast<float>(pixels->height()));
        // Counter-clockwise from the texture's up: an up axis pointing left, (-1, 0), gives a
        // quarter turn. When it points straight along the normal there is no direction to read,
        // and the angle stays 0.
        float angle =
            glm::length(upInTexels) > 1e-6f ? std::atan2(-upInTexels.x, upInTexels.y) : 0.0f;
        shaped = DecalCoverage::FromAlpha(*shape, rx, ry, angle);
        coverage = &*shaped;
    } else {
        coverage = &CurrentInstance<PaintSystem>::Get().coverage().Round(rx, ry, hardness);
    }

    StampInk ink{ToByte(color.r), ToByte(color.g), ToByte(color.b),
                 Mathf::Clamp01(color.a * opacity * pressure), blendMode};
    float length = glm::length(end - start);
    // The smaller radius decides, so a narrow ellipse leaves no gaps: radii 40 and 20 give 5
    // texels. The floor of one texel keeps tiny brushes from stamping the same texel repeatedly.
    float spacing = std::max(1.0f, kSpacingInRadii * std::min(rx, ry));
    if (length / spacing > kMaxStampsPerLine) {
        Log::Error("DecalPainter::HandleHitLine: a line of {} texels is too long to paint", length);
        return false;
    }
    // Rounding up keeps the gaps at or below the spacing: length 12 with spacing 5 gives 3 steps
    // and 4 centres, 4 texels apart, both ends included. A point gives 0 steps and one centre.
    int steps = static_cast<int>(std::ceil(length / spacing));
    centres_.clear();
    for (int i = 0; i <= steps; ++i) {
        glm::vec2 point =
            steps == 0 ? start : start + (end - start) * (static_cast<float>(i) / steps);
        // Floor, not a plain cast, which would pull -0.3 into texel 0 instead of -1. Centres may
        // lie outside the texture while their stamps still reach it.
        centres_.emplace_back(static_cast<int>(std::floor(point.x)),
                              static_cast<int>(std::floor(point.y)));
    }
    // One change per line: a fast drag lays dozens of stamps a frame, and readers that follow
    // the texture's changes would otherwise lose track and redo all of it.
    paintable.StampLine(*coverage, centres_, ink);
    return true;
}

} // namespace pc
