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

void RecordReader::Problem(std::string what) {
    if (problem_.empty()) {
        problem_ = std::move(what);
    }
}

} // namespace pc
