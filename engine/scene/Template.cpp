/*
 * Turns templates into live objects and holds the table that maps paths to templates. Both
 * Instantiate overloads go through one helper, which creates the root, places it and then runs the
 * recipe inside a construction batch.
 */
#include "engine/scene/Template.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneContext.h"
#include "engine/scene/Transform.h"

namespace pc {

namespace {

GameObject* Build(const Template& source, Transform* parent,
                  const std::function<void(Transform&)>& place) {
    Lifecycle& lifecycle = SceneContext::Current().lifecycle();
    ConstructionBatch batch;
    // A recipe may itself call Instantiate. The inner call then finds a batch open and joins it,
    // so its objects are released with the outermost instance and not before.
    bool ownBatch = lifecycle.openBatch() == nullptr;
    if (ownBatch) {
        lifecycle.OpenBatch(batch);
    }
    GameObject* root = GameObject::Create(source.name(), parent);
    // Placing comes before the recipe runs, so the recipe can already read the root's requested
    // position.
    if (place) {
        place(*root->transform());
    }
    source.Build(*root);
    if (ownBatch) {
        lifecycle.CloseBatch(batch);
        lifecycle.ReleaseBatch(batch);
    }
    return root;
}

} // namespace

GameObject* Instantiate(const Template& source, Transform* parent) {
    return Build(source, parent, {});
}

GameObject* Instantiate(const Template& source, const glm::vec3& position,
                        const glm::quat& rotation, Transform* parent) {
    return Build(source, parent,
                 [&](Transform& t) { t.SetPositionAndRotation(position, rotation); });
}

void Template::Build(GameObject& root) const {
    if (build_) {
        build_(root);
    }
}

void TemplateRegistry::Register(std::string path, Template source) {
    // Replacing a template leaves earlier results of Find usable, as their holders share ownership
    // of the old one.
    templates_[std::move(path)] = std::make_shared<Template>(std::move(source));
}

std::shared_ptr<Template> TemplateRegistry::Find(std::string_view path) const {
    auto it = templates_.find(path);
    return it == templates_.end() ? nullptr : it->second;
}

std::vector<std::string> TemplateRegistry::Paths() const {
    std::vector<std::string> paths;
    for (const auto& [path, source] : templates_) {
        paths.push_back(path);
    }
    return paths;
}

} // namespace pc
