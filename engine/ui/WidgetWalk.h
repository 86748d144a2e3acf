#pragma once

#include <algorithm>
#include <optional>

#include "engine/math/Rect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace pc {

/// One active widget object met while walking a canvas, with what its groups add up to.
struct WidgetNode {
    const GameObject* object = nullptr;
    WidgetLayout layout;
    /// The product of the enclosing groups' opacities.
    float alpha = 1;
    /// No enclosing group has turned interaction off.
    bool interactable = true;
    /// No enclosing group lets touches through.
    bool blocksRaycasts = true;
    /// The viewport of the enclosing scrolling lists (their intersection), on the screen:
    /// the widget shows and takes touches only inside it. None outside any list.
    std::optional<Rect> clip;

    bool ClipContains(const glm::vec2& screenPoint) const {
        return !clip || clip->Contains(screenPoint);
    }
};

namespace detail {

inline std::optional<Rect> Intersect(const std::optional<Rect>& outer, const Rect& inner) {
    if (!outer) {
        return inner;
    }
    float x0 = std::max(outer->xMin(), inner.xMin());
    float y0 = std::max(outer->yMin(), inner.yMin());
    float x1 = std::min(outer->xMax(), inner.xMax());
    float y1 = std::min(outer->yMax(), inner.yMax());
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

template <typename Visit>
void WalkWidget(const GameObject& object, WidgetNode node, Visit& visit) {
    node.object = &object;
    for (const auto& component : object.components()) {
        const auto* group = ComponentAs<const CanvasGroup>(component.get());
        if (group != nullptr && group->enabled()) {
            node.alpha *= group->alpha();
            node.interactable = node.interactable && group->interactable();
            node.blocksRaycasts = node.blocksRaycasts && group->blocksRaycasts();
        }
    }
    visit(static_cast<const WidgetNode&>(node));
    if (const auto* scroll = object.GetComponent<ScrollRect>();
        scroll != nullptr && scroll->enabled()) {
        node.clip = Intersect(node.clip, node.layout.ScreenBounds());
    }
    for (const auto& child : object.children()) {
        if (!child->activeSelf()) {
            continue;
        }
        if (const auto* rect = child->GetComponent<RectTransform>()) {
            WidgetNode below = node;
            below.layout = RectTransform::ChildLayout(*rect, node.layout);
            WalkWidget(*child, below, visit);
        }
    }
}

} // namespace detail

/// Visits the canvas's object and every active widget object below it in drawing order:
/// parents before children, earlier siblings before later ones (so later means in front).
/// Objects without a RectTransform end their branch.
template <typename Visit>
void WalkWidgets(const Canvas& canvas, Visit&& visit) {
    const GameObject* root = canvas.gameObject();
    if (!root->activeInHierarchy()) {
        return;
    }
    WidgetNode node;
    node.layout = canvas.rootLayout();
    detail::WalkWidget(*root, node, visit);
}

} // namespace pc
