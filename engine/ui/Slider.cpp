/*
 * Keeps a value in [0, 1] and mirrors it in the horizontal anchors of the fill and the handle.
 * DragTo turns a screen point into a fraction of the width and passes it to SetValue, which relies
 * on SetValueWithoutNotify to store it and then tells the listeners.
 */
#include "engine/ui/Slider.h"

#include <cmath>

namespace pc {

void Slider::SetValue(float value) {
    float before = value_;
    SetValueWithoutNotify(value);
    // Compares after clamping, so dragging on past the right end at 1 notifies nobody.
    if (value_ != before) {
        onValueChanged_.Invoke(value_);
    }
}

void Slider::SetValueWithoutNotify(float value) {
    // Clamping cannot repair NaN, so non-finite input, positive infinity included, becomes 0.
    value_ = std::isfinite(value) ? Mathf::Clamp01(value) : 0.0f;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* fill) {
    fillRect_ = fill;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
    handleRect_ = handle;
    UpdateVisuals();
}

void Slider::DragTo(const glm::vec2& screenPoint) {
    const RectTransform* own = GetComponent<RectTransform>();
    if (own == nullptr) {
        return;
    }
    WidgetLayout layout = own->layout();
    glm::mat2 linear(layout.localToScreen);
    if (std::abs(glm::determinant(linear)) < 1e-9f) {
        return;
    }
    glm::vec2 local = glm::vec2(glm::inverse(layout.localToScreen) * glm::vec3(screenPoint, 1));
    Rect area = layout.localRect();
    if (area.width > 0) {
        SetValue((local.x - area.x) / area.width);
    }
}

void Slider::UpdateVisuals() {
    if (RectTransform* fill = fillRect_.Get()) {
        fill->SetAnchors({0, fill->anchorMin().y}, {value_, fill->anchorMax().y});
    }
    if (RectTransform* handle = handleRect_.Get()) {
        handle->SetAnchors({value_, handle->anchorMin().y}, {value_, handle->anchorMax().y});
    }
}

} // namespace pc
