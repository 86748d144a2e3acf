/*
 * Runs the wipe as a coroutine that drives the material's near clip and the image's visibility
 * together. StateCut enters it already covered and fires the animator trigger, while the
 * animator's own state enters it through a closing phase. Both paths reach the cut point after
 * about 1.1 s and then share the opening. playing_ keeps the two from overlapping.
 */
#include "game/finishing/StageCut.h"

#include "engine/anim/Animator.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/WipeImage.h"

namespace pc {

namespace {

constexpr const char* kWipeState = "StageCut";

} // namespace

void StageCut::Start() {
    if (Animator* animator = _animator.Get()) {
        animator->onStateEntered = [this](const std::string& state) {
            // StateCut fires the same state while its own wipe already plays.
            if (state == kWipeState && !playing_) {
                StartCoroutine(Play(nullptr, true, false));
            }
        };
    }
}

void StageCut::OnEnable() {
    SetNearClip(0);
    SetShown(false);
}

void StageCut::OnDisable() {
    SetShown(false);
}

void StageCut::StateCut(float /*timer*/, std::function<void()> onStageCut) {
    StartCoroutine(Play(std::move(onStageCut), false, true));
}

Routine StageCut::Play(std::function<void()> onStageCut, bool closeFirst, bool putAway) {
    // Raises playing_ before the trigger below fires, so the state-entered callback sees a wipe in
    // progress and starts no second one.
    SetShown(true);
    if (closeFirst) {
        for (float t = 0; t < kCloseSeconds;) {
            float k = t / kCloseSeconds;
            // Smoothstep run backwards, easing at both ends: k = 0.25 gives about 0.84, k = 0.5
            // gives 0.5.
            SetNearClip(1 - k * k * (3 - 2 * k));
            co_await NextFrame();
            t += Time::deltaTime();
        }
        SetNearClip(0);
        // Holds covered for the remaining 0.7 s (1.1 - 0.4).
        co_await WaitSeconds(kCutPointSeconds - kCloseSeconds);
    } else {
        SetNearClip(0);
        if (Animator* animator = _animator.Get()) {
            animator->SetTrigger(stageCutHash);
        }
        co_await WaitSeconds(kCutPointSeconds);
    }
    if (onStageCut) {
        onStageCut();
    }
    for (float t = 0; t < panelCutTimer;) {
        co_await FixedStep();
        t += Time::fixedDeltaTime();
        SetNearClip(t < panelCutTimer ? t / panelCutTimer : 1);
    }
    // Also opens the wipe when panelCutTimer is zero or negative and the loop never runs.
    SetNearClip(1);
    SetShown(false);
    if (putAway) {
        gameObject()->SetActive(false);
    }
}

void StageCut::SetShown(bool shown) {
    playing_ = shown;
    if (auto* image = gameObject()->GetComponent<WipeImage>()) {
        image->SetEnabled(shown);
    }
}

void StageCut::SetNearClip(float value) {
    if (material) {
        material->SetFloat(kNearClip, value);
    }
}

} // namespace pc
