/*
 * Measures the throughput of Base64 encoding and decoding on one 256 KiB buffer, prepared before
 * the timed loops.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/image/Base64.h"

namespace pc {
namespace {

// About the size of a stored rug photo.
constexpr size_t kBytes = 256 * 1024;

std::vector<uint8_t> SomeBytes() {
    std::vector<uint8_t> bytes(kBytes);
    // The fixed seed yields the same bytes in every run, so timings stay comparable.
    uint32_t state = 12345;
    for (uint8_t& b : bytes) {
        state = state * 1664525 + 1013904223;
        // The top byte is taken because the low bits of a generator modulo 2^32 repeat quickly.
        b = static_cast<uint8_t>(state >> 24);
    }
    return bytes;
}

void Encode(benchmark::State& state) {
    const std::vector<uint8_t> bytes = SomeBytes();
    for (auto _ : state) {
        std::string text = Base64::Encode(bytes);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}

void Decode(benchmark::State& state) {
    const std::string text = Base64::Encode(SomeBytes());
    for (auto _ : state) {
        auto bytes = Base64::Decode(text);
        benchmark::DoNotOptimize(bytes->data());
    }
    // Counts decoded bytes, not the longer text, so both rates share one unit.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}

BENCHMARK(Encode)->Unit(benchmark::kMicrosecond);
BENCHMARK(Decode)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pc
