#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/PcmData.h"
#include "engine/image/Image.h"

namespace pc::content {

/// Writes content files under a folder by resource path (no extension), and last the manifest
/// that lets the program check the folder at start. A failed write is remembered; several
/// threads may write different files at once.
class ContentWriter {
public:
    /// The manifest's name in the content folder; the program's start check reads it
    /// (app/ContentManifest).
    static constexpr const char* kManifestName = "manifest.txt";

    explicit ContentWriter(std::filesystem::path folder);

    void Png(const std::string& path, const Image& image);
    void Json(const std::string& path, const nlohmann::json& record);
    void Wav(const std::string& path, const PcmData& pcm);

    /// Writes the manifest of every file written so far: one line per file, sorted by path,
    /// "SIZE CHECKSUM PATH" with the XXH3 64-bit checksum in 16 hex digits.
    void Manifest();

    bool ok() const { return ok_; }

private:
    struct Entry {
        std::string path;
        size_t size;
        uint64_t checksum;
    };

    void Write(const std::filesystem::path& relative, const void* bytes, size_t size);

    std::filesystem::path folder_;
    std::atomic<bool> ok_{true};
    std::mutex entriesMutex_;
    std::vector<Entry> entries_;
};

} // namespace pc::content
