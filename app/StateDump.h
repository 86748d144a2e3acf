#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace pc {

/// The state of the running game as JSON, for scripted checks and for reading a run
/// afterwards. Fields only ever gain meaning; none changes once it exists. With `field` named,
/// only that top-level field is built (absent when the running game has none).
nlohmann::json BuildStateDump(std::string_view field = {});

/// Writes the dump to `path`; false (with a log line) when the file cannot be written.
bool WriteStateDump(const std::string& path);

} // namespace pc
