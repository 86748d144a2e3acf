#pragma once

#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace pc {

class MeshRenderer;
class PaintMask;
class Texture2D;

/// One stencil area of the rug (a petal, a letter): a quad over the rug whose material carries
/// the area's mask texture and whose collider the tufting rays hit, and a paint mask that keeps
/// the yarn inside the area while enabled. In fill mode it also keeps how far along the fill
/// grid the area has been filled.
class TriggerArea : public Component {
public:
    /// Confines painting to the area's texture while enabled.
    Ref<PaintMask> mask;
    /// The area's quad renderer (on this object); its material's main texture is the mask.
    Ref<MeshRenderer> mr;
    /// The index of the fill grid from which the next fill stamp searches.
    int fillPointCount = 0;

    /// The area's mask texture: on the renderer's own material and on the mask.
    void Init(std::shared_ptr<Texture2D> texture);
    /// Whether the mask texture's alpha, sampled bilinearly at `coord`, is above 0.1. False when
    /// the area has no texture yet.
    bool CheckTexture(glm::vec2 coord) const;
    void SetMaskEnable(bool isEnable);
    /// Records the current fill progress as an undo point, unless it is no further than the
    /// last one recorded.
    void OneFillDone();
    /// Back to the fill progress recorded before the newest one (0 when there is none).
    void UndoFill();
    void ClearHistory();
    /// Recorded fill progress values, oldest first.
    const std::vector<int>& historyFillIndex() const { return historyFillIndex_; }

protected:
    void Start() override;

private:
    std::vector<int> historyFillIndex_;
};

} // namespace pc
