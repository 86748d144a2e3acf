#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/render/ShaderEffect.h"

namespace pc {

/// The progress ring: the main texture shown only over a sector around its centre, from 12
/// o'clock clockwise. "_Angle" in degrees runs from -180 (nothing shown) to 180 (the whole
/// texture); the sector covers (angle + 180) / 360 of the turn. Angles beyond that range count
/// as its ends (and NaN as empty).
class ProgressRingEffect final : public ShaderEffect {
public:
    static constexpr std::string_view kShaderName = "ProgressRing";
    static constexpr std::string_view kAngle = "_Angle";

    std::shared_ptr<Texture2D> Output(const Material& material) override;

private:
    void Compose(const Texture2D& source, float shownShare);

    std::weak_ptr<Texture2D> source_;
    uint64_t sourceVersion_ = 0;
    float angle_ = 0;
    /// Null until composed once.
    std::shared_ptr<Texture2D> output_;
};

} // namespace pc
