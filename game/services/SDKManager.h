#pragma once

#include "engine/scene/Component.h"

namespace pc {

/// Starts the outside services once per launch, from the start scene: the ad SDK (and, once it
/// has initialised, attribution), the social SDK and analytics, and keeps the stored ads switch
/// "IsShowAD" in step with the remote value "AdsOn". Its object persists across scene loads.
class SDKManager : public Component {
public:
    /// The build's default for the ads switch, written to "IsShowAD" when created.
    bool isShowAD = true;
    /// True until the social SDK has answered its initialisation; the start scene's loader
    /// waits while it is.
    bool isWaitSocialSdk = true;

    /// Initialises the social SDK, or activates the app when it already is.
    void InitSocialSdk();
    /// Writes "IsShowAD" from the remote "AdsOn" ("off" turns ads off) once remote values are
    /// ready; does nothing before.
    static void MyOnRemoteConfigsUpdatedEvent();

    /// Logged when the social SDK is found initialised already.
    static constexpr const char* kAlreadyActivatedLog =
        "Social SDK already initialised: the app is activated";
    /// Warned as it goes when the social SDK never answered, so the game scene never came.
    static constexpr const char* kNeverStartedLog =
        "The game scene was never entered: the social SDK did not finish starting";

protected:
    void Awake() override;
    void Start() override;
    /// At shutdown, says why the game scene never came if the social SDK never answered.
    void OnDestroy() override;
};

} // namespace pc
