#pragma once

#include "engine/scene/Ref.h"
#include "game/core/UIBase.h"

namespace pc {

class Button;
class GameObject;

/// The feel stage's overlay: a hint that goes at the first touch after the panel opens, and
/// Next, which ends the stage (`OnFeelStageEnd`).
class FeelStagePanel : public UIBase {
public:
    Ref<Button> btn_Next;
    Ref<GameObject> tipBase;

    void OnEnter() override;
    void OnBtnNextClick();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
};

} // namespace pc
