/*
 * Polls the shaved share each frame into the bar and the text, and fades the panel's groups as it
 * opens and closes. `closing_` is the one tween kept: its completion deactivates the object, so
 * entering, leaving again and destruction each kill it first.
 */
#include "game/finishing/GrassStagePanel.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/input/Input.h"
#include "engine/paint/ChangeCounter.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiTweens.h"
#include "game/core/AudioManager.h"
#include "game/core/HapticVibration.h"

namespace pc {

void GrassStagePanel::Awake() {
    if (Button* button = btn_done.Get()) {
        button->onClick().AddListener([this] { OnBtnDoneClick(); });
    }
}

void GrassStagePanel::OnDestroy() {
    closing_.Kill();
    if (Button* button = btn_done.Get()) {
        button->onClick().RemoveAllListeners();
    }
}

void GrassStagePanel::OnBtnDoneClick() {
    HapticVibration::Instance().Haptic(HapticKind::Selection);
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayButtonClickSFX();
    }
}

void GrassStagePanel::Update() {
    float ratio = ChangeCounter::TotalRatio();
    if (UiImage* fill = img_progressFill.Get()) {
        fill->SetFillAmount(ratio);
    }
    if (Text* text = txt_progressFill.Get()) {
        // Rounds to the nearest whole percent: 0.904 gives 90.4 and reads "90%".
        text->SetText(fmt::format("{}%", std::lround(ratio * 100.0f)));
    }
    if (Input::GetMouseButtonDown(0) && !firstTouch) {
        firstTouch = true;
        Fade(group_tipRoot, 0);
    }
}

void GrassStagePanel::Fade(const Ref<CanvasGroup>& group, float alpha) {
    if (CanvasGroup* target = group.Get()) {
        TweenAlpha(target, alpha, kFadeSeconds);
    }
}

void GrassStagePanel::OnEnter() {
    // A close still fading would deactivate the object when it ends, hiding the panel just opened.
    closing_.Kill();
    UIBase::OnEnter();
    Fade(buttonCanvas, 1);
    Fade(group_progressRoot, 1);
    Fade(group_tipRoot, 1);
    firstTouch = false;
}

void GrassStagePanel::OnExit() {
    canvasGroup()->SetBlocksRaycasts(false);
    Fade(group_tipRoot, 0);
    Fade(group_progressRoot, 0);
    closing_.Kill();
    if (CanvasGroup* buttons = buttonCanvas.Get()) {
        // The callback runs after the fade, when the object may be gone, so it holds a `Ref` and
        // checks it.
        Ref<GameObject> self(gameObject());
        closing_ = TweenAlpha(buttons, 0, kFadeSeconds).OnComplete([self] {
            if (GameObject* object = self.Get()) {
                object->SetActive(false);
            }
        });
    } else {
        // With no button group there is no fade to wait for, so the panel is hidden at once.
        gameObject()->SetActive(false);
    }
}

} // namespace pc
