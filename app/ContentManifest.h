#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace pc {

/// The manifest the content generator writes last into the content folder: one line per file,
/// "SIZE CHECKSUM PATH" (XXH3 64-bit checksum in 16 hex digits, path relative to the folder).
inline constexpr const char* kContentManifestName = "manifest.txt";

/// What is wrong with the content folder, as one line that names the folder and the missing or
/// damaged file (or the manifest) and gives the command that rebuilds the content; nothing when
/// every file the manifest lists is there with its size and checksum. Files the manifest does not
/// list are not looked at.
std::optional<std::string> FindContentFault(const std::filesystem::path& folder);

/// What names the content: the XXH3 64-bit checksum of the folder's manifest, which lists every
/// file's checksum; nothing when the manifest cannot be read.
std::optional<uint64_t> ContentManifestHash(const std::filesystem::path& folder);

} // namespace pc
