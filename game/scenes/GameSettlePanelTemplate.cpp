/*
 * Builds the panel shown after a finished rug as two full-screen views, one for the coins and one
 * for the reward, each under its own CanvasGroup. The helpers place pictures, labels and buttons
 * at fixed coordinates with y growing upward, and the view builders store the parts the panel
 * needs to reach in its fields. The names of some objects matter as well, since the reward's
 * animation finds its target by name. Which view is visible, and when, is not decided here.
 */
#include <array>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/core/ResourcesManager.h"
#include "game/economy/GameSettlePanel.h"
#include "game/economy/PunchUI.h"
#include "game/economy/RadialRotate.h"
#include "game/flow/ContentPaths.h"
#include "game/scenes/PanelTemplates.h"
#include "game/scenes/WidgetBuild.h"

namespace pc {

namespace {

// Both views are cards in the middle of a dimmed screen with their button below, above the
// banner's bottom 150 units.

constexpr Color kInk = Color::FromBytes(70, 52, 44);
constexpr Color kCream = Color::FromBytes(255, 248, 236);
constexpr Color kDim = Color::FromBytes(36, 20, 52, 255);
constexpr Color kGold = Color::FromBytes(255, 206, 84);
constexpr Color kSilhouette = Color::FromBytes(120, 96, 128);
constexpr Color kIconCard = Color::FromBytes(255, 238, 214);
/// The reward's white icon as it fills, before the coloured one replaces it.
constexpr Color kFilling = Color::FromBytes(255, 196, 70);
constexpr Color kMuted = Color::FromBytes(150, 132, 120);

/// What the player reads after a finished rug, one bubble each.
constexpr std::array<const char*, 5> kComments{"So cosy!", "Perfect pile!", "Lovely colours!",
                                               "Wow!", "Pro tufter!"};
/// Where the bubbles sit around the counter, and how much each leans.
constexpr std::array<glm::vec3, 5> kCommentPlaces{
    {{290, 935, 5}, {790, 925, -6}, {300, 790, -4}, {780, 785, 5}, {540, 655, 0}}};
/// Each bubble's pastel.
constexpr std::array<Color, 5> kCommentColours{
    Color::FromBytes(255, 214, 224), Color::FromBytes(204, 240, 220),
    Color::FromBytes(210, 228, 255), Color::FromBytes(255, 238, 180),
    Color::FromBytes(232, 218, 255)};

std::shared_ptr<Sprite> SpriteAt(const char* path) {
    return ResourcesManager::Load<Sprite>(path);
}

UiImage* Picture(const char* name, Transform* parent, glm::vec2 centre, glm::vec2 size,
                 const char* sprite, const Color& color = Color::white()) {
    UiImage* image = Placed(name, parent, centre, size)->gameObject()->AddComponent<UiImage>();
    image->SetSprite(SpriteAt(sprite));
    image->SetColor(color);
    // Pictures let touches through. The video badge lies over the claim button and would otherwise
    // take presses meant for it.
    image->SetRaycastTarget(false);
    return image;
}

/// A dimmed backdrop that takes the touches meant for the scene below.
void Backdrop(Transform* parent) {
    UiImage* dim = Stretched("img_dim", parent)->gameObject()->AddComponent<UiImage>();
    dim->SetColor(kDim);
}

Button* PillButton(const char* name, Transform* parent, glm::vec2 centre, glm::vec2 size,
                   const char* sprite, const char* caption, float fontSize) {
    UiImage* image = Placed(name, parent, centre, size)->gameObject()->AddComponent<UiImage>();
    image->SetSprite(SpriteAt(sprite));
    // The caption's position counts from the button's lower left corner and sits 4 units above the
    // middle. A 460 by 180 button gets its caption at (230, 94) in a box of 440 by 160.
    Label("txt_caption", image->transform(), {size.x / 2, size.y / 2 + 4}, size - glm::vec2(20),
          caption, fontSize, Color::white());
    return image->gameObject()->AddComponent<Button>();
}

void BuildComments(GameSettlePanel& panel, Transform* parent) {
    // Text, place and colour are read with one index, so a new comment needs an entry in all three
    // arrays.
    for (size_t i = 0; i < kComments.size(); ++i) {
        // The first two numbers are the bubble's centre, the third its lean in degrees.
        glm::vec3 place = kCommentPlaces[i];
        UiImage* bubble =
            RoundedPanel(("comment" + std::to_string(i)).c_str(), parent, {place.x, place.y},
                         {360, 110}, ContentPaths::kPanel, kCommentColours[i]);
        bubble->transform()->SetLocalEulerAngles({0, 0, place.z});
        Label("txt_comment", bubble->transform(), {180, 58}, {340, 90}, kComments[i], 40, kInk);
        bubble->gameObject()->AddComponent<PunchUI>()->timer = 0.35f;
        // Appended in the arrays' order, so index 2 is the bubble that reads "Lovely colours!".
        panel.allComments.push_back(Ref<GameObject>(bubble->gameObject()));
    }
}

// The backdrop and the card are made first so that they lie behind everything added after them.
void BuildSettleView(GameSettlePanel& panel, Transform* root) {
    auto* group = Stretched("settlePanel", root)->gameObject()->AddComponent<CanvasGroup>();
    panel.settlePanel = group;
    Transform* at = group->transform();
    Backdrop(at);
    // The card covers y 560 to 1440. The Next button, from 330 to 510, stays clear below it, while
    // the badge, from 1420 to 1840, overlaps its top edge by 20.
    RoundedPanel("img_card", at, {540, 1000}, {920, 880}, ContentPaths::kPanel);
    Label("txt_title", at, {540, 1360}, {800, 100}, "Rug finished!", 76, kInk);

    auto* badge = Placed("epicBase", at, {540, 1630}, {420, 420})->gameObject();
    badge->AddComponent<PunchUI>();
    auto* glow = Stretched("rawImage", badge->transform())->gameObject()->AddComponent<RawImage>();
    // A RawImage takes a texture, not a sprite, so the sprite is dereferenced here and must be
    // tested first. Without it the glow keeps only its tint.
    if (auto sprite = SpriteAt(ContentPaths::kGlow)) {
        glow->SetTexture(sprite->texture());
    }
    glow->SetColor(kGold);
    glow->SetRaycastTarget(false);
    panel.rawImage = glow;
    Picture("img_star", badge->transform(), {210, 210}, {300, 300}, ContentPaths::kStarBadge);
    panel.epicBase = Ref<GameObject>(badge);

    Picture("img_coin", at, {380, 1190}, {150, 150}, ContentPaths::kCoin);
    Text* count = Label("txt_coinCount", at, {610, 1190}, {320, 160}, "0", 130, kInk);
    // Left alignment keeps the first digit beside the coin: the text box starts at x 450 and the
    // coin ends at 455, so a longer number grows to the right.
    count->SetAlignment(TextAnchor::MiddleLeft);
    panel.txt_coinCount = count;
    Label("txt_earned", at, {540, 1075}, {700, 60}, "coins earned", 40, kMuted);
    BuildComments(panel, at);

    Button* next =
        PillButton("btn_Next", at, {540, 420}, {460, 180}, ContentPaths::kButtonGreen, "Next", 72);
    next->gameObject()->AddComponent<PunchUI>();
    panel.btn_Next = next;
}

/// The reward's pop: the icon swells past its size and settles.
std::shared_ptr<const AnimatorController> RewardPopController() {
    // The name must match the object that BuildRewardIcon creates under the view holding the
    // Animator. Renaming one of them alone would leave the curve without its target.
    AnimationCurve pop{"rewardItemBase",
                       AnimatedProperty::LocalScale,
                       {{0, glm::vec3(0.3f)}, {0.25f, glm::vec3(1.12f)}, {0.4f, glm::vec3(1)}}};
    auto controller = std::make_shared<AnimatorController>();
    // Idle carries no curve, and the controller has no transitions, so the pop has to be played by
    // its state name.
    controller->AddState({"Idle", 0.0f, false});
    // The 0.4 equals the time of the curve's last key, where the scale is back at 1. Move the two
    // together, or the pop may end before it settles.
    controller->AddState({GameSettlePanel::kRewardPopState, 0.4f, false, "", {pop}});
    return controller;
}

void BuildRewardIcon(GameSettlePanel& panel, Transform* at) {
    // The rays are a sibling of rewardItemBase, not a child, so the pop's scaling leaves them
    // alone. They are made first to lie behind the icon.
    auto* rays = Placed("radial_rotate", at, {540, 1180}, {860, 860})->gameObject();
    UiImage* rayImage = rays->AddComponent<UiImage>();
    rayImage->SetSprite(SpriteAt(ContentPaths::kRays));
    rayImage->SetColor(Color::FromBytes(255, 236, 170, 140));
    rayImage->SetRaycastTarget(false);
    auto* rotate = rays->AddComponent<RadialRotate>();
    rotate->rotateSpeed = 40;
    panel.radial_rotate = rotate;

    RectTransform* base = Placed("rewardItemBase", at, {540, 1180}, {440, 440});
    panel.rewardItemBase = base;
    RoundedPanel("img_iconCard", base->transform(), {220, 220}, {440, 440}, ContentPaths::kPanel,
                 kIconCard);
    UiImage* black = Picture("rewardItem_Black", base->transform(), {220, 220}, {360, 360},
                             ContentPaths::kLock, kSilhouette);
    panel.rewardItem_Black = black;
    // Has the same place, size and sprite as the silhouette under it, so raising the fill amount
    // covers the silhouette from the bottom up. Whatever changes the sprite or size of one must
    // change the other, or the shapes no longer line up.
    UiImage* fill = Picture("rewardItem_Fill", base->transform(), {220, 220}, {360, 360},
                            ContentPaths::kLock, kFilling);
    fill->SetType(UiImage::Type::Filled);
    fill->SetFillMethod(FillMethod::Vertical);
    fill->SetFillOrigin(FillOrigin::Bottom);
    // Agrees with the "0%" that BuildRewardView first puts in txt_progress.
    fill->SetFillAmount(0);
    panel.rewardItem_Fill = fill;
}

void BuildRewardView(GameSettlePanel& panel, Transform* root) {
    auto* group = Stretched("rewardPanel", root)->gameObject()->AddComponent<CanvasGroup>();
    panel.rewardPanel = group;
    // The Animator sits on the view's root, the parent of rewardItemBase, and not on the icon it
    // scales.
    group->gameObject()->AddComponent<Animator>()->SetController(RewardPopController());
    Transform* at = group->transform();
    Backdrop(at);
    Label("txt_title", at, {540, 1700}, {900, 110}, "New reward!", 84, kCream);
    BuildRewardIcon(panel, at);

    UiImage* tag = RoundedPanel("img_nameTag", at, {540, 850}, {640, 120}, ContentPaths::kPanel);
    panel.txt_rewardItemName =
        Label("txt_rewardItemName", tag->transform(), {320, 62}, {600, 100}, "", 56, kInk);
    panel.txt_progress = Label("txt_progress", at, {540, 730}, {300, 80}, "0%", 56, kGold);

    Button* claim = PillButton("btn_claim", at, {540, 520}, {520, 190}, ContentPaths::kButtonOrange,
                               "Claim", 72);
    panel.btn_claim = claim;
    // Placed from the claim button's lower left corner: the badge spans y 110 to 190, so its top
    // is level with the top of the 190-unit button.
    panel.img_claimRV =
        Picture("img_claimRV", claim->transform(), {70, 150}, {110, 80}, ContentPaths::kVideoBadge);
    Text* decline = Label("btn_nothanks", at, {540, 320}, {400, 90}, "No, thanks", 46, kCream);
    // The text is itself the button, with no image behind it, so it has to be a raycast target to
    // receive touches.
    decline->SetRaycastTarget(true);
    panel.btn_nothanks = decline->gameObject()->AddComponent<Button>();
}

void BuildGameSettlePanel(GameObject& root) {
    root.AddComponent<RectTransform>()->Stretch();
    root.AddComponent<CanvasGroup>();
    auto* panel = root.AddComponent<GameSettlePanel>();
    panel->panelType = PanelType::Normal;
    panel->commentPopInterval = 0.3f;
    panel->fillTimer = 1.0f;
    panel->sfx_commentPop = {ResourcesManager::Load<AudioClip>("Audio/sfx_commentPop"), 1.0f};
    panel->sfx_rewardPop = {ResourcesManager::Load<AudioClip>("Audio/sfx_rewardPop"), 1.0f};
    // Both views are built at once, the reward view second, so it lies over the settle view
    // whenever both are visible.
    BuildSettleView(*panel, root.transform());
    BuildRewardView(*panel, root.transform());
}

} // namespace

void RegisterGameSettlePanelTemplate(TemplateRegistry& templates) {
    templates.Register(kGameSettlePanelTemplatePath,
                       Template("GameSettlePanel", BuildGameSettlePanel));
}

} // namespace pc
