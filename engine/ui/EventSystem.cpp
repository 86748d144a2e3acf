#include "engine/ui/EventSystem.h"

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"

namespace pc {

bool EventSystem::IsPointerOverUi() {
    Engine* engine = Engine::TryCurrent();
    if (engine == nullptr || engine->input().touches().empty()) {
        return false;
    }
    return engine->ui().IsPointerOverGameObject(engine->input().touches().front().fingerId);
}

bool EventSystem::IsPointerOverGameObject(int fingerId) {
    Engine* engine = Engine::TryCurrent();
    return engine != nullptr && engine->ui().IsPointerOverGameObject(fingerId);
}

Graphic* EventSystem::Raycast(const glm::vec2& screenPoint) {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->ui().Raycast(screenPoint) : nullptr;
}

} // namespace pc
