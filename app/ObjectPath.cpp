/*
 * Finds active game objects by a slash-separated list of names. The path is split once, then each
 * loaded scene's tree is walked from its roots, and every active object is tested by comparing its
 * own name and then its ancestors' names from the last to the first.
 */
#include "app/ObjectPath.h"

#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace pc {

namespace {

// Gives at least one name, even for an empty path, which LiesAlong relies on when it calls back().
std::vector<std::string_view> SplitNames(std::string_view path) {
    std::vector<std::string_view> names;
    size_t start = 0;
    for (size_t slash = path.find('/'); slash != std::string_view::npos;
         slash = path.find('/', start)) {
        names.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    names.push_back(path.substr(start));
    return names;
}

/// The object carries the last name, and its ancestors the others in order (matched nearest
/// first, which finds a match whenever there is one).
bool LiesAlong(const GameObject& object, const std::vector<std::string_view>& names) {
    if (object.name() != names.back()) {
        return false;
    }
    size_t wanted = names.size() - 1;
    for (const GameObject* ancestor = object.parent(); ancestor != nullptr && wanted > 0;
         ancestor = ancestor->parent()) {
        // An ancestor that does not match is skipped: for "A/C" and an object at A/B/C, B is
        // passed over and A brings wanted to 0.
        if (ancestor->name() == names[wanted - 1]) {
            --wanted;
        }
    }
    return wanted == 0;
}

void CollectBelow(GameObject& object, const std::vector<std::string_view>& names,
                  std::vector<GameObject*>& found) {
    // Leaving here skips the whole subtree, so children of an inactive object are never found.
    if (!object.activeSelf()) {
        return;
    }
    if (LiesAlong(object, names)) {
        found.push_back(&object);
    }
    for (const auto& child : object.children()) {
        CollectBelow(*child, names, found);
    }
}

} // namespace

std::vector<GameObject*> FindObjectsAlongPath(std::string_view path) {
    std::vector<GameObject*> found;
    std::vector<std::string_view> names = SplitNames(path);
    for (std::string_view name : names) {
        // A leading, trailing or doubled slash makes an empty name, and the search then finds
        // nothing.
        if (name.empty()) {
            return found;
        }
    }
    for (Scene* scene : Engine::Current().scenes().loadedScenes()) {
        for (const auto& root : scene->roots()) {
            CollectBelow(*root, names, found);
        }
    }
    return found;
}

} // namespace pc
