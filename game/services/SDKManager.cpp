/*
 * Brings up ads, the social SDK and analytics from one component. `Awake` stores the ads switch
 * before `Start` calls `AdMediation::AD()`, which reads it. Attribution waits for the ad SDK's
 * answer, while the social SDK and analytics are started without waiting for it.
 */
#include "game/services/SDKManager.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/services/AdMediation.h"
#include "sdk/AnalyticsService.h"
#include "sdk/AttributionService.h"
#include "sdk/Sdk.h"
#include "sdk/SocialService.h"

namespace pc {

void SDKManager::Awake() {
    GameObject::DontDestroyOnLoad(gameObject());
    // Overwrites the value left by the previous run, so the build's default holds until remote
    // values are ready.
    PlayerPrefs::SetInt("IsShowAD", isShowAD ? 1 : 0);
}

void SDKManager::Start() {
    AdMediation::AD()->InitAdSdk([] { Sdk::Attribution().Initialize(); });
    InitSocialSdk();
    AnalyticsService& analytics = Sdk::Analytics();
    analytics.Initialize();
    analytics.onRemoteConfigUpdated().AddListener(Ref<Object>(this),
                                                  &SDKManager::MyOnRemoteConfigsUpdatedEvent);
}

void SDKManager::InitSocialSdk() {
    SocialService& social = Sdk::Social();
    if (social.IsInitialized()) {
        Log::Error(kAlreadyActivatedLog);
        social.ActivateApp();
        isWaitSocialSdk = false;
        return;
    }
    Ref<SDKManager> self(this);
    social.Init(
        [self] {
            SocialService& answered = Sdk::Social();
            if (answered.IsInitialized()) {
                answered.ActivateApp();
            } else {
                Log::Error("Failed to initialise the social SDK");
            }
            // The answer can come after this component is gone, so the `Ref` is tested first. The
            // wait ends on failure too, or the loader would be held up for good.
            if (self) {
                self->isWaitSocialSdk = false;
            }
        },
        [](bool gameShown) { Time::SetTimeScale(gameShown ? 1.0f : 0.0f); });
}

void SDKManager::MyOnRemoteConfigsUpdatedEvent() {
    AnalyticsService& analytics = Sdk::Analytics();
    if (!analytics.IsRemoteConfigReady()) {
        return;
    }
    // Only the exact value "off" turns ads off; a missing value falls back to "on".
    PlayerPrefs::SetInt("IsShowAD", analytics.GetRemoteValue("AdsOn", "on") == "off" ? 0 : 1);
}

void SDKManager::OnDestroy() {
    if (isWaitSocialSdk) {
        Log::Warning(kNeverStartedLog);
    }
}

} // namespace pc
