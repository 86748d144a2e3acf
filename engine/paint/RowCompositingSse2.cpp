/*
 * Composites a row of RGBA pixels four at a time with SSE2, and chooses at run time between this
 * and the AVX2 form of the same loop. Sse2 holds no state: its static functions are the operations
 * from which RowKernel.h builds the loop, so their lane widths must suit the values that Weights
 * and Blend pass in. Control runs from CompositeRow through CompositeRowSse2 into
 * CompositeRowWith, which picks a loop by blend mode, mask and strength and returns the span of
 * changed pixels.
 */
#include "engine/paint/RowCompositing.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if !defined(__SSE2__)
#error "stamp compositing is written for x86-64 (SSE2)"
#endif
#include <emmintrin.h>

#include "engine/paint/RowKernel.h"

namespace pc {

namespace {

struct Sse2 {
    using V = __m128i;
    static constexpr int kPixels = 4;

    static V Load(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const V*>(p)); }
    static void Store(uint8_t* p, V v) { _mm_storeu_si128(reinterpret_cast<V*>(p), v); }
    /// Four bytes into 32-bit lanes.
    static V LoadBytes(const uint8_t* bytes) {
        int32_t four;
        // Copies exactly four bytes, so any alignment works and nothing past the group is read.
        std::memcpy(&four, bytes, 4);
        V zero = _mm_setzero_si128();
        return _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(four), zero), zero);
    }
    static V Zero() { return _mm_setzero_si128(); }
    static V Set16(int value) { return _mm_set1_epi16(static_cast<int16_t>(value)); }
    static V Set32(int32_t value) { return _mm_set1_epi32(value); }
    // The fourth lane is 255 so that LerpPair raises alpha by the same formula as colour: alpha
    // 100 at weight 51 becomes (100 * 204 + 255 * 51) / 255 = 131.
    static V Colour16(int r, int g, int b) {
        return _mm_set1_epi64x(
            static_cast<int64_t>(static_cast<uint64_t>(r) | static_cast<uint64_t>(g) << 16 |
                                 static_cast<uint64_t>(b) << 32 | uint64_t{255} << 48));
    }
    static V Add16(V a, V b) { return _mm_add_epi16(a, b); }
    static V Sub16(V a, V b) { return _mm_sub_epi16(a, b); }
    static V Mul16(V a, V b) { return _mm_mullo_epi16(a, b); }
    static V MulHiU16(V a, V b) { return _mm_mulhi_epu16(a, b); }
    // SSE2 has no signed 32-bit maximum; Blend's 32-bit lanes hold small non-negative values, so
    // comparing 16-bit halves gives the same result.
    static V Max16(V a, V b) { return _mm_max_epi16(a, b); }
    static V Min16(V a, V b) { return _mm_min_epi16(a, b); }
    template <int kShift>
    static V Srl16(V a) {
        return _mm_srli_epi16(a, kShift);
    }
    static V Or(V a, V b) { return _mm_or_si128(a, b); }
    static V Add32(V a, V b) { return _mm_add_epi32(a, b); }
    static V Sub32(V a, V b) { return _mm_sub_epi32(a, b); }
    template <int kShift>
    static V Srl32(V a) {
        return _mm_srli_epi32(a, kShift);
    }
    template <int kShift>
    static V Sll32(V a) {
        return _mm_slli_epi32(a, kShift);
    }
    static bool AllEqual32(V a, V b) { return _mm_movemask_epi8(_mm_cmpeq_epi32(a, b)) == 0xffff; }
    static V UnpackLo8(V a, V b) { return _mm_unpacklo_epi8(a, b); }
    static V UnpackHi8(V a, V b) { return _mm_unpackhi_epi8(a, b); }
    static V UnpackLo32(V a, V b) { return _mm_unpacklo_epi32(a, b); }
    static V UnpackHi32(V a, V b) { return _mm_unpackhi_epi32(a, b); }
    /// From 32-bit lanes [share0, weight0, share1, weight1] to the 16-bit channel weights of
    /// two pixels: share, share, share, weight each.
    static V SpreadWeights(V sharesAndWeights) {
        // Each 64-bit half holds the words share, 0, weight, 0: word 0 is taken three times, word
        // 2 once.
        constexpr int kPick = _MM_SHUFFLE(2, 0, 0, 0);
        return _mm_shufflehi_epi16(_mm_shufflelo_epi16(sharesAndWeights, kPick), kPick);
    }
    static V PackUs16(V a, V b) { return _mm_packus_epi16(a, b); }
    // The inversion also sets the bits above the four lanes, which must be cleared before
    // ChangedSpan counts bits.
    static unsigned ChangedLanes(V before, V after) {
        return ~static_cast<unsigned>(
                   _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(before, after)))) &
               0xfu;
    }
    // Saturates at 0, so lowering alpha 40 by weight 100 leaves 0 instead of wrapping to 196.
    static V SubsU8(V a, V b) { return _mm_subs_epu8(a, b); }
    /// round(255 * weight / divisor) from a reciprocal estimate, good to well within a step.
    static V ShareOf(V weight, V divisor) {
        // The divisor must not be 0, which is why Blend raises it to at least 1. Weight 128 over
        // alpha 128 gives a new alpha of 192 and a share of 255 * 128 / 192 = 170.
        __m128 ratio = _mm_mul_ps(_mm_cvtepi32_ps(weight), _mm_set1_ps(255.0f));
        return _mm_cvtps_epi32(_mm_mul_ps(ratio, _mm_rcp_ps(_mm_cvtepi32_ps(divisor))));
    }
};

} // namespace

TexelSpan CompositeRowSse2(uint8_t* pixels, const uint8_t* coverage, const uint8_t* mask, int count,
                           const RowInk& ink) {
    return CompositeRowWith<Sse2>(pixels, coverage, mask, count, ink);
}

TexelSpan CompositeRow(uint8_t* pixels, const uint8_t* coverage, const uint8_t* mask, int count,
                       const RowInk& ink) {
    // Asked once, on the first call; the AVX2 row must not run on a processor without those
    // instructions.
    static const bool hasAvx2 = __builtin_cpu_supports("avx2");
    return hasAvx2 ? CompositeRowAvx2(pixels, coverage, mask, count, ink)
                   : CompositeRowSse2(pixels, coverage, mask, count, ink);
}

} // namespace pc
