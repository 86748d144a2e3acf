#pragma once

#include <memory>

#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace pc {

class SDKManager;
class Slider;

/// The start scene's loader: loads "GameScene" in the background behind a progress bar and
/// switches to it behind the loading panel once the bar is full.
class AsyncLoadingScene : public Component {
public:
    /// The progress bar. Scene setting.
    Ref<Slider> _loadingSlider;
    /// The SDK start-up, which holds the bar back until the social SDK has answered.
    Ref<SDKManager> sDKManager;
    /// The progress shown, 0 to 1; it never moves backwards.
    float _priority = 0;
    bool isChangingScene = false;
    std::shared_ptr<AsyncOperation> _operation;

protected:
    void Start() override;
    void Update() override;

private:
    Routine BeginLoad();
    bool WaitingForSocialSdk() const;
};

} // namespace pc
