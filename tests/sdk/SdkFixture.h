#pragma once

#include <cmath>
#include <memory>

#include "common/EngineTest.h"
#include "engine/scene/GameObject.h"
#include "sdk/SdkServices.h"

namespace pc::test {

/// A fresh engine with the run's service stand-ins, stepped at 60 frames a second.
class SdkTest : public EngineTest {
protected:
    void TearDown() override {
        sdk.reset();
        EngineTest::TearDown();
    }

    void StartSdk(SdkSettings settings = {}) {
        sdk.reset();
        sdk = std::make_unique<SdkServices>(settings);
    }

    static SdkSettings WithAds(AdFillMode mode) {
        SdkSettings settings;
        settings.ads = mode;
        return settings;
    }

    void RunSeconds(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60))); }

    /// Initialises the ad network and waits until it has.
    void InitializeAds() {
        sdk->ads().SetAccountKey("test-key");
        sdk->ads().Initialize();
        RunSeconds(AdNetwork::kInitializeSeconds);
        ASSERT_TRUE(sdk->ads().isInitialized());
    }

    std::unique_ptr<SdkServices> sdk;
};

} // namespace pc::test
