#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/paint/Compositing.h"
#include "engine/paint/TexelSpan.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace pc {

class PaintableTexture;
class Texture2D;

/// Confines the stamps on one paintable texture: while the mask is enabled on an active object,
/// every stamp on `target` is scaled by the alpha of the mask's texture at each texel (several
/// enabled masks on one target multiply). The texture lies in the target's texture space,
/// stretched over it whatever its size. SetEnabled switches the mask.
class PaintMask final : public Component {
public:
    /// The paintable this mask confines. Empty: the mask confines nothing.
    Ref<PaintableTexture> target;

    /// Can be null: then the mask lets everything through.
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture2D> texture);

    /// The texture's alpha resampled to width x height (row 0 at the bottom), with its spans per
    /// row; rebuilt when the texture, its pixels or the size changed. The alpha is null when
    /// the mask has no texture.
    MaskPlane AlphaPlane(int width, int height);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Texture2D> texture_;
    std::vector<uint8_t> plane_;
    std::vector<TexelSpan> rowSpans_;
    std::vector<TexelSpan> fullSpans_;
    const Texture2D* planeTexture_ = nullptr;
    uint64_t planeVersion_ = 0;
    int planeWidth_ = 0;
    int planeHeight_ = 0;
};

} // namespace pc
