/*
 * Checks a content folder against its manifest and computes the hash that identifies the content.
 * FindContentFault parses the whole manifest first, then lets several threads compare the listed
 * files by size and checksum, and finally turns the first bad result into a message with a rebuild
 * command. The threads share the entry list, an atomic index and a result vector with one slot per
 * entry. ContentManifestHash looks at the manifest's bytes alone and does not check the files.
 */
#include "app/ContentManifest.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>
#include <xxhash.h>

namespace pc {

namespace {

// The number of threads does not depend on the number of files; with fewer files than readers, the
// surplus ones find the index past the end and finish.
constexpr int kReaders = 8;

struct ManifestEntry {
    uint64_t size = 0;
    uint64_t checksum = 0;
    std::string path;
};

/// The command that writes the folder again: the build's own target for the folder the build
/// generates, else the generator run into the folder.
std::string RebuildCommand(const std::filesystem::path& folder) {
    std::filesystem::path build = folder.parent_path();
    // With an error code, exists() reports a failed lookup as false instead of throwing, so the
    // generator command is the fallback.
    std::error_code error;
    if (folder.filename() == "content" &&
        std::filesystem::exists(build / "CMakeCache.txt", error)) {
        return fmt::format("cmake --build {} --target content", build.string());
    }
    return fmt::format("pilecraft_content_generator {}", folder.string());
}

std::string Fault(const std::filesystem::path& folder, const std::string& problem) {
    return fmt::format("content folder {}: {}; rebuild it with: {}", folder.string(), problem,
                       RebuildCommand(folder));
}

/// Reads "SIZE CHECKSUM PATH"; false when the line is not of that form.
bool ParseEntry(const std::string& line, ManifestEntry& entry) {
    // For "120 00000000000000ff a b.png" this gives size 120, checksum 255 and path "a b.png": the
    // path is the rest of the line and may contain spaces. On failure the entry can be left half
    // filled.
    const char* end = line.data() + line.size();
    auto [sizeEnd, sizeError] = std::from_chars(line.data(), end, entry.size);
    // The comparison with `end` has to come before the dereference, as the number may run to the
    // end of the line.
    if (sizeError != std::errc() || sizeEnd == end || *sizeEnd != ' ') {
        return false;
    }
    const char* checksumStart = sizeEnd + 1;
    auto [checksumEnd, checksumError] = std::from_chars(checksumStart, end, entry.checksum, 16);
    // The length test holds the checksum to exactly 16 characters; from_chars alone would also
    // take a shorter number.
    if (checksumError != std::errc() || checksumEnd - checksumStart != 16 || checksumEnd == end ||
        *checksumEnd != ' ') {
        return false;
    }
    entry.path.assign(checksumEnd + 1, end);
    return !entry.path.empty();
}

enum class FileState { Intact, Missing, Unreadable, Damaged };

/// Whether the file has the size and checksum; the buffer is reused from file to file.
FileState Check(const std::filesystem::path& file, const ManifestEntry& entry,
                std::vector<char>& buffer) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // ENOTDIR means that a parent in the path is a file, so the listed file cannot exist.
        // Other errors, such as denied permission, count as unreadable.
        return errno == ENOENT || errno == ENOTDIR ? FileState::Missing : FileState::Unreadable;
    }
    struct stat info {};
    // Starts as damaged, so a wrong size, a short read, a read error and a wrong checksum need no
    // branches of their own.
    FileState state = FileState::Damaged;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        state = FileState::Missing;
    } else if (static_cast<uint64_t>(info.st_size) == entry.size) {
        // Reached only when the size on disk equals the manifest's, so a wrong size in the
        // manifest causes no allocation and files of another size are not read.
        buffer.resize(entry.size);
        size_t done = 0;
        // read() may return fewer bytes than asked for, so it is repeated until the expected size
        // is reached; 0 or an error ends the loop early.
        while (done < entry.size) {
            ssize_t got = ::read(fd, buffer.data() + done, entry.size - done);
            if (got <= 0) {
                break;
            }
            done += static_cast<size_t>(got);
        }
        if (done == entry.size && XXH3_64bits(buffer.data(), done) == entry.checksum) {
            state = FileState::Intact;
        }
    }
    ::close(fd);
    return state;
}

} // namespace

std::optional<std::string> FindContentFault(const std::filesystem::path& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        return Fault(folder, "the folder is missing");
    }
    std::ifstream manifest(folder / kContentManifestName, std::ios::binary);
    if (!manifest) {
        return Fault(folder, fmt::format("{} is missing", kContentManifestName));
    }
    std::vector<ManifestEntry> entries;
    std::string line;
    while (std::getline(manifest, line)) {
        // The entry is appended before it is parsed, so entries.size() in the message is the
        // 1-based number of the bad line. A blank line counts as damage too.
        if (!ParseEntry(line, entries.emplace_back())) {
            return Fault(folder, fmt::format("{} is damaged at line {}", kContentManifestName,
                                             entries.size()));
        }
    }
    if (entries.empty()) {
        return Fault(folder, fmt::format("{} lists no files", kContentManifestName));
    }

    // A few readers share the files, so that reading from disk overlaps; the fault reported is
    // the first in the manifest's order whichever reader found it.
    std::vector<FileState> states(entries.size(), FileState::Intact);
    // Each fetch-and-increment hands an index to exactly one reader. The readers therefore write
    // to different elements of `states` and need no lock, provided neither vector is resized while
    // they run.
    std::atomic<size_t> next{0};
    auto reader = [&] {
        std::vector<char> buffer;
        for (size_t i = next++; i < entries.size(); i = next++) {
            states[i] = Check(folder / entries[i].path, entries[i], buffer);
        }
    };
    std::vector<std::thread> readers;
    for (int i = 0; i < kReaders; ++i) {
        readers.emplace_back(reader);
    }
    // All readers have to be joined before `states` is read: the join makes their writes visible
    // and ends their use of the local variables.
    for (std::thread& thread : readers) {
        thread.join();
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        switch (states[i]) {
        case FileState::Intact:
            break;
        case FileState::Missing:
            return Fault(folder, fmt::format("{} is missing", entries[i].path));
        case FileState::Unreadable:
            return Fault(folder, fmt::format("{} cannot be read", entries[i].path));
        case FileState::Damaged:
            return Fault(folder, fmt::format("{} is damaged (its size or checksum is not the "
                                             "one in {})",
                                             entries[i].path, kContentManifestName));
        }
    }
    return std::nullopt;
}

std::optional<uint64_t> ContentManifestHash(const std::filesystem::path& folder) {
    std::ifstream manifest(folder / kContentManifestName, std::ios::binary);
    // An unopened stream also gives empty text, so the test below is what tells a missing manifest
    // from an empty one, which does get a hash. Binary mode keeps the bytes exact; even reordered
    // lines give another hash.
    std::string text{std::istreambuf_iterator<char>(manifest), std::istreambuf_iterator<char>()};
    if (!manifest.is_open() || manifest.bad()) {
        return std::nullopt;
    }
    return XXH3_64bits(text.data(), text.size());
}

} // namespace pc
