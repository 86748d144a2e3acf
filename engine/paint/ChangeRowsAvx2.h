#pragma once

#include <cstdint>

namespace pc {

/// The change counter's row update in blocks of 32 texels, for processors with AVX2: sets each
/// measured texel's changed flag where a channel differs from the reference by more than `limit`
/// (a `uniform` reference is one word for every texel), adds to `delta` how the count moved and
/// returns how many texels it did: all of them, or none in a row shorter than a block.
int UpdateChangedBlocksAvx2(const uint8_t* pixels, const uint32_t* reference, bool uniform,
                            const uint8_t* measured, uint8_t* changedFlags, int count, int limit,
                            int64_t& delta);

} // namespace pc
