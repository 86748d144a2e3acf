#pragma once

namespace pc {

/// How a stamp combines with the pixels under it.
enum class BlendMode {
    /// The colour laid over the pixels ("over" with straight alpha): yarn.
    AlphaBlend,
    /// Lowers the pixels' alpha by the stamp's strength and keeps their colour: shaving the
    /// grass layer.
    LowerAlpha,
};

} // namespace pc
