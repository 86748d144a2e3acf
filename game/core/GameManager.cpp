#include "game/core/GameManager.h"

#include "game/core/ModelManager.h"
#include "game/core/VelmoTools.h"
#include "game/services/AdMediation.h"

namespace pc {

namespace {

constexpr float kBannerDelay = 2.0f;

} // namespace

void GameManager::Start() {
    // A later copy destroys itself in Awake but may still reach its first frame; registering
    // again would reload the models over unsaved progress.
    if (Instance() != this) {
        return;
    }
    ModelManager::RegisterAll();
    StartCoroutine(
        VelmoTools::DelayCourntine(kBannerDelay, [] { AdMediation::AD()->ShowBanner(); }));
}

} // namespace pc
