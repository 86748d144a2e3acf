/*
 * Counts how many measured texels of a paintable differ from a reference by more than a threshold,
 * and gives their share. Rebuild brings the reference and mask to the texture's size, then Recount
 * sets one 0 or 1 flag per texel. After that, UpdateOver tests only the painted rows again and
 * moves the count by the flags that flipped. New inputs merely mark this cached state stale; a
 * query on an enabled counter, an update or a Recount then rebuilds it. The row kernels come in
 * two forms, for a reference of one colour and for one word per texel.
 */
#include "engine/paint/ChangeCounter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <emmintrin.h>

#include "engine/base/CurrentInstance.h"
#include "engine/paint/ChangeRowsAvx2.h"
#include "engine/paint/PaintSystem.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/paint/RowSpans.h"
#include "engine/paint/TextureSampling.h"
#include "engine/render/Texture2D.h"

namespace pc {

namespace {

/// The largest channel difference between two RGBA32 words.
int MaxChannelDifference(uint32_t a, uint32_t b) {
    int largest = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        int difference =
            static_cast<int>((a >> shift) & 255u) - static_cast<int>((b >> shift) & 255u);
        largest = std::max(largest, std::abs(difference));
    }
    return largest;
}

/// The reference word of texel i: a uniform reference holds one word for every texel.
template <bool kUniform>
uint32_t ReferenceWord(const uint32_t* reference, int i) {
    return kUniform ? reference[0] : reference[i];
}

/// Four texels: all ones in each 32-bit lane whose texel has every channel within the limit.
template <bool kUniform>
[[gnu::always_inline]] inline __m128i UnchangedWords(const uint8_t* pixels,
                                                     const uint32_t* reference, __m128i limit) {
    __m128i now = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
    __m128i then = kUniform ? _mm_set1_epi32(static_cast<int>(reference[0]))
                            : _mm_loadu_si128(reinterpret_cast<const __m128i*>(reference));
    // Saturating subtraction gives 0 in the negative direction, so the OR of both directions is
    // the absolute difference: for 10 and 14 it is 0 | 4 = 4.
    __m128i difference = _mm_or_si128(_mm_subs_epu8(now, then), _mm_subs_epu8(then, now));
    // What is left after subtracting the limit is 0 only for channels within it. Comparing whole
    // 32-bit lanes therefore demands that all four channels pass: with limit 3, a single
    // difference of 4 leaves 1 and fails the texel.
    return _mm_cmpeq_epi32(_mm_subs_epu8(difference, limit), _mm_setzero_si128());
}

/// Sixteen texels at a time: 0xff in each byte whose texel has every channel within the limit.
template <bool kUniform>
[[gnu::always_inline]] inline __m128i UnchangedBytes(const uint8_t* pixels,
                                                     const uint32_t* reference, __m128i limit) {
    // A uniform reference has just one word, so its pointer must not advance.
    const int step = kUniform ? 0 : 4;
    __m128i a = UnchangedWords<kUniform>(pixels, reference, limit);
    __m128i b = UnchangedWords<kUniform>(pixels + 16, reference + step, limit);
    __m128i c = UnchangedWords<kUniform>(pixels + 32, reference + 2 * step, limit);
    __m128i d = UnchangedWords<kUniform>(pixels + 48, reference + 3 * step, limit);
    // The lanes are 0 or -1, which signed saturation keeps while narrowing from 32 to 16 to 8
    // bits, and the packing order keeps the texels in order.
    return _mm_packs_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d));
}

/// Brings the changed flags of `count` texels up to date; returns how the count moved.
template <bool kUniform>
int64_t UpdateRow(const uint8_t* pixels, const uint32_t* reference, const uint8_t* measured,
                  uint8_t* changedFlags, int count, int limit) {
    __m128i limitBytes = _mm_set1_epi8(static_cast<char>(limit));
    __m128i zero = _mm_setzero_si128();
    // The flags of a block; adds the flags set and cleared in the lanes of `counted`.
    auto block = [&](int i, __m128i counted, __m128i& added, __m128i& removed)
        __attribute__((always_inline)) {
        // Measured flags are 0 or 1, so clearing the unchanged ones leaves the new flags.
        __m128i flags =
            _mm_andnot_si128(UnchangedBytes<kUniform>(
                                 pixels + 4 * i, kUniform ? reference : reference + i, limitBytes),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(measured + i)));
        // The count moves by new flags minus old ones, so the old flags must be read before the
        // caller stores the new block over them.
        __m128i old = _mm_loadu_si128(reinterpret_cast<const __m128i*>(changedFlags + i));
        // Summing absolute differences from zero adds the 0 or 1 bytes of each half into a 64-bit
        // lane, so long rows cannot overflow a byte counter.
        removed = _mm_add_epi64(removed, _mm_sad_epu8(_mm_and_si128(old, counted), zero));
        added = _mm_add_epi64(added, _mm_sad_epu8(_mm_and_si128(flags, counted), zero));
        return flags;
    };
    const __m128i all = _mm_set1_epi8(-1);
    __m128i added = zero;
    __m128i removed = zero;
    int i = 0;
    if (count >= 16) {
        // A row that does not end on a block ends with the block of its last 16 texels, done
        // first (before the blocks it overlaps are stored) and counted only in the lanes past
        // them; it stores the same flags there as they do.
        const int rest = count % 16;
        __m128i last = zero;
        if (rest != 0) {
            static constexpr uint8_t kPastOverlap[32] = {
                0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
                0,    0,    0,    0,    0,    0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
                0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};
            // Starting the load at `rest` puts exactly `rest` set lanes at the end. For count =
            // 20, rest is 4: the last block covers texels 4 to 19, and only its lanes 12 to 15,
            // texels 16 to 19, are counted.
            __m128i counted =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(kPastOverlap + rest));
            last = block(count - 16, counted, added, removed);
        }
        for (; i + 16 <= count; i += 16) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(changedFlags + i),
                             block(i, all, added, removed));
        }
        if (rest != 0) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(changedFlags + count - 16), last);
        }
        // The blocks have covered the whole row, so the loop below runs only for rows shorter than
        // 16 texels.
        i = count;
    }
    __m128i moved = _mm_sub_epi64(added, removed);
    // The two halves are added as signed numbers, because a row can lose more changed texels than
    // it gains.
    int64_t delta = _mm_cvtsi128_si64(moved) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(moved, moved));
    for (; i < count; ++i) {
        uint32_t pixel;
        // Copying the bytes avoids assuming that the pixel data is aligned for, or may be read as,
        // 32-bit words.
        std::memcpy(&pixel, pixels + 4 * i, 4);
        uint8_t changed =
            measured[i] &
            (MaxChannelDifference(pixel, ReferenceWord<kUniform>(reference, i)) > limit ? 1 : 0);
        // The operands promote to int, so a flag that clears contributes -1 and one that stays
        // contributes 0.
        delta += changed - changedFlags[i];
        changedFlags[i] = changed;
    }
    return delta;
}

/// UpdateRow with the whole 32-texel blocks done by the AVX2 kernel where the processor has it.
template <bool kUniform>
int64_t UpdateRowFast(const uint8_t* pixels, const uint32_t* reference, const uint8_t* measured,
                      uint8_t* changedFlags, int count, int limit) {
    // The processor is asked once, on the first call, and the answer is kept for later rows.
    static const bool hasAvx2 = __builtin_cpu_supports("avx2");
    int64_t delta = 0;
    int done = hasAvx2 && count >= 32
                   ? UpdateChangedBlocksAvx2(pixels, reference, kUniform, measured, changedFlags,
                                             count, limit, delta)
                   : 0;
    // `done` texels are finished, so every per-texel pointer skips them; the single word of a
    // uniform reference stays where it is.
    const uint32_t* rest = kUniform ? reference : reference + done;
    return delta + UpdateRow<kUniform>(pixels + 4 * done, rest, measured + done,
                                       changedFlags + done, count - done, limit);
}

/// Sets the changed flags of `count` texels from scratch, without reading the old ones;
/// returns how many are set.
template <bool kUniform>
int64_t RecountRow(const uint8_t* pixels, const uint32_t* reference, const uint8_t* measured,
                   uint8_t* changedFlags, int count, int limit) {
    __m128i limitBytes = _mm_set1_epi8(static_cast<char>(limit));
    __m128i zero = _mm_setzero_si128();
    __m128i set = zero;
    int i = 0;
    for (; i + 16 <= count; i += 16) {
        __m128i flags =
            _mm_andnot_si128(UnchangedBytes<kUniform>(
                                 pixels + 4 * i, kUniform ? reference : reference + i, limitBytes),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(measured + i)));
        // Each flag is 0 or 1, so the byte sum is the number of flags set in the block.
        set = _mm_add_epi64(set, _mm_sad_epu8(flags, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(changedFlags + i), flags);
    }
    int64_t total = _mm_cvtsi128_si64(set) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(set, set));
    for (; i < count; ++i) {
        uint32_t pixel;
        std::memcpy(&pixel, pixels + 4 * i, 4);
        // The AND with the measured flag leaves 0 for a texel outside the mask, however much it
        // differs.
        changedFlags[i] =
            measured[i] &
            (MaxChannelDifference(pixel, ReferenceWord<kUniform>(reference, i)) > limit ? 1 : 0);
        total += changedFlags[i];
    }
    return total;
}

/// Turns mask values into measured flags, 1 above 0.1 (25 of 255) and 0 elsewhere; returns
/// how many are set.
int64_t ToMeasuredFlags(std::vector<uint8_t>& values) {
    constexpr uint8_t kAtMostUnmeasured = 25;
    const __m128i limit = _mm_set1_epi8(static_cast<char>(kAtMostUnmeasured));
    const __m128i one = _mm_set1_epi8(1);
    __m128i sums = _mm_setzero_si128();
    size_t i = 0;
    for (; i + 16 <= values.size(); i += 16) {
        __m128i* at = reinterpret_cast<__m128i*>(values.data() + i);
        // Saturating subtraction followed by a minimum with 1 makes the flags without a branch: 25
        // becomes 0, 26 becomes 1, and 200 becomes 175 and then 1.
        __m128i flags = _mm_min_epu8(_mm_subs_epu8(_mm_loadu_si128(at), limit), one);
        _mm_storeu_si128(at, flags);
        sums = _mm_add_epi64(sums, _mm_sad_epu8(flags, _mm_setzero_si128()));
    }
    int64_t count = _mm_cvtsi128_si64(sums) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums));
    for (; i < values.size(); ++i) {
        values[i] = values[i] > kAtMostUnmeasured ? 1 : 0;
        count += values[i];
    }
    return count;
}

// Reads words[0] at once, so the list must not be empty; Rebuild checks that before calling.
bool AllLikeTheFirst(const std::vector<uint32_t>& words) {
    const __m128i first = _mm_set1_epi32(static_cast<int>(words[0]));
    size_t i = 0;
    for (; i + 4 <= words.size(); i += 4) {
        __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(words.data() + i));
        // The mask has one bit per byte, so 0xffff means that all four words match.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(four, first)) != 0xffff) {
            return false;
        }
    }
    return std::all_of(words.begin() + static_cast<std::ptrdiff_t>(i), words.end(),
                       [&](uint32_t word) { return word == words[0]; });
}

} // namespace

void ChangeCounter::SetMaskTexture(std::shared_ptr<Texture2D> mask) {
    mask_ = std::move(mask);
    // Nothing is recomputed here, so setting both textures in a row costs one rebuild.
    stale_ = true;
}

void ChangeCounter::SetReferenceTexture(std::shared_ptr<Texture2D> reference) {
    reference_ = std::move(reference);
    stale_ = true;
}

float ChangeCounter::ratio() const {
    TakeInChanges();
    // Divides in double because a float cannot hold every large count exactly; with nothing
    // measured the ratio is 0 instead of a division by zero.
    return masked_ > 0 ? static_cast<float>(static_cast<double>(changed_) / masked_) : 0.0f;
}

int64_t ChangeCounter::changedCount() const {
    TakeInChanges();
    return changed_;
}

int64_t ChangeCounter::maskedCount() const {
    TakeInChanges();
    return masked_;
}

void ChangeCounter::TakeInChanges() const {
    // While the counter is disabled, queries return the last count and leave the stale mark set
    // for later.
    if (stale_ && Counting()) {
        // The count is a cache of the inputs: bringing it up to date changes nothing they say.
        const_cast<ChangeCounter*>(this)->Rebuild();
    }
}

bool ChangeCounter::Counting() const {
    return isActiveAndEnabled();
}

void ChangeCounter::Rebuild() {
    // Must be cleared before the Recount at the end, which calls Rebuild again if it finds the
    // mark set.
    stale_ = false;
    ++rebuilds_;
    PaintableTexture* target = paintable.Get();
    std::shared_ptr<Texture2D> pixels = target ? target->texture() : nullptr;
    // Without a texture the size is 0 by 0, which makes `count` 0 as well.
    width_ = pixels ? pixels->width() : 0;
    height_ = pixels ? pixels->height() : 0;
    size_t count = static_cast<size_t>(width_) * height_;
    if (reference_) {
        referenceWords_ = ResampleToWords(*reference_, width_, height_);
    } else {
        std::span<const uint32_t> start =
            target ? target->startPixels() : std::span<const uint32_t>{};
        referenceWords_.assign(start.begin(), start.end());
        // Start pixels may be absent or of another number; cutting them or padding with zero words
        // gives one word per texel, as the kernels index them.
        referenceWords_.resize(count);
    }
    if (mask_) {
        measured_ = ResampleChannel(*mask_, width_, height_, static_cast<int>(maskChannel));
        // Rewrites the resampled mask in place as 0 or 1, the form the kernels rely on when they
        // AND and sum the flags.
        masked_ = ToMeasuredFlags(measured_);
    } else {
        measured_.assign(count, 1);
        masked_ = static_cast<int64_t>(count);
    }
    // A reference of one colour (a paintable that starts blank) is kept as one word, so an
    // update reads no reference memory.
    uniformReference_ = !referenceWords_.empty() && AllLikeTheFirst(referenceWords_);
    if (uniformReference_) {
        referenceWords_.resize(1);
    }
    Recount();
}

void ChangeCounter::Recount() {
    // Rebuild ends with a Recount of its own, so going on would count everything twice.
    if (stale_) {
        Rebuild();
        return;
    }
    changedFlags_.resize(measured_.size());
    changed_ = 0;
    PaintableTexture* target = paintable.Get();
    std::shared_ptr<Texture2D> pixels = target ? target->texture() : nullptr;
    // The cached arrays fit only the size seen by the last Rebuild. With no texture, or one of
    // another size, the flags are cleared and the count stays 0.
    if (!pixels || pixels->width() != width_ || pixels->height() != height_) {
        std::fill(changedFlags_.begin(), changedFlags_.end(), 0);
        return;
    }
    auto recount = uniformReference_ ? RecountRow<true> : RecountRow<false>;
    changed_ = recount(pixels->rawData().data(), referenceWords_.data(), measured_.data(),
                       changedFlags_.data(), width_ * height_, ChangeLimit());
}

const uint8_t* ChangeCounter::PixelsToUpdate() {
    // A rebuild has just recounted the whole texture, painted region included, so the null result
    // tells UpdateOver that nothing is left to do.
    if (stale_) {
        Rebuild();
        return nullptr;
    }
    PaintableTexture* target = paintable.Get();
    std::shared_ptr<Texture2D> pixels = target ? target->texture() : nullptr;
    if (!pixels || pixels->width() != width_ || pixels->height() != height_) {
        return nullptr;
    }
    return pixels->rawData().data();
}

void ChangeCounter::UpdateRow(const uint8_t* pixels, int y, TexelSpan span, int limit) {
    // The row and span must already be clipped to the texture, as both UpdateOver forms do. With
    // width 100, y = 2 and begin = 5, the start is texel 205, at byte 820 of the pixels.
    size_t start = static_cast<size_t>(y) * width_ + span.begin;
    auto update = uniformReference_ ? UpdateRowFast<true> : UpdateRowFast<false>;
    changed_ += update(pixels + start * 4, referenceWords_.data() + (uniformReference_ ? 0 : start),
                       measured_.data() + start, changedFlags_.data() + start,
                       span.end - span.begin, limit);
}

void ChangeCounter::UpdateOver(const PixelRect& changed) {
    const uint8_t* pixels = PixelsToUpdate();
    if (!pixels) {
        return;
    }
    // Clipping matters because a region reaching past the edge would index outside the flag
    // arrays.
    PixelRect region = changed.Intersect({0, 0, width_, height_});
    int limit = ChangeLimit();
    for (int y = region.y; y < region.yMax(); ++y) {
        UpdateRow(pixels, y, {region.x, region.xMax()}, limit);
    }
}

void ChangeCounter::UpdateOver(const RowSpans& changed) {
    const uint8_t* pixels = PixelsToUpdate();
    if (!pixels || changed.empty()) {
        return;
    }
    int limit = ChangeLimit();
    // Only rows inside the texture are visited; each span is then clipped to the width, which can
    // leave it empty.
    for (int y = std::max(changed.firstRow(), 0); y < std::min(changed.endRow(), height_); ++y) {
        TexelSpan span = Overlap(changed.row(y), {0, width_});
        if (!span.empty()) {
            UpdateRow(pixels, y, span, limit);
        }
    }
}

int ChangeCounter::ChangeLimit() const {
    // The kernels count a difference only above this limit: threshold 0.1 gives 25.5, floored to
    // 25, so 26 counts and 25 does not. At threshold 1 the limit is 255 and no texel counts. The
    // small addition keeps a product that rounds to just under a whole number from losing a full
    // step.
    return static_cast<int>(std::floor(std::clamp(threshold, 0.0f, 1.0f) * 255.0f + 1e-3f));
}

float ChangeCounter::TotalRatio() {
    return CurrentInstance<PaintSystem>::Get().TotalChangeRatio();
}

void ChangeCounter::OnEnable() {
    CurrentInstance<PaintSystem>::Get().Add(this);
    // Pixels may have changed while the counter was disabled, so its old flags cannot serve as the
    // base for further updates.
    stale_ = true;
}

void ChangeCounter::OnDisable() {
    // Undoes the Add in OnEnable, which handed over a raw pointer to this counter.
    CurrentInstance<PaintSystem>::Get().Remove(this);
}

} // namespace pc
