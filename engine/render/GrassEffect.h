#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

#include "engine/render/PixelRegion.h"
#include "engine/render/ShaderEffect.h"

namespace pc {

/// The grass layer over the rug: the pile texture ("_MainTex") shown only where the mask
/// ("_NoGrassTex") lets it through. The mask's coverage at a pixel is its red channel times its
/// alpha, so an opaque black-and-white picture and an alpha mask both work; where the mask is
/// missing the pile shows whole. The mask is sampled at the same texture coordinate, so it may
/// have another size than the pile.
///
/// The pile is drawn long and shaggy (loose strands, dark between them) where it is unshaved and
/// short and crisp (a fine even grain, a touch brighter) where "_ShavedTex" has alpha: that
/// texture's alpha is the shaved state per texel, blended between the two. It changes a stamp at
/// a time, so the output follows it by the region it published since the last compose
/// (Texture2D::ChangedSince), when it has the pile's size; anything else recomposes the whole.
///
/// A finger stroking the pile ("_EffectPoint": u, v, radius as a share of the width, strength 0
/// to 1; "_EffectDir": the stroke's direction in texture space) combs it: under the point and
/// along a trail behind it the strands lean with the stroke and catch more light, most at the
/// point. A move of the point redoes only the texels around its old and its new place.
class GrassEffect final : public ShaderEffect {
public:
    static constexpr std::string_view kShaderName = "Grass";
    static constexpr std::string_view kMaskTexture = "_NoGrassTex";
    /// Where the pile was shaved: its alpha per texel, 0 long pile to 1 shaved short.
    static constexpr std::string_view kShavedTexture = "_ShavedTex";
    static constexpr std::string_view kEffectPoint = "_EffectPoint";
    static constexpr std::string_view kEffectDirection = "_EffectDir";
    /// The combed trail reaches this many radii behind the point.
    static constexpr float kTrailRadii = 2.5f;
    /// Texels per side of the pile's shading tiles.
    static constexpr int kTileSize = 64;

    GrassEffect();

    std::shared_ptr<Texture2D> Output(const Material& material) override;

private:
    /// The stroking point in texels; no effect at strength 0.
    struct Stroke {
        glm::vec2 at{0};
        /// Unit length, or zero when the stroke has no direction yet.
        glm::vec2 direction{0};
        float radius = 0;
        /// The trail's length and its far end, behind the point.
        float trail = 0;
        glm::vec2 tail{0};
        float perTrail = 0;
        float strength = 0;
        bool operator==(const Stroke&) const = default;
    };
    static Stroke ReadStroke(const Material& material, int width, int height);
    /// The texels the stroke changes; empty at strength 0.
    static PixelRect Reach(const Stroke& stroke, int width, int height);
    /// How much the stroke combs each texel of a row, 0 to 1, from texel (x, y) rightward.
    class CombRow {
    public:
        CombRow(const Stroke& stroke, int x, int y);
        /// The next texel's combing.
        float Next();

    private:
        const Stroke& stroke_;
        glm::vec2 axis_{1, 0};
        float along_ = 0;
        float across_ = 0;
    };

    void Compose(const Texture2D& pile, const Texture2D* shaved, const PixelRegion& region);
    void BuildCoverage(const Texture2D& mask, int width, int height);

    /// Colour gains (256 keeps the colour) of the long pile and of the shaved pile, row by row.
    std::vector<uint16_t> shaggy_;
    std::vector<uint16_t> crisp_;
    /// The mask's coverage (0 to 255) per output texel.
    std::vector<uint8_t> coverage_;

    std::weak_ptr<Texture2D> pile_;
    std::weak_ptr<Texture2D> mask_;
    std::weak_ptr<Texture2D> shaved_;
    uint64_t pileVersion_ = 0;
    uint64_t maskVersion_ = 0;
    uint64_t shavedVersion_ = 0;
    bool hadShaved_ = false;
    Stroke stroke_;
    /// Null until composed once.
    std::shared_ptr<Texture2D> output_;
};

} // namespace pc
