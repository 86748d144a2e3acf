/*
 * Takes scene loads through a queue: LoadAsync adds a request, Build fills a new scene whose
 * components stay asleep, and Activate destroys the active scene and wakes the new one. Update
 * works on the front request alone, so queued loads activate in the order asked for, while LoadNow
 * takes its own request straight back out and completes it at once. Activate leaves the persistent
 * scene alone; UnloadAll empties both. The SceneManager functions forward to the current context.
 */
#include "engine/scene/SceneManager.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneContext.h"

namespace pc {

namespace {

// Building happens in one go, so a load's progress jumps from 0 to this value and waits there
// until activation is allowed.
constexpr float kBuiltProgress = 0.9f;

} // namespace

SceneSystem::SceneSystem()
    : active_(std::make_unique<Scene>("Untitled")),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {
    active_->loaded_ = true;
    persistent_->loaded_ = true;
}

SceneSystem::~SceneSystem() = default;

void SceneSystem::Register(std::string name, SceneBuilder builder) {
    // Registering a name again replaces its builder, also for loads queued but not yet built.
    builders_[std::move(name)] = std::move(builder);
}

bool SceneSystem::IsRegistered(const std::string& name) const {
    return builders_.contains(name);
}

std::vector<std::string> SceneSystem::RegisteredNames() const {
    std::vector<std::string> names;
    for (const auto& [name, builder] : builders_) {
        names.push_back(name);
    }
    return names;
}

std::shared_ptr<AsyncOperation> SceneSystem::LoadAsync(const std::string& name) {
    auto operation = std::make_shared<AsyncOperation>();
    if (!IsRegistered(name)) {
        Log::Error("Scene '{}' cannot be loaded: no scene of that name is registered", name);
        operation->failed_ = true;
        operation->done_ = true;
        return operation;
    }
    PendingLoad load;
    load.name = name;
    load.operation = operation;
    pending_.push_back(std::move(load));
    return operation;
}

bool SceneSystem::LoadNow(const std::string& name) {
    auto operation = LoadAsync(name);
    if (operation->failed()) {
        return false;
    }
    // LoadAsync has just added this request at the back. With A and B already waiting, LoadNow of
    // C activates C now, and A and B still load later.
    PendingLoad load = std::move(pending_.back());
    pending_.pop_back();
    Build(load);
    Activate(load);
    return true;
}

void SceneSystem::Update() {
    if (pending_.empty()) {
        return;
    }
    // Building and activation can both happen in one call. While the front load may not activate,
    // those behind it are not even built.
    PendingLoad& load = pending_.front();
    if (!load.scene) {
        Build(load);
    }
    if (load.operation->allowSceneActivation) {
        // Taken off the queue first, because callbacks run by Activate may request further loads.
        PendingLoad ready = std::move(load);
        pending_.pop_front();
        Activate(ready);
    }
}

void SceneSystem::Build(PendingLoad& load) {
    load.scene = std::make_unique<Scene>(load.name);
    load.batch.scene = load.scene.get();
    Lifecycle& lifecycle = SceneContext::Current().lifecycle();
    building_ = load.scene.get();
    lifecycle.OpenBatch(load.batch);
    // LoadAsync queues registered names only, so the lookup finds a builder.
    builders_.at(load.name)(*load.scene);
    lifecycle.CloseBatch(load.batch);
    building_ = nullptr;
    load.operation->progress_ = kBuiltProgress;
}

void SceneSystem::Activate(PendingLoad& load) {
    // The old scene is destroyed before the new components wake, and the new scene is already the
    // active one when their Awake runs.
    Unload(std::move(active_));
    active_ = std::move(load.scene);
    active_->loaded_ = true;
    SceneContext& context = SceneContext::Current();
    context.lifecycle().ReleaseBatch(load.batch);
    load.operation->progress_ = 1.0f;
    load.operation->done_ = true;
    Log::Debug(kSceneLoadedLog, active_->name(), context.objects().liveCount());
}

void SceneSystem::Unload(std::unique_ptr<Scene> scene) {
    if (!scene) {
        return;
    }
    scene->loaded_ = false;
    Lifecycle& lifecycle = SceneContext::Current().lifecycle();
    // The loop ends only because DestroyNow takes the root out of this list. Reading the list
    // afresh each time also covers roots that handlers add or remove meanwhile.
    while (!scene->roots_.empty()) {
        lifecycle.DestroyNow(scene->roots_.back().get());
    }
}

void SceneSystem::UnloadAll() {
    pending_.clear();
    Unload(std::move(active_));
    Unload(std::move(persistent_));
    // Empty replacements keep both pointers valid after the unload.
    active_ = std::make_unique<Scene>("Untitled");
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
}

void SceneSystem::MakePersistent(GameObject* object) {
    if (object->scene() == persistent_.get()) {
        return;
    }
    // Ownership passes from the present owner to the persistent scene, so unloading the active
    // scene no longer reaches the object.
    object->AddToOwner(object->DetachFromOwner(), nullptr, persistent_.get());
    Log::Debug(kKeptLog, object->name());
}

std::vector<Scene*> SceneSystem::loadedScenes() {
    return {active_.get(), persistent_.get()};
}

void SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
    SceneContext::Current().scenes().Register(std::move(name), std::move(builder));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    return SceneContext::Current().scenes().LoadAsync(name);
}

void SceneManager::LoadScene(const std::string& name) {
    // This only queues the load: the active scene stays until SceneSystem::Update activates the
    // new one, and an unknown name shows up just in the log.
    LoadSceneAsync(name);
}

Scene& SceneManager::GetActiveScene() {
    return SceneContext::Current().scenes().active();
}

} // namespace pc
