#pragma once
// TEMP STUB
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
namespace pc {
class PaintCirclePoint : public Component {
public:
    void SetProgressRatioValue(float) {}
    void SetColor(const Color&) {}
    void ShowFrameSP() {}
    void HideFrameSp() {}
    void CenterCircleScale(float) {}
    void FrameCircleScale(float) {}
};
}
