#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/RecordReader.h"
#include "engine/base/Asset.h"

namespace pc {

class AudioClip;
class Sprite;
class Template;
class Texture2D;
class TemplateRegistry;

/// Loads content by resource path without extension ("LevelCase/LevelCase03"): PNG files as
/// textures or sprites, WAV files as sound clips, JSON files as typed records through the decoders
/// the game registers, and the templates registered in code. Nothing is cached here; the game's
/// loader caches. A path that holds nothing (or something of another type) yields null.
class ResourceStore {
public:
    using Decoder = std::function<std::shared_ptr<Asset>(RecordReader& reader)>;

    explicit ResourceStore(TemplateRegistry& templates);

    void SetContentFolder(std::filesystem::path folder);
    const std::filesystem::path& contentFolder() const { return folder_; }

    /// Records whose JSON "type" is `typeName` decode to T. Several types may read the same
    /// records (a whole read and a light one of a few fields); a request that names no type
    /// decodes with the first registered.
    template <typename T>
    void RegisterRecord(std::string typeName,
                        std::function<std::shared_ptr<T>(RecordReader&)> decode) {
        std::type_index type(typeid(T));
        untypedDecoders_.try_emplace(typeName, type);
        recordTypes_[type] = {std::move(typeName),
                              [decode = std::move(decode)](RecordReader& reader) {
                                  return std::shared_ptr<Asset>(decode(reader));
                              }};
    }

    template <typename T>
    std::shared_ptr<T> Load(std::string_view path) {
        return std::dynamic_pointer_cast<T>(LoadAsset(path, std::type_index(typeid(T))));
    }

    /// Every loadable path, files and templates, sorted.
    std::vector<std::string> ListContent() const;

private:
    std::shared_ptr<Asset> LoadAsset(std::string_view path, std::type_index type);
    std::shared_ptr<Texture2D> LoadTexture(const std::string& path);
    std::shared_ptr<AudioClip> LoadClip(const std::string& path);
    struct RecordType {
        std::string name;
        Decoder decode;
    };

    /// The record at the path decoded as `type`; with none, as the first type registered for
    /// the record's own type name.
    std::shared_ptr<Asset> LoadRecord(const std::string& path, const RecordType* type);
    std::filesystem::path FileOf(const std::string& path, const char* extension) const;
    /// The bytes of the content file; nothing when there is none, or (logged) when it cannot be
    /// read.
    std::optional<std::vector<uint8_t>> ReadContent(const std::string& path, const char* extension,
                                                    const char* kind) const;

    TemplateRegistry& templates_;
    std::filesystem::path folder_;
    std::map<std::type_index, RecordType> recordTypes_;
    /// Per record type name, the type an untyped request decodes it as.
    std::map<std::string, std::type_index, std::less<>> untypedDecoders_;
    /// Requested types that are neither built in nor registered, each logged once.
    std::set<std::type_index> unregisteredTypesReported_;
};

/// The running engine's resource store, as game code calls it.
class Resources {
public:
    template <typename T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return Store().Load<T>(path);
    }
    static ResourceStore& Store();
};

} // namespace pc
