#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace pc {

bool Selectable::IsInteractable() const {
    if (!interactable_ || !isActiveAndEnabled()) {
        return false;
    }
    // Asked for every button each frame a touch is down: the groups are found without
    // gathering them into a list.
    for (const GameObject* object = gameObject(); object != nullptr; object = object->parent()) {
        for (const auto& component : object->components()) {
            const auto* group = detail::ComponentAs<const CanvasGroup>(component.get());
            if (group != nullptr && group->enabled() && !group->interactable()) {
                return false;
            }
        }
    }
    return true;
}

} // namespace pc
