/*
 * Runs the start screen's opening and closing tweens. The two handles let each direction stop what
 * the other left running, and the closing sequence hides the object itself once the fades are
 * over.
 */
#include "game/flow/GameStartPanel.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiTweens.h"

namespace pc {

void GameStartPanel::ResetGameStartPanel() {
    if (Text* prompt = txt_TapToStart.Get()) {
        prompt->SetColor(Color::white().WithAlpha(0.3f));
    }
    if (UiImage* title = img_title.Get()) {
        title->SetColor(Color::white());
    }
}

void GameStartPanel::OnEnter() {
    // A fade-out still running would otherwise end by deactivating the panel that has just
    // reopened.
    closing_.Kill();
    UIBase::OnEnter();
    ResetGameStartPanel();
    if (Text* prompt = txt_TapToStart.Get()) {
        prompt_ = TweenColor(prompt, Color::white(), kPromptSeconds);
    }
}

void GameStartPanel::OnExit() {
    // The panel stays visible during the fade, but must not catch taps meant for what lies
    // beneath.
    canvasGroup()->SetBlocksRaycasts(false);
    prompt_.Kill();
    closing_.Kill();
    closing_ = Sequence::Create();
    if (UiImage* title = img_title.Get()) {
        closing_.Join(TweenColor(title, Color::white().WithAlpha(0), kFadeOutSeconds));
    }
    if (Text* prompt = txt_TapToStart.Get()) {
        closing_.Join(TweenColor(prompt, Color::white().WithAlpha(0), kFadeOutSeconds));
    }
    // The callback checks a reference instead of holding a bare pointer, in case the object is
    // gone by then.
    Ref<GameObject> self(gameObject());
    closing_.AppendCallback([self] {
        if (GameObject* object = self.Get()) {
            object->SetActive(false);
        }
    });
}

} // namespace pc
