#include "game/core/AsyncLoadingScene.h"

#include "engine/math/Math.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/ui/Slider.h"
#include "game/core/UIManager.h"
#include "game/services/SDKManager.h"

namespace pc {

namespace {

constexpr const char* kGameScene = "GameScene";
constexpr float kLoadedProgress = 0.9f;
// The bar moves by at most this many times the frame time.
constexpr float kBarSpeed = 10.0f;

} // namespace

void AsyncLoadingScene::Start() {
    if (Slider* slider = _loadingSlider.Get()) {
        slider->SetValue(0);
    }
    _priority = 0;
    StartCoroutine(BeginLoad());
}

Routine AsyncLoadingScene::BeginLoad() {
    _operation = SceneManager::LoadSceneAsync(kGameScene);
    _operation->allowSceneActivation = false;
    co_await NextFrame();
}

bool AsyncLoadingScene::WaitingForSocialSdk() const {
    const SDKManager* sdk = sDKManager.Get();
    return sdk != nullptr && sdk->isWaitSocialSdk;
}

void AsyncLoadingScene::Update() {
    if (!_operation) {
        return;
    }
    float step = kBarSpeed * Time::deltaTime();
    // Until the scene is loaded, and while the social SDK has not answered, the bar follows the
    // load; then it runs on to full. (Our loads can reach 0.9 in one frame, so the bar must
    // still catch up with it while it waits.)
    bool loaded = _operation->progress() >= kLoadedProgress;
    float target = loaded && !WaitingForSocialSdk() ? 1.0f : _operation->progress();
    _priority = Mathf::MoveTowards(_priority, target, step);
    if (Slider* slider = _loadingSlider.Get()) {
        slider->SetValue(_priority);
    }
    if (_priority == 1.0f && !isChangingScene) {
        std::shared_ptr<AsyncOperation> operation = _operation;
        UIManager::Instance().OpenLoadingPanel(
            [operation] { operation->allowSceneActivation = true; });
        isChangingScene = true;
    }
}

} // namespace pc
