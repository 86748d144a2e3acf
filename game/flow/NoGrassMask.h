#pragma once

#include <memory>
#include <optional>

namespace pc {

class PaintableTexture;
class Texture2D;

/// The grass layer's textures, built from the tufted rug at the end of tufting.
struct GrassMasks {
    /// A copy of the rug as tufted (8-bit RGBA): the grass layer's main texture and the mask
    /// over which the shaving is counted.
    std::shared_ptr<Texture2D> tufted;
    /// Opaque white where the rug is tufted (alpha strictly above 0.1), opaque black elsewhere.
    std::shared_ptr<Texture2D> noGrass;
};

/// Reads the rug's current render target into `tufted` and builds `noGrass` from it; nothing
/// when the rug has no render target yet. The active render target is left as it was.
std::optional<GrassMasks> BuildGrassMasks(const PaintableTexture& rug);

} // namespace pc
