#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace pc {

/// Where the player's saved data live: the folder given on the command line (--data-dir), else
/// $XDG_DATA_HOME/pilecraft when that is set to an absolute path, else
/// $HOME/.local/share/pilecraft. Nothing here throws.
class DataFolder {
public:
    /// Looks up an environment variable like std::getenv: null when unset.
    using Getenv = std::function<const char*(const char* name)>;

    /// The folder, or why there is none.
    struct Result {
        /// Absolute; empty when there is an error.
        std::filesystem::path path;
        /// Empty on success.
        std::string error;

        explicit operator bool() const { return error.empty(); }
    };

    /// Resolves the folder without touching the disk.
    static Result Locate(const std::optional<std::filesystem::path>& explicitDir,
                         const Getenv& lookup);
    /// Creates dir and any missing parents, each private to the user (mode 0700); folders that
    /// exist keep their mode. Gives an error message, or nothing on success.
    static std::optional<std::string> Create(const std::filesystem::path& dir);
    /// Locate, then Create.
    static Result Prepare(const std::optional<std::filesystem::path>& explicitDir,
                          const Getenv& lookup = std::getenv);
};

} // namespace pc
