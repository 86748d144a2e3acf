#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace pc {

/// The state of the running game as JSON, for scripted checks and for reading a run
/// afterwards. Fields only ever gain meaning; none changes once it exists.
nlohmann::json BuildStateDump();

/// Writes the dump to `path`; false (with a log line) when the file cannot be written.
bool WriteStateDump(const std::string& path);

} // namespace pc
