/*
 * Forwards pointer queries to the running UiSystem, looked up at each call with TryGet, and
 * answers false or nullptr when there is none.
 */
#include "engine/ui/EventSystem.h"

#include "engine/base/CurrentInstance.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiSystem.h"

namespace pc {

bool EventSystem::IsPointerOverUi() {
    const InputSystem* input = CurrentInstance<InputSystem>::TryGet();
    UiSystem* ui = CurrentInstance<UiSystem>::TryGet();
    if (input == nullptr || ui == nullptr || input->touches().empty()) {
        return false;
    }
    // The empty check above makes front() valid. Only the first touch counts, even when a later
    // one is over a widget.
    return ui->IsPointerOverGameObject(input->touches().front().fingerId);
}

bool EventSystem::IsPointerOverGameObject(int fingerId) {
    UiSystem* ui = CurrentInstance<UiSystem>::TryGet();
    return ui != nullptr && ui->IsPointerOverGameObject(fingerId);
}

Graphic* EventSystem::Raycast(const glm::vec2& screenPoint) {
    UiSystem* ui = CurrentInstance<UiSystem>::TryGet();
    return ui ? ui->Raycast(screenPoint) : nullptr;
}

} // namespace pc
