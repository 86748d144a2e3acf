#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/core/ResourcesManager.h"
#include "game/finishing/GrassStagePanel.h"
#include "game/flow/ContentPaths.h"
#include "game/scenes/PanelTemplates.h"
#include "game/scenes/WidgetBuild.h"

namespace pc {

namespace {

// The grass panel keeps to the top of the screen and a button at the bottom: the rug fills the
// middle and the banner the bottom 150 units.

constexpr Color kInk = Color::FromBytes(70, 52, 44);
constexpr Color kCream = Color::FromBytes(255, 248, 236);
constexpr Color kTrack = Color::FromBytes(232, 222, 206);
constexpr Color kFill = Color::FromBytes(124, 196, 96);
constexpr glm::vec2 kBarSize{760, 56};

/// A widget with its own group, so it fades on its own; it starts hidden.
CanvasGroup* FadingGroup(const char* name, Transform* parent, glm::vec2 centre, glm::vec2 size) {
    auto* group = Placed(name, parent, centre, size)->gameObject()->AddComponent<CanvasGroup>();
    group->SetAlpha(0);
    return group;
}

void BuildProgress(GrassStagePanel& panel, Transform* parent) {
    // Below the coin counter, which sits in the top-right corner over every panel.
    CanvasGroup* group = FadingGroup("group_progressRoot", parent, {540, 1610}, {900, 220});
    panel.group_progressRoot = group;
    Transform* at = group->transform();
    RoundedPanel("img_progressCard", at, {450, 110}, {900, 220}, ContentPaths::kPanel);
    Label("txt_caption", at, {450, 170}, {800, 60}, "Shave the rug", 46, kInk);
    RoundedPanel("img_progressTrack", at, {400, 80}, kBarSize, ContentPaths::kButtonPill, kTrack);
    // Not sliced: a sliced image draws whole, and the bar must fill from the left.
    UiImage* fill =
        Placed("img_progressFill", at, {400, 80}, kBarSize)->gameObject()->AddComponent<UiImage>();
    fill->SetSprite(ResourcesManager::Load<Sprite>(ContentPaths::kButtonPill));
    fill->SetColor(kFill);
    fill->SetRaycastTarget(false);
    fill->SetType(UiImage::Type::Filled);
    fill->SetFillMethod(FillMethod::Horizontal);
    fill->SetFillOrigin(FillOrigin::Left);
    fill->SetFillAmount(0);
    panel.img_progressFill = fill;
    panel.txt_progressFill = Label("txt_progressFill", at, {835, 80}, {120, 60}, "0%", 40, kInk);
}

void BuildTip(GrassStagePanel& panel, Transform* parent) {
    CanvasGroup* group = FadingGroup("group_tipRoot", parent, {540, 1410}, {720, 84});
    panel.group_tipRoot = group;
    UiImage* tip =
        RoundedPanel("img_tip", group->transform(), {360, 42}, {720, 84}, ContentPaths::kPanelDark);
    Label("txt_tip", tip->transform(), {360, 42}, {700, 70}, "Drag the razor over the pile", 36,
          kCream);
}

void BuildButton(GrassStagePanel& panel, Transform* parent) {
    CanvasGroup* group = FadingGroup("buttonCanvas", parent, {860, 330}, {320, 160});
    panel.buttonCanvas = group;
    UiImage* image = Placed("btn_done", group->transform(), {160, 80}, {320, 160})
                         ->gameObject()
                         ->AddComponent<UiImage>();
    image->SetSprite(ResourcesManager::Load<Sprite>(ContentPaths::kButtonGreen));
    Label("txt_done", image->transform(), {160, 84}, {300, 120}, "Smooth!", 56, Color::white());
    panel.btn_done = image->gameObject()->AddComponent<Button>();
}

void BuildGrassStagePanel(GameObject& root) {
    root.AddComponent<RectTransform>()->Stretch();
    root.AddComponent<CanvasGroup>();
    auto* panel = root.AddComponent<GrassStagePanel>();
    panel->panelType = PanelType::Normal;
    BuildProgress(*panel, root.transform());
    BuildTip(*panel, root.transform());
    BuildButton(*panel, root.transform());
}

} // namespace

void RegisterGrassStagePanelTemplate(TemplateRegistry& templates) {
    templates.Register(kGrassStagePanelTemplatePath,
                       Template("GrassStagePanel", BuildGrassStagePanel));
}

} // namespace pc
