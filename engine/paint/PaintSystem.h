#pragma once

#include <vector>

#include "engine/paint/CoverageCache.h"
#include "engine/render/PixelRect.h"

namespace pc {

class ChangeCounter;
class RowSpans;
class PaintMask;
class PaintableTexture;

/// The painting state of one run (Engine::paint()): the paintable textures on active objects,
/// the masks and change counters that are enabled, and the shared coverage tables. Its state
/// manager stores, undoes and forgets the undo states of every paintable at once.
class PaintSystem {
public:
    void Add(PaintableTexture* paintable);
    void Remove(PaintableTexture* paintable);
    void Add(PaintMask* mask);
    void Remove(PaintMask* mask);
    void Add(ChangeCounter* counter);
    void Remove(ChangeCounter* counter);

    /// The paintables on active objects, in the order they were activated.
    const std::vector<PaintableTexture*>& paintables() const { return paintables_; }
    /// The masks enabled on active objects, whatever their target.
    const std::vector<PaintMask*>& masks() const { return masks_; }

    // State manager

    /// Stores an undo state of every active paintable (each keeps at most its stateLimit).
    void StoreAllStates();
    /// Takes every active paintable back by one stored state; those with none stay as they are.
    void UndoAll();
    /// Forgets every stored state, so that nothing is left to undo.
    void ClearAllStates();

    // Change counters

    /// Changed pixels over masked pixels summed over the enabled counters; 0 when none is
    /// enabled or nothing is masked.
    float TotalChangeRatio() const;
    /// Brings the counters of `paintable` up to date over the rectangle that changed.
    void NotifyChanged(const PaintableTexture& paintable, const PixelRect& changed);
    /// Brings the counters of `paintable` up to date over the texels a stamp changed.
    void NotifyChanged(const PaintableTexture& paintable, const RowSpans& changed);
    /// Tells the counters of `paintable` that it was rebuilt (its size or start may be new).
    void NotifyRebuilt(const PaintableTexture& paintable);

    CoverageCache& coverage() { return coverage_; }

private:
    std::vector<PaintableTexture*> paintables_;
    std::vector<PaintMask*> masks_;
    std::vector<ChangeCounter*> counters_;
    CoverageCache coverage_;
};

} // namespace pc
