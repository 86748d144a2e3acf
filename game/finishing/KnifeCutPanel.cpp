/*
 * Shows the live knife controller's progress, read anew each frame, and fades the hint out on the
 * first press. OnEnter activates the object before fading its groups in, and OnExit deactivates it
 * only once the progress block has faded out.
 */
#include "game/finishing/KnifeCutPanel.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiTweens.h"
#include "game/finishing/KnifeCutController.h"

namespace pc {

std::string KnifeCutPanel::FormatPercent(float ratio) {
    return std::to_string(static_cast<int>(std::lround(ratio * 100))) + "%";
}

void KnifeCutPanel::OnEnter() {
    gameObject()->SetActive(true);
    TweenAlpha(group_progress.Get(), 1, kFadeSeconds);
    Ref<KnifeCutPanel> self(this);
    // The panel blocks raycasts only once the hint has fully faded in; the `Ref` covers a panel
    // destroyed before then.
    TweenAlpha(group_tipRoot.Get(), 1, kFadeSeconds).OnComplete([self] {
        if (self) {
            self->canvasGroup()->SetBlocksRaycasts(true);
        }
    });
    firstTouch = false;
}

void KnifeCutPanel::OnExit() {
    canvasGroup()->SetBlocksRaycasts(false);
    TweenAlpha(group_tipRoot.Get(), 0, kFadeSeconds);
    Ref<KnifeCutPanel> self(this);
    TweenAlpha(group_progress.Get(), 0, kFadeSeconds).OnComplete([self] {
        if (self) {
            self->gameObject()->SetActive(false);
        }
    });
}

void KnifeCutPanel::Update() {
    // With no live controller the bar and the text keep their last values.
    if (const KnifeCutController* knife = KnifeCutController::Instance()) {
        const float ratio = knife->GetProgressRatio();
        if (UiImage* fill = img_progressFill.Get()) {
            fill->SetFillAmount(ratio);
        }
        if (Text* text = txt_progressFill.Get()) {
            text->SetText(FormatPercent(ratio));
        }
    }
    // Accepts a mouse press or a first finger that has just landed; a finger already resting does
    // not count.
    const bool pressed = Input::GetMouseButtonDown(0) ||
                         (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began);
    if (pressed && !firstTouch) {
        firstTouch = true;
        TweenAlpha(group_tipRoot.Get(), 0, kFadeSeconds);
    }
}

} // namespace pc
