#include "game/scenes/StartScene.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/core/AsyncLoadingScene.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/LoadingScenePanel.h"
#include "game/core/ResourcesManager.h"
#include "game/core/VersionClear.h"
#include "game/flow/ContentPaths.h"
#include "game/scenes/WidgetBuild.h"
#include "game/services/SDKManager.h"

namespace pc {

namespace {

// The version of this build; a different stored code wipes the saved data.
constexpr const char* kVersionCode = "1.0.1";

constexpr Color kBackdrop = Color::FromBytes(244, 225, 196);
constexpr Color kInk = Color::FromBytes(120, 62, 48);
constexpr Color kBarTrack = Color::FromBytes(226, 196, 160);
constexpr Color kBarFill = Color::FromBytes(214, 106, 74);

// The title and the loading text sit where the loading curtain has its own, so that as the
// curtain fades in over this screen each of them turns into the curtain's instead of showing
// twice.

/// Keeps the loading text in step with the curtain's: both start over on the frame the curtain
/// opens, so the two read the same through the cross-fade.
class LoadingTextHandOver : public Component {
public:
    Ref<AsyncLoadingScene> loader;
    Ref<LoadingScenePanel> text;

protected:
    void LateUpdate() override {
        if (handedOver_ || !loader || !loader->isChangingScene) {
            return;
        }
        handedOver_ = true;
        if (LoadingScenePanel* loading = text.Get()) {
            loading->Restart();
        }
    }

private:
    bool handedOver_ = false;
};

AudioClipData Effect(const char* path, float volume) {
    return {ResourcesManager::Load<AudioClip>(path), volume};
}

void BuildAudioManager() {
    GameObject* object = GameObject::Create("AudioManager");
    auto* player = object->AddComponent<AudioSource>();
    player->SetPlayOnAwake(false);
    auto* audio = object->AddComponent<AudioManager>();
    audio->sFXPlayer = player;
    audio->btnClickSFX = Effect("Audio/btnClickSFX", 0.8f);
    audio->stageCompeleteSFX = Effect("Audio/stageCompeleteSFX", 1.0f);
}

Slider* BuildProgressBar(Transform* parent) {
    Transform* track =
        Block("_loadingSlider", parent, {540, 430}, {760, 44}, kBarTrack)->transform();
    auto* slider = track->gameObject()->AddComponent<Slider>();
    slider->SetInteractable(false);
    RectTransform* fill = Stretched("img_fill", track);
    UiImage* fillImage = fill->gameObject()->AddComponent<UiImage>();
    fillImage->SetColor(kBarFill);
    fillImage->SetRaycastTarget(false);
    slider->SetFillRect(fill);
    return slider;
}

void BuildLoadingScreen(SDKManager* sdk) {
    RectTransform* canvas = RectTransform::Create("Canvas");
    canvas->gameObject()->AddComponent<Canvas>();
    Transform* root = canvas->transform();

    UiImage* backdrop = Stretched("img_bg", root)->gameObject()->AddComponent<UiImage>();
    backdrop->SetColor(kBackdrop);
    if (auto art = ResourcesManager::Load<Sprite>(ContentPaths::kBackdrop)) {
        backdrop->SetSprite(art);
    }
    Label("txt_title", root, {540, 1560}, {1000, 220}, "Pilecraft", 150, kInk);
    Label("txt_tagline", root, {540, 1458}, {900, 60}, "Tuft it, trim it, show it off", 44, kInk);

    auto* loader = canvas->gameObject()->AddComponent<AsyncLoadingScene>();
    loader->_loadingSlider = BuildProgressBar(root);
    loader->sDKManager = sdk;
    Text* loading = Label("txt_loading", root, {540, 560}, {600, 100}, "LOADING", 64, kInk);
    auto* cycle = loading->gameObject()->AddComponent<LoadingScenePanel>();
    cycle->txt_loading = loading;
    auto* handOver = canvas->gameObject()->AddComponent<LoadingTextHandOver>();
    handOver->loader = loader;
    handOver->text = cycle;
}

} // namespace

void BuildStartScene(Scene&) {
    GameObject::Create("VersionClear")->AddComponent<VersionClear>()->curVersionCode = kVersionCode;
    GameObject::Create("GameManager")->AddComponent<GameManager>();
    BuildAudioManager();
    auto* sdk = GameObject::Create("SDKManager")->AddComponent<SDKManager>();
    BuildLoadingScreen(sdk);
}

} // namespace pc
