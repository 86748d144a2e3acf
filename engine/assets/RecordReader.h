#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace pc {

class ResourceStore;
class Sprite;
class Texture2D;

/// What a record decoder reads a content record with. Every problem (a missing field, a value
/// of the wrong type, a texture that is not there) is remembered with the field's name, so that
/// the store can report the record clearly and yield nothing.
class RecordReader {
public:
    RecordReader(ResourceStore& store, std::string path, const nlohmann::json& data);

    const std::string& path() const { return path_; }
    const nlohmann::json& data() const { return data_; }

    /// The required field converted to T; T{} (and a noted problem) when it is absent or of
    /// another type.
    template <typename T>
    T Field(const char* name) {
        auto it = data_.find(name);
        if (it == data_.end()) {
            Problem(std::string("the field '") + name + "' is missing");
            return T{};
        }
        try {
            return it->template get<T>();
        } catch (const nlohmann::json::exception&) {
            Problem(std::string("the field '") + name + "' has the wrong type");
            return T{};
        }
    }

    /// The field converted to T, or `fallback` when it is absent; a wrong type is a problem.
    template <typename T>
    T Optional(const char* name, T fallback) {
        return data_.contains(name) ? Field<T>(name) : fallback;
    }

    /// The texture at the resource path held by a required field.
    std::shared_ptr<Texture2D> Texture(const char* field);
    /// The whole-texture sprite at the resource path held by a required field.
    std::shared_ptr<Sprite> SpriteField(const char* field);

    void Problem(std::string what);
    bool ok() const { return problem_.empty(); }
    /// The first problem noted; empty when none.
    const std::string& problem() const { return problem_; }

private:
    template <typename T>
    std::shared_ptr<T> Referenced(const char* field, const char* kind);

    ResourceStore& store_;
    std::string path_;
    const nlohmann::json& data_;
    std::string problem_;
};

} // namespace pc
