#include "engine/paint/ChangeRowsAvx2.h"

// Only this file is built for AVX2; the counter calls it only where the processor has it.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC target("avx2")
#endif

#include <immintrin.h>

namespace pc {

namespace {

/// All ones in each 32-bit lane whose texel has every channel within the limit.
inline __m256i Unchanged(const uint8_t* pixels, __m256i then, __m256i limit) {
    __m256i now = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels));
    __m256i difference = _mm256_or_si256(_mm256_subs_epu8(now, then), _mm256_subs_epu8(then, now));
    return _mm256_cmpeq_epi32(_mm256_subs_epu8(difference, limit), _mm256_setzero_si256());
}

inline __m256i Reference(const uint32_t* reference, bool uniform, int at) {
    return uniform ? _mm256_set1_epi32(static_cast<int>(reference[0]))
                   : _mm256_loadu_si256(reinterpret_cast<const __m256i*>(reference + at));
}

/// One row's texels, 32 at a time.
struct Blocks {
    const uint8_t* pixels;
    const uint32_t* reference;
    bool uniform;
    const uint8_t* measured;
    const uint8_t* changedFlags;
    __m256i limit;

    /// The new flags of the block at texel i; adds the flags set and cleared in the lanes of
    /// `counted`.
    [[gnu::always_inline]] __m256i Flags(int i, __m256i counted, __m256i& added,
                                         __m256i& removed) const {
        // The in-lane packs leave the groups of four texels in the order 0 2 4 6 1 3 5 7.
        const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
        const __m256i zero = _mm256_setzero_si256();
        __m256i a = Unchanged(pixels + 4 * i, Reference(reference, uniform, i), limit);
        __m256i b = Unchanged(pixels + 4 * i + 32, Reference(reference, uniform, i + 8), limit);
        __m256i c = Unchanged(pixels + 4 * i + 64, Reference(reference, uniform, i + 16), limit);
        __m256i d = Unchanged(pixels + 4 * i + 96, Reference(reference, uniform, i + 24), limit);
        __m256i same = _mm256_permutevar8x32_epi32(
            _mm256_packs_epi16(_mm256_packs_epi32(a, b), _mm256_packs_epi32(c, d)), order);
        __m256i flags = _mm256_andnot_si256(
            same, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(measured + i)));
        __m256i old = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(changedFlags + i));
        removed = _mm256_add_epi64(removed, _mm256_sad_epu8(_mm256_and_si256(old, counted), zero));
        added = _mm256_add_epi64(added, _mm256_sad_epu8(_mm256_and_si256(flags, counted), zero));
        return flags;
    }
};

} // namespace

int UpdateChangedBlocksAvx2(const uint8_t* pixels, const uint32_t* reference, bool uniform,
                            const uint8_t* measured, uint8_t* changedFlags, int count, int limit,
                            int64_t& delta) {
    if (count < 32) {
        return 0;
    }
    const __m256i zero = _mm256_setzero_si256();
    Blocks blocks{pixels,   reference,    uniform,
                  measured, changedFlags, _mm256_set1_epi8(static_cast<char>(limit))};
    const __m256i all = _mm256_set1_epi8(-1);
    __m256i added = zero;
    __m256i removed = zero;
    // A row that does not end on a block ends with the block of its last 32 texels, done first
    // (before the blocks it overlaps are stored) and counted only in the lanes past them; it
    // stores the same flags there as they do.
    const int rest = count % 32;
    __m256i last = zero;
    if (rest != 0) {
        static constexpr uint8_t kPastOverlap[64] = {
            0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
            0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
            0,    0,    0,    0,    0,    0,    0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
            0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
            0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};
        __m256i counted = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kPastOverlap + rest));
        last = blocks.Flags(count - 32, counted, added, removed);
    }
    for (int i = 0; i + 32 <= count; i += 32) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(changedFlags + i),
                            blocks.Flags(i, all, added, removed));
    }
    if (rest != 0) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(changedFlags + count - 32), last);
    }
    alignas(32) int64_t sums[4];
    _mm256_store_si256(reinterpret_cast<__m256i*>(sums), _mm256_sub_epi64(added, removed));
    delta += sums[0] + sums[1] + sums[2] + sums[3];
    return count;
}

} // namespace pc

#if defined(__clang__)
#pragma clang attribute pop
#endif
