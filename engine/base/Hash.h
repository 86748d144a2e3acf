#pragma once

#include <cstdint>
#include <string_view>

namespace pc {

/// Stable 32-bit FNV-1a hash of a name; animator parameters are looked up by it.
constexpr int32_t StringToHash(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (char c : name) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int32_t>(hash);
}

} // namespace pc
