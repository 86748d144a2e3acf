/*
 * Chooses the folder for saved data and creates it. Locate works on paths and environment values
 * alone, Create makes the folders, and Prepare runs one after the other. Failures come back as
 * message text, through error codes and errno instead of exceptions.
 */
#include "engine/storage/DataFolder.h"

#include <cerrno>
#include <cstring>
#include <string_view>

#include <fmt/format.h>
#include <sys/stat.h>

namespace pc {

namespace {

constexpr std::string_view kFolderName = "pilecraft";

// An empty or relative value counts as unset, as the XDG rules say.
std::optional<std::filesystem::path> AbsoluteVariable(const DataFolder::Getenv& lookup,
                                                      const char* name) {
    const char* value = lookup(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    std::filesystem::path path(value);
    if (!path.is_absolute()) {
        return std::nullopt;
    }
    return path;
}

} // namespace

DataFolder::Result DataFolder::Locate(const std::optional<std::filesystem::path>& explicitDir,
                                      const Getenv& lookup) {
    if (explicitDir.has_value()) {
        // An explicit but empty folder is an error and does not fall back to the environment, so a
        // mistaken argument cannot silently send the data elsewhere.
        if (explicitDir->empty()) {
            return {{}, "the data folder given is empty"};
        }
        std::error_code error;
        // A relative folder is resolved against the current working directory.
        std::filesystem::path absolute = std::filesystem::absolute(*explicitDir, error);
        if (error) {
            return {{},
                    fmt::format("cannot resolve the data folder {}: {}", explicitDir->string(),
                                error.message())};
        }
        return {absolute.lexically_normal(), {}};
    }
    if (auto xdg = AbsoluteVariable(lookup, "XDG_DATA_HOME")) {
        return {(*xdg / kFolderName).lexically_normal(), {}};
    }
    if (auto home = AbsoluteVariable(lookup, "HOME")) {
        return {(*home / ".local" / "share" / kFolderName).lexically_normal(), {}};
    }
    return {{},
            "cannot find a data folder: HOME is not set to an absolute path (nor is "
            "XDG_DATA_HOME); pass --data-dir DIR"};
}

std::optional<std::string> DataFolder::Create(const std::filesystem::path& dir) {
    std::filesystem::path partial;
    // Builds the path up one part at a time, so parents exist before their children: for /a/b it
    // tries /, then /a, then /a/b.
    for (const std::filesystem::path& part : dir) {
        // A trailing slash yields an empty last part.
        if (part.empty()) {
            continue;
        }
        partial /= part;
        // Trying mkdir first, and looking at what exists only on failure, leaves no gap in which
        // another process could create the folder between a check and the call.
        if (::mkdir(partial.c_str(), 0700) == 0) {
            // The umask may have taken bits away; the folder is exactly private.
            ::chmod(partial.c_str(), 0700);
            continue;
        }
        // Saved at once because the stat call below may overwrite errno.
        const int cause = errno;
        struct stat info {};
        // stat follows symbolic links, so a link to a folder is accepted as a folder.
        if (cause == EEXIST && ::stat(partial.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
            continue;
        }
        const std::string why =
            cause == EEXIST ? "it exists and is not a folder" : std::string(std::strerror(cause));
        return fmt::format("cannot create the data folder {}: {}", partial.string(), why);
    }
    return std::nullopt;
}

DataFolder::Result DataFolder::Prepare(const std::optional<std::filesystem::path>& explicitDir,
                                       const Getenv& lookup) {
    Result result = Locate(explicitDir, lookup);
    if (!result) {
        return result;
    }
    if (auto error = Create(result.path)) {
        // The located path is dropped on failure, so a result carries either a path or an error.
        return {{}, *error};
    }
    return result;
}

} // namespace pc
