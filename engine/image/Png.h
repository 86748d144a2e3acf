#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/image/Image.h"

namespace pc {

/// The row filter the encoder applies. Adaptive lets libpng try every filter on every row: a
/// little smaller, several times slower.
enum class PngFilter { None, Sub, Up, Average, Paeth, Adaptive };

/// The defaults are the fast mode: on photos several times quicker than libpng's own defaults
/// (level 6, adaptive filtering) and about as small. bench/png_bench compares them.
struct PngOptions {
    /// zlib level, 0 (store) to 9 (smallest).
    int compressionLevel = 2;
    PngFilter filter = PngFilter::Up;
    /// A picture of at most 256 distinct colours (alpha counted) is stored as palette indices:
    /// a quarter of the bytes to inflate, which on large flat pictures (a level's masks) makes
    /// decoding several times quicker. Counting the colours costs a pass over the pixels, so it
    /// is only tried when asked.
    bool palette = false;
};

/// Decoding refuses pictures beyond these, judged from the header before anything is allocated.
struct PngLimits {
    int maxWidth = 4096;
    int maxHeight = 4096;
    int64_t maxPixels = int64_t{4096} * 2048;
};

/// Whether decoding verifies the zlib stream's own checksum over the pixels. Files whose bytes are
/// vouched for already (the content folder's manifest holds a checksum of each) may skip it: on
/// large pictures it is a good share of the decoding time. Chunk CRCs are checked either way.
enum class ZlibChecksum { Verify, Skip };

struct PngDecoded {
    Image image;
    /// Empty on success.
    std::string error;

    bool ok() const { return error.empty(); }
};

/// PNG files in memory. Decoding is meant for untrusted bytes: anything damaged, truncated or
/// oversized comes back as an error.
class Png {
public:
    /// Opaque images are written as RGB, others as RGBA. Empty if the image is malformed (pixel
    /// count does not match its size) or the options are out of range; the reason is logged.
    static std::vector<uint8_t> Encode(const Image& image, const PngOptions& options = {});

    /// Any colour type, bit depth and interlacing, converted to 8-bit RGBA. 16-bit samples are
    /// scaled with rounding.
    static PngDecoded Decode(std::span<const uint8_t> bytes, const PngLimits& limits = {},
                             ZlibChecksum checksum = ZlibChecksum::Verify);
};

} // namespace pc
