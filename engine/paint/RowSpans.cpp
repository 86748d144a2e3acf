/*
 * Restarts the row spans as all empty; a negative count gives none.
 */
#include "engine/paint/RowSpans.h"

namespace pc {

void RowSpans::Reset(int firstRow, int rows) {
    firstRow_ = firstRow;
    any_ = false;
    spans_.assign(static_cast<size_t>(rows > 0 ? rows : 0), TexelSpan{});
}

} // namespace pc
