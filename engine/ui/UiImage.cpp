/*
 * Turns an image into tinted triangles for the draw list. AddTo finds the sprite's share of its
 * texture as fractions, then takes one of three paths: up to nine quads for a sliced sprite with a
 * border, a fan for a radial fill, or one quad for the rest. Points reach the screen through the
 * widget's layout, so scale and rotation apply to each path alike.
 */
#include "engine/ui/UiImage.h"

#include <algorithm>

#include "engine/math/Math.h"
#include "engine/ui/WidgetWalk.h"

namespace pc {

void UiImage::SetFillAmount(float amount) {
    fillAmount_ = Mathf::Clamp01(amount);
}

void UiImage::AddTo(DrawList& list, const WidgetNode& node) const {
    Rect uvs(0, 0, 1, 1);
    DrawTriangles mesh;
    if (sprite_) {
        const Texture2D& texture = *sprite_->texture();
        // A texture without a size keeps the full 0 to 1 range, which avoids dividing by zero.
        if (texture.width() > 0 && texture.height() > 0) {
            const Rect& r = sprite_->rect();
            float w = static_cast<float>(texture.width());
            float h = static_cast<float>(texture.height());
            uvs = {r.x / w, r.y / h, r.width / w, r.height / h};
        }
        mesh.texture = sprite_->texture();
    }
    if (type_ == Type::Sliced && sprite_ && sprite_->border() != glm::vec4(0)) {
        AddSlices(list, node, uvs);
        return;
    }
    Rect area = node.layout.localRect();
    Color color = DrawColor(node);
    // Takes a point of the unit square and uses it for both place and texture, so a partial fill
    // crops the sprite and does not squeeze it.
    auto vertex = [&](const glm::vec2& unit) {
        glm::vec2 local = glm::vec2(area.x, area.y) + unit * area.size();
        glm::vec2 uv = glm::vec2(uvs.x, uvs.y) + unit * uvs.size();
        mesh.vertices.push_back({node.layout.ToScreen(local), uv, color});
    };

    if (type_ == Type::Filled && fillMethod_ == FillMethod::Radial360) {
        std::vector<glm::vec2> fan = RadialFillFan(fillOrigin_, fillClockwise_, fillAmount_);
        if (fan.empty()) {
            return;
        }
        for (const glm::vec2& point : fan) {
            vertex(point);
        }
        // Triangles share point 0: five points give (0,1,2), (0,2,3) and (0,3,4).
        for (int i = 1; i + 1 < static_cast<int>(fan.size()); ++i) {
            mesh.indices.insert(mesh.indices.end(), {0, i, i + 1});
        }
    } else {
        Rect shown = type_ == Type::Filled ? LinearFillArea(fillMethod_, fillOrigin_, fillAmount_)
                                           : Rect(0, 0, 1, 1);
        if (shown.width <= 0 || shown.height <= 0) {
            return;
        }
        vertex({shown.xMin(), shown.yMin()});
        vertex({shown.xMax(), shown.yMin()});
        vertex({shown.xMax(), shown.yMax()});
        vertex({shown.xMin(), shown.yMax()});
        mesh.indices = {0, 1, 2, 0, 2, 3};
    }
    list.items.emplace_back(std::move(mesh));
}

void UiImage::AddSlices(DrawList& list, const WidgetNode& node, const Rect& uvs) const {
    Rect area = node.layout.localRect();
    const glm::vec4& border = sprite_->border();
    // Borders of 20 and 20 in a width of 30 give 30 / 40 = 0.75, so each is drawn 15 wide; the
    // smaller axis ratio applies to both axes. The tiny floor avoids dividing by a zero border.
    float fit = std::min({1.0f, area.width / std::max(border.x + border.z, 1e-6f),
                          area.height / std::max(border.y + border.w, 1e-6f)});
    glm::vec4 edge = border * std::max(fit, 0.0f);
    const float xs[4] = {area.xMin(), area.xMin() + edge.x, area.xMax() - edge.z, area.xMax()};
    const float ys[4] = {area.yMin(), area.yMin() + edge.y, area.yMax() - edge.w, area.yMax()};
    // Sprite size over its texture share gives the texture's size in pixels: 64 / 0.25 = 256. The
    // unshrunk border is used here, so a shrunk corner still shows all of its art.
    glm::vec2 texels = sprite_->rect().size() / uvs.size();
    const float us[4] = {uvs.xMin(), uvs.xMin() + border.x / texels.x,
                         uvs.xMax() - border.z / texels.x, uvs.xMax()};
    const float vs[4] = {uvs.yMin(), uvs.yMin() + border.y / texels.y,
                         uvs.yMax() - border.w / texels.y, uvs.yMax()};
    Color color = DrawColor(node);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Sides without a border, or a middle squeezed to nothing, leave empty cells.
            if (xs[column + 1] - xs[column] <= 0 || ys[row + 1] - ys[row] <= 0) {
                continue;
            }
            glm::vec2 corners[4];
            glm::vec2 coords[4];
            const int at[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (int i = 0; i < 4; ++i) {
                int x = column + at[i][0];
                int y = row + at[i][1];
                corners[i] = node.layout.ToScreen({xs[x], ys[y]});
                coords[i] = {us[x], vs[y]};
            }
            list.AddQuad(sprite_->texture(), corners, color, coords);
        }
    }
}

} // namespace pc
