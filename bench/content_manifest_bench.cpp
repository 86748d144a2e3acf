// The start check of the content folder: every file the generator's manifest lists is read and
// its size and checksum compared. It runs before the first frame, so the whole generated content
// must pass in at most 30 ms. The warm case is a start after the files were read recently; the
// cold case first asks the kernel to drop the files' cached pages (what it can drop without
// rights), as at a first start after boot.

#include <filesystem>
#include <optional>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "app/ContentManifest.h"

namespace pc {
namespace {

void DropCachedPages(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
            ::close(fd);
        }
    }
}

void BM_CheckGeneratedContentWarm(benchmark::State& state) {
    for (auto _ : state) {
        std::optional<std::string> fault = FindContentFault(PILECRAFT_CONTENT_DIR);
        if (fault) {
            state.SkipWithError(fault->c_str());
            return;
        }
    }
}
BENCHMARK(BM_CheckGeneratedContentWarm)->Unit(benchmark::kMillisecond);

void BM_CheckGeneratedContentCold(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        DropCachedPages(PILECRAFT_CONTENT_DIR);
        state.ResumeTiming();
        std::optional<std::string> fault = FindContentFault(PILECRAFT_CONTENT_DIR);
        if (fault) {
            state.SkipWithError(fault->c_str());
            return;
        }
    }
}
BENCHMARK(BM_CheckGeneratedContentCold)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pc
