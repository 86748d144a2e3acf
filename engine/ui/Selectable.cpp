#include "engine/ui/Selectable.h"

#include <typeinfo>

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace pc {

bool Selectable::IsInteractable() const {
    if (!interactable_ || !isActiveAndEnabled()) {
        return false;
    }
    // Asked for every button each frame a touch is down: the groups are found by their exact
    // type (the class is final) without gathering them into a list.
    for (const GameObject* object = gameObject(); object != nullptr; object = object->parent()) {
        for (const auto& component : object->components()) {
            if (typeid(*component) != typeid(CanvasGroup)) {
                continue;
            }
            const auto& group = static_cast<const CanvasGroup&>(*component);
            if (group.enabled() && !group.interactable()) {
                return false;
            }
        }
    }
    return true;
}

} // namespace pc
