/*
 * Covers and uncovers the screen by driving one alpha value from coroutines. Opening chains a
 * fade-in with the work to do behind the curtain; closing chains a fade-out with deactivation.
 * Both hand their routine to RunCurtain, which keeps the running one in curtain_. The object is
 * activated before a routine starts on it.
 */
#include "game/core/LoadingPanel.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"

namespace pc {

void LoadingPanel::OnEnter() {
    gameObject()->SetActive(true);
    SetCurtainAlpha(0);
    RunCurtain(AsyncLoading());
}

void LoadingPanel::GameStartLoading(std::function<void()> onFadeInDone) {
    gameObject()->SetActive(true);
    SetCurtainAlpha(0);
    RunCurtain(GameStartLoadingRoutine(std::move(onFadeInDone)));
}

void LoadingPanel::OnExit() {
    RunCurtain(FadeOutRoutine());
}

Routine LoadingPanel::AsyncLoading() {
    co_await FadeInRoutine();
    if (sceneLoading == nullptr) {
        Log::Warning("LoadingPanel: no scene loading routine is wired up; the curtain stays in");
        co_return;
    }
    co_await sceneLoading();
}

Routine LoadingPanel::GameStartLoadingRoutine(std::function<void()> onFadeInDone) {
    co_await FadeInRoutine();
    if (onFadeInDone) {
        onFadeInDone();
    }
}

// The time is counted in whole fixed steps (rather than summed) so that a fade of N steps
// takes exactly N updates, without rounding drift adding one.

Routine LoadingPanel::FadeInRoutine() {
    int steps = 0;
    SetCurtainAlpha(0);
    // With a step of 0.25 s and a 1 s fade, the alpha goes 0.25, 0.5, 0.75, 1, with one wait after
    // each. A duration of 0 skips the loop, and with it the division by zero.
    while (steps * Time::fixedDeltaTime() < fadeInTimer) {
        ++steps;
        SetCurtainAlpha(Mathf::Clamp01(steps * Time::fixedDeltaTime() / fadeInTimer));
        co_await waitForFixedUpdate;
    }
    SetCurtainAlpha(1);
}

Routine LoadingPanel::FadeOutRoutine() {
    int steps = 0;
    SetCurtainAlpha(1);
    while (steps * Time::fixedDeltaTime() < fadeOutTimer) {
        ++steps;
        SetCurtainAlpha(1 - Mathf::Clamp01(steps * Time::fixedDeltaTime() / fadeOutTimer));
        co_await waitForFixedUpdate;
    }
    SetCurtainAlpha(0);
    // Comes last because deactivation stops the object's routines, this one included.
    gameObject()->SetActive(false);
}

void LoadingPanel::RunCurtain(Routine routine) {
    StopCoroutine(curtain_);
    curtain_ = StartCoroutine(std::move(routine));
}

void LoadingPanel::SetCurtainAlpha(float alpha) {
    curtainAlpha_ = alpha;
    if (img_self) {
        img_self->SetAlpha(alpha);
    }
    if (group_content) {
        group_content->SetAlpha(alpha);
    }
}

} // namespace pc
