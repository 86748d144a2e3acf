#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/PilePattern.h"
#include "engine/render/ShaderEffect.h"

namespace pc {

/// Tufted yarn: the main texture ("_MainTex") with the pile of a PilePattern over every texel
/// that holds yarn (alpha above 0). Alpha is kept as it is, so untufted texels stay see-through
/// and the cloth beneath shows.
///
/// A stamp changes a small patch of a large texture, so the output is recomposed only where the
/// input changed. The effect remembers the input's version it last composed from and asks the
/// input for the region published since then (Texture2D::ChangedSince: the rectangles of the
/// stamps, so a slanted line redoes its stamps and not the box around it). That consumes
/// nothing, so the renderer keeps the input's dirty rectangle for its own upload should it draw
/// the input anywhere else, and any other reader can follow the input the same way. Writing the
/// recomposed region widens the output's dirty rectangle, so the renderer uploads only that.
/// The whole output is composed on first use, for a new input texture or a new size, and when
/// the input moved on by more Applys than it keeps apart; a wholesale rebuild of the input
/// (clear, activation) publishes all of it and so recomposes all of it too.
class TuftedEffect final : public ShaderEffect {
public:
    static constexpr std::string_view kShaderName = "Tufted";

    /// Null when the material has no main texture.
    std::shared_ptr<Texture2D> Output(const Material& material) override;

private:
    void Compose(const Texture2D& yarn, const PixelRegion& region);

    PilePattern pattern_;
    std::weak_ptr<Texture2D> yarn_;
    uint64_t yarnVersion_ = 0;
    /// Null until composed once.
    std::shared_ptr<Texture2D> output_;
    /// One row of an input that is not RGBA32, converted.
    std::vector<uint8_t> row_;
};

} // namespace pc
