/*
 * Finds where a row of bytes is non-zero and where its longest run of 255s lies. ScanRow
 * classifies sixteen values at a time and feeds RowScanner, which keeps the one open run between
 * blocks. The scanner must be fed from left to right, and Finish must come last.
 */
#include "engine/paint/TexelSpan.h"

#include <bit>

#include <emmintrin.h>

namespace pc {

namespace {

/// Follows a row value by value; whole blocks of one kind are taken at once.
class RowScanner {
public:
    void Take(int x, uint8_t value) {
        if (value != 0) {
            TakeNonZero(x, x + 1);
        }
        if (value == 255) {
            TakeFull(x);
        } else {
            EndFull(x);
        }
    }
    void TakeNonZero(int begin, int end) {
        if (extent_.nonZero.empty()) {
            extent_.nonZero.begin = begin;
        }
        extent_.nonZero.end = end;
    }
    void TakeFull(int x) {
        if (runBegin_ < 0) {
            runBegin_ = x;
        }
    }
    void EndFull(int x) {
        // A run still open is measured as [runBegin_, x); the strict comparison keeps the first of
        // equal runs, and -1 means no run is open.
        if (runBegin_ >= 0 && x - runBegin_ > extent_.full.end - extent_.full.begin) {
            extent_.full = {runBegin_, x};
        }
        runBegin_ = -1;
    }
    RowExtent Finish(int count) {
        // Closes a run that reaches the end of the row, which no later value would end.
        EndFull(count);
        return extent_;
    }

private:
    RowExtent extent_;
    int runBegin_ = -1;
};

} // namespace

RowExtent ScanRow(const uint8_t* values, int count) {
    constexpr int kBlock = 16;
    constexpr unsigned kAll = 0xffff;
    RowScanner scanner;
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi8(-1);
    int x = 0;
    for (; x + kBlock <= count; x += kBlock) {
        __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(values + x));
        unsigned nonZero =
            ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, zero))) & kAll;
        unsigned isFull = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, full)));
        if (nonZero != 0) {
            // Bit n stands for value x + n: with x = 16 and bits 3 and 4 set, the span is [19,
            // 21).
            scanner.TakeNonZero(x + std::countr_zero(nonZero), x + std::bit_width(nonZero));
        }
        // Opening the run at the block's first value is enough, since it stays open until EndFull.
        if (isFull == kAll) {
            scanner.TakeFull(x);
        } else if (isFull == 0) {
            scanner.EndFull(x);
        } else {
            // In a mixed block runs can start and stop anywhere, so each value is followed in
            // order.
            for (int i = 0; i < kBlock; ++i) {
                (isFull >> i & 1u) != 0 ? scanner.TakeFull(x + i) : scanner.EndFull(x + i);
            }
        }
    }
    for (; x < count; ++x) {
        scanner.Take(x, values[x]);
    }
    return scanner.Finish(count);
}

} // namespace pc
