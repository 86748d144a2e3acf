#include "app/autoplay/TuftingPlayer.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "app/RugScreen.h"
#include "app/autoplay/AutoplayHand.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/flow/LevelCase.h"
#include "game/flow/MainGameController.h"
#include "game/tufting/PaintCameraMove.h"
#include "game/tufting/PaintStageController.h"
#include "game/tufting/PaintStagePanel.h"

namespace pc {

namespace {

/// The grid the strokes sweep, in texture coordinates.
constexpr float kStrokeSpacing = 0.03f;
/// Strokes an area gets at most; what they miss stays uncovered.
constexpr int kStrokesPerArea = 3;
/// An area with no more uncovered grid points than this is done.
constexpr size_t kFewPoints = 2;
/// Finger speed along a stroke, in screen points a second: slow enough for the cursor, which
/// follows the finger with a lag, to stamp every point it passes.
constexpr float kStrokeSpeed = 900;

PaintStagePanel* Panel() {
    GameObject* object = FindOneAlongPath("PaintStagePanel");
    return object ? object->GetComponent<PaintStagePanel>() : nullptr;
}

/// Where the finger goes for the cursor, which aims above the finger, to reach the rug point.
AutoplayHand::Target FingerFor(glm::vec2 uv) {
    return [uv]() -> std::optional<glm::vec2> {
        const PaintStageController* controller = PaintStageController::Instance();
        std::optional<glm::vec2> point = RugScreenPoint(uv);
        if (!point || controller == nullptr) {
            return std::nullopt;
        }
        return *point - glm::vec2(0, controller->touchOffsetY);
    };
}

} // namespace

void TuftingPlayer::Act(AutoplayHand& hand) {
    MainGameController* main = MainGameController::Instance();
    PaintStageController* controller = PaintStageController::Instance();
    PaintableTexture* rug = main ? main->PaintTexture() : nullptr;
    if (done_ || controller == nullptr || rug == nullptr || !rug->texture() || !main->CurCase()) {
        hand.Wait(0.2);
        return;
    }
    if (targets_ == nullptr) {
        targets_ = &levelTargets_.For(main->CurCase());
        // The panel slides in before it takes touches.
        hand.Wait(0.5);
        return;
    }
    while (area_ < targets_->areaCount()) {
        std::vector<glm::vec2> points = targets_->Uncovered(area_, *rug->texture(), kStrokeSpacing);
        if (strokes_ < kStrokesPerArea && points.size() > kFewPoints) {
            ChooseSwatch(hand, targets_->targetSwatch(area_));
            // The stroke starts deep inside the area, so that it takes that area, and sweeps on.
            std::rotate(points.begin(), points.begin() + targets_->Deepest(area_, points),
                        points.end());
            Stroke(hand, points);
            ++strokes_;
            return;
        }
        ++area_;
        strokes_ = 0;
    }
    hand.Press("PaintStagePanel/btn_done");
    done_ = true;
}

void TuftingPlayer::ChooseSwatch(AutoplayHand& hand, int swatch) {
    PaintStagePanel* panel = Panel();
    if (panel == nullptr || static_cast<size_t>(swatch) >= panel->colorBtns.size() ||
        panel->curColorButtonSelect.Get() == panel->colorBtns[static_cast<size_t>(swatch)].Get()) {
        return;
    }
    // The picker may be open already (a player, or random input, left it so).
    const CanvasGroup* picker = panel->colorPanelBase.Get();
    if (picker == nullptr || !picker->gameObject()->activeSelf()) {
        hand.Press("PaintStagePanel/btn_color");
    }
    hand.Press(fmt::format("ColorButton{}/btn_colorButton", swatch));
    hand.Press("colorPanelBase/btn_close");
    // The picker fades before the panel takes touches again.
    hand.WaitUntil([] {
        PaintStagePanel* panel = Panel();
        const CanvasGroup* picker = panel ? panel->colorPanelBase.Get() : nullptr;
        return picker == nullptr || !picker->gameObject()->activeSelf();
    });
}

void TuftingPlayer::Stroke(AutoplayHand& hand, const std::vector<glm::vec2>& points) {
    const PaintStageController* controller = PaintStageController::Instance();
    hand.Down(FingerFor(points.front()));
    // A held finger begins the stroke only after the press time, then the ring fills; the
    // finger rests through both (a little longer, so the stroke takes the area under its first
    // point rather than one it passes on the way), keeping to its point as the camera moves.
    const PaintCameraMove* input = controller->paintCameraControl.Get();
    double hold = (input ? input->pressingTimer : 0.0f) + controller->startPaintingTimer + 0.15;
    hand.Move(FingerFor(points.front()), hold);
    std::optional<glm::vec2> last = RugScreenPoint(points.front());
    for (size_t i = 1; i < points.size(); ++i) {
        std::optional<glm::vec2> next = RugScreenPoint(points[i]);
        float distance = last && next ? glm::length(*next - *last) : 0.0f;
        hand.Move(FingerFor(points[i]), std::max(distance / kStrokeSpeed, 1.0f / 60));
        last = next;
    }
    hand.Wait(0.1);
    hand.Up();
    hand.Wait(0.2);
}

} // namespace pc
