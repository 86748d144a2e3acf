#pragma once

#include <algorithm>
#include <cstdint>

namespace pc {

/// The texels [begin, end) of one row; empty when end <= begin.
struct TexelSpan {
    int begin = 0;
    int end = 0;

    bool empty() const { return end <= begin; }
};

/// The texels in both spans.
inline TexelSpan Overlap(TexelSpan a, TexelSpan b) {
    TexelSpan both{std::max(a.begin, b.begin), std::min(a.end, b.end)};
    return both.empty() ? TexelSpan{} : both;
}

/// From the start of either to the end of either; an empty span is ignored.
inline TexelSpan Joined(TexelSpan a, TexelSpan b) {
    if (a.empty()) {
        return b;
    }
    if (b.empty()) {
        return a;
    }
    return {std::min(a.begin, b.begin), std::max(a.end, b.end)};
}

/// Both spans as one where they meet or touch, else the longer (`a` of equals).
inline TexelSpan UnionOrLonger(TexelSpan a, TexelSpan b) {
    if (a.empty() || b.empty() || std::max(a.begin, b.begin) <= std::min(a.end, b.end)) {
        return Joined(a, b);
    }
    return b.end - b.begin > a.end - a.begin ? b : a;
}

/// The span moved `offset` texels along the row; an empty span stays empty.
inline TexelSpan Shifted(TexelSpan span, int offset) {
    return span.empty() ? TexelSpan{} : TexelSpan{span.begin + offset, span.end + offset};
}

/// What a row of 8-bit values (coverage, a mask's alpha) holds.
struct RowExtent {
    /// From the first non-zero value to just past the last.
    TexelSpan nonZero;
    /// The longest run of 255s (the first of equal runs).
    TexelSpan full;
};

RowExtent ScanRow(const uint8_t* values, int count);

} // namespace pc
