/*
 * Builds three panels of the level flow: the row of stage rings, the start screen and the offer of
 * the next rug. Each root builder stretches its root over the parent, attaches the panel component
 * and then fills that component's fields with the widgets it creates, so the component has to
 * exist before the helpers run. Small helpers load sprites, place tinted pictures and turn images
 * into buttons. The registration function at the end files the three builders under their path
 * constants.
 */
#include <array>

#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/core/ResourcesManager.h"
#include "game/flow/ContentPaths.h"
#include "game/flow/GameProgressPanel.h"
#include "game/flow/GameProgressPoint.h"
#include "game/flow/GameStartPanel.h"
#include "game/flow/NextLevelPanel.h"
#include "game/scenes/PanelTemplates.h"
#include "game/scenes/WidgetBuild.h"

namespace pc {

namespace {

constexpr Color kInk = Color::FromBytes(70, 52, 44);
constexpr Color kCream = Color::FromBytes(255, 248, 236);
constexpr Color kTrack = Color::FromBytes(232, 222, 206);
constexpr Color kFill = Color::FromBytes(124, 196, 96);
constexpr Color kDim = Color::FromBytes(40, 24, 16, 150);
constexpr Color kFrame = Color::FromBytes(246, 232, 212);

std::shared_ptr<Sprite> Art(const char* path) {
    return ResourcesManager::Load<Sprite>(path);
}

// The colour tints the sprite; the white default leaves the artwork as it was drawn.
UiImage* Picture(const char* name, Transform* parent, glm::vec2 centre, glm::vec2 size,
                 const char* sprite, const Color& color = Color::white()) {
    UiImage* image = Block(name, parent, centre, size, color);
    image->SetSprite(Art(sprite));
    return image;
}

// Raycasts are switched on here explicitly, so the button can be pressed however the image was
// built. The same image is the button's target graphic, the one that shows its state.
Button* MakeButton(UiImage* image) {
    image->SetRaycastTarget(true);
    auto* button = image->gameObject()->AddComponent<Button>();
    button->SetTargetGraphic(image);
    return button;
}

// The progress row sits in the top-left corner, clear of the level's title and target picture:
// three rings joined by a thread, each filling as its stage ends.

constexpr std::array<const char*, 3> kStageNames{"Tuft", "Cut", "Shave"};

// The index must be 0 to 2, since it picks from the three stage names without a bounds check. It
// also sets the place along the row: centres fall at x 60, 170 and 280.
GameProgressPoint* BuildPoint(Transform* row, int index) {
    glm::vec2 centre{60 + index * 110.0f, 70};
    RectTransform* rect =
        Placed(("progressPoint" + std::to_string(index)).c_str(), row, centre, {72, 72});
    auto* point = rect->gameObject()->AddComponent<GameProgressPoint>();
    Transform* at = rect->transform();
    // One round sprite is used three times in different tints. The 72 unit disc lies under two of
    // 52 units, which leaves a rim 10 units wide as the ring.
    Picture("img_ring", at, {36, 36}, {72, 72}, ContentPaths::kButtonRound, kCream);
    Picture("img_centerBack", at, {36, 36}, {52, 52}, ContentPaths::kButtonRound, kTrack);
    UiImage* fill =
        Picture("img_centerFill", at, {36, 36}, {52, 52}, ContentPaths::kButtonRound, kFill);
    // The green disc covers the back disc exactly and is revealed as a sector that starts at the
    // top; amount 0 shows none of it.
    fill->SetType(UiImage::Type::Filled);
    fill->SetFillMethod(FillMethod::Radial360);
    fill->SetFillOrigin(FillOrigin::Top);
    fill->SetFillAmount(0);
    point->img_centerFill = fill;
    // The caption belongs to the row, not to the point, so it uses row coordinates and does not
    // follow if the point is moved or scaled. Its width of 110 equals the spacing of the points,
    // so neighbouring captions meet without overlapping.
    Label("txt_stage", row, {centre.x, 16}, {110, 34}, kStageNames[static_cast<size_t>(index)], 26,
          kInk);
    return point;
}

void BuildGameProgressPanel(GameObject& root) {
    root.AddComponent<RectTransform>()->Stretch();
    root.AddComponent<CanvasGroup>();
    auto* panel = root.AddComponent<GameProgressPanel>();
    panel->panelType = PanelType::Normal;
    RectTransform* row = Placed("group_progressBase", root.transform(), {170, 1830}, {340, 140});
    auto* group = row->gameObject()->AddComponent<CanvasGroup>();
    // The row starts invisible through its own group, while the panel's root group is left as it
    // is.
    group->SetAlpha(0);
    panel->group_progressBase = group;
    Transform* at = row->transform();
    RoundedPanel("img_rowCard", at, {170, 70}, {340, 140}, ContentPaths::kPanel);
    // Centred at 170 and 220 wide, the thread runs from x 60 to 280, the centres of the first and
    // last ring. It is added before the points so that the rings cover it.
    Block("img_thread", at, {170, 70}, {220, 8}, kTrack);
    // Points are appended from left to right, so a position in allProgressPoints is also the
    // stage's index in kStageNames.
    for (int i = 0; i < 3; ++i) {
        panel->allProgressPoints.push_back(BuildPoint(at, i));
    }
}

void BuildGameStartPanel(GameObject& root) {
    root.AddComponent<RectTransform>()->Stretch();
    root.AddComponent<CanvasGroup>();
    auto* panel = root.AddComponent<GameStartPanel>();
    panel->panelType = PanelType::Normal;
    UiImage* title = Picture("img_title", root.transform(), {540, 1450}, {760, 220},
                             ContentPaths::kButtonOrange);
    Label("txt_titleText", title->transform(), {380, 116}, {700, 180}, "Pilecraft", 120,
          Color::white());
    panel->img_title = title;
    panel->txt_TapToStart = Label("txt_TapToStart", root.transform(), {540, 520}, {800, 90},
                                  "Tap to start", 64, Color::white().WithAlpha(0.3f));
}

// Builds one button with two alternative faces, a coin price and a video badge. Both faces are
// children of the button image, so a press anywhere on it is the same button whichever face is
// active.
void BuildClaimButton(NextLevelPanel& panel, Transform* card) {
    UiImage* image =
        Picture("btn_Claim", card, {430, 290}, {580, 150}, ContentPaths::kButtonOrange);
    panel.btn_Claim = MakeButton(image);
    // The panel receives both button sprites, while the image itself starts with the orange one.
    panel.sprite_greenBtn = Art(ContentPaths::kButtonGreen);
    panel.sprite_oriangeBtn = Art(ContentPaths::kButtonOrange);
    Transform* at = image->transform();

    RectTransform* coins = Placed("coinPart", at, {290, 78}, {520, 120});
    panel.coinPart = coins->gameObject();
    Label("txt_play", coins->transform(), {190, 60}, {300, 100}, "Play for", 52, Color::white());
    Picture("img_coin", coins->transform(), {370, 60}, {64, 64}, ContentPaths::kCoin);
    panel.txt_costCoin =
        Label("txt_costCoin", coins->transform(), {450, 60}, {110, 90}, "0", 52, Color::white());

    // This part has the same place and size as coinPart, so having both active would draw one over
    // the other.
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
    Transform* at = card->transform();
    Label("txt_title", at, {430, 1060}, {760, 100}, "Next rug", 76, kInk);
    Label("txt_hint", at, {430, 980}, {760, 60}, "Unlock it and start tufting", 38, kInk);
    // The frame is 540 units square and the picture 480 around the same centre, which leaves a
    // border of 30 on each side.
    RoundedPanel("img_pictureFrame", at, {430, 670}, {540, 540}, ContentPaths::kPanel, kFrame);
    UiImage* picture = Block("img_levelCaseRef", at, {430, 670}, {480, 480}, Color::white());
    panel->img_levelCaseRef = picture;
    BuildClaimButton(*panel, at);
    // The refusal is plain text with no image behind it, so the text itself is made the touch
    // target and carries the button. MakeButton takes an image and does not fit here.
    Text* decline = Label("btn_nothanks", at, {430, 130}, {400, 90}, "No thanks", 44, kInk);
    decline->SetRaycastTarget(true);
    panel->btn_nothanks = decline->gameObject()->AddComponent<Button>();
}

} // namespace

void RegisterLevelPanelTemplates(TemplateRegistry& templates) {
    templates.Register(kGameProgressPanelTemplatePath,
                       Template("GameProgressPanel", BuildGameProgressPanel));
    templates.Register(kGameStartPanelTemplatePath,
                       Template("GameStartPanel", BuildGameStartPanel));
    templates.Register(kNextLevelPanelTemplatePath,
                       Template("NextLevelPanel", BuildNextLevelPanel));
}

} // namespace pc
