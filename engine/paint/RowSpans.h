#pragma once

#include <vector>

#include "engine/paint/TexelSpan.h"

namespace pc {

/// One span of texels for each row of a run of rows: what a stamp changed, from the first
/// changed texel of each row to just past its last.
class RowSpans {
public:
    /// Empty spans for the rows [firstRow, firstRow + rows).
    void Reset(int firstRow, int rows);
    /// Sets the span of row y, which lies within the rows.
    void Set(int y, TexelSpan span) {
        spans_[static_cast<size_t>(y - firstRow_)] = span;
        any_ = any_ || !span.empty();
    }

    /// Whether every span is empty.
    bool empty() const { return !any_; }
    int firstRow() const { return firstRow_; }
    int endRow() const { return firstRow_ + static_cast<int>(spans_.size()); }
    /// Row y's span: empty outside the rows.
    TexelSpan row(int y) const {
        return y >= firstRow_ && y < endRow() ? spans_[static_cast<size_t>(y - firstRow_)]
                                              : TexelSpan{};
    }

private:
    int firstRow_ = 0;
    bool any_ = false;
    std::vector<TexelSpan> spans_;
};

} // namespace pc
