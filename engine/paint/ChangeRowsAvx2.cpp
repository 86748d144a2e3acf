#include "engine/paint/ChangeRowsAvx2.h"

// Only this file is built for AVX2; the counter calls it only where the processor has it.
#pragma GCC target("avx2")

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

} // namespace

int UpdateChangedBlocksAvx2(const uint8_t* pixels, const uint32_t* reference, bool uniform,
                            const uint8_t* measured, uint8_t* changedFlags, int count, int limit,
                            int64_t& delta) {
    const __m256i limitBytes = _mm256_set1_epi8(static_cast<char>(limit));
    const __m256i zero = _mm256_setzero_si256();
    // The in-lane packs leave the groups of four texels in the order 0 2 4 6 1 3 5 7.
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    __m256i added = zero;
    __m256i removed = zero;
    int i = 0;
    for (; i + 32 <= count; i += 32) {
        __m256i a = Unchanged(pixels + 4 * i, Reference(reference, uniform, i), limitBytes);
        __m256i b =
            Unchanged(pixels + 4 * i + 32, Reference(reference, uniform, i + 8), limitBytes);
        __m256i c =
            Unchanged(pixels + 4 * i + 64, Reference(reference, uniform, i + 16), limitBytes);
        __m256i d =
            Unchanged(pixels + 4 * i + 96, Reference(reference, uniform, i + 24), limitBytes);
        __m256i same = _mm256_permutevar8x32_epi32(
            _mm256_packs_epi16(_mm256_packs_epi32(a, b), _mm256_packs_epi32(c, d)), order);
        __m256i flags = _mm256_andnot_si256(
            same, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(measured + i)));
        auto* old = reinterpret_cast<__m256i*>(changedFlags + i);
        removed = _mm256_add_epi64(removed, _mm256_sad_epu8(_mm256_loadu_si256(old), zero));
        added = _mm256_add_epi64(added, _mm256_sad_epu8(flags, zero));
        _mm256_storeu_si256(old, flags);
    }
    alignas(32) int64_t sums[4];
    _mm256_store_si256(reinterpret_cast<__m256i*>(sums), _mm256_sub_epi64(added, removed));
    delta += sums[0] + sums[1] + sums[2] + sums[3];
    return i;
}

} // namespace pc
