#pragma once

#include <cstdint>
#include <vector>

namespace pc {

/// Tufted pile seen from above, as a seamless tile of shading: staggered rows of round tufts
/// about kTuftPitch texels apart, each a soft bump lit from the top-left (-x, +y), darker in the
/// gaps between them, each a little brighter or darker and a little off its place, with fibre
/// grain over them. The tile is the same on every run. Shading scales a texel's colour and adds
/// a faint sheen; over the tile the colour averages out about as bright as it went in, so yarn
/// keeps the colour it was picked in. Where yarn is partly transparent (the soft rim of a
/// stroke) the pile frays it: tuft tops hold on to more of the alpha and the gaps let more of
/// the cloth through; opaque and fully transparent texels keep their alpha.
class PilePattern {
public:
    /// Texels per side of the tile; a power of two, so a texture whose sides are multiples of
    /// it shows no seam at its edges either.
    static constexpr int kTileSize = 64;
    /// Texels from one tuft to the next along a row, and from row to row.
    static constexpr int kTuftPitch = 8;

    PilePattern();

    /// Shades `count` RGBA32 texels of one row from `in` into `out` (the same memory is fine),
    /// the first texel at texture coordinates (x, y). Alpha 0 (no yarn) and 255 stay as they
    /// are, a partial alpha stays above 0.
    void ShadeRow(const uint8_t* in, uint8_t* out, int x, int y, int count) const;

private:
    struct Shade {
        /// Scales the colour; 256 keeps it.
        uint16_t gain = 256;
        /// Added to each colour channel after scaling.
        uint8_t sheen = 0;
        /// Moves a partial alpha a up (above 0) or down by fray / 128 * a * (255 - a) / 255.
        int8_t fray = 0;
    };

    /// Row by row, bottom row first.
    std::vector<Shade> tile_;
};

} // namespace pc
