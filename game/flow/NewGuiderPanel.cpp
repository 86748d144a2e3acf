/*
 * Slides one UI element in from the left and back out, with both directions sharing the single
 * tween handle `slide_`. Each direction kills the running slide first, so that only one drives the
 * element's x. Raycasts are switched on only when a slide-in completes and go off again as soon as
 * a close or a new opening begins.
 */
#include "game/flow/NewGuiderPanel.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace pc {

// Measured at each call, so it follows the element's present width: 400 wide gives -200.
float NewGuiderPanel::HiddenX() const {
    const RectTransform* element = guiderBase.Get();
    return element ? -0.5f * element->rect().width : 0.0f;
}

void NewGuiderPanel::OnEnter() {
    slide_.Kill();
    gameObject()->SetActive(true);
    // Touches wait for the element to be in.
    canvasGroup()->SetBlocksRaycasts(false);
    firstTouch = true;
    RectTransform* element = guiderBase.Get();
    // With no element there is no slide whose completion could turn raycasts on, so the opening is
    // finished here at once.
    if (element == nullptr) {
        canvasGroup()->SetBlocksRaycasts(true);
        firstTouch = false;
        return;
    }
    element->SetAnchoredX(HiddenX());
    slide_ = TweenAnchoredX(element, 0, kSlideSeconds)
                 .SetEase(Ease::InBack, kOvershoot)
                 .OnComplete([this] {
                     canvasGroup()->SetBlocksRaycasts(true);
                     firstTouch = false;
                 });
}

void NewGuiderPanel::OnExit() {
    slide_.Kill();
    canvasGroup()->SetBlocksRaycasts(false);
    RectTransform* element = guiderBase.Get();
    if (element == nullptr) {
        gameObject()->SetActive(false);
        return;
    }
    // The callback holds a Ref and resolves it when the slide ends, so an object gone by then is
    // skipped.
    Ref<GameObject> self(gameObject());
    slide_ = TweenAnchoredX(element, HiddenX(), kSlideSeconds)
                 .SetEase(Ease::InBack, kOvershoot)
                 .OnComplete([self] {
                     if (GameObject* object = self.Get()) {
                         object->SetActive(false);
                     }
                 });
}

} // namespace pc
