#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/paint/Compositing.h"
#include "engine/paint/PaintUndoHistory.h"
#include "engine/scene/Component.h"

namespace pc {

class RenderTexture;
class Texture2D;

/// A texture that decals paint into, on the object whose transform places the unit quad it
/// covers (1 x 1 in local x-y, u along +x, v along +y, as QuadCollider). When its object
/// becomes active the texture is rebuilt from the starting texture times the tint, and its
/// stored undo states are forgotten; so a new starting texture takes effect on the next
/// activation. The pixels live in a render target, so they can be read back like a camera's.
class PaintableTexture final : public Component {
public:
    /// The texture's size in texels, read at each activation.
    int width = 1024;
    int height = 1024;
    /// What the texture starts as (stretched over it). Null: transparent black.
    std::shared_ptr<Texture2D> startTexture;
    /// Multiplies the starting texture's channels.
    Color tint = Color::white();
    /// How many undo states it keeps; beyond that the oldest goes.
    int stateLimit = 10;

    /// The painted pixels (RGBA32, row 0 at the bottom). Null before the first activation.
    std::shared_ptr<Texture2D> texture() const;
    /// The render target holding texture(). Null before the first activation.
    const std::shared_ptr<RenderTexture>& renderTarget() const { return target_; }
    /// The start as built at the last activation, one RGBA32 word per texel (red in the low
    /// byte); empty before the first activation.
    std::span<const uint32_t> startPixels() const { return start_; }

    /// Back to the starting texture times the tint (an undoable change).
    void Clear();
    /// Lays one stamp centred on texel `centre`, confined by the enabled masks on this texture.
    void Stamp(const DecalCoverage& coverage, glm::ivec2 centre, const StampInk& ink);
    /// Lays the stamps of a painted line, one centred on each texel of `centres` in order, and
    /// publishes them as one change of the texture (one Apply): a reader that follows its
    /// changes (Texture2D::ChangedSince) sees the line's stamps, however many it took.
    void StampLine(const DecalCoverage& coverage, std::span<const glm::ivec2> centres,
                   const StampInk& ink);

    /// Stores the current pixels as an undo state.
    void StoreState();
    /// Goes back to the newest stored state and drops it; false when none is stored.
    bool Undo();
    void ClearStates() { history_.Clear(); }
    int storedStateCount() const { return history_.count(); }
    /// Pixel bytes kept by the newest stored state.
    std::size_t newestStateBytes() const { return history_.newestBytes(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Rebuild();
    PixelRect bounds() const;

    std::shared_ptr<RenderTexture> target_;
    std::vector<uint32_t> start_;
    PaintUndoHistory history_;
    std::vector<MaskPlane> maskPlanes_;
    /// What the last stamp changed.
    RowSpans changed_;
    /// Per row, texels that stamps of `settledInk_` gave full weight (CompositeStamp), known
    /// to hold that ink while the texture's version stays at `settledVersion_`: nothing else
    /// has written since.
    std::vector<TexelSpan> settled_;
    StampInk settledInk_;
    uint64_t settledVersion_ = 0;
};

} // namespace pc
