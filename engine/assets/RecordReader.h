#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace pc {

namespace record_detail {

template <typename T>
struct IsVector : std::false_type {};
template <typename U, typename A>
struct IsVector<std::vector<U, A>> : std::true_type {};

/// Whether `value` becomes a T without losing anything: an integer field takes only a whole
/// number within its range (the JSON library would cut 2.5 to 2 and wrap 1e10). Values of another
/// kind pass, for the conversion itself to refuse.
template <typename T>
bool Converts(const nlohmann::json& value) {
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        if (value.is_number_unsigned()) {
            return std::in_range<T>(value.get<uint64_t>());
        }
        if (value.is_number_integer()) {
            return std::in_range<T>(value.get<int64_t>());
        }
        if (value.is_number_float()) {
            const double number = value.get<double>();
            return std::trunc(number) == number && std::abs(number) < 0x1p62 &&
                   std::in_range<T>(static_cast<int64_t>(number));
        }
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (value.is_array()) {
            for (const nlohmann::json& element : value) {
                if (!Converts<typename T::value_type>(element)) {
                    return false;
                }
            }
        }
        return true;
    } else {
        return true;
    }
}

} // namespace record_detail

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
        if (!record_detail::Converts<T>(*it)) {
            Problem(std::string("the field '") + name + "' is not a whole number in range");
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

    /// The textures at the resource paths listed by a required field, in order.
    std::vector<std::shared_ptr<Texture2D>> TextureList(const char* field);

    /// A reader of `data`, an object held inside this record (say, an element of a list field);
    /// its problems become this record's, prefixed with `where` ("exhibitItemList[2]"). It must
    /// not outlive this reader.
    RecordReader Nested(const nlohmann::json& data, std::string where);

    void Problem(std::string what);
    bool ok() const { return problem_.empty(); }
    /// The first problem noted; empty when none.
    const std::string& problem() const { return problem_; }

private:
    template <typename T>
    std::shared_ptr<T> Referenced(const char* field, const char* kind);

    ResourceStore& store_;
    RecordReader* parent_ = nullptr;
    std::string where_;
    std::string path_;
    const nlohmann::json& data_;
    std::string problem_;
};

} // namespace pc
