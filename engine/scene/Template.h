#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Asset.h"
#include "engine/math/Math.h"

namespace pc {

class GameObject;
class Transform;

/// A prefab: a named recipe that fills a fresh root object with components and children.
class Template : public Asset {
public:
    using Builder = std::function<void(GameObject& root)>;

    Template() = default;
    Template(std::string name, Builder build) : name_(std::move(name)), build_(std::move(build)) {}

    const std::string& name() const { return name_; }
    explicit operator bool() const { return static_cast<bool>(build_); }

    /// Runs the recipe on `root` (Instantiate is the usual way in).
    void Build(GameObject& root) const;

private:
    std::string name_;
    Builder build_;
};

/// Makes an instance named after the template under `parent` (or as a root). Awake and OnEnable
/// of its components run once the whole instance is built, before this returns; when called
/// while a scene is being built, they wait for that scene's activation instead.
GameObject* Instantiate(const Template& source, Transform* parent = nullptr);
GameObject* Instantiate(const Template& source, const glm::vec3& position,
                        const glm::quat& rotation, Transform* parent = nullptr);

/// Templates registered in code under resource paths (such as "UI/Panel/GalleryPanel"), so that
/// they load and instantiate like content files.
class TemplateRegistry {
public:
    /// Registers (or replaces) the template at `path`.
    void Register(std::string path, Template source);
    /// The template at that path, or null.
    std::shared_ptr<Template> Find(std::string_view path) const;
    std::vector<std::string> Paths() const;

private:
    std::map<std::string, std::shared_ptr<Template>, std::less<>> templates_;
};

} // namespace pc
