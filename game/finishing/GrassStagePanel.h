#pragma once

#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "game/core/UIBase.h"

namespace pc {

class Button;
class CanvasGroup;
class Text;
class UiImage;

/// The grass cut's overlay: the shaved share as a bar and a percentage, the hint that fades on
/// the first touch, and a button that only gives feedback (the stage ends by the shaved share
/// alone).
class GrassStagePanel : public UIBase {
public:
    Ref<UiImage> img_progressFill;
    Ref<Text> txt_progressFill;
    Ref<Button> btn_done;
    Ref<CanvasGroup> buttonCanvas;
    Ref<CanvasGroup> group_progressRoot;
    Ref<CanvasGroup> group_tipRoot;
    /// The screen was touched since the panel was entered.
    bool firstTouch = false;

    static constexpr float kFadeSeconds = 0.3f;

    void OnEnter() override;
    void OnExit() override;
    void OnBtnDoneClick();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Fade(const Ref<CanvasGroup>& group, float alpha);

    Tween closing_;
};

} // namespace pc
