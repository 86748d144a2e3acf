#include "engine/assets/RecordReader.h"

#include "engine/assets/ResourceStore.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace pc {

RecordReader::RecordReader(ResourceStore& store, std::string path, const nlohmann::json& data)
    : store_(store), path_(std::move(path)), data_(data) {}

std::shared_ptr<Texture2D> RecordReader::Texture(const char* field) {
    std::string path = Field<std::string>(field);
    if (!ok()) {
        return nullptr;
    }
    auto texture = store_.Load<Texture2D>(path);
    if (!texture) {
        Problem(std::string("the texture '") + path + "' of '" + field + "' is missing");
    }
    return texture;
}

std::shared_ptr<Sprite> RecordReader::SpriteField(const char* field) {
    std::string path = Field<std::string>(field);
    if (!ok()) {
        return nullptr;
    }
    auto sprite = store_.Load<Sprite>(path);
    if (!sprite) {
        Problem(std::string("the sprite '") + path + "' of '" + field + "' is missing");
    }
    return sprite;
}

void RecordReader::Problem(std::string what) {
    if (problem_.empty()) {
        problem_ = std::move(what);
    }
}

} // namespace pc
