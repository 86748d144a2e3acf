/*
 * Builds the full-screen ad and keeps its countdown, press count and closed flag for the ad
 * network to poll. It raises no ad events and does not remove itself when the time is up or the
 * close button is pressed; its owner reads the state and destroys it.
 */
#include "sdk/AdOverlay.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "sdk/OverlayText.h"

namespace pc {

namespace {

Text* AddText(RectTransform* parent, const char* name, std::string text, glm::vec2 position,
              float size) {
    RectTransform* rect = RectTransform::Create(name, parent);
    // The box is one and a half times the text size in height, so size 120 gets 180.
    rect->Place({0.5f, 1.0f}, position, {900, size * 1.5f});
    return AddOverlayText(rect, std::move(text), size);
}

} // namespace

AdOverlay* AdOverlay::Open(const std::string& title, double seconds) {
    RectTransform* root = RectTransform::Create("AdOverlay");
    GameObject::DontDestroyOnLoad(root->gameObject());
    root->gameObject()->AddComponent<Canvas>()->SetSortingOrder(kSortingOrder);
    AdOverlay* overlay = root->gameObject()->AddComponent<AdOverlay>();
    overlay->remaining_ = seconds;

    RectTransform* panel = RectTransform::Create("AdPanel", root);
    panel->Stretch();
    panel->gameObject()->AddComponent<UiImage>()->SetColor(Color(0.05f, 0.05f, 0.08f, 0.96f));
    panel->gameObject()->AddComponent<Button>()->onClick().AddListener(
        Ref<Object>(overlay), [overlay] { ++overlay->clicks_; });

    AddText(panel, "txt_title", title, {0, -400}, 120);
    overlay->countdown_ = AddText(panel, "txt_countdown", "", {0, -1000}, 160);
    // Fills in the number at once, so the text is not blank until the first Update.
    overlay->ShowCountdown();

    RectTransform* close = RectTransform::Create("btn_closeAd", panel);
    close->Place({1, 1}, {-110, -110}, {140, 140});
    close->gameObject()->AddComponent<UiImage>()->SetColor(Color(0.3f, 0.3f, 0.3f, 1));
    close->gameObject()->AddComponent<Button>()->onClick().AddListener(
        Ref<Object>(overlay), [overlay] { overlay->Close(); });
    RectTransform* cross = RectTransform::Create("txt_close", close);
    cross->Stretch();
    AddOverlayText(cross, "X", 80);
    return overlay;
}

// Reading resets the count, so no press is reported twice.
int AdOverlay::TakeClicks() {
    int clicks = clicks_;
    clicks_ = 0;
    return clicks;
}

void AdOverlay::Update() {
    // Keeps falling below zero after the end; finished() stays true and only the displayed number
    // is clamped.
    remaining_ -= Time::unscaledDeltaTime();
    ShowCountdown();
}

void AdOverlay::ShowCountdown() {
    if (Text* text = countdown_.Get()) {
        // Rounds up, so 2.1 seconds left reads 3, and 0 appears only when finished() is true. The
        // clamp keeps an overrun of -0.5 at 0.
        text->SetText(std::to_string(static_cast<int>(std::ceil(std::max(remaining_, 0.0)))));
    }
}

} // namespace pc
