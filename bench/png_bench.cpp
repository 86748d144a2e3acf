#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/image/Png.h"

namespace pc {
namespace {

constexpr int kPhotoSize = 512;

uint8_t Clamp(int v) {
    return static_cast<uint8_t>(std::clamp(v, 0, 255));
}

uint32_t NextRandom(uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

// Stands in for the photo of a finished rug: soft lighting across the frame, a few solid shapes
// with hard edges, tufts of yarn (4x4 cells, each a little lighter or darker, shaded towards its
// rim) and, on top, per-pixel sensor grain of +-grain. Deterministic.
Image PhotoLike(int size, int grain) {
    constexpr int kTuft = 4;
    const int tuftsPerRow = size / kTuft;
    std::vector<int> tuftShade(size_t(tuftsPerRow) * tuftsPerRow);
    uint32_t random = 0x2545f491;
    for (int& shade : tuftShade) {
        shade = static_cast<int>(NextRandom(random) % 21) - 10;
    }
    Image image{size, size, std::vector<uint8_t>(size_t(size) * size * 4)};
    uint8_t* p = image.rgba.data();
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x, p += 4) {
            int r = 110 + 90 * x / size;
            int g = 80 + 70 * y / size;
            int b = 150 - 60 * (x + y) / (2 * size);
            const int dx = x - size * 2 / 5;
            const int dy = y - size * 2 / 5;
            if (dx * dx + dy * dy < size * size / 25) {
                r = 205, g = 60, b = 45;
            } else if (x > size * 3 / 5 && x < size * 7 / 8 && y > size / 2 && y < size * 4 / 5) {
                r = 40, g = 120, b = 70;
            } else if ((x + y) / 24 % 5 == 0) {
                r = 235, g = 220, b = 190;
            }
            const int rim =
                std::abs(2 * (x % kTuft) - (kTuft - 1)) + std::abs(2 * (y % kTuft) - (kTuft - 1));
            const int shade = tuftShade[size_t(y / kTuft) * tuftsPerRow + x / kTuft] - 3 * rim;
            const int noise =
                grain > 0 ? static_cast<int>(NextRandom(random) % (2 * grain + 1)) - grain : 0;
            p[0] = Clamp(r + shade + noise);
            p[1] = Clamp(g + shade + noise);
            p[2] = Clamp(b + shade + noise);
            p[3] = 255;
        }
    }
    return image;
}

// libpng's own choice when left alone: zlib level 6, every filter tried on every row.
const PngOptions kLibpngDefaults{6, PngFilter::Adaptive};

void Encode(benchmark::State& state, PngOptions options) {
    const Image photo = PhotoLike(kPhotoSize, static_cast<int>(state.range(0)));
    size_t fileSize = 0;
    for (auto _ : state) {
        const std::vector<uint8_t> png = Png::Encode(photo, options);
        fileSize = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(photo.rgba.size()));
    state.counters["png_bytes"] = double(fileSize);
}

void Decode(benchmark::State& state, PngOptions options) {
    const std::vector<uint8_t> png =
        Png::Encode(PhotoLike(kPhotoSize, static_cast<int>(state.range(0))), options);
    for (auto _ : state) {
        const PngDecoded decoded = Png::Decode(png);
        if (!decoded.ok()) {
            state.SkipWithError(decoded.error.c_str());
            break;
        }
        benchmark::DoNotOptimize(decoded.image.rgba.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kPhotoSize * kPhotoSize * 4);
    state.counters["png_bytes"] = double(png.size());
}

// grain 0 is a clean render of the rug, 2 a camera-like photo, 8 a very noisy one.
void Grains(benchmark::internal::Benchmark* b) {
    b->ArgName("grain")->Arg(0)->Arg(2)->Arg(8)->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(Encode, fast_default, PngOptions{})->Apply(Grains);
BENCHMARK_CAPTURE(Encode, libpng_defaults, kLibpngDefaults)->Apply(Grains);
BENCHMARK_CAPTURE(Decode, fast_default, PngOptions{})->Apply(Grains);
BENCHMARK_CAPTURE(Decode, libpng_defaults, kLibpngDefaults)->Apply(Grains);

// A level's mask: white in every alpha, a large disc with a soft rim on a clear ground.
Image MaskLike(int size) {
    Image image{size, size, std::vector<uint8_t>(size_t(size) * size * 4, 255)};
    const float centre = size / 2.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float distance = std::hypot(x - centre, y - centre) / centre;
            const float alpha = std::clamp((0.8f - distance) * 20.0f, 0.0f, 1.0f);
            image.rgba[(size_t(y) * size + x) * 4 + 3] = static_cast<uint8_t>(alpha * 255.0f);
        }
    }
    return image;
}

// The content folder's way of storing a mask (unfiltered, level 2), in RGBA and as a palette.
void DecodeMask(benchmark::State& state) {
    const PngOptions options{2, PngFilter::None, state.range(0) != 0};
    const std::vector<uint8_t> png = Png::Encode(MaskLike(1024), options);
    for (auto _ : state) {
        const PngDecoded decoded = Png::Decode(png, {}, ZlibChecksum::Skip);
        benchmark::DoNotOptimize(decoded.image.rgba.data());
    }
    state.counters["png_bytes"] = double(png.size());
}
BENCHMARK(DecodeMask)->ArgName("palette")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pc
