#pragma once

#include "engine/scene/Component.h"

namespace pc {

/// A widget the player operates (Button, Slider): it has an interactable switch of its own,
/// and enclosing widget groups can turn interaction off too.
class Selectable : public Component {
public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    /// Interactable, active and enabled, and no enclosing CanvasGroup turns interaction off.
    bool IsInteractable() const;

private:
    bool interactable_ = true;
};

} // namespace pc
