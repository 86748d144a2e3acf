#include "game/core/GameManager.h"

#include "game/core/ModelManager.h"
#include "game/core/VelmoTools.h"
#include "game/services/AdMediation.h"

namespace pc {

namespace {

constexpr float kBannerDelay = 2.0f;

} // namespace

void GameManager::Start() {
    ModelManager::RegisterAll();
    StartCoroutine(
        VelmoTools::DelayCourntine(kBannerDelay, [] { AdMediation::AD()->ShowBanner(); }));
}

} // namespace pc
