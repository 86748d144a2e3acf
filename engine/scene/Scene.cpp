/*
 * Lends out a scene's roots as a separate list of plain pointers, which later changes to the scene
 * do not update.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/GameObject.h"

namespace pc {

Scene::Scene(std::string name) : name_(std::move(name)) {}

// Defined here because destroying the owned roots needs the full GameObject type.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    roots.reserve(roots_.size());
    for (const auto& root : roots_) {
        roots.push_back(root.get());
    }
    return roots;
}

} // namespace pc
