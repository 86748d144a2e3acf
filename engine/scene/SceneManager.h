#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"

namespace pc {

/// Builds a scene's objects, as an editor would have laid them out.
using SceneBuilder = std::function<void(Scene& scene)>;

/// The engine's scenes: the active one, the persistent one (objects kept across loads) and a
/// scene being loaded.
class SceneSystem {
public:
    /// Written at debug level as each scene becomes active, with the scene's name and the
    /// objects alive then (every scene's, components included): a load that leaves objects
    /// behind shows as a count that climbs from one load of a scene to the next.
    static constexpr const char* kSceneLoadedLog = "Scene '{}' loaded: {} live objects";
    /// Written at debug level, with the object's name, as an object moves into the persistent
    /// scene: what is kept across loads adds to the count of every load after it.
    static constexpr const char* kKeptLog = "Object '{}' is kept across scene loads";

    SceneSystem();
    ~SceneSystem();

    void Register(std::string name, SceneBuilder builder);
    bool IsRegistered(const std::string& name) const;
    /// The registered scenes' names, in name order.
    std::vector<std::string> RegisteredNames() const;
    std::shared_ptr<AsyncOperation> LoadAsync(const std::string& name);
    /// Builds and activates a scene at once (the first scene, before the first frame).
    bool LoadNow(const std::string& name);
    /// Advances the pending load: builds it, and activates it once allowed (end of frame).
    void Update();
    /// Destroys every scene's objects (at shutdown).
    void UnloadAll();

    Scene& active() { return *active_; }
    Scene& persistent() { return *persistent_; }
    /// Where new root objects go: the scene being built, else the active scene.
    Scene& creationTarget() { return building_ ? *building_ : *active_; }
    void MakePersistent(GameObject* object);
    /// Active, then persistent.
    std::vector<Scene*> loadedScenes();

private:
    struct PendingLoad {
        std::string name;
        std::shared_ptr<AsyncOperation> operation;
        std::unique_ptr<Scene> scene;
        ConstructionBatch batch;
    };
    void Build(PendingLoad& load);
    void Activate(PendingLoad& load);
    void Unload(std::unique_ptr<Scene> scene);

    std::map<std::string, SceneBuilder> builders_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    Scene* building_ = nullptr;
    std::deque<PendingLoad> pending_;
};

/// Scene loading as game code calls it.
class SceneManager {
public:
    static void RegisterScene(std::string name, SceneBuilder builder);
    /// Starts loading; the returned operation reports progress and can hold activation back.
    /// An unknown name logs an error and yields a failed, finished operation.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    /// Loads and activates the scene at the end of this frame.
    static void LoadScene(const std::string& name);
    static Scene& GetActiveScene();
};

} // namespace pc
