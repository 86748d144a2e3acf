/*
 * Manages the run's two asset caches, whole loads and light reads, which are always cleared and
 * trimmed together.
 */
#include "game/core/ResourcesManager.h"

#include "game/core/GameContext.h"

namespace pc {

void ResourcesManager::RemoveObject() {
    Cache().clear();
    Parts().clear();
}

void ResourcesManager::UnloadUnusedAssets() {
    // A count of 1 is the cache's own reference; a cached miss is a null pointer with count 0, so
    // it stays.
    auto unused = [](const auto& entry) { return entry.second.use_count() == 1; };
    std::erase_if(Cache(), unused);
    std::erase_if(Parts(), unused);
}

std::string ResourcesManager::FullPath(ResourcesType type, std::string_view path) {
    std::string full(ResourcesTypeName(type));
    full += '/';
    full += path;
    return full;
}

ResourcesManager::AssetCache& ResourcesManager::Cache() {
    return GameContext::Current().Get<RunCache>().assets;
}

ResourcesManager::PartCache& ResourcesManager::Parts() {
    return GameContext::Current().Get<RunCache>().parts;
}

} // namespace pc
