#pragma once

namespace pc {

/// How a camera change moves from the old view to the new one.
enum class BlendStyle { Cut, EaseIn, EaseOut, EaseInOut, Linear };

/// A blend's style and length.
struct CameraBlend {
    BlendStyle style = BlendStyle::EaseInOut;
    /// In seconds of game time; 0 or less makes any style a cut.
    float duration = 2;

    /// The share of the way to the new view after `elapsed` seconds: 0 at the start, 1 from
    /// the end of the blend on (at once for a cut).
    float Weight(float elapsed) const;
};

} // namespace pc
