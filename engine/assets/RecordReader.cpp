/*
 * Reads asset references out of a JSON record, loading each through the store and noting what is
 * missing as a problem instead of throwing. Readers for nested objects pass their problems up to
 * the reader they came from.
 */
#include "engine/assets/RecordReader.h"

#include "engine/assets/ResourceStore.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace pc {

RecordReader::RecordReader(ResourceStore& store, std::string path, const nlohmann::json& data)
    : store_(store), path_(std::move(path)), data_(data) {}

template <typename T>
std::shared_ptr<T> RecordReader::Referenced(const char* field, const char* kind) {
    std::string path = Field<std::string>(field);
    // Stops before the load, so a failed field does not also report a missing asset.
    if (!ok()) {
        return nullptr;
    }
    auto asset = store_.Load<T>(path);
    if (!asset) {
        Problem(std::string("the ") + kind + " '" + path + "' of '" + field + "' is missing");
    }
    return asset;
}

std::shared_ptr<Texture2D> RecordReader::Texture(const char* field) {
    return Referenced<Texture2D>(field, "texture");
}

std::shared_ptr<Sprite> RecordReader::SpriteField(const char* field) {
    return Referenced<Sprite>(field, "sprite");
}

std::vector<std::shared_ptr<Texture2D>> RecordReader::TextureList(const char* field) {
    auto paths = Field<std::vector<std::string>>(field);
    std::vector<std::shared_ptr<Texture2D>> textures;
    for (const std::string& path : paths) {
        auto texture = store_.Load<Texture2D>(path);
        if (!texture) {
            Problem(std::string("the texture '") + path + "' of '" + field + "' is missing");
        }
        // A missing texture leaves a null entry, which keeps the list in step with the paths.
        textures.push_back(std::move(texture));
    }
    return textures;
}

RecordReader RecordReader::Nested(const nlohmann::json& data, std::string where) {
    RecordReader nested(store_, path_, data);
    // The nested reader points back to this one, which must stay alive and in place while problems
    // can be reported.
    nested.parent_ = this;
    nested.where_ = std::move(where);
    if (!data.is_object()) {
        nested.Problem("it is not an object");
    }
    return nested;
}

// Each reader keeps its first problem only. Every level adds its place in front, so "it is not an
// object" from a reader at "a" reaches its parent as "a: it is not an object".
void RecordReader::Problem(std::string what) {
    if (parent_) {
        parent_->Problem(where_ + ": " + what);
    }
    if (problem_.empty()) {
        problem_ = std::move(what);
    }
}

} // namespace pc
