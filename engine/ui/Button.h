#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace pc {

/// A widget that clicks when a finger comes down on it and lifts on it again. It needs a
/// graphic that receives touches on its object or below (usually an Image beside it); it tints
/// its target graphic by state.
class Button : public Selectable {
public:
    UiEvent<>& onClick() { return onClick_; }

    /// The graphic tinted by state; when empty, the Graphic on the button's own object.
    void SetTargetGraphic(Graphic* graphic) { targetGraphic_ = graphic; }
    Graphic* targetGraphic() const;

    /// The tints for the resting, held and non-interactable states.
    Color normalColor = Color::white();
    Color pressedColor = Color::FromBytes(200, 200, 200);
    Color disabledColor = Color::FromBytes(200, 200, 200, 128);

    /// A finger that came down on the button is still held.
    bool pressed() const { return pressed_; }

    // Called by the engine's widget input (UiSystem).
    void SetPressed(bool pressed);
    /// Runs the click listeners if the button is interactable.
    void Click();

protected:
    void LateUpdate() override { ApplyTint(); }
    void OnDisable() override;

private:
    void ApplyTint();

    UiEvent<> onClick_;
    Ref<Graphic> targetGraphic_;
    /// The Graphic on the button's own object, once found: the tint is set every frame.
    mutable Ref<Graphic> ownGraphic_;
    bool pressed_ = false;
};

} // namespace pc
