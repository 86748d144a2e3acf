#pragma once

// What the fuzz targets share: a check that stops the run, a scratch folder, and PNG chunk CRCs
// made right so mutations get past the first CRC check.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <zlib.h>

namespace fuzz {

/// A property every input must keep; a breach stops the run as a finding.
inline void Require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

/// A folder of the run's own, in memory when the system has a RAM disk; removed at exit.
class ScratchDir {
public:
    explicit ScratchDir(const char* prefix) {
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                               ? "/dev/shm"
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / (std::string(prefix) + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

    /// Empties the folder and gives it back.
    const std::filesystem::path& Fresh() const {
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            std::filesystem::remove_all(entry.path());
        }
        return path_;
    }

private:
    std::filesystem::path path_;
};

inline uint32_t Get32(const std::vector<uint8_t>& bytes, size_t at) {
    return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 |
           uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

/// The PNG with every chunk's CRC rewritten to match its contents.
inline std::vector<uint8_t> WithValidCrcs(std::vector<uint8_t> png) {
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint32_t length = Get32(png, at);
        if (length > png.size() - at - 12) {
            break;
        }
        const uint32_t crc = static_cast<uint32_t>(crc32(0, &png[at + 4], length + 4));
        for (int i = 0; i < 4; ++i) {
            png[at + 8 + length + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
        }
        at += 12 + length;
    }
    return png;
}

} // namespace fuzz
