/*
 * Fills one progress point as each stage of a level ends. Three events lead to three handlers, and
 * each handler selects its point by index and then fills the selection, so curSelectPoint is the
 * state they share. Each opening of the panel fades the row in and empties it.
 */
#include "game/flow/GameProgressPanel.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiTweens.h"
#include "game/core/EventCenter.h"
#include "game/flow/GameProgressPoint.h"

namespace pc {

void GameProgressPanel::Awake() {
    EventCenter& events = EventCenter::Instance();
    // Each handler is bound to a fixed point: paint to 0, knife to 1, grass to 2. A listener added
    // here needs its counterpart in OnDestroy, or the event centre could still call a destroyed
    // panel.
    events.AddListener<&GameProgressPanel::FillPaintSatgePoint>(MyEventType::OnPaintStageEnd, this);
    events.AddListener<&GameProgressPanel::FillKnifeSatgePoint>(MyEventType::OnKnifeCutEnd, this);
    events.AddListener<&GameProgressPanel::FillGrassSatgePoint>(MyEventType::OnGrassStageEnd, this);
}

void GameProgressPanel::OnDestroy() {
    EventCenter& events = EventCenter::Instance();
    events.RemoveListener<&GameProgressPanel::FillPaintSatgePoint>(MyEventType::OnPaintStageEnd,
                                                                   this);
    events.RemoveListener<&GameProgressPanel::FillKnifeSatgePoint>(MyEventType::OnKnifeCutEnd,
                                                                   this);
    events.RemoveListener<&GameProgressPanel::FillGrassSatgePoint>(MyEventType::OnGrassStageEnd,
                                                                   this);
}

void GameProgressPanel::OnEnter() {
    UIBase::OnEnter();
    if (CanvasGroup* group = group_progressBase.Get()) {
        TweenAlpha(group, 1, kFadeSeconds);
    }
    ResetPanel();
}

void GameProgressPanel::ResetPanel() {
    for (const Ref<GameProgressPoint>& point : allProgressPoints) {
        if (GameProgressPoint* target = point.Get()) {
            target->Init();
        }
    }
}

void GameProgressPanel::SelectProgressPoint(int index) {
    // The check comes before the cast to size_t, where -1 would turn into a huge index.
    if (index < 0 || index >= static_cast<int>(allProgressPoints.size())) {
        return;
    }
    curSelectPoint = allProgressPoints[static_cast<size_t>(index)];
}

void GameProgressPanel::FillCurSelectPoint() {
    GameProgressPoint* point = curSelectPoint.Get();
    // Nothing is chosen before the first stage end, and a chosen slot may itself hold no point.
    if (point == nullptr) {
        return;
    }
    if (UiImage* fill = point->img_centerFill.Get()) {
        // The duration comes from the point, so each one can fill at its own pace.
        TweenFillAmount(fill, 1, point->fillTimer);
    }
}

void GameProgressPanel::FillPaintSatgePoint() {
    SelectProgressPoint(0);
    FillCurSelectPoint();
}

void GameProgressPanel::FillKnifeSatgePoint() {
    SelectProgressPoint(1);
    FillCurSelectPoint();
}

void GameProgressPanel::FillGrassSatgePoint() {
    SelectProgressPoint(2);
    FillCurSelectPoint();
}

} // namespace pc
