// Saving the preferences of a player with a full gallery: 100 finished levels, each with its photo
// of about 300 KB of Base64 text. A save after a small change must write only that key, so it
// should cost a tiny fraction of writing every key again.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/storage/PreferencesStore.h"

namespace pc {
namespace {

constexpr int kPhotos = 100;
constexpr size_t kPhotoSize = 300 * 1024;

std::string PhotoText(uint32_t seed) {
    static constexpr std::string_view kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::mt19937 random(seed);
    std::string text(kPhotoSize, 'A');
    for (char& c : text) {
        c = kAlphabet[random() % kAlphabet.size()];
    }
    return text;
}

// A saved store with the full gallery, in a folder of its own on disk (so syncs cost what they
// cost), removed afterwards.
class Gallery {
public:
    Gallery() {
        std::string pattern = (std::filesystem::temp_directory_path() / "prefs-bench-XXXXXX");
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        dir_ = pattern;
        for (int level = 1; level <= kPhotos; ++level) {
            photos_.push_back(PhotoText(static_cast<uint32_t>(level)));
        }
        store_.emplace(Path());
        WriteAll(0);
        store_->Save();
    }
    ~Gallery() {
        store_.reset();
        std::filesystem::remove_all(dir_);
    }
    Gallery(const Gallery&) = delete;
    Gallery& operator=(const Gallery&) = delete;

    std::filesystem::path Path() const { return dir_ / "prefs.sqlite"; }
    PreferencesStore& Store() { return *store_; }
    void Close() { store_.reset(); }

    // Sets every key anew, as after wiping the store.
    void WriteAll(int32_t coins) {
        store_->DeleteAll();
        for (int level = 1; level <= kPhotos; ++level) {
            store_->SetString(std::to_string(level), photos_[level - 1]);
        }
        store_->SetInt("CoinCount", coins);
    }

private:
    std::filesystem::path dir_;
    std::vector<std::string> photos_;
    std::optional<PreferencesStore> store_;
};

void ReportSave(benchmark::State& state, const PreferencesStore& store) {
    state.counters["rows_written"] = static_cast<double>(store.LastSave().rowsWritten);
}

void BM_SaveOneChangedKey(benchmark::State& state) {
    Gallery gallery;
    int32_t coins = 0;
    for (auto _ : state) {
        gallery.Store().SetInt("CoinCount", ++coins);
        if (!gallery.Store().Save()) {
            state.SkipWithError("save failed");
        }
    }
    ReportSave(state, gallery.Store());
}
BENCHMARK(BM_SaveOneChangedKey)->Unit(benchmark::kMillisecond);

void BM_SaveFullRewrite(benchmark::State& state) {
    Gallery gallery;
    int32_t coins = 0;
    for (auto _ : state) {
        state.PauseTiming();
        gallery.WriteAll(++coins);
        state.ResumeTiming();
        if (!gallery.Store().Save()) {
            state.SkipWithError("save failed");
        }
    }
    ReportSave(state, gallery.Store());
    state.SetBytesProcessed(state.iterations() * kPhotos * static_cast<int64_t>(kPhotoSize));
}
BENCHMARK(BM_SaveFullRewrite)->Unit(benchmark::kMillisecond);

// The cost at start: checking the file and reading every photo into memory.
void BM_OpenFullGallery(benchmark::State& state) {
    Gallery gallery;
    gallery.Close();
    for (auto _ : state) {
        PreferencesStore store(gallery.Path());
        benchmark::DoNotOptimize(store.HasKey("1"));
    }
}
BENCHMARK(BM_OpenFullGallery)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pc
