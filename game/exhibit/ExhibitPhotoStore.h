#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace pc {

/// Where the photograph of a finished level is kept: the Base64 text of its PNG file in the
/// preferences store under the level's number ("7" for level 7), which the gallery reads, and the
/// same PNG file as photos/level-7.png in the data folder, for the player to share.
class ExhibitPhotoStore {
public:
    /// Logged with the file and the reason when the shareable copy cannot be written.
    static constexpr const char* kFileFailedLog = "Could not write the photo {}: {}";

    static std::string Key(int level) { return std::to_string(level); }
    /// photos/level-N.png beside the preferences file.
    static std::filesystem::path FilePath(int level);

    /// Stores the photograph of `level` in the preferences (saved at once) and writes its file,
    /// both replacing an earlier photograph of that level.
    static void Store(int level, std::span<const uint8_t> png);
    /// Only the preferences entry: the Base64 text, written and saved.
    static void StoreText(int level, std::span<const uint8_t> png);
};

} // namespace pc
