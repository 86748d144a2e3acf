#include "content/generator/ContentWriter.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include <fmt/format.h>
#include <xxhash.h>

#include "engine/audio/Wav.h"
#include "engine/image/Png.h"

namespace pc::content {

ContentWriter::ContentWriter(std::filesystem::path folder) : folder_(std::move(folder)) {}

void ContentWriter::Png(const std::string& path, const Image& image) {
    // Unfiltered: a level's masks are decoded at every level load, and undoing a row filter
    // costs about as much as inflating them; their flat areas compress as well without one.
    // Those of few colours (the masks, one colour in every alpha) are stored as palettes.
    std::vector<uint8_t> bytes =
        pc::Png::Encode(image, PngOptions{2, PngFilter::None, /*palette=*/true});
    if (bytes.empty()) {
        std::fprintf(stderr, "cannot encode %s\n", path.c_str());
        ok_ = false;
        return;
    }
    Write(path + ".png", bytes.data(), bytes.size());
}

void ContentWriter::Json(const std::string& path, const nlohmann::json& record) {
    std::string text = record.dump(2) + "\n";
    Write(path + ".json", text.data(), text.size());
}

void ContentWriter::Wav(const std::string& path, const PcmData& pcm) {
    std::vector<uint8_t> bytes = WriteWav(pcm);
    Write(path + ".wav", bytes.data(), bytes.size());
}

void ContentWriter::Manifest() {
    std::lock_guard lock(entriesMutex_);
    std::sort(entries_.begin(), entries_.end(),
              [](const Entry& a, const Entry& b) { return a.path < b.path; });
    std::string text;
    for (const Entry& entry : entries_) {
        text += fmt::format("{} {:016x} {}\n", entry.size, entry.checksum, entry.path);
    }
    std::filesystem::path file = folder_ / kManifestName;
    std::ofstream out(file, std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", file.c_str());
        ok_ = false;
    }
}

void ContentWriter::Write(const std::filesystem::path& relative, const void* bytes, size_t size) {
    std::filesystem::path file = folder_ / relative;
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::binary);
    out.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", file.c_str());
        ok_ = false;
        return;
    }
    std::lock_guard lock(entriesMutex_);
    entries_.push_back({relative.generic_string(), size, XXH3_64bits(bytes, size)});
}

} // namespace pc::content
