#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/WidgetLayout.h"

namespace pc {

class Canvas;

/// The layout rectangle of a widget, a component beside the object's Transform (which keeps the
/// hierarchy, and whose local scale and rotation about z turn the widget about its pivot). The
/// rectangle is placed in its parent's rectangle: the anchors (0 to 1 across the parent) mark a
/// point or an area of the parent, the size is the anchored area plus sizeDelta, and the pivot
/// (0 to 1 across this rectangle) sits at the anchors' pivot point plus anchoredPosition. All in
/// canvas units. An object with a Canvas is a root: it covers the whole screen and its anchors
/// do not apply. A rectangle with no rectangle above it and no Canvas lies in the logical screen.
class RectTransform final : public Component {
public:
    /// A new active object with a RectTransform under `parent` (null: a root of the scene
    /// being built, or of the active scene).
    static RectTransform* Create(std::string name, Transform* parent = nullptr);
    static RectTransform* Create(std::string name, RectTransform* parent) {
        return Create(std::move(name), parent ? parent->transform() : nullptr);
    }

    const glm::vec2& anchorMin() const { return anchorMin_; }
    const glm::vec2& anchorMax() const { return anchorMax_; }
    void SetAnchorMin(const glm::vec2& anchor) { anchorMin_ = anchor; }
    void SetAnchorMax(const glm::vec2& anchor) { anchorMax_ = anchor; }
    void SetAnchors(const glm::vec2& min, const glm::vec2& max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    const glm::vec2& pivot() const { return pivot_; }
    void SetPivot(const glm::vec2& pivot) { pivot_ = pivot; }
    const glm::vec2& anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(const glm::vec2& position) { anchoredPosition_ = position; }
    void SetAnchoredX(float x) { anchoredPosition_.x = x; }
    void SetAnchoredY(float y) { anchoredPosition_.y = y; }
    const glm::vec2& sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const glm::vec2& size) { sizeDelta_ = size; }
    /// Shorthand for a fixed-size rectangle: anchors together at `anchor`, pivot there too.
    void Place(const glm::vec2& anchor, const glm::vec2& position, const glm::vec2& size);
    /// Shorthand for filling the parent, inset by `inset` on every side.
    void Stretch(float inset = 0);

    /// The rectangle in its own space (origin at the pivot), in canvas units.
    Rect rect() const { return layout().localRect(); }
    /// The rectangle in its canvas, from the canvas's bottom-left corner, in canvas units (the
    /// bounds, if this or a parent is rotated).
    Rect canvasRect() const;
    /// The rectangle on the logical screen, in screen points (the bounds, if rotated).
    Rect screenRect() const { return layout().ScreenBounds(); }
    /// The full placement, worked out from the root down at each call.
    WidgetLayout layout() const;
    /// The layout of `child` placed in this parent layout.
    static WidgetLayout ChildLayout(const RectTransform& child, const WidgetLayout& parent);

    /// The canvas this rectangle lies in (its own or the nearest above), or nullptr.
    Canvas* canvas() const;

protected:
    /// Layout only: nothing to do in the frame's passes.
    bool TakesFramePasses() const override { return false; }

private:
    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 anchoredPosition_{0};
    glm::vec2 sizeDelta_{100, 100};
};

} // namespace pc
