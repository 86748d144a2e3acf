#include "game/tufting/PaintStageController.h"

#include "engine/base/Log.h"

namespace pc {

void PaintStageController::InitCase(const LevelCase&) {
    Log::Info("PaintStageController.InitCase");
}

void PaintStageController::InitFillPaintPoints(const std::vector<Ref<Transform>>& quadPos) {
    Log::Info("PaintStageController.InitFillPaintPoints: {} corners", quadPos.size());
}

} // namespace pc
