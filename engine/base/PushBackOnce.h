#pragma once

#include <algorithm>
#include <type_traits>
#include <vector>

namespace pc {

/// Appends `item` unless `list` already holds it; the engine's systems keep their members so.
template <typename T>
void PushBackOnce(std::vector<T>& list, const std::type_identity_t<T>& item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) {
        list.push_back(item);
    }
}

} // namespace pc
