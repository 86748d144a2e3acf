#include "engine/ui/UiImage.h"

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
        if (texture.width() > 0 && texture.height() > 0) {
            const Rect& r = sprite_->rect();
            float w = static_cast<float>(texture.width());
            float h = static_cast<float>(texture.height());
            uvs = {r.x / w, r.y / h, r.width / w, r.height / h};
        }
        mesh.texture = sprite_->texture();
    }
    Rect area = node.layout.localRect();
    Color color = DrawColor(node);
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

} // namespace pc
