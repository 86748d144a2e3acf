/*
 * Builds a cover with a round hole out of untextured geometry in a draw list. The material's
 * opening value sets the hole's radius, and that radius picks between nothing, one plain quad, or
 * a rim ring followed by a cover ring. Both rings are made in the widget's local space, mapped to
 * the screen vertex by vertex and clipped to the widget's screen bounds.
 */
#include "engine/ui/WipeImage.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/ui/WidgetWalk.h"

namespace pc {

namespace {

constexpr int kSegments = 48;

/// The band between two circles round `centre`, each ring vertex mapped to the screen.
DrawTriangles Ring(const WidgetNode& node, glm::vec2 centre, float inner, float outer,
                   const Color& color) {
    DrawTriangles ring;
    for (int i = 0; i < kSegments; ++i) {
        float angle = 2.0f * Mathf::PI * static_cast<float>(i) / kSegments;
        glm::vec2 direction{std::cos(angle), std::sin(angle)};
        ring.vertices.push_back({node.layout.ToScreen(centre + direction * inner), {}, color});
        ring.vertices.push_back({node.layout.ToScreen(centre + direction * outer), {}, color});
    }
    // Even indices are inner vertices and odd ones outer, two triangles per segment. The modulo
    // closes the ring: segment 47 joins vertices 94 and 95 to 0 and 1.
    for (int i = 0; i < kSegments; ++i) {
        int a = 2 * i;
        int b = 2 * ((i + 1) % kSegments);
        ring.indices.insert(ring.indices.end(), {a, a + 1, b + 1, a, b + 1, b});
    }
    return ring;
}

} // namespace

void WipeImage::AddTo(DrawList& list, const WidgetNode& node) const {
    if (!material) {
        return;
    }
    float open = Mathf::Clamp01(material->GetFloat(kNearClip));
    Rect area = node.layout.localRect();
    glm::vec2 centre = area.center();
    float halfDiagonal = glm::length(area.size()) * 0.5f;
    // The rim must have left the corners too before nothing is left to draw.
    float reach = halfDiagonal * (1 + rimWidth);
    // With a half diagonal of 100 and a rim of 0.04, reach is 104; at 0.5 the hole's radius is 52,
    // the rim spans 52 to 56 and the cover 56 to 150.
    float hole = open * reach;
    // An empty rectangle leaves here too, since both values are then 0.
    if (hole >= reach) {
        return;
    }
    Color cover = DrawColor(node);
    glm::vec2 corners[4];
    node.layout.ScreenCorners(corners);
    glm::vec2 low = glm::min(glm::min(corners[0], corners[1]), glm::min(corners[2], corners[3]));
    glm::vec2 high = glm::max(glm::max(corners[0], corners[1]), glm::max(corners[2], corners[3]));
    Rect screen(low.x, low.y, high.x - low.x, high.y - low.y);
    // Fully closed needs no hole, so one quad covers the rectangle and no rim shows.
    if (hole <= 0) {
        list.AddQuad(nullptr, corners, cover, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        return;
    }
    float rimOuter = hole + rimWidth * halfDiagonal;
    // Only the cover's alpha is passed on, so the rim fades with it but keeps its own colour.
    DrawTriangles rim = Ring(node, centre, hole, rimOuter, rimColor * Color(1, 1, 1, cover.a));
    rim.clip = screen;
    list.items.emplace_back(std::move(rim));
    if (rimOuter < halfDiagonal * 1.001f) {
        // Past the corners: the cover ring's outer edge lies off the rectangle, clipped away.
        DrawTriangles rest = Ring(node, centre, rimOuter, halfDiagonal * 1.5f, cover);
        rest.clip = screen;
        list.items.emplace_back(std::move(rest));
    }
}

} // namespace pc
