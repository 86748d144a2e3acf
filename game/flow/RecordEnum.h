#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/assets/RecordReader.h"

namespace pc {

/// The enumeration value whose name a required field holds; records write enumerations by name
/// ("Coin"), the name's index being the value. An unknown name is a problem of the record.
template <typename E, size_t N>
E EnumField(RecordReader& reader, const char* field, const std::array<std::string_view, N>& names) {
    std::string name = reader.Field<std::string>(field);
    if (!reader.ok()) {
        return E{};
    }
    for (size_t i = 0; i < N; ++i) {
        if (names[i] == name) {
            return static_cast<E>(i);
        }
    }
    reader.Problem(std::string("the field '") + field + "' holds the unknown value '" + name + "'");
    return E{};
}

/// The name of an enumeration value, as records and resource names spell it.
template <typename E, size_t N>
std::string_view EnumName(E value, const std::array<std::string_view, N>& names) {
    auto index = static_cast<size_t>(value);
    return index < N ? names[index] : std::string_view{};
}

} // namespace pc
