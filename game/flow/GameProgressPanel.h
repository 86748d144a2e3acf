#pragma once

#include <vector>

#include "engine/scene/Ref.h"
#include "game/core/UIBase.h"

namespace pc {

class CanvasGroup;
class GameProgressPoint;

/// The row of progress points at the top of the screen during a level: point 0 fills when
/// tufting ends, 1 after the knife cut, 2 after the grass cut. It listens for as long as it
/// exists, so an end that comes while it is closed still fills its point.
class GameProgressPanel : public UIBase {
public:
    Ref<CanvasGroup> group_progressBase;
    /// Index 0 = tufting, 1 = knife cut, 2 = grass cut.
    std::vector<Ref<GameProgressPoint>> allProgressPoints;
    /// The point chosen last; none at first.
    Ref<GameProgressPoint> curSelectPoint;

    static constexpr float kFadeSeconds = 0.3f;

    void OnEnter() override;
    /// Empties every point.
    void ResetPanel();
    /// Chooses the point; an index past the row leaves the choice as it is.
    void SelectProgressPoint(int index);
    /// Fills the chosen point, if any.
    void FillCurSelectPoint();
    void FillPaintSatgePoint();
    void FillKnifeSatgePoint();
    void FillGrassSatgePoint();

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace pc
