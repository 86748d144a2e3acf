#pragma once

#include <functional>

#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/RoutineScheduler.h"
#include "game/core/UIBase.h"

namespace pc {

class CanvasGroup;
class UiImage;

/// The full-screen curtain of every scene change, on the overlay layer. Opened, it fades in
/// and then runs the scene change; closed, it fades out and deactivates. The fades advance one
/// fixed step per fixed-rate update. Opening or closing again replaces the fade under way
/// (and what was to follow it), so only one fade ever writes the curtain.
class LoadingPanel : public UIBase {
public:
    /// The scene change run once the curtain is fully in: the scene manager's loading routine.
    using SceneLoading = Routine (*)();

    /// The full-screen image whose alpha is animated; its colour is the template's. Can be
    /// empty (nothing is drawn then).
    Ref<UiImage> img_self;
    /// Fade-in and fade-out durations, in seconds.
    float fadeInTimer = 1;
    float fadeOutTimer = 1;
    /// The wait between fade steps.
    FixedStep waitForFixedUpdate;
    /// What the curtain shows over its image (title, loading text), faded with it. Can be empty.
    Ref<CanvasGroup> group_content;
    /// Run once the curtain is in after OnEnter; set where the panel is wired up. When empty
    /// the curtain stays in, with a warning.
    SceneLoading sceneLoading = nullptr;

    /// Activates the panel, fades in from transparent and then runs the scene change.
    void OnEnter() override;
    /// Fades out from fully in, then deactivates the panel.
    void OnExit() override;
    /// For the first scene switch: activates the panel, fades in from transparent and then
    /// calls `onFadeInDone` (can be empty).
    void GameStartLoading(std::function<void()> onFadeInDone);

    /// The alpha the fades last wrote.
    float curtainAlpha() const { return curtainAlpha_; }

private:
    Routine AsyncLoading();
    Routine GameStartLoadingRoutine(std::function<void()> onFadeInDone);
    Routine FadeInRoutine();
    Routine FadeOutRoutine();
    /// Replaces the fade under way with `routine`.
    void RunCurtain(Routine routine);
    void SetCurtainAlpha(float alpha);

    RoutineHandle curtain_;
    float curtainAlpha_ = 0;
};

} // namespace pc
