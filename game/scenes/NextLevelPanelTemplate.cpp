/*
 * Builds the offer of the next rug: a dimmed backdrop, a card with the rug's picture, a claim
 * button and a text button to decline. The root builder attaches the panel component first,
 * because the later steps store their widgets in its fields. The claim button is built by a helper
 * with a coin face and a video face, of which the coin face starts active. No click listeners are
 * added here; the buttons are just handed to the component.
 */
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/core/ResourcesManager.h"
#include "game/flow/ContentPaths.h"
#include "game/flow/NextLevelPanel.h"
#include "game/scenes/PanelTemplates.h"
#include "game/scenes/PanelWidgets.h"
#include "game/scenes/WidgetBuild.h"

namespace pc {

namespace {

constexpr Color kInk = Color::FromBytes(70, 52, 44);
constexpr Color kDim = Color::FromBytes(40, 24, 16, 150);
constexpr Color kFrame = Color::FromBytes(246, 232, 212);

void BuildClaimButton(NextLevelPanel& panel, Transform* card) {
    UiImage* image =
        Picture("btn_Claim", card, {430, 290}, {580, 150}, ContentPaths::kButtonOrange);
    panel.btn_Claim = MakeButton(image);
    // Both button sprites go to the panel, while the image itself starts with the orange one.
    panel.sprite_greenBtn = ResourcesManager::Load<Sprite>(ContentPaths::kButtonGreen);
    panel.sprite_oriangeBtn = ResourcesManager::Load<Sprite>(ContentPaths::kButtonOrange);
    Transform* at = image->transform();

    // The two faces share the same centre and size inside the button, so no more than one should
    // be active at a time. Here the coin face spans text from x 40 to 340, the coin around 370 and
    // the price up to 505.
    RectTransform* coins = Placed("coinPart", at, {290, 78}, {520, 120});
    panel.coinPart = coins->gameObject();
    Label("txt_play", coins->transform(), {190, 60}, {300, 100}, "Play for", 52, Color::white());
    Picture("img_coin", coins->transform(), {370, 60}, {64, 64}, ContentPaths::kCoin);
    panel.txt_costCoin =
        Label("txt_costCoin", coins->transform(), {450, 60}, {110, 90}, "0", 52, Color::white());

    RectTransform* video = Placed("RVPart", at, {290, 78}, {520, 120});
    panel.RVPart = video->gameObject();
    // The offer shows one of the two parts; the price until the level says otherwise.
    video->gameObject()->SetActive(false);
    Picture("img_video", video->transform(), {120, 60}, {76, 76}, ContentPaths::kVideoBadge);
    Label("txt_unlock", video->transform(), {300, 60}, {300, 100}, "Unlock", 56, Color::white());
}

void BuildNextLevelPanel(GameObject& root) {
    root.AddComponent<RectTransform>()->Stretch();
    root.AddComponent<CanvasGroup>();
    auto* panel = root.AddComponent<NextLevelPanel>();
    panel->panelType = PanelType::Normal;
    // The dimmer takes the touches meant for what lies under the offer.
    Stretched("img_dim", root.transform())->gameObject()->AddComponent<UiImage>()->SetColor(kDim);
    UiImage* card =
        RoundedPanel("img_card", root.transform(), {540, 1020}, {860, 1160}, ContentPaths::kPanel);
    // From here on positions are relative to the 860 by 1160 card, whose horizontal middle is 430.
    Transform* at = card->transform();
    Label("txt_title", at, {430, 1060}, {760, 100}, "Next rug", 76, kInk);
    Label("txt_hint", at, {430, 980}, {760, 60}, "Unlock it and start tufting", 38, kInk);
    // The frame is 60 units larger than the picture and has the same centre, so a border of 30
    // shows all round.
    RoundedPanel("img_pictureFrame", at, {430, 670}, {540, 540}, ContentPaths::kPanel, kFrame);
    UiImage* picture = Block("img_levelCaseRef", at, {430, 670}, {480, 480}, Color::white());
    panel->img_levelCaseRef = picture;
    BuildClaimButton(*panel, at);
    Text* decline = Label("btn_nothanks", at, {430, 130}, {400, 90}, "No thanks", 44, kInk);
    // The button has no image, so its text must take the touches itself for a press to reach it.
    decline->SetRaycastTarget(true);
    panel->btn_nothanks = decline->gameObject()->AddComponent<Button>();
}

} // namespace

void RegisterNextLevelPanelTemplate(TemplateRegistry& templates) {
    templates.Register(kNextLevelPanelTemplatePath,
                       Template("NextLevelPanel", BuildNextLevelPanel));
}

} // namespace pc
