/*
 * Opens, pauses, resumes and closes a panel through two switches, the object's active flag and its
 * canvas group's raycast blocking; pausing changes only the second, so a covered panel still
 * counts as open.
 */
#include "game/core/UIBase.h"

#include "engine/ui/CanvasGroup.h"

namespace pc {

CanvasGroup* UIBase::canvasGroup() {
    if (!_canvasGroup) {
        CanvasGroup* group = GetComponent<CanvasGroup>();
        _canvasGroup = group ? group : gameObject()->AddComponent<CanvasGroup>();
    }
    return _canvasGroup.Get();
}

void UIBase::OnEnter() {
    gameObject()->SetActive(true);
    canvasGroup()->SetBlocksRaycasts(true);
}

void UIBase::OnPause() {
    canvasGroup()->SetBlocksRaycasts(false);
}

void UIBase::OnResume() {
    canvasGroup()->SetBlocksRaycasts(true);
}

void UIBase::OnExit() {
    canvasGroup()->SetBlocksRaycasts(false);
    gameObject()->SetActive(false);
}

} // namespace pc
