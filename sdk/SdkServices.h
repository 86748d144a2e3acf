#pragma once

#include "engine/scene/Ref.h"
#include "sdk/AdNetwork.h"
#include "sdk/AnalyticsService.h"
#include "sdk/AttributionService.h"
#include "sdk/HapticsService.h"
#include "sdk/SdkJournal.h"
#include "sdk/SdkScheduler.h"
#include "sdk/SdkSettings.h"
#include "sdk/SocialService.h"
#include "sdk/StoreReview.h"
#include "sdk/TouchGestures.h"

namespace pc {

class GameObject;

/// The service stand-ins of one run. The program makes one after its Engine (each test its own)
/// and it installs itself as the one the game reaches through Sdk; it steps itself each frame
/// through a persistent object "SdkServices" with an SdkTicker.
class SdkServices {
public:
    /// Needs a running Engine, and no other SdkServices alive.
    explicit SdkServices(const SdkSettings& settings);
    ~SdkServices();
    SdkServices(const SdkServices&) = delete;
    SdkServices& operator=(const SdkServices&) = delete;

    const SdkSettings& settings() const { return settings_; }
    AdNetwork& ads() { return ads_; }
    AnalyticsService& analytics() { return analytics_; }
    AttributionService& attribution() { return attribution_; }
    SocialService& social() { return social_; }
    StoreReview& review() { return review_; }
    HapticsService& haptics() { return haptics_; }
    TouchGestures& gestures() { return gestures_; }
    /// Every call and callback of the stand-ins.
    const SdkJournal& journal() const { return journal_; }

    /// Delivers the callbacks that are due and reports what happened on a shown ad; the ticker
    /// calls it once a frame.
    void Update();

private:
    SdkSettings settings_;
    SdkJournal journal_;
    SdkScheduler scheduler_;
    AdNetwork ads_;
    AnalyticsService analytics_;
    AttributionService attribution_;
    SocialService social_;
    StoreReview review_;
    HapticsService haptics_;
    TouchGestures gestures_;
    Ref<GameObject> ticker_;
};

} // namespace pc
