#pragma once

#include <memory>
#include <string>
#include <vector>

namespace pc {

class GameObject;

/// A set of root objects loaded together. The scene owns its roots (and through them
/// everything below).
class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    /// True once the scene has been activated and until it is unloaded.
    bool isLoaded() const { return loaded_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

private:
    friend class GameObject;
    friend class SceneSystem;

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    bool loaded_ = false;
};

} // namespace pc
