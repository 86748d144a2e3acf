#pragma once

#include "engine/scene/Ref.h"
#include "game/core/UIBase.h"

namespace pc {

class Button;

/// During a level: the settings button, sliding in from the left edge; it opens the settings
/// pop-up.
class GameSettingPanel : public UIBase {
public:
    Ref<Button> btn_setting;

    static constexpr float kHiddenX = -200;
    static constexpr float kShownX = 20;
    static constexpr float kSlideSeconds = 0.5f;

    void OnEnter() override;
    void OnBtnSettingClick();

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace pc
