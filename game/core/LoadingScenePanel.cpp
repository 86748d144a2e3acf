#include "game/core/LoadingScenePanel.h"

#include <array>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace pc {

namespace {

constexpr std::array<const char*, 4> kSteps = {"LOADING", "LOADING.", "LOADING..", "LOADING..."};

} // namespace

void LoadingScenePanel::OnEnable() {
    // Started on every enable rather than once: deactivation stops the routine, and the curtain
    // that holds this text is shown again at every scene change.
    Restart();
}

void LoadingScenePanel::Restart() {
    if (!gameObject()->activeInHierarchy()) {
        return;
    }
    StopAllCoroutines();
    waitForUpdateInterval = WaitSeconds(updateInterval);
    StartCoroutine(CycleText());
}

Routine LoadingScenePanel::CycleText() {
    while (true) {
        for (const char* step : kSteps) {
            if (txt_loading) {
                txt_loading->SetText(step);
            }
            co_await waitForUpdateInterval;
        }
    }
}

} // namespace pc
