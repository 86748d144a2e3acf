#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/render/ShaderEffect.h"

namespace pc {

/// The grass layer over the rug: the pile texture ("_MainTex") shown only where the mask
/// ("_NoGrassTex") lets it through. The mask's coverage at a pixel is its red channel times its
/// alpha, so an opaque black-and-white picture and an alpha mask both work; where the mask is
/// missing the pile shows whole. The mask is sampled at the same texture coordinate, so it may
/// have another size than the pile.
class GrassEffect final : public ShaderEffect {
public:
    static constexpr std::string_view kShaderName = "Grass";
    static constexpr std::string_view kMaskTexture = "_NoGrassTex";
    /// Where the pile was shaved: its alpha per texel, 0 long pile to 1 shaved short.
    static constexpr std::string_view kShavedTexture = "_ShavedTex";

    std::shared_ptr<Texture2D> Output(const Material& material) override;

private:
    void Compose(const Texture2D& pile, const Texture2D& mask);

    std::weak_ptr<Texture2D> pile_;
    std::weak_ptr<Texture2D> mask_;
    uint64_t pileVersion_ = 0;
    uint64_t maskVersion_ = 0;
    /// Null until composed once.
    std::shared_ptr<Texture2D> output_;
};

} // namespace pc
