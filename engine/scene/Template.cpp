#include "engine/scene/Template.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace pc {

namespace {

GameObject* Build(const Template& source, Transform* parent,
                  const std::function<void(Transform&)>& place) {
    Lifecycle& lifecycle = Engine::Current().lifecycle();
    ConstructionBatch batch;
    bool ownBatch = lifecycle.openBatch() == nullptr;
    if (ownBatch) {
        lifecycle.OpenBatch(batch);
    }
    GameObject* root = GameObject::Create(source.name(), parent);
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

void TemplateRegistry::Register(Template source) {
    std::string name = source.name();
    templates_[std::move(name)] = std::move(source);
}

const Template* TemplateRegistry::Find(const std::string& name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : &it->second;
}

std::vector<std::string> TemplateRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, source] : templates_) {
        names.push_back(name);
    }
    return names;
}

} // namespace pc
