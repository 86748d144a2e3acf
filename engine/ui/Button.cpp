/*
 * Derives the tint from the pressed flag and IsInteractable at each state change and again every
 * LateUpdate, so a switch flipped on an enclosing group shows without any notification.
 */
#include "engine/ui/Button.h"

namespace pc {

Graphic* Button::targetGraphic() const {
    if (targetGraphic_) {
        return targetGraphic_.Get();
    }
    // Reached only with no assigned target; the lookup repeats until a Graphic is found.
    if (!ownGraphic_) {
        ownGraphic_ = GetComponent<Graphic>();
    }
    return ownGraphic_.Get();
}

void Button::SetPressed(bool pressed) {
    pressed_ = pressed;
    ApplyTint();
}

void Button::Click() {
    if (IsInteractable()) {
        onClick_.Invoke();
    }
}

void Button::OnDisable() {
    pressed_ = false;
    ApplyTint();
}

void Button::ApplyTint() {
    Graphic* target = targetGraphic();
    if (target == nullptr) {
        return;
    }
    if (!IsInteractable()) {
        target->SetTint(disabledColor);
    } else {
        target->SetTint(pressed_ ? pressedColor : normalColor);
    }
}

} // namespace pc
