#pragma once

#include <functional>

namespace pc {

class SdkJournal;
class SdkScheduler;

/// The local social network service. Init completes after kInitSeconds (never, when told so
/// on the command line). The stand-in never covers the game, so the hide callback is kept but
/// not called.
class SocialService {
public:
    static constexpr double kInitSeconds = 0.3;

    SocialService(bool neverInitialize, SdkScheduler& scheduler, SdkJournal& journal);

    bool IsInitialized() const { return initialized_; }
    /// Starts initialising; `onInitComplete` (can be empty) is called once, in a later frame,
    /// when it has. `onHideGame` (can be empty) would be told whether the game is shown.
    void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame);
    /// Reports the app as opened; refused before initialisation.
    void ActivateApp();
    /// How many times the app was activated.
    int activations() const { return activations_; }

    /// Logged when ActivateApp comes before the initialisation completed.
    static constexpr const char* kNotInitialisedLog =
        "SocialService::ActivateApp: not initialised (wait for Init's callback)";

private:
    bool neverInitialize_;
    SdkScheduler& scheduler_;
    SdkJournal& journal_;
    bool initializing_ = false;
    bool initialized_ = false;
    int activations_ = 0;
    std::function<void(bool)> onHideGame_;
};

} // namespace pc
