#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace pc {

class Texture2D;

/// Where text sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// A vertex on the logical screen (points, origin bottom-left, y up).
struct DrawVertex {
    glm::vec2 position{0};
    /// Texture coordinate (v = 0 at the texture's bottom row).
    glm::vec2 uv{0};
    Color color = Color::white();
};

/// Triangles of one texture (or untextured when the texture is null), drawn in order.
struct DrawTriangles {
    std::shared_ptr<Texture2D> texture;
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
    /// Off for opaque content (the rug) that must be copied without blending.
    bool blend = true;
    /// Drawn only inside this screen rectangle (a scrolling list's viewport); none: anywhere.
    std::optional<Rect> clip;
};

/// A line or block of text laid out inside a screen rectangle.
struct DrawText {
    DrawText(std::string text = {}, float fontSize = 36, Color color = Color::black(),
             Rect rect = {}, TextAnchor anchor = TextAnchor::MiddleCenter)
        : text(std::move(text)), fontSize(fontSize), color(color), rect(rect), anchor(anchor) {}

    std::string text;
    float fontSize;
    Color color;
    Rect rect;
    TextAnchor anchor;
    /// Drawn only inside this screen rectangle; none: anywhere.
    std::optional<Rect> clip;
};

using DrawItem = std::variant<DrawTriangles, DrawText>;

/// What one frame shows, back to front: the world through the live camera, then the canvas.
/// Scene code fills it; a render backend turns it into pixels.
struct DrawList {
    std::vector<DrawItem> items;

    void Clear() { items.clear(); }
    /// A quad from four corners (bottom-left, bottom-right, top-right, top-left) with the
    /// texture's whole area or the given uv corners in the same order.
    void AddQuad(std::shared_ptr<Texture2D> texture, const glm::vec2 (&corners)[4],
                 const Color& color, const glm::vec2 (&uvs)[4], bool blend = true) {
        DrawTriangles quad;
        quad.texture = std::move(texture);
        quad.blend = blend;
        for (int i = 0; i < 4; ++i) {
            quad.vertices.push_back({corners[i], uvs[i], color});
        }
        quad.indices = {0, 1, 2, 0, 2, 3};
        items.emplace_back(std::move(quad));
    }
    void AddText(DrawText text) { items.emplace_back(std::move(text)); }
    /// Confines the items from `first` on to the clip rectangle.
    void ClipFrom(size_t first, const Rect& clip) {
        for (size_t i = first; i < items.size(); ++i) {
            std::visit([&clip](auto& item) { item.clip = clip; }, items[i]);
        }
    }
};

} // namespace pc
