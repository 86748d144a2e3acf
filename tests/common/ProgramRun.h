#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace pc::test {

/// One run of the built program, headless, with its exit status and output.
struct ProgramResult {
    int exitCode = -1;
    std::string output;
};

/// Runs build/pilecraft with the arguments (shell-quoted here) and SDL's headless drivers.
ProgramResult RunProgram(const std::vector<std::string>& args);

/// Runs another program the same way, in the working folder when one is given.
ProgramResult RunCommand(const std::string& program, const std::vector<std::string>& args,
                         const std::filesystem::path& workingFolder = {});

/// A fresh, empty folder under the system's temp folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

/// The JSON in a file, or null when it cannot be read or parsed.
nlohmann::json ReadJson(const std::string& path);

/// A dump without its real-time fields, the one part a run's seed does not fix.
nlohmann::json WithoutRealtime(nlohmann::json json);

} // namespace pc::test
