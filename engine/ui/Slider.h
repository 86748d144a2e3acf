#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace pc {

/// A horizontal slider with a value from 0 (left) to 1 (right). A finger that comes down on it
/// sets the value from where it is across the slider's rectangle, and drags it while held. The
/// fill rectangle (optional) is stretched from its parent's left edge to the value; the handle
/// (optional) is anchored at the value.
class Slider : public Selectable {
public:
    float value() const { return value_; }
    /// Clamps to [0, 1]; tells the listeners when the value changed.
    void SetValue(float value);
    /// Sets the value without telling the listeners.
    void SetValueWithoutNotify(float value);
    UiEvent<float>& onValueChanged() { return onValueChanged_; }

    /// Can be null.
    void SetFillRect(RectTransform* fill);
    /// Can be null.
    void SetHandleRect(RectTransform* handle);
    RectTransform* fillRect() const { return fillRect_.Get(); }
    RectTransform* handleRect() const { return handleRect_.Get(); }

    // Called by the engine's widget input (UiSystem).
    void DragTo(const glm::vec2& screenPoint);

private:
    void UpdateVisuals();

    float value_ = 0;
    UiEvent<float> onValueChanged_;
    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
};

} // namespace pc
