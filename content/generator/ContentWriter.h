#pragma once

#include <atomic>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/PcmData.h"
#include "engine/image/Image.h"

namespace pc::content {

/// Writes content files under a folder by resource path (no extension). A failed write is
/// remembered; several threads may write different files at once.
class ContentWriter {
public:
    explicit ContentWriter(std::filesystem::path folder);

    void Png(const std::string& path, const Image& image);
    void Json(const std::string& path, const nlohmann::json& record);
    void Wav(const std::string& path, const PcmData& pcm);

    bool ok() const { return ok_; }

private:
    void Write(const std::string& path, const char* extension, const void* bytes, size_t size);

    std::filesystem::path folder_;
    std::atomic<bool> ok_{true};
};

} // namespace pc::content
