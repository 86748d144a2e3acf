#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/paint/TexelSpan.h"
#include "engine/render/PixelRect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace pc {

class RowSpans;
class PaintableTexture;
class Texture2D;

/// Measures how much of a paintable texture differs from a reference: the share of the masked
/// texels whose channels differ from the reference's by more than the threshold. While enabled
/// on an active object it is kept current as the paintable changes, at a cost in proportion to
/// the area that changed, so reading the ratio costs nothing. A new mask or reference, or an
/// enabling, is taken in (a whole count) at the next read or change, so setting both costs one.
class ChangeCounter final : public Component {
public:
    enum class Channel { Red, Green, Blue, Alpha };

    /// The paintable it watches. Empty: nothing is counted.
    Ref<PaintableTexture> paintable;
    /// A texel counts as changed when a channel differs by more than this (0 to 1).
    float threshold = 0.1f;
    /// The channel of the mask texture that decides which texels are measured.
    Channel maskChannel = Channel::Alpha;

    /// Texels are measured where the mask's channel is above 0.1. Null: every texel.
    const std::shared_ptr<Texture2D>& maskTexture() const { return mask_; }
    void SetMaskTexture(std::shared_ptr<Texture2D> mask);
    /// What the paintable is compared with. Null: the paintable's start.
    const std::shared_ptr<Texture2D>& referenceTexture() const { return reference_; }
    void SetReferenceTexture(std::shared_ptr<Texture2D> reference);

    /// Changed texels over measured texels; 0 when nothing is measured.
    float ratio() const;
    int64_t changedCount() const;
    int64_t maskedCount() const;

    /// Counts every texel again from scratch.
    void Recount();
    /// Brings the count up to date over a rectangle of the paintable that changed.
    void UpdateOver(const PixelRect& changed);
    /// Brings the count up to date over the texels a stamp changed.
    void UpdateOver(const RowSpans& changed);
    /// Takes the paintable's current size and start, the mask and the reference anew and
    /// recounts.
    void Rebuild();
    /// Whole counts made so far (the work a new mask or reference costs).
    int64_t rebuildCount() const { return rebuilds_; }

    /// The ratio over every enabled counter of the running engine (PaintSystem).
    static float TotalRatio();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool Counting() const;
    /// Rebuilds first when the inputs changed since the last count.
    void TakeInChanges() const;
    /// The threshold as the largest 8-bit channel difference that still counts as unchanged.
    int ChangeLimit() const;
    /// The paintable's pixels for an update of the count; null when there is nothing to update:
    /// stale inputs are rebuilt (a rebuild counts every texel as it is now) and a paintable
    /// that is missing or of another size is not counted.
    const uint8_t* PixelsToUpdate();
    /// Brings the count up to date over a span of row y (within the texture).
    void UpdateRow(const uint8_t* pixels, int y, TexelSpan span, int limit);

    std::shared_ptr<Texture2D> mask_;
    std::shared_ptr<Texture2D> reference_;
    int width_ = 0;
    int height_ = 0;
    /// Per texel: the reference word (one word when they are all the same), whether it is
    /// measured, whether it counts as changed.
    std::vector<uint32_t> referenceWords_;
    bool uniformReference_ = false;
    std::vector<uint8_t> measured_;
    std::vector<uint8_t> changedFlags_;
    int64_t masked_ = 0;
    int64_t changed_ = 0;
    /// The inputs moved (or the counter was enabled) since the last rebuild.
    bool stale_ = false;
    int64_t rebuilds_ = 0;
};

} // namespace pc
