/*
 * Places a widget's rectangle by composing the layouts above it. layout() climbs the parents until
 * it meets a Canvas or a parent without a RectTransform, and ChildLayout applies anchors, pivot,
 * rotation and scale at each level on the way back. Nothing is cached, so setters have nothing to
 * invalidate, but a query costs one step per level.
 */
#include "engine/ui/RectTransform.h"

#include "engine/render/LogicalScreen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"

namespace pc {

RectTransform* RectTransform::Create(std::string name, Transform* parent) {
    return GameObject::Create(std::move(name), parent)->AddComponent<RectTransform>();
}

void RectTransform::Place(const glm::vec2& anchor, const glm::vec2& position,
                          const glm::vec2& size) {
    SetAnchors(anchor, anchor);
    pivot_ = anchor;
    anchoredPosition_ = position;
    sizeDelta_ = size;
}

void RectTransform::Stretch(float inset) {
    SetAnchors({0, 0}, {1, 1});
    pivot_ = {0.5f, 0.5f};
    anchoredPosition_ = {0, 0};
    // The anchored area is the whole parent and sizeDelta adds to it, so an inset of 10 needs -20
    // to take 10 off both sides.
    sizeDelta_ = {-2 * inset, -2 * inset};
}

WidgetLayout RectTransform::ChildLayout(const RectTransform& child, const WidgetLayout& parent) {
    Rect area = parent.localRect();
    glm::vec2 low = glm::vec2(area.x, area.y) + child.anchorMin_ * parent.size;
    glm::vec2 high = glm::vec2(area.x, area.y) + child.anchorMax_ * parent.size;
    // With the anchored area running from 50 to 150 on an axis and a pivot of 0.5, the pivot sits
    // at 100 plus anchoredPosition.
    glm::vec2 pivotAt = low + (high - low) * child.pivot_ + child.anchoredPosition_;

    const Transform& transform = *child.transform();
    glm::mat3 turn = glm::mat3_cast(transform.localRotation());
    glm::vec2 scale = glm::vec2(transform.localScale());
    glm::mat3 local(1);
    // The first two columns are the rotated axes with z dropped, each scaled; the third moves the
    // origin to the pivot, so turning and scaling happen about it.
    local[0] = glm::vec3(glm::vec2(turn[0]) * scale.x, 0);
    local[1] = glm::vec3(glm::vec2(turn[1]) * scale.y, 0);
    local[2] = glm::vec3(pivotAt, 1);

    WidgetLayout layout;
    // Local scale is left out because the matrix carries it; applying it here too would count it
    // twice.
    layout.size = high - low + child.sizeDelta_;
    layout.pivot = child.pivot_;
    layout.localToScreen = parent.localToScreen * local;
    return layout;
}

WidgetLayout RectTransform::layout() const {
    if (const Canvas* own = GetComponent<Canvas>()) {
        return own->rootLayout();
    }
    Transform* parent = transform()->parent();
    const RectTransform* parentRect =
        parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
    if (parentRect != nullptr) {
        return ChildLayout(*this, parentRect->layout());
    }
    WidgetLayout screen;
    screen.size = LogicalScreen::size();
    screen.pivot = {0, 0};
    return ChildLayout(*this, screen);
}

Rect RectTransform::canvasRect() const {
    Rect onScreen = screenRect();
    const Canvas* root = canvas();
    // With no canvas above, the rectangle keeps its screen points.
    float scale = root ? root->scaleFactor() : 1.0f;
    return {onScreen.x / scale, onScreen.y / scale, onScreen.width / scale,
            onScreen.height / scale};
}

Canvas* RectTransform::canvas() const {
    return gameObject()->GetComponentInParent<Canvas>();
}

} // namespace pc
