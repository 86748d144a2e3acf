#include "game/core/VelmoTools.h"

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/ui/EventSystem.h"

namespace pc {

Routine VelmoTools::DelayCourntine(float timer, std::function<void()> onDone) {
    co_await WaitSeconds(timer);
    if (onDone) {
        onDone();
    }
}

bool VelmoTools::IsPointerOverUi() {
    if (Engine::TryCurrent() == nullptr || Input::touchCount() == 0) {
        return false;
    }
    return EventSystem::IsPointerOverGameObject(Input::GetTouch(0).fingerId);
}

} // namespace pc
