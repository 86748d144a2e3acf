#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <variant>

namespace pc {

/// A value of the preferences store: a 32-bit integer, a float or a string (which may be large).
using PrefValue = std::variant<int32_t, float, std::string>;

/// Key to value, in key order; looked up by std::string_view without a copy.
using PrefMap = std::map<std::string, PrefValue, std::less<>>;

/// Keys changed or deleted in memory and not yet written.
using PrefKeySet = std::set<std::string, std::less<>>;

} // namespace pc
