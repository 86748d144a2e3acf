#include "game/finishing/StageCut.h"

#include "engine/anim/Animator.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace pc {

void StageCut::OnEnable() {
    SetNearClip(0);
}

void StageCut::StateCut(float /*timer*/, std::function<void()> onStageCut) {
    StartCoroutine(Play(std::move(onStageCut)));
}

Routine StageCut::Play(std::function<void()> onStageCut) {
    SetNearClip(0);
    if (Animator* animator = _animator.Get()) {
        animator->SetTrigger(stageCutHash);
    }
    co_await WaitSeconds(kCutPointSeconds);
    if (onStageCut) {
        onStageCut();
    }
    for (float t = 0; t < panelCutTimer;) {
        co_await FixedStep();
        t += Time::fixedDeltaTime();
        SetNearClip(t < panelCutTimer ? t / panelCutTimer : 1);
    }
    SetNearClip(1);
    gameObject()->SetActive(false);
}

void StageCut::SetNearClip(float value) {
    if (material) {
        material->SetFloat(kNearClip, value);
    }
}

} // namespace pc
