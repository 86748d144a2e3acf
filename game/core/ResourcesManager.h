#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include "engine/assets/ResourceStore.h"
#include "engine/base/Asset.h"
#include "game/core/ResourcesType.h"

namespace pc {

/// The game's one way to load shipped content. Every answer of the resource store is cached by
/// path (the live game context keeps the cache), an empty answer too, so a path is asked of the
/// store once while something uses its object. The cache keeps what the first load of a path asked
/// for; a later load of the same path as another type gets nothing. Cached objects are shared:
/// callers that change one instantiate it.
class ResourcesManager {
public:
    ResourcesManager() = delete;

    /// The T at the kind's folder + "/" + path (e.g. LevelCase/LevelCase03), or null.
    template <typename T>
    static std::shared_ptr<T> Load(ResourcesType type, std::string_view path) {
        return Load<T>(FullPath(type, path));
    }

    /// The T at the full resource path, or null when the path holds nothing or another type.
    template <typename T>
    static std::shared_ptr<T> Load(std::string_view path) {
        auto& cache = Cache();
        auto cached = cache.find(path);
        if (cached == cache.end()) {
            cached = cache.emplace(std::string(path), Resources::Load<T>(path)).first;
        }
        return std::dynamic_pointer_cast<T>(cached->second);
    }

    /// A light read of the record at the full resource path: T decodes a few of the fields of
    /// the record's type (a gallery card's share of a level). Cached like a whole load, apart
    /// from it: neither load yields the other's object.
    template <typename T>
    static std::shared_ptr<T> LoadPart(std::string_view path) {
        auto& parts = Parts();
        PartKey key{std::string(path), std::type_index(typeid(T))};
        auto cached = parts.find(key);
        if (cached == parts.end()) {
            cached = parts.emplace(std::move(key), Resources::Load<T>(path)).first;
        }
        return std::static_pointer_cast<T>(cached->second);
    }

    /// Drops every cached answer (objects still used elsewhere live on).
    static void RemoveObject();
    /// Drops the cached objects, whole loads and light reads, that nothing else holds; misses
    /// stay cached. A path dropped is loaded afresh on its next use.
    static void UnloadUnusedAssets();

private:
    using AssetCache = std::map<std::string, std::shared_ptr<Asset>, std::less<>>;
    using PartKey = std::pair<std::string, std::type_index>;
    using PartCache = std::map<PartKey, std::shared_ptr<Asset>>;
    /// The run's cache, as the live game context keeps it.
    struct RunCache {
        AssetCache assets;
        PartCache parts;
    };

    static std::string FullPath(ResourcesType type, std::string_view path);
    static AssetCache& Cache();
    static PartCache& Parts();
};

} // namespace pc
