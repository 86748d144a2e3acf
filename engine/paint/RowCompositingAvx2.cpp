/*
 * Supplies the AVX2 build of the row compositing loop. The loop itself is the template
 * CompositeRowWith, which does its vector work through the operations of the type it is given.
 * Avx2 maps those operations to 256-bit instructions, with pixels held as bytes, 16-bit channels
 * or 32-bit lanes depending on the step.
 */
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "engine/paint/RowCompositing.h"

// Everything below is compiled for AVX2; CompositeRow calls it only on processors that have it.
// The standard headers come first so that none of their code is built for AVX2 here.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC target("avx2")
#endif
#include <immintrin.h>

#include "engine/paint/RowKernel.h"

namespace pc {

namespace {

// Being in an unnamed namespace, this type gives the template an instance private to this file, so
// the linker cannot share its AVX2 code with callers on other processors.
struct Avx2 {
    using V = __m256i;
    static constexpr int kPixels = 8;

    // The unaligned forms let a row start at any pixel; 32 bytes are read or written, so eight
    // whole pixels must be there.
    static V Load(const uint8_t* p) { return _mm256_loadu_si256(reinterpret_cast<const V*>(p)); }
    static void Store(uint8_t* p, V v) { _mm256_storeu_si256(reinterpret_cast<V*>(p), v); }
    /// Eight bytes into 32-bit lanes.
    static V LoadBytes(const uint8_t* bytes) {
        return _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes)));
    }
    static V Zero() { return _mm256_setzero_si256(); }
    static V Set16(int value) { return _mm256_set1_epi16(static_cast<int16_t>(value)); }
    static V Set32(int32_t value) { return _mm256_set1_epi32(value); }
    // One pixel as four 16-bit channels, repeated four times. The fourth is 255, so the ink counts
    // as opaque before weighting.
    static V Colour16(int r, int g, int b) {
        return _mm256_set1_epi64x(
            static_cast<int64_t>(static_cast<uint64_t>(r) | static_cast<uint64_t>(g) << 16 |
                                 static_cast<uint64_t>(b) << 32 | uint64_t{255} << 48));
    }
    static V Add16(V a, V b) { return _mm256_add_epi16(a, b); }
    static V Sub16(V a, V b) { return _mm256_sub_epi16(a, b); }
    static V Mul16(V a, V b) { return _mm256_mullo_epi16(a, b); }
    // The upper half of the unsigned 32-bit product, that is a * b / 65536 rounded down; Mul16
    // keeps the lower half.
    static V MulHiU16(V a, V b) { return _mm256_mulhi_epu16(a, b); }
    // Max16 and Min16 compare as signed, so a lane of 32768 or more would count as negative.
    static V Max16(V a, V b) { return _mm256_max_epi16(a, b); }
    static V Min16(V a, V b) { return _mm256_min_epi16(a, b); }
    template <int kShift>
    static V Srl16(V a) {
        return _mm256_srli_epi16(a, kShift);
    }
    static V Or(V a, V b) { return _mm256_or_si256(a, b); }
    static V Add32(V a, V b) { return _mm256_add_epi32(a, b); }
    static V Sub32(V a, V b) { return _mm256_sub_epi32(a, b); }
    template <int kShift>
    static V Srl32(V a) {
        return _mm256_srli_epi32(a, kShift);
    }
    template <int kShift>
    static V Sll32(V a) {
        return _mm256_slli_epi32(a, kShift);
    }
    // The byte mask has all 32 bits set, which is -1 as an int, only when every lane matches.
    static bool AllEqual32(V a, V b) {
        return _mm256_movemask_epi8(_mm256_cmpeq_epi32(a, b)) == -1;
    }
    // The unpacks, shuffles and packs work within each 128-bit half, which keeps the pixels
    // in order: each half is one SSE2 group of four.
    static V UnpackLo8(V a, V b) { return _mm256_unpacklo_epi8(a, b); }
    static V UnpackHi8(V a, V b) { return _mm256_unpackhi_epi8(a, b); }
    static V UnpackLo32(V a, V b) { return _mm256_unpacklo_epi32(a, b); }
    static V UnpackHi32(V a, V b) { return _mm256_unpackhi_epi32(a, b); }
    // In each group of four 16-bit words, word 0 goes to the three colour places and word 2 to
    // alpha: s, 0, w, 0 becomes s, s, s, w.
    static V SpreadWeights(V sharesAndWeights) {
        constexpr int kPick = _MM_SHUFFLE(2, 0, 0, 0);
        return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(sharesAndWeights, kPick), kPick);
    }
    // Takes the words as signed and saturates them: 300 becomes 255 and -5 becomes 0.
    static V PackUs16(V a, V b) { return _mm256_packus_epi16(a, b); }
    // One bit per pixel, the lowest for the first. Inverting also sets the 24 unused upper bits,
    // which the mask clears.
    static unsigned ChangedLanes(V before, V after) {
        return ~static_cast<unsigned>(
                   _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(before, after)))) &
               0xffu;
    }
    static V SubsU8(V a, V b) { return _mm256_subs_epu8(a, b); }
    // Computes weight * 255 / divisor, rounded to nearest: 64 over 160 gives 102. The reciprocal
    // is an approximation good to about 12 bits, so a quotient near a half may round either way. A
    // divisor of 0 gives 0x80000000 rather than a share.
    static V ShareOf(V weight, V divisor) {
        __m256 ratio = _mm256_mul_ps(_mm256_cvtepi32_ps(weight), _mm256_set1_ps(255.0f));
        return _mm256_cvtps_epi32(_mm256_mul_ps(ratio, _mm256_rcp_ps(_mm256_cvtepi32_ps(divisor))));
    }
};

} // namespace

TexelSpan CompositeRowAvx2(uint8_t* pixels, const uint8_t* coverage, const uint8_t* mask, int count,
                           const RowInk& ink) {
    return CompositeRowWith<Avx2>(pixels, coverage, mask, count, ink);
}

} // namespace pc

#if defined(__clang__)
#pragma clang attribute pop
#endif
