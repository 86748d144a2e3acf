#include "content/generator/ContentWriter.h"

#include <cstdio>
#include <fstream>

#include "engine/audio/Wav.h"
#include "engine/image/Png.h"

namespace pc::content {

ContentWriter::ContentWriter(std::filesystem::path folder) : folder_(std::move(folder)) {}

void ContentWriter::Png(const std::string& path, const Image& image) {
    std::vector<uint8_t> bytes = pc::Png::Encode(image);
    if (bytes.empty()) {
        std::fprintf(stderr, "cannot encode %s\n", path.c_str());
        ok_ = false;
        return;
    }
    Write(path, ".png", bytes.data(), bytes.size());
}

void ContentWriter::Json(const std::string& path, const nlohmann::json& record) {
    std::string text = record.dump(2) + "\n";
    Write(path, ".json", text.data(), text.size());
}

void ContentWriter::Wav(const std::string& path, const PcmData& pcm) {
    std::vector<uint8_t> bytes = WriteWav(pcm);
    Write(path, ".wav", bytes.data(), bytes.size());
}

void ContentWriter::Write(const std::string& path, const char* extension, const void* bytes,
                          size_t size) {
    std::filesystem::path file = folder_ / (path + extension);
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::binary);
    out.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", file.c_str());
        ok_ = false;
    }
}

} // namespace pc::content
