/*
 * Builds the money counter and the small coin that serves as a prefab for it. The root builder
 * attaches the panel component, gives it the coin template and two sound clips, and then lets a
 * helper build the frame and store its parts in the component. The coin template is held by the
 * panel itself and is not entered in the registry, where just the panel's own builder goes.
 */
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/core/ResourcesManager.h"
#include "game/economy/MoneyCountPanel.h"
#include "game/flow/ContentPaths.h"
#include "game/scenes/PanelTemplates.h"
#include "game/scenes/WidgetBuild.h"

namespace pc {

namespace {

// The counter: a dark pill in the top-right corner with the coin at its left and the total
// beside it; the change label rises from just below it. Nothing in it takes a touch.

constexpr Color kPill = Color::FromBytes(58, 40, 34, 200);
constexpr Color kCream = Color::FromBytes(255, 248, 236);
constexpr glm::vec2 kFrameSize{360, 110};
/// The frame's centre below the top edge of the screen.
constexpr float kFrameDrop = 120;
constexpr glm::vec2 kCoinSize{84, 84};
constexpr glm::vec2 kFlyingCoinSize{72, 72};

// Raycasts are off so that the coin does not catch touches meant for what lies beneath the
// counter.
UiImage* CoinImage(const char* name, Transform* parent, glm::vec2 centre, glm::vec2 size) {
    UiImage* coin = Placed(name, parent, centre, size)->gameObject()->AddComponent<UiImage>();
    coin->SetSprite(ResourcesManager::Load<Sprite>(ContentPaths::kCoin));
    coin->SetRaycastTarget(false);
    return coin;
}

// Builds the root object of a flying coin and sets its size but no position, so whoever creates
// one has to place it.
void BuildFlyingCoin(GameObject& root) {
    auto* rect = root.AddComponent<RectTransform>();
    rect->SetSizeDelta(kFlyingCoinSize);
    auto* coin = root.AddComponent<UiImage>();
    coin->SetSprite(ResourcesManager::Load<Sprite>(ContentPaths::kCoin));
    coin->SetRaycastTarget(false);
}

void BuildFrame(MoneyCountPanel& panel, Transform* parent) {
    RectTransform* frame = RectTransform::Create("coinCountBase", parent);
    // Both anchors are the parent's top right corner, so the frame keeps its distance from that
    // corner when the screen size changes. With the pivot in the middle, the drop of 120 and the
    // height of 110 put the frame 65 to 175 units below the top edge.
    frame->SetAnchors({1, 1}, {1, 1});
    frame->SetPivot({0.5f, 0.5f});
    frame->SetSizeDelta(kFrameSize);
    // The x offset comes from the panel class, so the built position and the panel's shown
    // position share one constant.
    frame->SetAnchoredPosition({MoneyCountPanel::kFrameShownX, -kFrameDrop});
    panel.coinCountBase = frame;
    Transform* at = frame->transform();
    RoundedPanel("img_pill", at, kFrameSize / 2.0f, kFrameSize, ContentPaths::kButtonPill, kPill);
    // The counter's own coin doubles as targetPos, so moving the icon in this layout moves that
    // point too.
    panel.targetPos = CoinImage("targetPos", at, {62, 55}, kCoinSize)->rectTransform();
    Text* total = Label("txt_MoneyCount", at, {210, 55}, {230, 90}, "0", 56, kCream);
    panel.txt_MoneyCount = total;
    // Below the frame, so that it rises toward the number.
    Text* change = Label("txt_plusCoin", at, {210, -40}, {230, 80}, "+0", 54, panel.plusColor);
    // The label starts inactive, so its "+0" is not seen after building.
    change->gameObject()->SetActive(false);
    panel.txt_plusCoin = change;
}

void BuildMoneyCountPanel(GameObject& root) {
    root.AddComponent<RectTransform>()->Stretch();
    root.AddComponent<CanvasGroup>();
    auto* panel = root.AddComponent<MoneyCountPanel>();
    panel->panelType = PanelType::Normal;
    panel->coinPref = std::make_shared<Template>("Coin", BuildFlyingCoin);
    panel->sfx_coinBrust = {ResourcesManager::Load<AudioClip>("Audio/sfx_coinBrust"), 1.0f};
    panel->sfx_coinFlyin = {ResourcesManager::Load<AudioClip>("Audio/sfx_coinFlyin"), 1.0f};
    BuildFrame(*panel, root.transform());
}

} // namespace

void RegisterMoneyCountPanelTemplate(TemplateRegistry& templates) {
    templates.Register(kMoneyCountPanelTemplatePath,
                       Template("MoneyCountPanel", BuildMoneyCountPanel));
}

} // namespace pc
