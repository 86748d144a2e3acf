/*
 * Turns a resource path and a requested C++ type into an asset. LoadAsset checks the path, then
 * chooses by type: templates come from the registry, textures and sprites from .png bytes, clips
 * from .wav bytes, and registered types from a .json record that their decoder reads through a
 * RecordReader. File bytes pass through ReadContent, which treats an absent file as a quiet miss
 * and an unreadable one as a logged error. Failures come back as null, so the content folder must
 * be set and the decoders registered before the first request that needs them.
 */
#include "engine/assets/ResourceStore.h"

#include <algorithm>
#include <fstream>
#include <set>

#include "engine/audio/AudioClip.h"
#include "engine/base/CurrentInstance.h"
#include "engine/base/Log.h"
#include "engine/base/TypeName.h"
#include "engine/image/Png.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Template.h"

namespace pc {

namespace {

// Content files are small; anything larger is not ours.
constexpr std::uintmax_t kMaxContentFileBytes = 64u << 20;
constexpr float kSpritePixelsPerUnit = 100.0f;

/// A resource path stays inside the content folder: relative, no "..", no empty segments.
bool IsSafePath(std::string_view path) {
    // A leading slash must go because joining an absolute path to the content folder would drop
    // the folder and keep only the path.
    if (path.empty() || path.front() == '/' || path.back() == '/' ||
        path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) {
        return false;
    }
    // Walks the segments between slashes. For "a//b" the first pass takes "a" and moves start to
    // 2, where the next slash is found at once, so the segment is empty and the path is refused.
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        std::string_view segment =
            path.substr(start, end == std::string_view::npos ? end : end - start);
        if (segment.empty() || segment == "." || segment == "..") {
            return false;
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return true;
}

std::optional<std::vector<uint8_t>> ReadFile(const std::filesystem::path& file) {
    std::error_code error;
    // The size is checked before the buffer is allocated, so an oversized file costs no memory. An
    // empty file is no failure: it reads zero bytes and yields an empty vector.
    auto size = std::filesystem::file_size(file, error);
    if (error || size > kMaxContentFileBytes) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        return std::nullopt;
    }
    return bytes;
}

/// Whether the file is there; a name the file system cannot even look up (one too long, say)
/// holds nothing.
bool IsThere(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::exists(file, error);
}

std::string LastSegment(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

ResourceStore::ResourceStore(TemplateRegistry& templates) : templates_(templates) {}

void ResourceStore::SetContentFolder(std::filesystem::path folder) {
    folder_ = std::move(folder);
}

std::filesystem::path ResourceStore::FileOf(const std::string& path, const char* extension) const {
    // The extension is appended to the text instead of replacing one, so a dot in the name
    // survives: "Case.03" becomes "Case.03.png", not "Case.png".
    return folder_ / (path + extension);
}

std::optional<std::vector<uint8_t>>
ResourceStore::ReadContent(const std::string& path, const char* extension, const char* kind) const {
    std::filesystem::path file = FileOf(path, extension);
    if (!IsThere(file)) {
        return std::nullopt;
    }
    // From here the file is known to exist, so a failure is worth an error line. The quiet return
    // above lets LoadAsset probe one kind of file after another.
    auto bytes = ReadFile(file);
    if (!bytes) {
        Log::Error("{} '{}' cannot be read from {}", kind, path, file.string());
    }
    return bytes;
}

std::shared_ptr<Asset> ResourceStore::LoadAsset(std::string_view requested, std::type_index type) {
    if (!IsSafePath(requested)) {
        Log::Error("Resource path '{}' is not a path inside the content folder", requested);
        return nullptr;
    }
    std::string path(requested);
    if (type == std::type_index(typeid(Template))) {
        return templates_.Find(path);
    }
    if (type == std::type_index(typeid(Texture2D))) {
        return LoadTexture(path);
    }
    if (type == std::type_index(typeid(AudioClip))) {
        return LoadClip(path);
    }
    if (type == std::type_index(typeid(Sprite))) {
        // A sprite request decodes its own texture, and the sprite covers all of it, with {0.5,
        // 0.5} passed as its pivot.
        auto texture = LoadTexture(path);
        if (!texture) {
            return nullptr;
        }
        Rect whole(0, 0, static_cast<float>(texture->width()),
                   static_cast<float>(texture->height()));
        return Sprite::Create(texture, whole, {0.5f, 0.5f}, kSpritePixelsPerUnit);
    }
    // The pointer handed to LoadRecord stays valid even if a type is registered meanwhile, since
    // std::map does not move its elements.
    auto record = recordTypes_.find(type);
    if (record != recordTypes_.end()) {
        return LoadRecord(path, &record->second);
    }
    // An untyped request takes whatever is there.
    if (type == std::type_index(typeid(Asset))) {
        if (auto found = templates_.Find(path)) {
            return found;
        }
        // Checks for the file first because a record settles the request: if "Lamp.json" exists
        // but is damaged, the result is null and "Lamp.png" is not tried.
        if (IsThere(FileOf(path, ".json"))) {
            return LoadRecord(path, nullptr);
        }
        if (auto texture = LoadTexture(path)) {
            return texture;
        }
        return LoadClip(path);
    }
    if (unregisteredTypesReported_.insert(type).second) {
        Log::Error("Resource '{}' was asked for as {}, a record type nobody registered; requests "
                   "for that type yield nothing",
                   path, TypeName(type));
    }
    return nullptr;
}

std::shared_ptr<AudioClip> ResourceStore::LoadClip(const std::string& path) {
    auto bytes = ReadContent(path, ".wav", "Sound");
    if (!bytes) {
        return nullptr;
    }
    // FromWav names what is wrong with a damaged file.
    return AudioClip::FromWav(LastSegment(path), *bytes);
}

std::shared_ptr<Texture2D> ResourceStore::LoadTexture(const std::string& path) {
    auto bytes = ReadContent(path, ".png", "Texture");
    if (!bytes) {
        return nullptr;
    }
    // The content manifest's checksums vouch for these bytes.
    PngDecoded decoded = Png::Decode(*bytes, {}, ZlibChecksum::Skip);
    if (!decoded.ok()) {
        Log::Error("Texture '{}' is damaged: {}", path, decoded.error);
        return nullptr;
    }
    return Texture2D::FromImage(std::move(decoded.image), TextureFormat::RGBA32, LastSegment(path));
}

std::shared_ptr<Asset> ResourceStore::LoadRecord(const std::string& path, const RecordType* type) {
    auto bytes = ReadContent(path, ".json", "Record");
    if (!bytes) {
        return nullptr;
    }
    // The final false turns parse exceptions off, so malformed text gives a discarded value, which
    // the next check catches together with arrays and bare values.
    nlohmann::json data = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (data.is_discarded() || !data.is_object()) {
        Log::Error("Record '{}' is not a JSON object", path);
        return nullptr;
    }
    auto storedType = data.find("type");
    if (storedType == data.end() || !storedType->is_string()) {
        Log::Error("Record '{}' has no \"type\"", path);
        return nullptr;
    }
    const std::string& stored = storedType->get_ref<const std::string&>();
    // A record of another type is a quiet null, not an error, as the header promises for a path
    // holding something else.
    if (type != nullptr && stored != type->name) {
        return nullptr;
    }
    if (type == nullptr) {
        auto untyped = untypedDecoders_.find(stored);
        if (untyped == untypedDecoders_.end()) {
            Log::Error("Record '{}' is of the unknown type '{}'", path, stored);
            return nullptr;
        }
        // The lookup with at() cannot miss, because RegisterRecord fills both maps with the same
        // type.
        type = &recordTypes_.at(untyped->second);
    }
    // The reader keeps a reference to data, so data has to outlive it.
    RecordReader reader(*this, path, data);
    std::shared_ptr<Asset> record = type->decode(reader);
    // A noted problem rejects the record even if the decoder returned an object. Field hands back
    // T{} after a problem so that decoding can go on, and such an object would hold defaults in
    // place of real values.
    if (!reader.ok() || !record) {
        Log::Error("Record '{}' ({}) is unusable: {}", path, stored,
                   reader.ok() ? "its decoder made nothing" : reader.problem());
        return nullptr;
    }
    return record;
}

std::vector<std::string> ResourceStore::ListContent() const {
    // The set sorts the paths and merges duplicates: "Lamp.png" and "Lamp.json" are listed once,
    // as "Lamp".
    std::set<std::string> paths;
    std::error_code error;
    if (!folder_.empty() && std::filesystem::is_directory(folder_, error)) {
        // Both the construction and increment take the error code, so a directory that cannot be
        // walked ends the listing early and keeps what was found.
        for (auto it = std::filesystem::recursive_directory_iterator(folder_, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (!it->is_regular_file()) {
                continue;
            }
            std::string extension = it->path().extension().string();
            if (extension == ".png" || extension == ".json" || extension == ".wav") {
                // Undoes FileOf: "LevelCase/LevelCase03.png" under the folder becomes
                // "LevelCase/LevelCase03", with forward slashes on every platform, as Load
                // expects.
                std::filesystem::path relative = it->path().lexically_relative(folder_);
                relative.replace_extension();
                paths.insert(relative.generic_string());
            }
        }
    }
    for (const std::string& path : templates_.Paths()) {
        paths.insert(path);
    }
    return {paths.begin(), paths.end()};
}

ResourceStore& Resources::Store() {
    return CurrentInstance<ResourceStore>::Get();
}

} // namespace pc
