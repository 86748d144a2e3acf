/*
 * Builds a banner as its own persistent canvas holding a coloured strip and a label. Showing and
 * hiding switch the root object's active flag, so the banner keeps its colour while hidden.
 */
#include "sdk/BannerStrip.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "sdk/OverlayText.h"

namespace pc {

BannerStrip* BannerStrip::Create() {
    RectTransform* root = RectTransform::Create("AdBanner");
    GameObject::DontDestroyOnLoad(root->gameObject());
    root->gameObject()->AddComponent<Canvas>()->SetSortingOrder(kSortingOrder);
    BannerStrip* banner = root->gameObject()->AddComponent<BannerStrip>();

    RectTransform* strip = RectTransform::Create("img_banner", root);
    // The anchors span the bottom edge, so the zero width below means exactly as wide as the
    // parent, and the bottom pivot makes the 150 units of height grow upwards.
    strip->SetAnchors({0, 0}, {1, 0});
    strip->SetPivot({0.5f, 0});
    strip->SetAnchoredPosition({0, 0});
    strip->SetSizeDelta({0, kHeight});
    banner->strip_ = strip->gameObject()->AddComponent<UiImage>();
    banner->strip_->SetColor(Color(0.2f, 0.2f, 0.2f, 1));

    RectTransform* label = RectTransform::Create("txt_banner", strip);
    label->Stretch();
    AddOverlayText(label, "Ad", 60);

    // Hides the root, the same object SetShown switches, so strip and label follow it.
    root->gameObject()->SetActive(false);
    return banner;
}

void BannerStrip::SetBackgroundColor(const Color& color) {
    if (UiImage* strip = strip_.Get()) {
        strip->SetColor(color);
    }
}

void BannerStrip::SetShown(bool shown) {
    gameObject()->SetActive(shown);
}

bool BannerStrip::shown() const {
    return gameObject()->activeSelf();
}

} // namespace pc
