/*
 * Walks the object trees of the loaded scenes depth first, parents before children, and gathers
 * the points. The order is stable for an unchanged scene, which matters to a caller that picks by
 * index from a seed.
 */
#include "app/monkey/ScreenButtons.h"

#include "app/autoplay/AutoplayHand.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace pc {

namespace {

void CollectBelow(GameObject& object, std::vector<glm::vec2>& found) {
    if (!object.activeSelf()) {
        // Skips the whole branch, including children whose own active flag is set.
        return;
    }
    if (std::optional<glm::vec2> point = PressPoint(object)) {
        found.push_back(*point);
    }
    for (const auto& child : object.children()) {
        CollectBelow(*child, found);
    }
}

} // namespace

std::vector<glm::vec2> PressableButtons() {
    std::vector<glm::vec2> found;
    for (Scene* scene : Engine::Current().scenes().loadedScenes()) {
        for (const auto& root : scene->roots()) {
            CollectBelow(*root, found);
        }
    }
    return found;
}

} // namespace pc
